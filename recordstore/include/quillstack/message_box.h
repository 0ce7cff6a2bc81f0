// The record store's "message box": where a report goes when neither the
// table nor its component has an OnError handler.
//
// Each program installs its own (the game and the settings dialog show a
// modal box); until one is installed the text goes to standard error. The
// handler is process-wide and called synchronously on the reporting thread.
#pragma once

#include <functional>
#include <string>

namespace pp::qs {

using TQSMessageBoxHandler = std::function<void(const std::string& text)>;

// Installs the handler; an empty function restores the standard-error default.
void SetMessageBoxHandler(TQSMessageBoxHandler handler);

// Shows text through the installed handler and returns when it is dismissed.
void ShowMessageBox(const std::string& text);

}  // namespace pp::qs
