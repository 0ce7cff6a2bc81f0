// The best games kept in a record-store database file, "scores.dts": one
// table "Scores", a record a game. It is read once when the game starts and
// written with the store's crash-safe save after every game that enters it.
// Every file operation of the table is here, so any program that links the
// record store reads the same file.
//
//   field         type      meaning
//   Place         Byte      1 to 10, best first (ties keep their order)
//   Points        Integer   points scored, from 1
//   Day           Integer   the day reached, from 1
//   Date          text 10   "YYYY-MM-DD"
//   Initials      text 3    'A'-'Z', or "---" when skipped
//
// A file that does not read as such a table (damaged, or another program's)
// is reported once, renamed to "scores.dts.bad-<date>" and a new table
// started: the game never stops for it and never writes over it. A file that
// cannot be read at all, or a folder that refuses the save, is reported once
// too; the game keeps its table for the session.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "pp/scores/score_table.h"

namespace pp::scores {

inline constexpr std::string_view kScoreFileName = "scores.dts";

// Today in local time as "YYYY-MM-DD".
std::string LocalDate();

class ScoreFile final : public ScoreBook {
 public:
  using DateSource = std::function<std::string()>;

  // Reads `file` (an absent file is an empty table). Reports go to `report`,
  // one line each; why the table is not kept is said once.
  ScoreFile(std::filesystem::path file, std::ostream& report, DateSource today = LocalDate);

  const ScoreTable& Table() const override { return table_; }
  void Enter(int points, int day, const std::string& initials) override;

  // False when a file is there that could neither be read nor set aside:
  // it may be the player's good table, so nothing is written over it.
  bool Writable() const { return writable_; }

 private:
  void Load();
  void SetAside(const std::string& problem);
  void Save();
  // Why the table is not kept: said once, however many games follow.
  void SayOnce(const std::string& line);

  std::filesystem::path file_;
  std::ostream& report_;
  DateSource today_;
  ScoreTable table_;
  bool writable_ = true;
  bool saidWhy_ = false;
};

}  // namespace pp::scores
