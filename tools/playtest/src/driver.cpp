#include "pp/playtest/driver.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "pp/playtest/bot.h"
#include "pp/playtest/headless_host.h"
#include "pp/playtest/key_script.h"
#include "pp/assets/game_data_file.h"
#include "pp/engine/cadencer.h"
#include "pp/frame/game_pause.h"
#include "pp/frame/kitchen.h"
#include "pp/frame/lang_set.h"
#include "pp/frame/sound_volume.h"
#include "pp/frame/state_hash.h"
#include "pp/scene/layout_screen.h"
#include "pp/settings/settings_schema.h"
#include "pp/playtest/report.h"
#include "pp/playtest/screenshots.h"
#include "pp/scores/score_file.h"

namespace pp::playtest {
namespace {

constexpr const char* kDataFileName = "gamedata.dts";

std::string DataFilePath(const Options& options) {
  if (!options.DataFile.empty()) return options.DataFile;
  return (settings::ProgramFolder() / kDataFileName).string();
}

// A key script longer than this is not a script someone wrote or a run
// recorded (an hour at 60 frames a second with a key changing every frame
// is about 5 MiB).
constexpr std::uintmax_t kLongestKeyScript = 64u << 20;

// The key script, or an error for the user. Only a regular file of sane
// size is read: a folder would read as an empty script, and a device or a
// pipe might never end.
std::optional<std::vector<KeyEvent>> LoadKeyScript(const std::string& path, std::ostream& err) {
  if (path.empty()) return std::vector<KeyEvent>{};
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    err << "playtest: the key script " << path << " is not a readable file\n";
    return std::nullopt;
  }
  if (std::filesystem::file_size(path, ec) > kLongestKeyScript) {
    err << "playtest: the key script " << path << " is larger than " << (kLongestKeyScript >> 20) << " MiB\n";
    return std::nullopt;
  }
  std::ifstream in(path);
  try {
    std::vector<KeyEvent> events = ParseKeyScript(in);
    if (in.bad()) {
      err << "playtest: cannot read the key script " << path << '\n';
      return std::nullopt;
    }
    return events;
  } catch (const KeyScriptError& error) {
    err << "playtest: " << path << ": " << error.what() << '\n';
    return std::nullopt;
  }
}

// The scene from the data file, which is open only while it loads, as in
// the game. Anything missing is an error: a play test on half a scene
// tests nothing.
bool LoadScene(frame::TKitchen& kitchen, const std::string& path, std::ostream& err) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    err << "playtest: no game data file at " << path << '\n';
    return false;
  }
  assets::GameDataFile data(path, true);
  const scene::LoadReport report =
      kitchen.LoadScene([&](const std::string& name) { return data.OpenAssetStream(name); }, true);
  for (const std::string& problem : report.Problems) err << "playtest: " << path << ": " << problem << '\n';
  return report.Complete();
}

// When the run stops: game time, the bot's days, or the game ending.
class Finish {
 public:
  explicit Finish(const Options& o)
      : days_(o.Bot ? o.Days.value_or(1) : 0),
        seconds_(o.Seconds.value_or(o.Bot ? days_ * kBotSecondsPerDayLimit : kDefaultSeconds)) {}

  bool Reached(double seconds, const PlayRecord& record, const frame::TKitchen& kitchen) const {
    if (kitchen.ExitRequested) return true;
    if (days_ > 0 && record.Days() >= days_) return true;
    return seconds >= seconds_ - 1e-9;
  }

 private:
  int days_;
  double seconds_;
};

class Run {
 public:
  Run(const Options& options, std::ostream& out)
      : options_(options), out_(out), keys_({}), kitchen_(host_, clock_, options.Seed) {}

  void UseKeys(std::vector<KeyEvent> events) { keys_ = KeyPlayer(std::move(events)); }

  bool OpenRecord(std::ostream& err) {
    if (options_.RecordFile.empty()) return true;
    recordFile_.open(options_.RecordFile);
    if (!recordFile_) {
      err << "playtest: cannot write the key record " << options_.RecordFile << '\n';
      return false;
    }
    recorder_.emplace(recordFile_);
    return true;
  }

  // A record that could not be written whole (a full disk, /dev/full) is
  // a failure: the file left behind would replay another game.
  bool CloseRecord(std::ostream& err) {
    if (!recorder_) return true;
    recordFile_.close();
    if (recordFile_) return true;
    err << "playtest: cannot write the key record " << options_.RecordFile << '\n';
    return false;
  }

  bool Load(const std::string& dataFile, std::ostream& err) {
    frame::LoadLangSet(kitchen_.LangSet, frame::kLanguageEnglish);
    if (!options_.ScoresFile.empty()) {
      scores_.emplace(options_.ScoresFile, err);
      kitchen_.AttachScores(*scores_, frame::kLanguageEnglish);
    }
    if (!options_.Shots.empty()) shots_ = std::make_unique<Screenshots>(options_.Shots);
    if (!LoadScene(kitchen_, dataFile, err)) return false;
    if (shots_) shots_->Attach(kitchen_.Objects);
    scene::LayoutScreen(kitchen_.Objects, kScreenWidth, kScreenHeight);
    kitchen_.Start();
    return true;
  }

  // False when a shot was asked for a time the run did not reach.
  bool Play(std::ostream& err) {
    if (options_.Bot) bot_.emplace(options_.Step);
    host_.Input = [this] {
      const play::InputSnapshot keys = bot_ ? bot_->Decide(kitchen_) : keys_.Read(Seconds(frame_));
      if (recorder_) recorder_->Note(Seconds(frame_), keys);
      return keys;
    };
    const Finish finish(options_);
    while (!finish.Reached(Seconds(frame_), record_, kitchen_)) RunFrame();
    if (options_.Bot) out_ << record_.Summary() << '\n';
    out_ << SoundsLine() << '\n';
    out_ << VolumeLine() << '\n';
    out_ << "hash " << HashText() << '\n';
    if (!CloseRecord(err)) return false;
    if (shots_ && shots_->Pending()) {
      err << "playtest: the run ended at t=" << Seconds(frame_) << " before every --shot was taken\n";
      return false;
    }
    return true;
  }

  const PlayRecord& Record() const { return record_; }
  std::string HashText() const {
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, frame::StateHash(kitchen_));
    return text;
  }

 private:
  // Frame n ends at n steps: a product, so long runs do not drift as a sum
  // of steps would.
  double Seconds(std::int64_t frame) const { return static_cast<double>(frame) * options_.Step; }

  void RunFrame() {
    ++frame_;
    record_.BeforeFrame(kitchen_);
    const double now = Seconds(frame_);
    // Before the clock moves: a pause taken in this frame takes the whole
    // frame, and a resume lets the frame run, as the program's event pump
    // does before its step.
    HandleInstantKeys(now);
    clock_.Advance(now - clock_.Now());
    host_.CountFrame(options_.Step);
    kitchen_.Cadencer.Progress();
    const bool dayEnded = record_.AfterFrame(kitchen_);
    if (options_.Trace) out_ << TraceLine(kitchen_, now) << '\n';
    lines_.AfterFrame(kitchen_, now, out_);
    if (dayEnded && options_.Memory) out_ << MemoryLine(record_.Days()) << '\n';
    if (shots_) {
      for (const std::string& path : shots_->TakeDue(now)) out_ << "shot " << path << '\n';
    }
  }

  // Pause and mute act whether or not the rules' frames run; the bot
  // presses neither.
  void HandleInstantKeys(double now) {
    if (bot_) return;
    keys_.Advance(now);
    if (keys_.TakePress(Key::Pause)) pause_.Toggle();
    if (keys_.Pressed(Key::Escape)) pause_.ResumeForEscape();
    if (keys_.TakePress(Key::Mute)) volume_.ToggleMute();
  }

  // "volume music=<percent> sound=<percent>": how loud the game would play
  // at the end, mute included.
  std::string VolumeLine() const {
    char line[64];
    std::snprintf(line, sizeof line, "volume music=%ld sound=%ld", std::lround(volume_.MusicGain() * 100),
                  std::lround(volume_.SoundGain() * 100));
    return line;
  }

  // "sounds fail=<n> recycler=<n> ingredient=<n> music=<n>": what the game
  // played, which the state lines cannot show.
  std::string SoundsLine() const {
    char line[128];
    std::snprintf(line, sizeof line, "sounds fail=%d recycler=%d ingredient=%d music=%d",
                  host_.SamplesPlayed(play::TSample::Fail), host_.SamplesPlayed(play::TSample::Recycler),
                  host_.SamplesPlayed(play::TSample::Ingredient), host_.MusicStarts());
    return line;
  }

  const Options& options_;
  std::ostream& out_;
  HeadlessHost host_;
  engine::ManualClock clock_;
  // Before the kitchen, which keeps a reference to it.
  std::optional<scores::ScoreFile> scores_;
  KeyPlayer keys_;
  frame::TKitchen kitchen_;
  frame::GamePause pause_{kitchen_};
  frame::SoundVolume volume_;
  // After the kitchen: its drawing goes before the scene it draws.
  std::unique_ptr<Screenshots> shots_;
  std::optional<Bot> bot_;
  std::ofstream recordFile_;
  std::optional<KeyRecorder> recorder_;
  StateLines lines_;
  PlayRecord record_;
  std::int64_t frame_ = 0;
};

// The bot's games from several seeds: one line each ("seed <n> <summary>
// hash <hex>"), then the table of the days they reached.
int RunSeeds(const Options& options, std::ostream& out, std::ostream& err) {
  DayTable table;
  for (int i = 0; i < options.Seeds.value_or(1); ++i) {
    Options one = options;
    one.Seed = options.Seed + static_cast<std::uint64_t>(i);
    std::ostringstream lines;  // each game's state lines stay out of the table
    Run run(one, lines);
    if (!run.Load(DataFilePath(one), err) || !run.Play(err)) return kExitFailure;
    out << "seed " << one.Seed << ' ' << run.Record().Summary() << " hash " << run.HashText() << '\n';
    table.Add(run.Record().Table());
  }
  out << table.Text();
  return kExitOk;
}

}  // namespace

int RunPlaytest(const Options& options, std::ostream& out, std::ostream& err) {
  if (options.Seeds) return RunSeeds(options, out, err);
  std::optional<std::vector<KeyEvent>> events = LoadKeyScript(options.KeysFile, err);
  if (!events) return kExitUsage;
  Run run(options, out);
  run.UseKeys(std::move(*events));
  if (!run.OpenRecord(err) || !run.Load(DataFilePath(options), err)) return kExitFailure;
  return run.Play(err) ? kExitOk : kExitFailure;
}

}  // namespace pp::playtest
