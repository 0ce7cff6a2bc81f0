// The dialog as a user meets it: the real `config` program under an X
// server (this test runs under its own Xvfb), driven with xdotool, with
// screenshots taken with ImageMagick's `import`.
//
// Screenshots go to PP_CONFIG_SCREENSHOTS when that is set in the
// environment (docs/config/ holds the committed ones), else beside the test.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "test_support.h"

// Last: Xlib defines macros such as None, True and Status.
#include <X11/Xlib.h>

extern char** environ;

namespace pp::config {
namespace {

using namespace std::chrono_literals;
using settings::ReadSettingsFile;
using testing::TTempFolder;
using testing::WriteBytes;

constexpr const char* kTitle = "Patty Panic Config";

// Window-relative points to click, from the form's layout.
struct TPoint {
  int x, y;
};
constexpr TPoint kPortuguese{165, 104};
constexpr TPoint kFirstTab{40, 156};
constexpr TPoint kSecondTab{125, 156};
constexpr TPoint kTrackBarMiddle{224, 185};
constexpr TPoint kOk{280, 332};

std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

void Xdotool(const std::string& arguments) {
  ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

std::filesystem::path ScreenshotFolder() {
  const char* chosen = std::getenv("PP_CONFIG_SCREENSHOTS");
  std::filesystem::path folder = chosen ? chosen : PP_CONFIG_SCREENSHOT_DIR;
  std::filesystem::create_directories(folder);
  return folder;
}

class TDialogTest : public ::testing::Test {
 protected:
  // Xvfb resets itself whenever its last client leaves, and a program that
  // connects during the reset fails with "Can't open display". The test
  // keeps one connection open so each config it starts finds the server.
  static void SetUpTestSuite() { keep_server_ = XOpenDisplay(nullptr); }
  static void TearDownTestSuite() {
    if (keep_server_ != nullptr) XCloseDisplay(keep_server_);
    keep_server_ = nullptr;
  }
  static inline Display* keep_server_ = nullptr;

  void SetUp() override {
    // The program lives in its own folder with the renderer switched off;
    // it is started from another folder, whose files it must not touch.
    std::filesystem::copy_file(PP_CONFIG_PROGRAM, program_.path() / "config");
    for (const TTempFolder* folder : {&program_, &elsewhere_}) {
      WriteBytes(folder->path() / "_GLU32.dll", "glu");
      WriteBytes(folder->path() / "_OpenGL32.dll", "gl");
    }
  }
  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  void Start() {
    const std::string path = (program_.path() / "config").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, elsewhere_.path().c_str());
    // Its standard error, for the failure messages below.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, StderrPath().c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    ASSERT_EQ(posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
  }

  // The id of the visible window titled kTitle that is width x height.
  std::string WaitForWindow(int width, int height) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    for (auto waited = 0ms; waited < 10s; waited += 50ms) {
      std::istringstream ids(Capture("xdotool search --onlyvisible --name '^" +
                                     std::string(kTitle) + "$' 2>/dev/null"));
      for (std::string id; ids >> id;)
        if (Capture("xdotool getwindowgeometry " + id).find(size) != std::string::npos) {
          std::this_thread::sleep_for(200ms);  // let it draw
          return id;
        }
      std::this_thread::sleep_for(50ms);
    }
    ADD_FAILURE() << "no " << size << " window titled " << kTitle << "\n"
                  << Capture("xdotool search --name . getwindowname %@ 2>&1") << ProgramStderr();
    return {};
  }
  std::string WaitForDialog() { return WaitForWindow(450, 354); }

  void Click(const std::string& window, TPoint at) {
    Xdotool("mousemove --window " + window + " " + std::to_string(at.x) + " " +
            std::to_string(at.y) + " click 1 sleep 0.3");
  }
  void Key(const std::string& window, const char* key) {
    // Real key events (XTEST) to the focused window: FLTK ignores the
    // synthetic ones that "key --window" sends.
    Xdotool("windowfocus --sync " + window + " key " + key + " sleep 0.3");
  }
  void Screenshot(const std::string& window, const std::string& name) {
    const std::filesystem::path file = ScreenshotFolder() / name;
    ASSERT_EQ(std::system(("import -window " + window + " '" + file.string() + "'").c_str()), 0);
  }

  // Waits for the program to end by itself and expects it to end well.
  void WaitForExit() {
    for (auto waited = 0ms; waited < 10s; waited += 50ms) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "status " << status << "\n" << ProgramStderr();
        return;
      }
      std::this_thread::sleep_for(50ms);
    }
    ADD_FAILURE() << "config did not end\n" << ProgramStderr();
  }

  std::filesystem::path StderrPath() const { return elsewhere_.path() / "stderr.txt"; }
  std::string ProgramStderr() const {
    return "config's standard error:\n" + testing::ReadBytes(StderrPath());
  }

  bool InProgramFolder(const char* name) const {
    return std::filesystem::exists(program_.path() / name);
  }

  TTempFolder program_;
  TTempFolder elsewhere_;
  pid_t pid_ = 0;
};

TEST_F(TDialogTest, ChoosingLevelOnePortugueseAndOkWritesTheSettings) {
  Start();
  const std::string dialog = WaitForDialog();
  ASSERT_FALSE(dialog.empty());
  Screenshot(dialog, "config-english-automatic.png");
  Click(dialog, kSecondTab);
  Screenshot(dialog, "config-english-advanced.png");
  Click(dialog, kPortuguese);
  Screenshot(dialog, "config-portuguese-advanced.png");
  Click(dialog, kFirstTab);
  Click(dialog, kTrackBarMiddle);  // position 1, "Nível gráfico 2"
  Screenshot(dialog, "config-portuguese-automatic.png");
  Click(dialog, kOk);
  WaitForExit();

  EXPECT_EQ(ReadSettingsFile(program_.path()),
            (settings::TConfigRecord{"P", false, "320x240x16", true, false, false}));
  EXPECT_TRUE(InProgramFolder("OpenGL32.dll"));
  EXPECT_TRUE(InProgramFolder("GLU32.dll"));
  EXPECT_TRUE(std::filesystem::exists(elsewhere_.path() / "_OpenGL32.dll"));
  EXPECT_FALSE(std::filesystem::exists(elsewhere_.path() / "config.dts"));

  // The same file as the project's own tool shows it.
  const std::string dump =
      Capture(std::string(PP_QSTOOL) + " dump '" +
              settings::SettingsFilePath(program_.path()).string() + "' 2>&1");
  for (const char* line : {"table Config (1 record)", "Language = \"P\"", "ScreenMode = False",
                           "Resolution = \"320x240x16\"", "Texture = True",
                           "TextureFilter = False", "Flat = False"})
    EXPECT_NE(dump.find(line), std::string::npos) << line << " not in:\n" << dump;
}

TEST_F(TDialogTest, EscapeCancelsAndEnterConfirms) {
  Start();
  Key(WaitForDialog(), "Escape");
  WaitForExit();
  EXPECT_FALSE(InProgramFolder("config.dts"));

  Start();
  Key(WaitForDialog(), "Return");
  WaitForExit();
  EXPECT_EQ(ReadSettingsFile(program_.path()), settings::DefaultRecord());
  EXPECT_TRUE(InProgramFolder("_OpenGL32.dll"));
}

TEST_F(TDialogTest, UnreadableSettingsFileShowsOneMessageBoxThenTheDefaults) {
  WriteBytes(settings::SettingsFilePath(program_.path()), "not a settings file");
  Start();
  // fl_alert's box comes first, before the dialog exists.
  const std::string alert = Capture("xdotool search --sync --onlyvisible --name '^" +
                                    std::string(kTitle) + "$' | head -n1");
  ASSERT_FALSE(alert.empty());
  std::this_thread::sleep_for(300ms);
  const std::string alertId = alert.substr(0, alert.find('\n'));
  Screenshot(alertId, "config-message-box.png");
  Key(alertId, "Return");
  Key(WaitForDialog(), "Return");
  WaitForExit();
  EXPECT_EQ(ReadSettingsFile(program_.path()), settings::DefaultRecord());
}

}  // namespace
}  // namespace pp::config
