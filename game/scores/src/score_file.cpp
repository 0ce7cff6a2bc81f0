/*
 * Keeps the best-scores table in a Quillstack database file. Load runs from the constructor and
 * reads the file through ReadTable into table_, and each Enter that places a game writes the whole
 * table back through WriteTable and Save. A file that exists but is not a readable score table is
 * renamed aside under a dated name, and a new table is started. A path that cannot be checked or
 * opened, or a bad file that cannot be renamed, clears writable_ so nothing is written over it.
 * SayOnce sends at most one failure line per ScoreFile to report_.
 */
#include "pp/scores/score_file.h"

#include <cstdint>
#include <ctime>
#include <fstream>
#include <optional>
#include <system_error>

#include "quillstack/file_name.h"
#include "quillstack/quillstack.h"

namespace pp::scores {
namespace {

constexpr const char* kTableName = "Scores";
constexpr const char* kPlace = "Place";
constexpr const char* kPoints = "Points";
constexpr const char* kDay = "Day";
constexpr const char* kDate = "Date";
constexpr const char* kInitials = "Initials";
// Text fields are declared with their width in parentheses and then read and set by the bare names
// kDate and kInitials. A date in LocalDate's form is 10 characters, the length IsPlausible
// demands.
constexpr const char* kDateDeclared = "Date(010)";
constexpr const char* kInitialsDeclared = "Initials(003)";

// A database component whose reports are kept, not shown: the first one
// names what went wrong.
class QuietDatabase {
 public:
  QuietDatabase() {
    qs::ScrambleOn = true;
    database.OnError = [this](qs::TQuillstack&, qs::TQuillstackTable* table, const std::string& section,
                              const std::string& message) {
      // Only the first report is kept and later ones are dropped. A report with no table is tagged
      // <DATABASE>, as in the component's own report format.
      if (problem.empty()) problem = (table ? table->Name() : "<DATABASE>") + ":" + section + ":" + message;
    };
  }
  qs::TQuillstack database;
  std::string problem;
};

std::optional<std::int64_t> ReadInteger(qs::TQuillstackTable& table, const char* field) {
  qs::TQSValue value;
  table.GetField(field, value);
  // An empty value reads as nullopt, so a missing or blank number fails the record check in
  // ReadTable.
  if (value.IsEmpty()) return std::nullopt;
  return value.AsInteger();
}

std::string ReadText(qs::TQuillstackTable& table, const char* field) {
  qs::TQSValue value;
  table.GetField(field, value);
  return value.AsText();
}

// The table held in the file, or the reason it is none.
std::string ReadTable(QuietDatabase& file, ScoreTable& into) {
  qs::TQuillstackTable* table = nullptr;
  for (const auto& candidate : file.database.Tables()) {
    // There is no break, so if several tables bear the name, the last one is read.
    if (candidate->Name() == kTableName) table = candidate.get();
  }
  if (table == nullptr) return "no table \"Scores\"";
  if (table->RecordCount() > kScorePlaces) return "more than ten games";
  ScoreTable read;
  // A loaded table's range covers no record until it is worked out.
  table->MasterWarn(false);
  for (std::uint32_t i = 0; i < table->RecordCount(); ++i) {
    table->Point(i);
    const auto place = ReadInteger(*table, kPlace);
    const auto points = ReadInteger(*table, kPoints);
    const auto day = ReadInteger(*table, kDay);
    // Reading a field can raise a report through OnError, so the report is checked before the
    // values are used.
    if (!file.problem.empty()) return file.problem;
    // Place must equal i + 1, and both numbers must fit an int before the casts below.
    if (!place || *place != i + 1 || !points || !day || *points > INT32_MAX || *day > INT32_MAX) {
      return "record " + std::to_string(i + 1) + " is not a game in its place";
    }
    ScoreEntry entry{.Points = static_cast<int>(*points), .Day = static_cast<int>(*day),
                     .Date = ReadText(*table, kDate), .Initials = ReadText(*table, kInitials)};
    if (!file.problem.empty()) return file.problem;
    // Insert must put each record back at its own index, so the file has to be best-first. For
    // example, 900, 300, 300 insert at 0, 1 and 2 because a tie goes below, but 900 then 950 puts
    // 950 at 0, not 1, and the file is refused.
    if (!IsPlausible(entry) || read.Insert(entry) != i) {
      return "record " + std::to_string(i + 1) + " is not a game in its place";
    }
  }
  // into is replaced only when every record passed, so on failure the caller's table is left as it
  // was.
  into = std::move(read);
  return {};
}

void WriteTable(qs::TQuillstack& database, const ScoreTable& scores) {
  qs::TQuillstackTable* table = database.CreateTable(kTableName);
  if (table == nullptr) return;
  table->AddField(kPlace, qs::qftByte);
  table->AddField(kPoints, qs::qftInteger);
  table->AddField(kDay, qs::qftInteger);
  table->AddField(kDateDeclared, qs::qftText);
  table->AddField(kInitialsDeclared, qs::qftText);
  // Places are written 1, 2, ... as bytes, the numbering ReadTable checks when it reads them back.
  std::uint8_t place = 1;
  for (const ScoreEntry& entry : scores.Entries()) {
    table->New();
    table->SetField(kPlace, place++);
    table->SetField(kPoints, static_cast<std::int32_t>(entry.Points));
    table->SetField(kDay, static_cast<std::int32_t>(entry.Day));
    table->SetField(kDate, entry.Date);
    table->SetField(kInitials, entry.Initials);
    table->Post();
  }
}

// The first free name of "<file>.bad-<date>", "<file>.bad-<date>-2", ...
std::filesystem::path AsideName(const std::filesystem::path& file, const std::string& date) {
  const std::filesystem::path first = file.string() + ".bad-" + date;
  std::filesystem::path name = first;
  std::error_code ec;
  // Stops at the first name that does not exist or cannot be checked, or at suffix -999 when all
  // are taken, so the loop always ends.
  for (int n = 2; std::filesystem::exists(name, ec) && n < 1000; ++n) {
    name = first.string() + "-" + std::to_string(n);
  }
  return name;
}

}  // namespace

std::string LocalDate() {
  const std::time_t now = std::time(nullptr);
  char text[16] = "";
  // Gives a 10-character YYYY-MM-DD text, the length IsPlausible requires of a date.
  std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
  return text;
}

ScoreFile::ScoreFile(std::filesystem::path file, std::ostream& report, DateSource today)
    : file_(std::move(file)), report_(report), today_(std::move(today)) {
  // The table is read as soon as the object exists. today_ dates both new entries and set-aside
  // files.
  Load();
}

void ScoreFile::Enter(int points, int day, const std::string& initials) {
  // A game that takes no place changes nothing, so the file is not rewritten.
  if (!table_.Insert({.Points = points, .Day = day, .Date = today_(), .Initials = initials})) return;
  Save();
}

void ScoreFile::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) {
    // No file and no error means a first run: the table stays empty and writable.
    if (!ec) return;
    writable_ = false;
    return SayOnce(file_.string() + ": " + ec.message() + ": the best scores are not kept");
  }
  // A directory or a file that cannot be opened might still hold a good table, so it is left alone
  // and never saved over.
  if (!std::filesystem::is_regular_file(file_, ec) || !std::ifstream(file_, std::ios::binary)) {
    writable_ = false;
    return SayOnce(file_.string() + " cannot be read: the best scores are not kept");
  }
  QuietDatabase read;
  read.database.Load(qs::FileNameOfPath(file_));
  // A load failure takes precedence over the table check. ReadTable fills table_ only on success,
  // so table_ stays empty otherwise.
  std::string problem = read.problem.empty() ? ReadTable(read, table_) : read.problem;
  if (!problem.empty()) SetAside(problem);
}

void ScoreFile::SetAside(const std::string& problem) {
  const std::filesystem::path aside = AsideName(file_, today_());
  std::error_code ec;
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    writable_ = false;
    return SayOnce(file_.string() + " is not a score table (" + problem + ") and cannot be set aside (" +
                   ec.message() + "): the best scores are not kept");
  }
  // This line is written directly rather than through SayOnce, so a later save failure can still
  // be reported.
  report_ << file_.string() << " is not a score table (" << problem << "): kept as " << aside.string()
          << ", a new table is started" << std::endl;
}

void ScoreFile::Save() {
  if (!writable_) return;
  QuietDatabase write;
  WriteTable(write.database, table_);
  // Nothing is saved from a table that failed to build. A failure during Save also lands in
  // write.problem through OnError.
  if (write.problem.empty()) write.database.Save(qs::FileNameOfPath(file_));
  if (!write.problem.empty()) {
    SayOnce("the best scores are not kept: " + file_.string() + ": " + write.problem);
  }
}

void ScoreFile::SayOnce(const std::string& line) {
  if (saidWhy_) return;
  saidWhy_ = true;
  // Flushed so the line shows at once, not when the stream is next flushed.
  report_ << line << '\n';
  report_.flush();
}

}  // namespace pp::scores
