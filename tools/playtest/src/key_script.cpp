/*
 * Reads key scripts, one "<seconds> press|release <KEY>" per line, into events in time order.
 * KeyPlayer replays them: Advance applies every event due by a time, and TakePress, Pressed and
 * Read report the keys. Read also clears the taps and the typed letter, so each press counts once.
 * KeyRecorder writes each frame's changes from the previous snapshot back in the same format, so
 * its output parses as a script.
 */
#include "pp/playtest/key_script.h"

#include <cstdio>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "finite_number.h"

namespace pp::playtest {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Events count in the frame whose time reaches theirs; the tolerance keeps
// "0.5" in the frame at 30/60 s although 30 steps of 1/60 add up to a hair
// less.
constexpr double kTimeTolerance = 1e-9;

// KeyRecorder indexes this table by a Key's value, so entry i must name the key whose value is i.
constexpr std::array<std::pair<std::string_view, Key>, kKeyCount> kKeyNames{{
    {"ESC", Key::Escape},
    {"ENTER", Key::Enter},
    {"UP", Key::Up},
    {"DOWN", Key::Down},
    {"LEFT", Key::Left},
    {"RIGHT", Key::Right},
    {"SHIFT", Key::Shift},
    {"CONTROL", Key::Control},
    {"PAUSE", Key::Pause},
    {"MUTE", Key::Mute},
}};

// Linear, case-sensitive match; "esc" is unknown.
std::optional<Key> KeyNamed(std::string_view name) {
  for (const auto& [keyName, key] : kKeyNames) {
    if (keyName == name) return key;
  }
  return std::nullopt;
}

// Splits on any whitespace; a blank line gives no words.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A single capital A-Z is checked before the names, so it always becomes a typed letter; no key
// name is one character long.
KeyEvent ParseEvent(const std::vector<std::string>& words, int lineNumber) {
  if (words.size() != 3) {
    throw KeyScriptError(lineNumber, "expected <seconds> press|release <KEY>, found " +
                                         std::to_string(words.size()) + " words");
  }
  const std::optional<double> seconds = ParseFiniteNumber(words[0]);
  if (!seconds) throw KeyScriptError(lineNumber, "'" + words[0] + "' is not a number of seconds");
  // "-0" passes here, since -0 < 0 is false, and plays at time 0.
  if (*seconds < 0) throw KeyScriptError(lineNumber, "the time " + words[0] + " is negative");
  if (words[1] != "press" && words[1] != "release") {
    throw KeyScriptError(lineNumber, "'" + words[1] + "' is neither press nor release");
  }
  if (words[2].size() == 1 && words[2][0] >= 'A' && words[2][0] <= 'Z') {
    return {.Seconds = *seconds, .Press = words[1] == "press", .Letter = words[2][0]};
  }
  const std::optional<Key> key = KeyNamed(words[2]);
  if (!key) {
    throw KeyScriptError(lineNumber,
                         "unknown key '" + words[2] + "' (keys: ESC ENTER UP DOWN LEFT RIGHT SHIFT CONTROL PAUSE MUTE A-Z)");
  }
  return {*seconds, words[1] == "press", *key};
}

}  // namespace

KeyScriptError::KeyScriptError(int line, const std::string& problem)
    : std::runtime_error("line " + std::to_string(line) + ": " + problem), line_(line) {}

std::vector<KeyEvent> ParseKeyScript(std::istream& in) {
  std::vector<KeyEvent> events;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    // Editors on Windows begin a UTF-8 file with a byte-order mark.
    if (lineNumber == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
    const std::vector<std::string> words = Words(line);
    // A word from >> is never empty, so front() is safe; "#x" and "# x" both mark a comment.
    if (words.empty() || words[0].front() == '#') continue;
    const KeyEvent event = ParseEvent(words, lineNumber);
    // Equal times are allowed, as the recorder writes a letter's press and release at one time.
    if (!events.empty() && event.Seconds < events.back().Seconds) {
      throw KeyScriptError(lineNumber, "the time " + words[0] + " is earlier than the line before");
    }
    events.push_back(event);
  }
  return events;
}

// A key's press sets both its held state and its tap flag. A press at 0.50 and a release at 0.51,
// both due by the frame at 0.5167, leave the key up but still tapped. Only a letter's press is
// kept, and the last letter due wins.
void KeyPlayer::Advance(double seconds) {
  for (; next_ < events_.size() && events_[next_].Seconds <= seconds + kTimeTolerance; ++next_) {
    const KeyEvent& event = events_[next_];
    if (event.Letter != 0) {
      if (event.Press) typed_ = event.Letter;
      continue;
    }
    const auto k = static_cast<std::size_t>(event.Which);
    down_[k] = event.Press;
    if (event.Press) pressedSinceRead_[k] = true;
  }
}

bool KeyPlayer::TakePress(Key key) {
  const auto k = static_cast<std::size_t>(key);
  const bool pressed = pressedSinceRead_[k];
  pressedSinceRead_[k] = false;
  return pressed;
}

bool KeyPlayer::Pressed(Key key) const { return pressedSinceRead_[static_cast<std::size_t>(key)]; }

// The arrows, Shift and Control report only the held state, so a tap between two frames is lost
// for them; Enter and Escape also count a tap.
play::InputSnapshot KeyPlayer::Read(double seconds) {
  Advance(seconds);
  auto held = [&](Key key) { return down_[static_cast<std::size_t>(key)]; };
  auto counts = [&](Key key) {
    const auto k = static_cast<std::size_t>(key);
    return down_[k] || pressedSinceRead_[k];
  };
  play::InputSnapshot keys;
  keys.Up = held(Key::Up);
  keys.Down = held(Key::Down);
  keys.Left = held(Key::Left);
  keys.Right = held(Key::Right);
  keys.Shift = held(Key::Shift);
  keys.Control = held(Key::Control);
  keys.Enter = counts(Key::Enter);
  keys.Escape = counts(Key::Escape);
  keys.Letter = typed_;
  typed_ = 0;
  pressedSinceRead_ = {};
  return keys;
}

// The time is written with %.17g so it reads back as the same double and the event lands in the
// same frame.
void KeyRecorder::Note(double seconds, const play::InputSnapshot& keys) {
  // Pause and mute are no part of the rules' input: a record replays the
  // game, not the player's pauses.
  const std::pair<bool play::InputSnapshot::*, Key> fields[] = {
      {&play::InputSnapshot::Escape, Key::Escape},
      {&play::InputSnapshot::Enter, Key::Enter},
      {&play::InputSnapshot::Up, Key::Up},
      {&play::InputSnapshot::Down, Key::Down},
      {&play::InputSnapshot::Left, Key::Left},
      {&play::InputSnapshot::Right, Key::Right},
      {&play::InputSnapshot::Shift, Key::Shift},
      {&play::InputSnapshot::Control, Key::Control},
  };
  for (const auto& [field, key] : fields) {
    if (keys.*field == last_.*field) continue;
    char time[40];
    std::snprintf(time, sizeof time, "%.17g", seconds);
    out_ << time << (keys.*field ? " press " : " release ") << kKeyNames[static_cast<std::size_t>(key)].first
         << '\n';
  }
  // A letter is one frame's input, so it is written as a press and a release at the same time.
  if (keys.Letter != 0) {
    char time[40];
    std::snprintf(time, sizeof time, "%.17g", seconds);
    out_ << time << " press " << keys.Letter << '\n' << time << " release " << keys.Letter << '\n';
  }
  last_ = keys;
}

}  // namespace pp::playtest
