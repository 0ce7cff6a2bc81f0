/*
 * Freezes a game in play by switching the cadencer off and putting the paused label in the day
 * caption. The caption's text, visibility and alpha are saved first and written back on resume.
 */
#include "pp/frame/game_pause.h"

#include "pp/codepage/windows1252.h"

namespace pp::frame {

bool GamePause::Toggle() {
  if (paused_) {
    Resume();
    return true;
  }
  // A game that is already exiting is never paused.
  if (kitchen_.State.GameState != play::gsPlay || kitchen_.ExitRequested) return false;
  Pause();
  return true;
}

bool GamePause::ResumeForEscape() {
  if (!paused_) return false;
  Resume();
  return true;
}

void GamePause::Pause() {
  engine::HUDText& caption = kitchen_.Objects.Day;
  savedText_ = caption.Text;
  savedVisible_ = caption.Visible;
  savedAlpha_ = caption.ModulateColor.a;
  caption.Text = codepage::Windows1252ToUtf8(kitchen_.LangSet.PausedLabel);
  caption.Visible = true;
  // A caption caught mid-fade would otherwise show the label faded.
  caption.ModulateColor.a = 1;
  kitchen_.Cadencer.SetEnabled(false);
  paused_ = true;
}

// The clock starts measuring afresh, so the paused stretch is not caught
// up as one long step.
void GamePause::Resume() {
  engine::HUDText& caption = kitchen_.Objects.Day;
  caption.Text = savedText_;
  caption.Visible = savedVisible_;
  caption.ModulateColor.a = savedAlpha_;
  kitchen_.Cadencer.SetEnabled(true);
  paused_ = false;
}

}  // namespace pp::frame
