// What the game asks of the program around it: sound, the display and the
// keys. The program implements it over SDL; the play-test driver and tests
// implement it headless and record the calls. The rules of play see only
// the SoundOut part.
#pragma once

#include <string>

#include "pp/play/input.h"
#include "pp/play/sound_out.h"

namespace pp::frame {

class GameHost : public play::SoundOut {
 public:
  // The keys of this frame: read once per frame, whatever the state.
  virtual play::InputSnapshot ReadInput() = 0;
  // Starts the music module, looping, with its pan separation at 0.15.
  virtual void StartMusic() = 0;
  // ESC in the intro or the menu: closes the game's window, or switches
  // the full-screen viewer off.
  virtual void CloseDisplay() = 0;
  virtual void HideCursor() = 0;
  // The viewer's frames-per-second figure as the display mode shows it;
  // restarts the viewer's frame count.
  virtual std::string TakeFrameRateText() = 0;
};

}  // namespace pp::frame
