// config: the Patty Panic settings dialog.
//
// Shows the form, lets the user pick the language and the graphics options,
// and on OK writes config.dts beside this program (and switches the software
// renderer by renaming its library files there); an installed copy, whose
// folder the player cannot write, keeps both in the player's configuration
// folder instead (XDG_CONFIG_HOME or HOME, on Windows APPDATA, is all it
// reads of the environment). Reads no registry and no command line but
// --help and --version.
#include <FL/Fl.H>
#include <FL/fl_ask.H>

#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "pp/codepage/windows1252.h"
#include "pp/codepage/utf16.h"
#include "form_view.h"
#include "pp/config/main_form.h"
#include "pp/settings/command_line.h"
#include "pp/settings/settings_schema.h"
#include "quillstack/message_box.h"

namespace {

constexpr const char* kApplicationTitle = "Patty Panic Config";
#ifdef _WIN32
constexpr const char* kCommand = "config.exe";
#else
constexpr const char* kCommand = "pattypanic-config";
#endif

// The record store reports failures it has no handler for in a modal box
// with an OK button; its texts are Windows-1252. Windows has a box of its
// own for that.
void ShowRecordStoreMessage(const std::string& text) {
  const std::string utf8 = pp::codepage::Windows1252ToUtf8(text);
#ifdef _WIN32
  MessageBoxW(GetActiveWindow(), pp::codepage::Utf8ToUtf16(utf8).c_str(),
              pp::codepage::Utf8ToUtf16(kApplicationTitle).c_str(), MB_OK | MB_ICONWARNING);
#else
  fl_alert("%s", utf8.c_str());
#endif
}

// FLTK 1.3 keeps its own preferences in $HOME/.fltk and writes that file
// the first time it reads one of its options, so a settings dialog would
// leave a folder of the toolkit's in the player's home. The options are
// read once, now, with HOME standing for the XDG configuration folder
// ($XDG_CONFIG_HOME, or $HOME/.config), where such files belong; the file
// then lies in its ".fltk" folder. Windows keeps them elsewhere already.
void KeepToolkitPreferencesInTheConfigFolder() {
#ifndef _WIN32
  const char* home = std::getenv("HOME");
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const bool xdgUsable = xdg != nullptr && xdg[0] == '/';
  if (home == nullptr && !xdgUsable) return;
  const std::string savedHome = home != nullptr ? home : "";
  const std::string configFolder = xdgUsable ? std::string(xdg) : savedHome + "/.config";
  setenv("HOME", configFolder.c_str(), 1);
  Fl::option(Fl::OPTION_VISIBLE_FOCUS);
  if (home != nullptr)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const pp::settings::ProgramDescription description{
      kCommand,
      "The settings tool of Patty Panic: chooses the game's language and its\n"
      "graphics options, and writes them where the game reads them.\n"};
  if (const auto text = pp::settings::InformationRequested({argv + 1, argv + argc}, description)) {
    std::fputs(text->c_str(), stdout);
    return 0;
  }
  KeepToolkitPreferencesInTheConfigFolder();
  pp::config::TfrmMainView::SetUpToolkit();
  fl_message_title_default(kApplicationTitle);
  fl_close = "OK";
  pp::qs::SetMessageBoxHandler(ShowRecordStoreMessage);

  pp::config::TfrmMain form(pp::settings::PrepareSettingsFolder(pp::settings::ProgramFolder()));
  form.Init(form);
  pp::config::TfrmMainView view(form);
  view.Show();
  const int result = Fl::run();
  pp::qs::SetMessageBoxHandler(nullptr);
  return result;
}
