// The headless game: the data module on a manual clock advanced by a fixed
// step, its keys from a script or the bot, and the printed record of the
// run.
#pragma once

#include <ostream>

#include "pp/playtest/options.h"

namespace pp::playtest {

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the data file did not load, a shot failed
inline constexpr int kExitUsage = 2;    // the command line or the key script is wrong

// Plays the game as the options say and prints to out (errors to err).
int RunPlaytest(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace pp::playtest
