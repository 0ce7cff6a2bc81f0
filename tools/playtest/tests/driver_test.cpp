#include "pp/playtest/driver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <glm/vec3.hpp>
#include <map>
#include <regex>
#include <sstream>

#include "run_playtest.h"

namespace pp::playtest {
namespace {

std::string HashOf(const std::string& out) {
  std::smatch match;
  const std::regex hash("\nhash ([0-9a-f]{16})\n$");
  return std::regex_search(out, match, hash) ? match[1].str() : "";
}

// ENTER in the logo (ignored), ENTER in the menu, ESC in play (the game is
// lost), ESC on the game-over caption (ignored), ESC in the menu (the end).
constexpr const char* kWholeCycle =
    "3 press ENTER\n3.1 release ENTER\n"
    "9 press ENTER\n9.1 release ENTER\n"
    "16 press ESC\n16.1 release ESC\n"
    "18.5 press ESC\n18.6 release ESC\n"
    "23 press ESC\n";

TEST(Playtest, AScriptedGameGoesFromTheLogoToGameOverAndBackToTheMenu) {
  const Result run = Play({"--keys", TempFile("cycle.keys", kWholeCycle), "--seconds", "60"});
  ASSERT_EQ(run.code, kExitOk) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].rfind("t=0.017 state=gsIntro step=0 day=0 ", 0), 0u) << lines[0];

  std::size_t at = 0;
  for (const char* expected :
       {"state=gsIntro step=1", "state=gsMenu step=0", "state=gsMenu step=1", "state=gsMenu step=2",
        "state=gsDayStart step=0 day=0", "state=gsPlay step=0 day=0", "state=gsPlay step=1",
        "state=gsPlay step=3", "state=gsGameOver step=0", "state=gsGameOver step=2", "state=gsMenu step=0",
        "state=gsMenu step=1"}) {
    at = Find(lines, expected, at);
    ASSERT_LT(at, lines.size()) << "no '" << expected << "' in order:\n" << run.out;
  }
  // ENTER in the logo did not start the game: the menu waited for its own.
  const std::size_t enter = Find(lines, "state=gsMenu step=2");
  EXPECT_EQ(lines[enter].rfind("t=9.0", 0), 0u) << lines[enter];
  // ESC on the game-over caption did not end the run; ESC in the menu did.
  EXPECT_EQ(lines[lines.size() - 3].rfind("t=23.0", 0), 0u) << lines[lines.size() - 3];
  EXPECT_NE(run.out.find("\nsounds fail=0 recycler=0 ingredient=0 music=1\n"), std::string::npos) << run.out;
  EXPECT_FALSE(HashOf(run.out).empty()) << run.out;
}

TEST(Playtest, PrintsAStateLineEverySecond) {
  const Result run = Play({"--seconds", "5"});
  ASSERT_EQ(run.code, kExitOk) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  for (const char* second : {"t=1.000 ", "t=2.000 ", "t=3.000 ", "t=4.000 ", "t=5.000 "}) {
    EXPECT_LT(Find(lines, second), lines.size()) << second << " missing:\n" << run.out;
  }
  const std::regex stateLine(
      "t=[0-9]+\\.[0-9]{3} state=gs[A-Za-z]+ step=[0-9]+ day=[0-9]+ credit=-?[0-9]+ points=[0-9]+ "
      "burgersLeft=[0-9]+");
  for (std::size_t i = 0; i + 2 < lines.size(); ++i)
    EXPECT_TRUE(std::regex_match(lines[i], stateLine)) << lines[i];
  EXPECT_EQ(lines.back().rfind("hash ", 0), 0u);
}

TEST(Playtest, TheSameSeedAndKeysGiveTheSameLinesAndHash) {
  const std::string keys = TempFile("same.keys", kWholeCycle);
  const Result first = Play({"--keys", keys, "--seed", "7", "--seconds", "30", "--trace"});
  const Result second = Play({"--keys", keys, "--seed", "7", "--seconds", "30", "--trace"});
  ASSERT_EQ(first.code, kExitOk) << first.err;
  EXPECT_EQ(first.out, second.out);
  // The oven's glow in the menu draws from the generator, so the seed shows.
  const Result otherSeed = Play({"--keys", keys, "--seed", "8", "--seconds", "30"});
  EXPECT_NE(HashOf(first.out), HashOf(otherSeed.out));
}

TEST(Playtest, AMalformedKeyScriptStopsBeforeThePlayNamingTheLine) {
  const Result run = Play({"--keys", TempFile("bad.keys", "1 press ENTER\n2 press SPACEBAR\n")});
  EXPECT_EQ(run.code, kExitUsage);
  EXPECT_NE(run.err.find("line 2: unknown key 'SPACEBAR'"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST(Playtest, AMissingKeyScriptOrDataFileIsAnError) {
  EXPECT_EQ(Play({"--keys", "/nonexistent/keys"}).code, kExitUsage);
  // A folder would read as an empty script, a device might never end.
  for (const char* notAScript : {"/tmp", "/dev/zero"}) {
    const Result run = Play({"--keys", notAScript});
    EXPECT_EQ(run.code, kExitUsage) << notAScript;
    EXPECT_NE(run.err.find("is not a readable file"), std::string::npos) << run.err;
  }
  const Result noData = Play({"--data", "/nonexistent/gamedata.dts"});
  EXPECT_EQ(noData.code, kExitFailure);
  EXPECT_NE(noData.err.find("no game data file at /nonexistent/gamedata.dts"), std::string::npos);
}

// A record that cannot be written whole is an error, not an empty file
// and a success.
TEST(Playtest, AKeyRecordThatCannotBeWrittenIsAnError) {
  const Result run = Play({"--bot", "--seconds", "20", "--record", "/dev/full"});
  EXPECT_EQ(run.code, kExitFailure);
  EXPECT_NE(run.err.find("cannot write the key record /dev/full"), std::string::npos) << run.err;
}

TEST(Playtest, TheTraceHasOneLineAFrame) {
  const Result run = Play({"--seconds", "1", "--trace"});
  const std::vector<std::string> lines = Lines(run.out);
  const std::regex trace(
      "f t=[0-9.]+ eye=-?[0-9.]+,-?[0-9.]+,-?[0-9.]+ h=-?[0-9.]+ v=-?[0-9.]+ "
      "speed=-?[0-9.]+,-?[0-9.]+,-?[0-9.]+ credit=-?[0-9]+ points=[0-9]+ holding=none");
  int frames = 0;
  for (const std::string& line : lines) {
    if (line.rfind("f ", 0) != 0) continue;
    ++frames;
    EXPECT_TRUE(std::regex_match(line, trace)) << line;
  }
  EXPECT_EQ(frames, 60);
}

struct TracedFrame {
  glm::vec3 Eye{};
  float V = 0;
  double Forward = 0;
};

// The trace's frames by their time as printed ("15.600").
std::map<std::string, TracedFrame> TracedFrames(const std::string& out) {
  const std::regex trace(
      "f t=([0-9.]+) eye=([-0-9.]+),([-0-9.]+),([-0-9.]+) h=[-0-9.]+ v=([-0-9.]+) speed=([-0-9.]+),.*");
  std::map<std::string, TracedFrame> frames;
  for (const std::string& line : Lines(out)) {
    std::smatch m;
    if (!std::regex_match(line, m, trace)) continue;
    frames[m[1]] = {{std::stof(m[2]), std::stof(m[3]), std::stof(m[4])}, std::stof(m[5]), std::stod(m[6])};
  }
  return frames;
}

// Up held from rest for a second on the first day, then let go: the speed
// climbs 25 a second to 15 in 0.6 s, the eye then covers 30 units a second
// toward -Z, stops at the back bound Z -22 with the view tilted 45 degrees
// down at the wall, and the speed brakes to 0 in 0.6 s.
TEST(Playtest, TheTraceShowsThePlayerWalking) {
  const std::string keys =
      TempFile("walk.keys", "9 press ENTER\n9.1 release ENTER\n15 press UP\n16 release UP\n");
  const Result run = Play({"--keys", keys, "--seconds", "17", "--trace"});
  ASSERT_EQ(run.code, kExitOk) << run.err;
  std::map<std::string, TracedFrame> f = TracedFrames(run.out);
  ASSERT_TRUE(f.count("14.983") && f.count("16.617")) << run.out;
  EXPECT_EQ(f["14.983"].Forward, 0.0);
  EXPECT_NEAR(f["15.000"].Forward, 25.0 / 60, 1e-3);
  EXPECT_LT(f["15.567"].Forward, 15.0);
  EXPECT_EQ(f["15.583"].Forward, 15.0);
  EXPECT_NEAR(f["15.600"].Eye.z - f["15.617"].Eye.z, 0.5, 1e-3);
  EXPECT_EQ(f["16.017"].Eye.z, -22.0f);
  EXPECT_EQ(f["16.017"].V, -45.0f);
  EXPECT_GT(f["16.567"].Forward, 0.0);
  EXPECT_EQ(f["16.583"].Forward, 0.0);
}

}  // namespace
}  // namespace pp::playtest

namespace pp::playtest {
namespace {

std::string WithoutLinesStarting(const std::string& text, const std::string& start) {
  std::string kept;
  for (const std::string& line : Lines(text)) {
    if (line.rfind(start, 0) != 0) kept += line + '\n';
  }
  return kept;
}

TEST(PlaytestBot, PlaysTheFirstDayToItsEndWithCorrectDeliveries) {
  const Result run = Play({"--bot", "--days", "1", "--seed", "3"});
  ASSERT_EQ(run.code, kExitOk) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  EXPECT_LT(Find(lines, "state=gsPlay step=2 day=0"), lines.size()) << "the day did not end complete";
  std::smatch summary;
  ASSERT_TRUE(std::regex_search(
      run.out, summary, std::regex("\ndeliveries correct=([0-9]+) wrong=([0-9]+) days=1 points=([0-9]+)\n")))
      << run.out;
  EXPECT_GE(std::stoi(summary[1]), 1);
  EXPECT_GE(std::stoi(summary[3]), 100);
  std::smatch sounds;
  ASSERT_TRUE(std::regex_search(
      run.out, sounds, std::regex("\nsounds fail=[0-9]+ recycler=[0-9]+ ingredient=([0-9]+) music=1\n")));
  EXPECT_GT(std::stoi(sounds[1]), 0) << "no ingredient was fed";
}

TEST(PlaytestBot, ARecordedBotGameReplaysFromItsKeysAlone) {
  const std::string record = TempPath("bot.keys");
  const Result played = Play({"--bot", "--seed", "11", "--seconds", "90", "--trace", "--record", record});
  ASSERT_EQ(played.code, kExitOk) << played.err;
  const Result replayed = Play({"--keys", record, "--seed", "11", "--seconds", "90", "--trace"});
  ASSERT_EQ(replayed.code, kExitOk) << replayed.err;
  // Everything but the bot's own summary: each frame's pose, speeds and
  // counters, the state lines and the final fingerprint.
  EXPECT_EQ(WithoutLinesStarting(played.out, "deliveries "), replayed.out);
  EXPECT_NE(played.out.find("holding=igTopBread"), std::string::npos) << "the bot never closed a burger";
}

}  // namespace
}  // namespace pp::playtest
