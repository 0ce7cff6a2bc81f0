// The frame driver's states against their timeline, on the small test
// scene with a hand-driven clock. Steps of 1/8 s are exact in binary, so
// a one-second fade ends in exactly eight frames.
#include "pp/frame/kitchen.h"

#include <gtest/gtest.h>

#include "game_data_fixture.h"
#include "pp/codepage/windows1252.h"

namespace pp::frame {
namespace {

using play::gsDayStart;
using play::gsGameOver;
using play::gsIntro;
using play::gsMenu;
using play::gsPlay;
using play::InputSnapshot;

constexpr double kStep = 0.125;
// These are whole snapshots; ReadInput returns the same one for every read within a frame.
constexpr InputSnapshot kEnter{.Enter = true};
constexpr InputSnapshot kEscape{.Escape = true};

// Stands in for the display. It returns whatever input the test set and counts the music starts,
// display closes and cursor hides the kitchen asks for. Samples are ignored.
class RecordingHost : public GameHost {
 public:
  InputSnapshot ReadInput() override { return input; }
  void PlaySample(play::TSample) override {}
  void StartMusic() override { ++musicStarts; }
  void CloseDisplay() override { ++displayCloses; }
  void HideCursor() override { cursorHidden = true; }
  // A fixed text lets the frame-rate test compare exactly.
  std::string TakeFrameRateText() override { return "60.00 FPS"; }

  InputSnapshot input;
  int musicStarts = 0;
  int displayCloses = 0;
  bool cursorHidden = false;
};

class KitchenTest : public ::testing::Test {
 protected:
  KitchenTest() {
    // The language is loaded before Start, so the captions and help text are the English ones.
    // Start sets the intro's frame count and enables the cadencer, so the first Frame already runs
    // the intro.
    LoadLangSet(kitchen.LangSet, kLanguageEnglish);
    const scene::LoadReport report = scene::testing::LoadFixtureScene(kitchen.Objects);
    EXPECT_TRUE(report.Complete());
    kitchen.Start();
  }

  void Frame(const InputSnapshot& input = {}, double seconds = kStep) {
    // The input must be set before Progress, because RenderTurn reads it through ReadInput inside
    // the cadencer's callback.
    host.input = input;
    clock.Advance(seconds);
    kitchen.Cadencer.Progress();
  }
  void Frames(int count, const InputSnapshot& input = {}) {
    for (int i = 0; i < count; ++i) Frame(input);
  }
  // From the start to the menu's first frame: 10 frames, then 1 + 5 + 1 s.
  void RunToMenu() {
    Frames(10 + 7 * 8);
    ASSERT_EQ(kitchen.State.GameState, gsMenu);
  }
  void RunToMenuWaiting() {
    RunToMenu();
    // Eight more frames end the menu's fade from black, leaving step 1, the only step where ENTER
    // is taken.
    Frames(8);
    ASSERT_EQ(kitchen.State.Step, 1);
  }
  void RunToPlay() {
    RunToMenuWaiting();
    Frame(kEnter);
    // Seven frames finish the fade to black that began in the ENTER frame. Then come 8 frames for
    // the caption's fade-in and 16 for its two-second hold.
    Frames(7 + 3 * 8);
    ASSERT_EQ(kitchen.State.GameState, gsPlay);
  }
  float FadeLevel() const { return kitchen.Objects.Fade.Material.FrontProperties.Diffuse.a; }
  float CaptionAlpha() const { return kitchen.Objects.Day.ModulateColor.a; }
  play::TGameState State() const { return kitchen.State.GameState; }

  engine::ManualClock clock;
  RecordingHost host;
  TKitchen kitchen{host, clock, 42};
};

TEST_F(KitchenTest, IntroWaitsTenFramesShowsTheLogoFiveSecondsAndFades) {
  // Step 0 counts frames, not time, so nine frames leave it unfinished and the tenth moves on.
  Frames(9);
  EXPECT_EQ(kitchen.State.Step, 0);
  EXPECT_FALSE(kitchen.Objects.ZephyrixLogo.Visible);
  Frame();
  EXPECT_EQ(kitchen.State.Step, 1);
  EXPECT_TRUE(kitchen.Objects.ZephyrixLogo.Visible);
  EXPECT_TRUE(host.cursorHidden);
  EXPECT_EQ(host.musicStarts, 1);

  Frames(4);
  // The fade level follows the timer down from 1, so after four of the eight steps it is 0.5.
  EXPECT_FLOAT_EQ(FadeLevel(), 0.5f);
  Frames(4);
  EXPECT_EQ(kitchen.State.Step, 2);
  EXPECT_FLOAT_EQ(FadeLevel(), 0.0f);
  Frames(5 * 8);
  EXPECT_EQ(kitchen.State.Step, 3);
  // The fade to black counts up from 0 and reaches 1 only on its eighth frame, which is when the
  // menu starts.
  Frames(7);
  EXPECT_EQ(State(), gsIntro);
  Frame();
  EXPECT_EQ(State(), gsMenu);
  EXPECT_FLOAT_EQ(FadeLevel(), 1.0f);
  EXPECT_TRUE(kitchen.Objects.Menu.Visible);
  EXPECT_FALSE(kitchen.Objects.ZephyrixLogo.Visible);
  EXPECT_EQ(kitchen.Objects.MenuText.Text, codepage::Windows1252ToUtf8(kitchen.LangSet.HelpText));
  EXPECT_EQ(kitchen.Objects.Camera.TargetObject, &kitchen.Objects.IntroTarget);
}

TEST_F(KitchenTest, EnterIsIgnoredDuringTheLogoAndTheMenusFadeIn) {
  // HandleKeys takes ENTER only in the menu's step 1, so holding it through the whole intro
  // changes nothing.
  Frames(10 + 7 * 8, kEnter);
  EXPECT_EQ(State(), gsMenu);
  Frames(7, kEnter);
  EXPECT_EQ(kitchen.State.Step, 0);
  Frame(kEnter);  // the fade-in ends in this frame: step 1, ENTER not yet seen
  EXPECT_EQ(kitchen.State.Step, 1);
  Frame(kEnter);  // held at its end: the game starts at once
  EXPECT_EQ(kitchen.State.Step, 2);
}

TEST_F(KitchenTest, EnterFadesToTheFirstDaysCaptionAndPlay) {
  RunToMenuWaiting();
  Frame(kEnter);  // the fade to black starts in this very frame
  Frames(6);
  EXPECT_EQ(State(), gsMenu);
  Frame();
  // StartPlay ran in the eighth frame of the fade, so the first day's caption is up.
  EXPECT_EQ(State(), gsDayStart);
  EXPECT_EQ(kitchen.Objects.Day.Text, "DAY 1");
  EXPECT_TRUE(kitchen.Objects.Day.Visible);
  EXPECT_FALSE(kitchen.Objects.Menu.Visible);
  EXPECT_TRUE(kitchen.Objects.Score.Visible);
  EXPECT_EQ(kitchen.Objects.Camera.TargetObject, nullptr);
  EXPECT_EQ(kitchen.State.DayIndex, 0);
  Frames(4);
  // The caption's alpha is 1 minus the falling timer: 0.5 after four frames.
  EXPECT_FLOAT_EQ(CaptionAlpha(), 0.5f);
  // Four frames finish the fade-in and sixteen cover the two-second hold.
  Frames(4 + 16);
  EXPECT_EQ(State(), gsPlay);
  EXPECT_EQ(kitchen.State.Step, 0);
  // Play fades in from black for eight frames before the rules take over in step 1.
  Frames(8);
  EXPECT_EQ(kitchen.State.Step, 1);
  EXPECT_FALSE(kitchen.Objects.Fade.Visible);
  EXPECT_FALSE(kitchen.Objects.Day.Visible);
}

TEST_F(KitchenTest, EndOfADayShowsTheNextDaysNumber) {
  RunToPlay();
  Frames(8);
  kitchen.State.Step = 2;  // what the rules report when the day is complete
  // Step 1's end left the timer at 0, so the fade to black counts up and ends on the eighth frame.
  Frames(8);
  EXPECT_EQ(State(), gsDayStart);
  EXPECT_EQ(kitchen.State.DayIndex, 1);
  EXPECT_EQ(kitchen.Objects.Day.Text, "DAY 2");
}

TEST_F(KitchenTest, EscapeLeavesOnlyFromTheIntroAndTheMenuAndOnlyOnce) {
  // ESC is taken on the intro's first frame. Once ExitRequested is set, the guard in HandleKeys
  // and the early return in RenderTurn keep a second press from closing the display again.
  Frame(kEscape);
  EXPECT_TRUE(kitchen.ExitRequested);
  EXPECT_EQ(host.displayCloses, 1);
  Frame(kEscape);
  EXPECT_EQ(host.displayCloses, 1);
}

TEST_F(KitchenTest, EscapeInPlayLosesTheGameAndTheMenuComesBack) {
  RunToPlay();
  Frame(InputSnapshot{.Left = true});  // the player turns, so the menu has a heading to reset
  ASSERT_NE(kitchen.Objects.Navigator.CurrentHAngle(), 0.0f);
  // HandleKeys ignores ESC in play. The rules react to it by losing the game, and the display
  // stays open.
  Frame(kEscape);
  EXPECT_FALSE(kitchen.ExitRequested);
  EXPECT_TRUE(kitchen.State.GameOverFlag);
  Frames(8);  // play fades in first; the game is lost once it has
  EXPECT_EQ(kitchen.State.Step, 3);
  Frames(7);
  ASSERT_EQ(State(), gsGameOver);
  EXPECT_EQ(kitchen.Objects.Day.Text, "GAME OVER");
  // On the caption the walking keys move nothing and ESC does not leave.
  const glm::vec3 eye = kitchen.Objects.PlayerEye.Position;
  const float heading = kitchen.Objects.Navigator.CurrentHAngle();
  constexpr InputSnapshot kWalkingLeft{.Up = true, .Left = true};
  // ESC and walking keys together on the caption: ESC leaves only from the intro or the menu, and
  // PlayTurn runs only in play.
  Frame(InputSnapshot{.Up = true, .Left = true, .Escape = true});
  int captionFrames = 1;
  // The caption takes at most 4 s (1 in, 2 held, 1 out), or 32 frames. The loop ends as soon as
  // the state changes.
  for (; State() == gsGameOver && captionFrames < 4 * 8; ++captionFrames) {
    EXPECT_EQ(kitchen.Objects.PlayerEye.Position, eye);
    EXPECT_EQ(kitchen.Objects.Navigator.CurrentHAngle(), heading);
    Frame(kWalkingLeft);
  }
  EXPECT_EQ(State(), gsMenu);
  EXPECT_FALSE(kitchen.ExitRequested);
  EXPECT_FALSE(kitchen.Objects.Score.Visible);
  EXPECT_EQ(kitchen.Objects.Camera.TargetObject, &kitchen.Objects.IntroTarget);
  // ReturnToMenu turned the navigator back by its current heading.
  EXPECT_FLOAT_EQ(kitchen.Objects.Navigator.CurrentHAngle(), 0.0f);
  Frame();
  EXPECT_FALSE(kitchen.ExitRequested);
  EXPECT_EQ(host.displayCloses, 0);
}

TEST_F(KitchenTest, LongFramesAreCutToAQuarterSecond) {
  Frames(10);
  // After the ten counted intro frames the logo's fade starts at 1. A single step cut to 0.25 s
  // leaves 0.75.
  Frame({}, 2.0);
  EXPECT_FLOAT_EQ(FadeLevel(), 0.75f);
}

TEST_F(KitchenTest, SoftwareRenderingSkipsTheFullScreenFades) {
  // This is set before step 0 ends, so RunIntro keeps the fade quad hidden.
  kitchen.State.SoftwareRendering = true;
  Frames(10);
  EXPECT_FALSE(kitchen.Objects.Fade.Visible);
  // 56 frames reach the menu, and eight more end its fade-in at step 1.
  Frames(7 * 8 + 8);
  Frame(kEnter);
  Frames(8);
  EXPECT_TRUE(kitchen.Objects.Fade.Visible);  // black from the menu's end
  Frames(3 * 8);
  EXPECT_EQ(State(), gsPlay);
  EXPECT_FALSE(kitchen.Objects.Fade.Visible);  // hidden again for play
}

TEST_F(KitchenTest, FrameRateTextEveryHalfSecond) {
  // The timer gains 0.125 per frame. Three frames make 0.375, short of 0.5; the fourth reaches it
  // and takes the text.
  Frames(3);
  EXPECT_TRUE(kitchen.Objects.FPS.Text.empty());
  Frame();
  EXPECT_EQ(kitchen.Objects.FPS.Text, "60.00 FPS");
  // CountFrameRate only writes the text; it never touches the visibility.
  EXPECT_FALSE(kitchen.Objects.FPS.Visible);
}

TEST(LangSetTest, BothLanguagesAsTheGameShowsThem) {
  struct Case {
    int language;
    const char* day;
    const char* gameOver;
    const char* fatal;
    int helpLines;
  };
  const Case cases[] = {{kLanguagePortuguese, "DIA", "FIM DE JOGO", "Erro fatal", 11},
                        {kLanguageEnglish, "DAY", "GAME OVER", "Fatal error", 10}};
  for (const Case& c : cases) {
    TLangSet texts;
    LoadLangSet(texts, c.language);
    EXPECT_EQ(texts.DayLabel, c.day);
    EXPECT_EQ(texts.GameOverLabel, c.gameOver);
    EXPECT_EQ(texts.FatalErrorLabel, c.fatal);
    // n separators join n + 1 lines, so the count starts at 1. Each search resumes two characters
    // past a match, the length the prefix check below shows for a break.
    int lines = 1;
    for (std::size_t at = texts.HelpText.find(kLineBreak); at != std::string::npos;
         at = texts.HelpText.find(kLineBreak, at + 2)) {
      ++lines;
    }
    EXPECT_EQ(lines, c.helpLines);
    // The first line is followed at once by an empty line, and so by two breaks in a row.
    EXPECT_EQ(texts.HelpText.rfind("Patty Panic v0.9b. \n\r\n\r", 0), 0u);
    EXPECT_NE(texts.HelpText.find(kGamePageAddress), std::string::npos);
    // The text does not end in '\r', so no break follows the last line.
    EXPECT_EQ(texts.HelpText.find('\r', texts.HelpText.size() - 1), std::string::npos);
  }
  TLangSet untouched;
  // Code 2 matches neither language here, so the table keeps its default-built empty label.
  LoadLangSet(untouched, 2);
  EXPECT_TRUE(untouched.DayLabel.empty());
  TLangSet portuguese;
  LoadLangSet(portuguese, kLanguagePortuguese);
  // The Windows-1252 byte stays raw in HelpText; conversion happens only when the text is shown.
  EXPECT_NE(portuguese.HelpText.find("come\xE7" "ar"), std::string::npos);
}

}  // namespace
}  // namespace pp::frame
