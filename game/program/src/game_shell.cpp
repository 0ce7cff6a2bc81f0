#include "pp/program/game_shell.h"

#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>  // malloc_trim
#endif

#include "error_box.h"
#include "record_store_reports.h"
#include "pp/assets/game_data_file.h"
#include "pp/scene/layout_screen.h"
#include "pp/program/installation.h"
#include "pp/settings/data_folder.h"
#include "pp/settings/settings_schema.h"
#include "pp/settings/software_mode.h"
#include "pp/codepage/windows1252.h"
#include "quillstack/file_name.h"
#include "quillstack/scramble.h"
#include "window_identity.h"

namespace pp::program {
namespace {

// The settings tool's software-rendering switch, which must act before the
// first OpenGL context exists. On Windows the switch is the library itself:
// a renamed "OpenGL32.dll" beside the program is loaded before the system's,
// and one in the player's settings folder is once that folder is searched
// next. Elsewhere Mesa's own software rasteriser stands in for it. It runs
// before the loading thread starts: setenv races with the getenv calls of
// any other thread (fontconfig's, for one).
void ChooseSoftwareRenderer(const std::filesystem::path& settingsFolder) {
  if (!settings::SoftwareModeOn(settingsFolder)) return;
#ifdef _WIN32
  SetDllDirectoryW(settingsFolder.c_str());
#else
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
#endif
}

}  // namespace

using platform::Key;

GameShell::GameShell(std::filesystem::path programFolder)
    : folder_(std::move(programFolder)),
      settingsFolder_(settings::SettingsFolder(folder_)),
      kitchen_(*this, clock_, engine::ClockSeed()) {
  RecordStoreReports::InstallUnnamed();
}

GameShell::~GameShell() { Finalize(); }

int GameShell::Run() {
  try {
    Start();
    StartSound();
    platform_->RunMainLoop([this] { return kitchen_.ExitRequested; }, [this] { Frame(); },
                           [this] { return Paused(); });
  } catch (const std::exception& error) {
    OnAppException(error);
  }
  Finalize();
  return fatalErrorShown_ ? 1 : 0;
}

// Asked before every turn of the main loop: the sound follows the cadencer.
bool GameShell::Paused() {
  const bool paused = !kitchen_.Cadencer.Enabled();
  if (paused != soundPaused_) sound_.SetPaused(paused);
  soundPaused_ = paused;
  return paused;
}

// --- start-up and shut-down ---------------------------------------------------

void GameShell::Start() {
  Initialize();
  Frame();
}

// The sound device is a driver to wait for, and the music only starts with
// the logo: it opens once the first frame is up.
void GameShell::StartSound() { sound_.Start(); }

// The table of best games lives in the player's data folder; without one
// (no HOME, no APPDATA) the game plays as it always did, and says so once.
void GameShell::KeepScores(int language) {
  const std::filesystem::path folder = settings::PrepareDataFolder();
  if (folder.empty()) {
    std::cerr << "PattyPanic: no data folder ($XDG_DATA_HOME, $HOME): the best scores are not kept\n";
    return;
  }
  scores_.emplace(folder / scores::kScoreFileName, std::cerr);
  kitchen_.AttachScores(*scores_, language);
}

void GameShell::Initialize() {
  // The seed and the rules' lists were made with the data module.
  qs::ScrambleOn = true;
  const DisplaySetup setup = ReadSettings();
  const int language = setup.English ? frame::kLanguageEnglish : frame::kLanguagePortuguese;
  frame::LoadLangSet(kitchen_.LangSet, language);
  KeepScores(language);
  // The data file is open only while the models and the sounds load; the
  // record store's reports on it name it. They need no display, so they
  // load on a thread of their own, with the menu's font, while the window
  // and its GL context are made, the longest wait of a start.
  std::optional<text::SystemFont> menuFont;
  ChooseSoftwareRenderer(settingsFolder_);
  {
    const RecordStoreReports reports(kGameDataFileName);
    assets::GameDataFile data(qs::FileNameOfPath(folder_ / kGameDataFileName), setup.TexturesOn);
    std::future<text::SystemFont> loading = std::async(std::launch::async, [&] {
      LoadScene(data, setup);
      sound_.Read(data);
      return text::SystemFont::LoadWithFallbacks({}, folder_ / display::kShippedFontFileName);
    });
    CreateDisplay(setup);
    menuFont.emplace(loading.get());
  }
  ReturnLoadingMemory();
  if (settingsUnreadable_) settingsNotice_.emplace(kitchen_.Objects, setup.English);
  drawing_ = std::make_unique<display::GameDrawing>(
      kitchen_.Objects, setup.Flat ? render::ShadeModel::Flat : render::ShadeModel::Smooth,
      std::move(*menuFont));
  ShowDisplay();
  kitchen_.Start();
}

// The loading thread's allocations (the models' parse, the inflated and
// decoded pictures on their way) are freed by now, but glibc keeps a
// thread's freed memory for that thread, which is gone: handing it back
// takes some 6 MiB off the game's peak.
void GameShell::ReturnLoadingMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

// What the settings ask of the display, and the sound volumes, handed to
// the sound at once. The record store's reports on the settings file name
// it. A file the game cannot read leaves the defaults (the player is never locked out of the
// game by its settings) and a notice over the menu.
DisplaySetup GameShell::ReadSettings() {
  const std::string fileName(settings::kSettingsFileName);
  const RecordStoreReports reports(fileName);
  try {
    const std::optional<settings::TConfigRecord> record = settings::ReadSettingsFile(settingsFolder_);
    const settings::TConfigRecord chosen = record.value_or(settings::DefaultRecord());
    sound_.SetVolume(frame::SoundVolume(chosen.MusicVolume, chosen.SoundVolume));
    const DisplaySetup setup = DisplaySetupFromSettings(record);
    settingsUnreadable_ = reports.Count() > 0;
    return setup;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s: %s\n", kApplicationTitle, fileName.c_str(), error.what());
    settingsUnreadable_ = true;
    return {};
  }
}

void GameShell::CreateDisplay(const DisplaySetup& setup) {
  platform_ = std::make_unique<platform::Platform>();
  if (setup.Windowed) {
    platform::WindowSettings window;
    window.caption = kApplicationTitle;
    window.clientWidth = setup.Width;
    window.clientHeight = setup.Height;
    frmWindowInterface = std::make_unique<platform::WindowViewer>(*platform_, window);
    SetWindowIcon(frmWindowInterface->NativeWindow());
  } else {
    FullScreenRender = std::make_unique<platform::FullScreenViewer>(
        *platform_, platform::FullScreenSettings{.width = setup.Width,
                                                 .height = setup.Height,
                                                 .bitsPerPixel = setup.ColorDepth});
    SetWindowIcon(FullScreenRender->NativeWindow());
  }
  platform_->SetApplicationEvents({.activate = [this] { AppActivate(); },
                                   .deactivate = [this] { AppDeactivate(); },
                                   .minimize = [this] { AppMinimize(); },
                                   .restore = [this] { AppRestore(); },
                                   .close =
                                       [this] {
                                         if (frmWindowInterface) {
                                           CloseForm();
                                         } else {
                                           FullScreenClose();
                                         }
                                       },
                                   .exposed =
                                       [this] {
                                         if (!kitchen_.Cadencer.Enabled()) Redraw();
                                       }});
  platform_->Keys().OnPress = [this](Key key) { KeyPressed(key); };
}

// A model part the game needs that is missing ends the game here, with its
// name, rather than as a null object in some later frame.
void GameShell::LoadScene(assets::GameDataFile& data, const DisplaySetup& setup) {
  const scene::LoadReport report = kitchen_.LoadScene(
      [&](const std::string& name) { return data.OpenAssetStream(name); }, setup.TextureFilterOn);
  if (!report.Complete()) throw std::runtime_error(std::string(kGameDataFileName) + ": " + report.Problems.front());
}

// Both viewers lay the screen out for the size the window really has.
void GameShell::ShowDisplay() {
  ActiveViewer().SetLayoutHandler([this](int width, int height) { SetSize(width, height); });
  if (frmWindowInterface) {
    frmWindowInterface->Show();
  } else {
    FullScreenRender->SwitchOn();
  }
  kitchen_.State.SoftwareRendering = ActiveViewer().SoftwareRendering();
}

void GameShell::Finalize() {
  if (finalized_) return;
  finalized_ = true;
  // The window leaves the screen before the sound device and the GL context
  // are let go (ESC has hidden it already; the close button and an error
  // have not).
  if (frmWindowInterface) frmWindowInterface->Hide();
  sound_.Finalize();
  // The viewers go before the platform they were made on; switching the
  // full-screen viewer off gives the desktop its mode back.
  drawing_.reset();
  frmWindowInterface.reset();
  FullScreenRender.reset();
  platform_.reset();
}

void GameShell::Frame() {
  try {
    kitchen_.Cadencer.Progress();
    if (kitchen_.ExitRequested) return;  // the display may be closed already
    if (settingsNotice_) settingsNotice_->Update(clock_.Now());
    Redraw();
  } catch (const std::exception& error) {
    OnAppException(error);
  }
}

void GameShell::Redraw() {
  if (kitchen_.ExitRequested || !drawing_) return;  // the display may be closed already
  platform::Viewer& viewer = ActiveViewer();
  drawing_->Draw(viewer.ClientWidth(), viewer.ClientHeight());
  viewer.Present();
}

// --- the window's and the full-screen viewer's handlers ------------------------

void GameShell::CloseForm() {
  kitchen_.Cadencer.SetEnabled(false);
  kitchen_.ExitRequested = true;
}

void GameShell::SetSize(int width, int height) {
  scene::LayoutScreen(kitchen_.Objects, width, height);
  if (settingsNotice_) settingsNotice_->Layout(width, height);
}

void GameShell::FullScreenClose() {
  kitchen_.Cadencer.SetEnabled(false);
  kitchen_.ExitRequested = true;
}

// --- application events ---------------------------------------------------------

// In full screen the way back is normally the "restored" event. Where the
// window was never minimised (no window manager, or one that ignored the
// request) that event never comes, so the focus coming back to the still
// shown window resumes the game and returns it to full screen.
void GameShell::AppActivate() {
  if (frmWindowInterface) {
    ResumeClock();
  } else if (FullScreenRender->Active() && !platform_->Minimized() && !kitchen_.Cadencer.Enabled() &&
             !kitchen_.ExitRequested) {
    AppRestore();
  }
}

void GameShell::AppDeactivate() {
  if (frmWindowInterface) {
    kitchen_.Cadencer.SetEnabled(false);
  } else {
    AppMinimize();
  }
}

void GameShell::AppMinimize() {
  kitchen_.Cadencer.SetEnabled(false);
  if (FullScreenRender) FullScreenRender->Minimize();
}

void GameShell::AppRestore() {
  ResumeClock();
  if (FullScreenRender) FullScreenRender->Restore();
}

void GameShell::ResumeClock() {
  if (!pause_.Paused()) kitchen_.Cadencer.SetEnabled(true);
}

// Called from the event pump, so a paused game, which runs no frames,
// still hears them. A pause or a resume draws the frame at once: the
// caption must show before the loop goes to sleep.
void GameShell::KeyPressed(Key key) {
  try {
    bool changed = false;
    if (key == Key::Pause) changed = pause_.Toggle();
    if (key == Key::Escape) changed = pause_.ResumeForEscape();
    if (key == Key::Mute) sound_.ToggleMute();
    if (changed) Redraw();
  } catch (const std::exception& error) {
    OnAppException(error);
  }
}

// Leaves full screen before the box so the player can see and answer it;
// a failing frame or handler never shows a second box.
void GameShell::OnAppException(const std::exception& error) {
  kitchen_.Cadencer.SetEnabled(false);
  kitchen_.ExitRequested = true;
  if (fatalErrorShown_) return;
  fatalErrorShown_ = true;
  if (FullScreenRender) FullScreenRender->SwitchOff();
  ShowErrorBox(codepage::Windows1252ToUtf8(kitchen_.LangSet.FatalErrorLabel) + ": " + error.what(),
               frmWindowInterface ? frmWindowInterface->NativeWindow() : nullptr);
}

// --- GameHost ---------------------------------------------------------------------

play::InputSnapshot GameShell::ReadInput() {
  platform::Keyboard& keys = platform_->Keys();
  return {.Up = keys.IsDown(Key::Up),
          .Down = keys.IsDown(Key::Down),
          .Left = keys.IsDown(Key::Left),
          .Right = keys.IsDown(Key::Right),
          .Shift = keys.IsDown(Key::Shift),
          .Control = keys.IsDown(Key::Control),
          .Enter = keys.Read(Key::Enter),
          .Escape = keys.Read(Key::Escape),
          .Letter = keys.TakeLetter()};
}

void GameShell::PlaySample(play::TSample sample) { sound_.Play(sample); }

void GameShell::StartMusic() { sound_.StartMusic(); }

void GameShell::CloseDisplay() {
  if (frmWindowInterface) {
    CloseForm();
    frmWindowInterface->Hide();
  } else {
    FullScreenRender->SwitchOff();
  }
}

void GameShell::HideCursor() { ActiveViewer().HideCursor(); }

std::string GameShell::TakeFrameRateText() {
  platform::Viewer& viewer = ActiveViewer();
  char text[32];
  if (frmWindowInterface) {
    std::snprintf(text, sizeof text, "%.*f FPS", 2, viewer.FramesPerSecond());
  } else {
    std::snprintf(text, sizeof text, "%05.2f", viewer.FramesPerSecond());
  }
  viewer.ResetFrameCounter();
  return text;
}

platform::Viewer& GameShell::ActiveViewer() const {
  if (frmWindowInterface) return *frmWindowInterface;
  return *FullScreenRender;
}

}  // namespace pp::program
