// The program around the data module: the window or the full-screen viewer,
// the desktop's application events, the keys and gamepads, drawing and
// sound. It runs the start-up sequence, pumps events until ExitRequested,
// and finalises once on every path out.
#pragma once

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "pp/program/game_sound.h"
#include "pp/program/settings_notice.h"
#include "pp/display/game_drawing.h"
#include "pp/engine/cadencer.h"
#include "pp/frame/game_pause.h"
#include "pp/frame/kitchen.h"
#include "pp/platform/platform.h"
#include "pp/platform/viewer.h"
#include "pp/program/display_setup.h"
#include "pp/scores/score_file.h"

namespace pp::program {

class GameShell final : public frame::GameHost {
 public:
  explicit GameShell(std::filesystem::path programFolder);
  ~GameShell() override;
  GameShell(const GameShell&) = delete;
  GameShell& operator=(const GameShell&) = delete;

  // Starts the game and runs it until it ends. 0 when the player left it;
  // 1 after a fatal error (shown in its box).
  int Run();
  // Initialize and the first frame drawn: what the player waits for after
  // starting the game. Run begins with it; the start-up benchmark times it.
  // Throws what Initialize throws.
  void Start();
  // Opens the sound device and loads the sounds Start read: Run's next step.
  void StartSound();
  // One turn of the main loop: the cadencer's step, the drawing, the
  // present. Run calls it; the start-up benchmark drives it to time frames.
  void Frame();
  // The rules' state, read by the browser page's status call (what the
  // player sees, for its checks).
  const frame::TKitchen& Kitchen() const { return kitchen_; }

 private:
  // Start-up and shut-down.
  void Initialize();
  static void ReturnLoadingMemory();
  void KeepScores(int language);
  DisplaySetup ReadSettings();
  void Finalize();
  void CreateDisplay(const DisplaySetup& setup);
  void LoadScene(assets::GameDataFile& data, const DisplaySetup& setup);
  void ShowDisplay();
  // Draws the scene as it stands, without a step: the frozen frame of a
  // paused game, and a stopped window's uncovered part.
  void Redraw();
  bool Paused();

  // The window's and the full-screen viewer's handlers.
  void CloseForm();
  void SetSize(int width, int height);
  void FullScreenClose();
  // The application's events.
  void AppActivate();
  void AppDeactivate();
  void AppMinimize();
  void AppRestore();
  void OnAppException(const std::exception& error);
  // The keys that act the moment they go down: pause and mute.
  void KeyPressed(platform::Key key);
  // The frame clock runs again after the focus came back, unless the
  // player paused the game.
  void ResumeClock();

  // GameHost.
  play::InputSnapshot ReadInput() override;
  void PlaySample(play::TSample sample) override;
  void StartMusic() override;
  void CloseDisplay() override;
  void HideCursor() override;
  std::string TakeFrameRateText() override;

  platform::Viewer& ActiveViewer() const;

  std::filesystem::path folder_;
  // The settings file and the software-rendering switch: beside the program
  // or, for an installed copy, in the player's own folder.
  std::filesystem::path settingsFolder_;
  engine::SystemClock clock_;
  // Before the data module, which keeps a reference to it.
  std::optional<scores::ScoreFile> scores_;
  frame::TKitchen kitchen_;
  frame::GamePause pause_{kitchen_};
  GameSound sound_;
  std::unique_ptr<platform::Platform> platform_;
  // frmWindowInterface: present in window mode only, which is how every
  // handler tells the two modes apart.
  std::unique_ptr<platform::WindowViewer> frmWindowInterface;
  std::unique_ptr<platform::FullScreenViewer> FullScreenRender;
  std::unique_ptr<display::GameDrawing> drawing_;
  bool soundPaused_ = false;
  bool settingsUnreadable_ = false;
  std::optional<SettingsNotice> settingsNotice_;
  bool fatalErrorShown_ = false;
  bool finalized_ = false;
};

}  // namespace pp::program
