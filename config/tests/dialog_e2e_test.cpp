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
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "pp/settings/software_mode.h"
#include "test_support.h"

// Last: Xlib defines macros such as None, True and Status.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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
    for (auto waited = 0ms; waited < 60s; waited += 50ms) {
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
    for (auto waited = 0ms; waited < 60s; waited += 50ms) {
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

  // A window property of 32-bit items, as Xlib hands them over (in longs).
  std::vector<long> Property(Window window, const char* name) const {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(keep_server_, window, XInternAtom(keep_server_, name, False), 0, 64,
                           False, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        format == 32)
      items.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    if (data != nullptr) XFree(data);
    return items;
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

// Enter presses the push button that has the focus; OK, the default button,
// only when no other one has it.
TEST_F(TDialogTest, EnterOnTheFocusedCancelButtonCancels) {
  Start();
  const std::string dialog = WaitForDialog();
  // The focus starts on the first language button: English, OK, Cancel.
  Key(dialog, "Tab Tab Tab Return");
  WaitForExit();
  EXPECT_FALSE(InProgramFolder("config.dts"));
  EXPECT_TRUE(InProgramFolder("_OpenGL32.dll"));
}

// Every control of both pages is reachable without the mouse: Tab goes from
// the form's controls to the tab strip and on into the page, the arrow keys
// move the track bar and turn pages on the strip, Ctrl+Tab turns the page
// from anywhere.
TEST_F(TDialogTest, TheKeyboardReachesBothPages) {
  Start();
  const std::string dialog = WaitForDialog();
  // English, OK, Cancel, the tab strip, the track bar; level 3 to level 2.
  Key(dialog, "Tab Tab Tab Tab Tab Left");
  // To the second page, with the focus on the strip; back and forth with
  // the arrows; into the page: its first control is ckbForceFlat.
  Key(dialog, "ctrl+Tab Left Right Tab space");
  // Enter on a check box is for the default button, OK.
  Key(dialog, "Return");
  WaitForExit();
  EXPECT_EQ(ReadSettingsFile(program_.path()),
            (settings::TConfigRecord{"E", false, "320x240x16", true, false, true}));
  EXPECT_TRUE(InProgramFolder("OpenGL32.dll"));
}

// The toolkit's own preferences go to the XDG configuration folder, not
// into a folder of its own in the player's home.
TEST_F(TDialogTest, TheToolkitsPreferencesStayOutOfThePlayersHome) {
  TTempFolder home;
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const std::optional<std::string> savedXdg = xdg ? std::optional<std::string>(xdg) : std::nullopt;
  setenv("HOME", home.path().c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  Start();
  Key(WaitForDialog(), "Escape");
  WaitForExit();
  setenv("HOME", savedHome.c_str(), 1);
  if (savedXdg) setenv("XDG_CONFIG_HOME", savedXdg->c_str(), 1);
  EXPECT_FALSE(std::filesystem::exists(home.path() / ".fltk"));
  EXPECT_TRUE(std::filesystem::exists(home.path() / ".config" / ".fltk" / "fltk.org" / "fltk.prefs"));
}

// Shift+Tab walks back through the controls Tab walks forward through: from
// the first language button it reaches the current page's last control,
// never the tab strip first.
TEST_F(TDialogTest, ShiftTabWalksBackIntoTheCurrentPage) {
  struct TCase {
    const char* what;
    const char* keys;
    settings::TConfigRecord record;
  };
  const TCase cases[] = {
      // The track bar, last on the first page: level 3 to level 2.
      {"first page", "shift+Tab Left", {"E", false, "320x240x16", true, false, false}},
      // The software-mode box, last on the second page.
      {"second page", "ctrl+Tab shift+Tab space", settings::DefaultRecord()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(settings::SettingsFilePath(program_.path()));
    Start();
    const std::string dialog = WaitForDialog();
    Key(dialog, c.keys);
    Key(dialog, "Return");
    WaitForExit();
    EXPECT_EQ(ReadSettingsFile(program_.path()), c.record);
    EXPECT_TRUE(InProgramFolder("OpenGL32.dll"));
    settings::SetSoftwareMode(program_.path(), false);
  }
}

// What a window manager reads to treat the window as the small fixed tool
// dialog it is.
TEST_F(TDialogTest, TheWindowIsAFixedSizeDialogWithoutMinimiseOrMaximise) {
  Start();
  const std::string id = WaitForDialog();
  ASSERT_FALSE(id.empty());
  Display* display = keep_server_;
  ASSERT_NE(display, nullptr);
  const Window window = std::stoul(id);

  const std::vector<long> type = Property(window, "_NET_WM_WINDOW_TYPE");
  ASSERT_EQ(type.size(), 1u);
  EXPECT_EQ(static_cast<Atom>(type[0]),
            XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False));

  // _MOTIF_WM_HINTS: flags, functions, decorations. Functions: 2 resize,
  // 8 minimise, 16 maximise; decorations: 4 resize handles, 16 window menu,
  // 32 minimise, 64 maximise. Bit 1 in either would mean "all but these".
  const std::vector<long> motif = Property(window, "_MOTIF_WM_HINTS");
  ASSERT_GE(motif.size(), 3u);
  ASSERT_EQ(motif[0] & 3, 3) << "functions and decorations both given";
  EXPECT_EQ(motif[1] & (1 | 2 | 8 | 16), 0) << std::hex << motif[1];
  EXPECT_EQ(motif[2] & (1 | 4 | 16 | 32 | 64), 0) << std::hex << motif[2];

  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(display, window, &hints, &supplied));
  ASSERT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
  EXPECT_EQ(hints.min_width, 450);
  EXPECT_EQ(hints.min_height, 354);
  EXPECT_EQ(hints.max_width, 450);
  EXPECT_EQ(hints.max_height, 354);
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
