#include "pp/frame/kitchen.h"

#include "pp/frame/menu_flight.h"
#include "pp/codepage/windows1252.h"

namespace pp::frame {

using play::gsDayStart;
using play::gsGameOver;
using play::gsInitials;
using play::gsIntro;
using play::gsMenu;
using play::gsPlay;

TKitchen::TKitchen(GameHost& host, const engine::Clock& clock, std::uint64_t seed)
    : Random(seed),
      Cadencer(Objects.Scene, clock),
      Play(Objects, State, Random, host),
      host_(host) {
  Cadencer.OnProgress = [this](double deltaTime, double) { RenderTurn(deltaTime, host_.ReadInput()); };
}

scene::LoadReport TKitchen::LoadScene(const engine::AssetOpener& open, bool textureFilterOn) {
  return scene::LoadKitchenScene(Objects, open, {.TextureFilterOn = textureFilterOn});
}

void TKitchen::AttachScores(scores::ScoreBook& book, int language) {
  scores_.Attach(book, language, LangSet.DayLabel);
}

void TKitchen::Start() {
  State.StateTimer = kIntroFrames;
  Cadencer.SetEnabled(true);
}

void TKitchen::RenderTurn(double deltaTime, const play::InputSnapshot& input) {
  HandleKeys(input);
  // The display is closing: nothing more in this call may touch it, and
  // nothing more is drawn.
  if (ExitRequested) return;
  if (State.GameState == gsPlay) Play.PlayTurn(deltaTime, input);
  switch (State.GameState) {
    case gsIntro: RunIntro(deltaTime); break;
    case gsMenu: RunMenu(deltaTime); break;
    case gsDayStart: RunDayStart(deltaTime); break;
    case gsPlay: RunPlay(deltaTime); break;
    case gsGameOver: RunGameOver(deltaTime); break;
    case gsInitials: RunInitials(deltaTime, input); break;
  }
  CountFrameRate(deltaTime);
}

// ESC and ENTER are read every frame whatever the state (the snapshot is
// taken once per frame), so a press meant for one state never lingers into
// the next: the ESC that loses a game cannot also quit the following menu.
void TKitchen::HandleKeys(const play::InputSnapshot& input) {
  const bool leavingAllowed = State.GameState == gsIntro || State.GameState == gsMenu;
  if (input.Escape && leavingAllowed && !ExitRequested) {
    host_.CloseDisplay();
    ExitRequested = true;
  }
  if (input.Enter && State.GameState == gsMenu && State.Step == 1) State.Step = 2;
}

// Each step's timer either counts down to 0 or up to 1; the fade level or
// the caption's alpha follows it in the same call, before the test.

bool TKitchen::CountDown(double deltaTime) {
  State.StateTimer -= deltaTime;
  return State.StateTimer <= 0;
}

bool TKitchen::CountUp(double deltaTime) {
  State.StateTimer += deltaTime;
  return State.StateTimer >= 1;
}

// The scene shows through as the black fades away.
bool TKitchen::FadeFromBlack(double deltaTime) {
  const bool done = CountDown(deltaTime);
  SetFadeLevel(State.StateTimer);
  return done;
}

bool TKitchen::FadeToBlack(double deltaTime) {
  const bool done = CountUp(deltaTime);
  SetFadeLevel(State.StateTimer);
  return done;
}

// A caption (a day's, or the game over) fades in over a second, then
// stays for two.
void TKitchen::FadeCaptionIn(double deltaTime) {
  const bool done = CountDown(deltaTime);
  SetCaptionAlpha(1 - State.StateTimer);
  if (done) {
    SetCaptionAlpha(1);
    NextStep(1, 2);
  }
}

void TKitchen::NextStep(int step, double timer) {
  State.Step = step;
  State.StateTimer = timer;
}

void TKitchen::RunIntro(double deltaTime) {
  switch (State.Step) {
    case 0:
      if (CountDown(1)) {  // counts frames, not seconds
        NextStep(1, 1);
        host_.HideCursor();
        Objects.ZephyrixLogo.Visible = true;
        Objects.Fade.Visible = !State.SoftwareRendering;
        host_.StartMusic();
      }
      break;
    case 1:
      if (FadeFromBlack(deltaTime)) {
        SetFadeLevel(0);
        NextStep(2, 5);
      }
      break;
    case 2:
      if (CountDown(deltaTime)) NextStep(3, 0);
      break;
    case 3:
      if (FadeToBlack(deltaTime)) {
        SetFadeLevel(1);
        State.StateTimer = 1;
        StartMenu();
      }
      break;
  }
}

void TKitchen::StartMenu() {
  StartMenuFlight(Objects);
  Objects.MenuText.Text = codepage::Windows1252ToUtf8(LangSet.HelpText);
  scores_.OpenMenu(Objects);
  EnterState(gsMenu);
}

void TKitchen::RunMenu(double deltaTime) {
  switch (State.Step) {
    case 0:
      if (FadeFromBlack(deltaTime)) {
        SetFadeLevel(0);
        NextStep(1, 0);
      }
      break;
    case 1:
      if (MenuFlightArrived(Objects)) RestartMenuFlight(Objects);
      break;
    case 2:
      if (FadeToBlack(deltaTime)) StartPlay();
      break;
  }
  scores_.TurnMenuPages(Objects, deltaTime);
  // Only the menu start may have left the menu this frame; the hall keeps
  // running in every menu frame, that one included.
  AnimateMenu(Objects, deltaTime, Random);
}

void TKitchen::StartPlay() {
  SetFadeLevel(1);
  if (State.SoftwareRendering) Objects.Fade.Visible = true;
  State.StateTimer = 1;
  Objects.Menu.Visible = false;
  EnterState(gsDayStart);
  SetCaptionAlpha(0);
  ShowCaption(LangSet.DayLabel + " 1");
  StopMenuFlight(Objects);
  Objects.Score.Visible = true;
  Objects.Score2.Visible = true;
  Objects.Camera.TargetObject = nullptr;
  Objects.Camera.Position.y = 0;
  State.GameOverFlag = false;
  State.DayIndex = 0;
}

void TKitchen::RunDayStart(double deltaTime) {
  switch (State.Step) {
    case 0: FadeCaptionIn(deltaTime); break;
    case 1:
      if (CountDown(deltaTime)) {
        State.StateTimer = 1;
        EnterState(gsPlay);
        SetCaptionAlpha(1);
        Play.StartDay(State.DayIndex);
        if (State.SoftwareRendering) Objects.Fade.Visible = false;
      }
      break;
  }
}

void TKitchen::RunPlay(double deltaTime) {
  switch (State.Step) {
    case 0: {
      const bool done = FadeFromBlack(deltaTime);
      SetCaptionAlpha(State.StateTimer);
      if (done) {
        State.StateTimer = 0;
        SetFadeLevel(0);
        SetCaptionAlpha(0);
        Objects.Fade.Visible = false;
        Objects.Day.Visible = false;
        State.Step = 1;
      }
      break;
    }
    case 2:  // the rules completed the day
      if (FadeToBlack(deltaTime)) {
        State.StateTimer = 1;
        SetFadeLevel(1);
        State.DayIndex += 1;
        EnterState(gsDayStart);
        ShowCaption(LangSet.DayLabel + " " + std::to_string(State.DayIndex + 1));
      }
      break;
    case 3:  // the rules lost the game
      if (FadeToBlack(deltaTime)) {
        State.StateTimer = 1;
        SetFadeLevel(1);
        ShowCaption(LangSet.GameOverLabel);
        EnterState(gsGameOver);
      }
      break;
    default: break;  // step 1: the rules play
  }
  // Drawn after the fade, so shown only while play is in the clear.
  scores_.ShowBest(Objects, Play.View().Points, State.GameState == gsPlay && State.Step == 1);
}

void TKitchen::RunGameOver(double deltaTime) {
  switch (State.Step) {
    case 0: FadeCaptionIn(deltaTime); break;
    case 1:
      if (CountDown(deltaTime)) NextStep(2, 1);
      break;
    case 2: {
      const bool done = CountDown(deltaTime);
      SetCaptionAlpha(State.StateTimer);
      if (done) EndGameOver();
      break;
    }
  }
}

// The caption has run its whole course; a game that enters the table of
// best games asks for initials before the menu, over the same black.
void TKitchen::EndGameOver() {
  if (!scores_.OffersEntry(Play.View().Points)) return ReturnToMenu();
  EnterState(gsInitials);
  scores_.StartEntry(Objects);
}

void TKitchen::RunInitials(double deltaTime, const play::InputSnapshot& input) {
  if (scores_.RunEntry(Objects, deltaTime, input, Play.View().Points, State.DayIndex + 1)) ReturnToMenu();
}

// The fade level is still 1 here, so the menu fades in from black.
void TKitchen::ReturnToMenu() {
  SetCaptionAlpha(0);
  Objects.Day.Visible = false;
  State.StateTimer = 1;
  EnterState(gsMenu);
  Objects.Menu.Visible = true;
  RestartMenuFlight(Objects);
  Objects.Camera.TargetObject = &Objects.IntroTarget;
  Objects.Navigator.TurnHorizontal(Objects.Navigator.CurrentHAngle());
  Objects.Navigator.VirtualUp = {0, 1, 0};
  Objects.PlayerEye.Position = {0, 0, 0};
  Objects.PlayerEye.ResetAndPitchTurnRoll(0, 180, 0);
  Objects.Camera.Position.y = 2;
  Objects.Score.Visible = false;
  Objects.Score2.Visible = false;
  scores_.OpenMenu(Objects);
}

void TKitchen::CountFrameRate(double deltaTime) {
  State.FpsTimer += deltaTime;
  if (State.FpsTimer < 0.5) return;
  State.FpsTimer -= 0.5;
  Objects.FPS.Text = host_.TakeFrameRateText();
}

void TKitchen::SetFadeLevel(double level) {
  Objects.Fade.Material.FrontProperties.Diffuse.a = static_cast<float>(level);
}

void TKitchen::SetCaptionAlpha(double alpha) { Objects.Day.ModulateColor.a = static_cast<float>(alpha); }

void TKitchen::ShowCaption(const std::string& windows1252Text) {
  Objects.Day.Text = codepage::Windows1252ToUtf8(windows1252Text);
  Objects.Day.Visible = true;
}

void TKitchen::EnterState(play::TGameState state) {
  State.GameState = state;
  State.Step = 0;
}

}  // namespace pp::frame
