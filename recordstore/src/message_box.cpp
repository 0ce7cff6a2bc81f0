/*
 * Keeps one process-wide handler in a function-local static; ShowMessageBox calls it when one is
 * set and otherwise prints the text to stderr.
 */
#include "quillstack/message_box.h"

#include <cstdio>

namespace pp::qs {
namespace {

TQSMessageBoxHandler& InstalledHandler() {
  static TQSMessageBoxHandler handler;
  return handler;
}

}  // namespace

void SetMessageBoxHandler(TQSMessageBoxHandler handler) { InstalledHandler() = std::move(handler); }

void ShowMessageBox(const std::string& text) {
  if (const auto& handler = InstalledHandler()) {
    handler(text);
  } else {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
}

}  // namespace pp::qs
