// Placeholders for the steps of play still being written: each is removed
// as its real code lands. Only ESC works: it loses the game.
#include "pp/play/kitchen_play.h"

namespace pp::play {


}  // namespace pp::play
