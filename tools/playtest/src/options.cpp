/*
 * Turns the program's argument words into an Options value, or into nothing with a message left in
 * the caller's error string. A Reader walks the words with a cursor and hands each option word to
 * ReadOption. ReadOption pulls that option's values through Value and Seconds, or through Integer,
 * and checks their ranges. Every failure writes its message into the one error string the Reader
 * shares with the caller. Once all words are read, ParseOptions refuses three combinations: --days
 * or --seeds without --bot, --seeds with --record or --shot, and --bot with --keys.
 */
#include "pp/playtest/options.h"

#include <charconv>
#include <cstdio>

#include "finite_number.h"

namespace pp::playtest {

// Lists each option that ReadOption accepts and the exit statuses 0, 1 and 2, so an option added
// there belongs here as well.
const char* const kUsage =
    "usage: playtest [--step S] [--seed N] [--data FILE] [--keys FILE | --bot [--days N] [--seeds N]]\n"
    "                [--seconds T] [--shot T DIR]... [--trace] [--memory] [--record FILE]\n"
    "                [--scores FILE]\n"
    "       playtest --help\n"
    "  --step S      seconds of game time per frame (default 1/60, at most 0.25)\n"
    "  --seed N      the random generator's seed (default 1)\n"
    "  --data FILE   the game data file (default: gamedata.dts beside the program)\n"
    "  --keys FILE   key script: one event a line, <seconds> press|release <KEY>,\n"
    "                KEY one of ESC ENTER UP DOWN LEFT RIGHT SHIFT CONTROL, or a letter\n"
    "                A-Z (a press types it, for the initials of a best game)\n"
    "  --bot         a scripted player plays (presses ENTER in the menu, too)\n"
    "  --days N      with --bot: working days to play, new games from the menu (default 1)\n"
    "  --seeds N     with --bot: play seeds S to S+N-1 (S from --seed), print one line\n"
    "                each and a table of the days: games reaching each, clearing it, credit left\n"
    "  --seconds T   stop after T seconds of game time (default 60; with --bot, when\n"
    "                its days are played)\n"
    "  --shot T DIR  save the frame at T seconds as DIR/shot_<T>.png (repeatable)\n"
    "  --trace       one line a frame: eye, view, speeds, counters, what is held\n"
    "  --memory      one line a finished working day: heap in use and resident size\n"
    "  --record FILE write the keys played, the bot's too, as a key script\n"
    "  --scores FILE keep the table of best games in FILE (a record-store file, as\n"
    "                scores.dts); a game that enters it asks for initials\n"
    "prints a state line each second and on every change of state, step or day,\n"
    "  t=<s> state=<gsName> step=<n> day=<n> credit=<n> points=<n> burgersLeft=<n>\n"
    "and at the end (the first with --bot only)\n"
    "  deliveries correct=<n> wrong=<n> days=<n> points=<n>\n"
    "  sounds fail=<n> recycler=<n> ingredient=<n> music=<n>\n"
    "  hash <16 hex digits>    a fingerprint of the game's whole state\n"
    "exit status: 0 played, 1 the data file, a shot or the key record failed,\n"
    "  2 a wrong option or key script\n";

namespace {

// The cadencer's largest step (Cadencer::MaxDeltaTime).
constexpr double kLongestStep = 0.25;

// Accepts only a word that from_chars reads whole. '12x' fails because end stops before the 'x',
// an empty word fails with an error, and a value beyond Int's range fails with
// result_out_of_range. from_chars takes no leading '+' or space, and for an unsigned Int it takes
// no '-' either.
template <class Int>
std::optional<Int> Integer(const std::string& word) {
  Int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// Both the argument vector and the error string are held by reference, so they must outlive the
// Reader, as they do inside ParseOptions.
class Reader {
 public:
  Reader(const std::vector<std::string>& args, std::string& error) : args_(args), error_(error) {}

  bool More() const { return next_ < args_.size(); }
  // Does no bounds check: callers test More first.
  const std::string& Take() { return args_[next_++]; }

  // The option's value, or none (with the message) when it is missing.
  std::optional<std::string> Value(const std::string& option) {
    // Happens when the option is the last word, e.g. a trailing "--seed" gives "--seed needs a
    // value".
    if (!More()) {
      error_ = option + " needs a value";
      return std::nullopt;
    }
    return Take();
  }
  // Both ends of the range are allowed. When Value already failed, its message stays. Otherwise a
  // word that is not a finite number, or lies out of range, gets one message; e.g. "--step 0.5"
  // gives "--step wants seconds from 0.0001 to 0.25, not '0.5'".
  std::optional<double> Seconds(const std::string& option, double min, double max) {
    const std::optional<std::string> word = Value(option);
    if (!word) return std::nullopt;
    const std::optional<double> value = ParseFiniteNumber(*word);
    if (!value || *value < min || *value > max) {
      error_ = option + " wants seconds from " + Format(min) + " to " + Format(max) + ", not '" + *word + "'";
      return std::nullopt;
    }
    return value;
  }
  // Lets a caller set the message and return false in one statement.
  bool Fail(const std::string& message) {
    error_ = message;
    return false;
  }

 private:
  // %g drops trailing zeros and switches to an exponent for large values: 1e-4 prints as "0.0001",
  // 0.25 as "0.25", 1e7 as "1e+07".
  static std::string Format(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
  }
  const std::vector<std::string>& args_;
  std::string& error_;
  std::size_t next_ = 0;
};

// One option and its values; false with the message when it is wrong.
bool ReadOption(Reader& in, const std::string& option, Options& o) {
  // The upper bound for both --seconds and the time of a --shot.
  constexpr double kLongest = 1e7;  // seconds: about four months of play
  if (option == "--step") {
    // The cadencer cuts longer steps, so the game would not see the time
    // the driver counts.
    const auto step = in.Seconds(option, 1e-4, kLongestStep);
    if (!step) return false;
    o.Step = *step;
  } else if (option == "--seed") {
    const std::optional<std::string> word = in.Value(option);
    if (!word) return false;
    // Covers the whole 64-bit unsigned range, so a negative seed is refused rather than wrapped.
    const auto seed = Integer<std::uint64_t>(*word);
    if (!seed) return in.Fail("--seed wants a whole number from 0 to 2^64 - 1, not '" + *word + "'");
    o.Seed = *seed;
  } else if (option == "--data" || option == "--keys" || option == "--record" || option == "--scores") {
    const std::optional<std::string> word = in.Value(option);
    if (!word) return false;
    // The outer test admits only these four words, so the last branch is --scores. The member
    // pointer lets the four share one path.
    const auto file = option == "--data" ? &Options::DataFile
                      : option == "--keys" ? &Options::KeysFile
                      : option == "--record" ? &Options::RecordFile
                                             : &Options::ScoresFile;
    o.*file = *word;
  } else if (option == "--seconds") {
    // A failed read leaves o.Seconds empty, but returning false discards the whole Options anyway.
    o.Seconds = in.Seconds(option, 0, kLongest);
    if (!o.Seconds) return false;
  } else if (option == "--shot") {
    // Takes two values in order, the time and then the folder. Each repeat of --shot appends
    // another shot, while the other options overwrite.
    const std::optional<double> at = in.Seconds(option, 0, kLongest);
    if (!at) return false;
    const std::optional<std::string> folder = in.Value(option);
    if (!folder) return false;
    o.Shots.push_back({*at, *folder});
  } else if (option == "--days" || option == "--seeds") {
    const std::optional<std::string> word = in.Value(option);
    if (!word) return false;
    const auto count = Integer<int>(*word);
    // Both counts share the bounds 1 to 100000. Integer has already refused a word that is not a
    // whole int.
    if (!count || *count < 1 || *count > 100000) {
      return in.Fail(option + " wants a number from 1 to 100000, not '" + *word + "'");
    }
    (option == "--days" ? o.Days : o.Seeds) = *count;
  } else if (option == "--bot") {
    o.Bot = true;
  } else if (option == "--trace") {
    o.Trace = true;
  } else if (option == "--memory") {
    o.Memory = true;
  } else if (option == "--help" || option == "-h") {
    // "-h" is the only short spelling accepted.
    o.Help = true;
  } else {
    // A stray value, such as a second folder after --shot, lands here as an unknown option.
    return in.Fail("unknown option '" + option + "'");
  }
  return true;
}

}  // namespace

// The checks after the loop make option order free, so "--days 3 --bot" passes like "--bot --days
// 3". A repeated option keeps its last value.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  Reader in(args, error);
  while (in.More()) {
    const std::string option = in.Take();
    if (!ReadOption(in, option, options)) return std::nullopt;
  }
  // Any stored count is at least 1, so presence alone is tested. When both are given, the message
  // names --days.
  if ((options.Days || options.Seeds) && !options.Bot) {
    error = std::string(options.Days ? "--days" : "--seeds") + " is for the bot: add --bot";
    return std::nullopt;
  }
  // Each seed's game would write over the previous one's files.
  if (options.Seeds && (!options.RecordFile.empty() || !options.Shots.empty())) {
    error = "--seeds plays several games: --record and --shot are for one";
    return std::nullopt;
  }
  if (options.Bot && !options.KeysFile.empty()) {
    error = "--bot and --keys exclude each other: one player at a time";
    return std::nullopt;
  }
  return options;
}

}  // namespace pp::playtest
