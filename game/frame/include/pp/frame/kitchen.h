// `TKitchen`: the game's one data module. It owns the scene with every
// object the game declares, the frame clock (the cadencer), the top-level
// state machine, the text table, the one random generator and the rules of
// play. It draws nothing and opens no window: the program around it (or the
// play-test driver) brings the display, the sound and the keys through
// GameHost, so a whole game runs headless and replays from a seed.
//
// Each cadencer step first advances the scene's behaviours (paths,
// inertia), then calls RenderTurn with the step's time and this frame's
// keys.
#pragma once

#include <cstdint>

#include "pp/engine/cadencer.h"
#include "pp/engine/model_3ds.h"
#include "pp/engine/random.h"
#include "pp/frame/game_host.h"
#include "pp/frame/high_score_show.h"
#include "pp/frame/lang_set.h"
#include "pp/scene/kitchen_scene.h"
#include "pp/scene/scene_loading.h"
#include "pp/play/game_state.h"
#include "pp/play/kitchen_play.h"

namespace pp::frame {

// The intro's first step counts this many frames before the logo shows.
inline constexpr double kIntroFrames = 10;

class TKitchen {
 public:
  // The host and the clock must outlive the data module. Nothing runs until
  // Start enables the cadencer.
  TKitchen(GameHost& host, const engine::Clock& clock, std::uint64_t seed);
  TKitchen(const TKitchen&) = delete;
  TKitchen& operator=(const TKitchen&) = delete;

  // Start-up, in order: the text table (LoadLangSet), the scene from the
  // data file (LoadScene), then Start once the display is up.
  scene::LoadReport LoadScene(const engine::AssetOpener& open, bool textureFilterOn);
  // Enables the cadencer; the intro waits ten frames.
  void Start();

  // Keeps the best games in `book` (which must outlive the data module) and
  // shows them in `language`. Without it no table is shown or kept.
  void AttachScores(scores::ScoreBook& book, int language);

  // The frame driver: the cadencer's progress handler.
  void RenderTurn(double deltaTime, const play::InputSnapshot& input);

  // Only ESC in the intro or the menu, the window closing, the full-screen
  // viewer closing or a fatal error set it; nothing clears it.
  bool ExitRequested = false;

  engine::RandomGenerator Random;
  scene::KitchenScene Objects;
  engine::Cadencer Cadencer;
  play::TStateMachine State;
  TLangSet LangSet;
  play::TKitchenPlay Play;

 private:
  void HandleKeys(const play::InputSnapshot& input);
  void RunIntro(double deltaTime);
  void StartMenu();
  void RunMenu(double deltaTime);
  void StartPlay();
  void RunDayStart(double deltaTime);
  void RunPlay(double deltaTime);
  void RunGameOver(double deltaTime);
  void EndGameOver();
  void RunInitials(double deltaTime, const play::InputSnapshot& input);
  void ReturnToMenu();
  void CountFrameRate(double deltaTime);

  bool CountDown(double deltaTime);
  bool CountUp(double deltaTime);
  bool FadeFromBlack(double deltaTime);
  bool FadeToBlack(double deltaTime);
  void FadeCaptionIn(double deltaTime);
  void NextStep(int step, double timer);

  void SetFadeLevel(double level);
  void SetCaptionAlpha(double alpha);
  void ShowCaption(const std::string& windows1252Text);
  void EnterState(play::TGameState state);

  GameHost& host_;
  HighScoreShow scores_;
};

}  // namespace pp::frame
