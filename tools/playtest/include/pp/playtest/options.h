// The play-test driver's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pp::playtest {

struct Shot {
  double Seconds = 0.0;
  std::string Folder;
};

struct Options {
  double Step = 1.0 / 60.0;  // seconds of game time per frame
  std::uint64_t Seed = 1;
  std::string DataFile;  // empty: gamedata.dts beside the program
  std::string KeysFile;
  // Writes the keys played (the script's or the bot's) as a key script.
  std::string RecordFile;
  // Stop after this much game time; without it the run stops when the bot
  // has played its days, or after kDefaultSeconds.
  std::optional<double> Seconds;
  std::vector<Shot> Shots;
  bool Bot = false;
  std::optional<int> Days;  // with the bot: working days to play (default 1)
  bool Trace = false;
  bool Memory = false;
  // The table of best games, kept in this file as the game keeps it in the
  // player's data folder; empty: no table, as a game without one.
  std::string ScoresFile;
  bool Help = false;  // --help or -h anywhere: print kUsage and play nothing
};

inline constexpr double kDefaultSeconds = 60.0;
// A bot that never finishes its days still stops: a day takes a few
// minutes of game time.
inline constexpr double kBotSecondsPerDayLimit = 1200.0;

extern const char* const kUsage;

// The options, or a message for the user in `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace pp::playtest
