/*
 * Formats the lines the playtest prints and keeps its tallies of play. StateLines prints a state
 * line on the first call, on each change of state, step or day, and at each new whole second of
 * game time. PlayRecord sees every frame twice, BeforeFrame and then AfterFrame, and compares the
 * two. From them it counts correct and wrong deliveries and finished working days, banks a lost
 * game's points and fills a DayTable. DayTable keeps, for each day, how many games reached and
 * cleared it and the credit they were left with. It merges other tables and renders as text.
 */
#include "pp/playtest/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "pp/playtest/memory.h"

namespace pp::playtest {
namespace {

// A delivery counts as correct when its frame raises the points by at least this, and as wrong
// when they rise by less or not at all.
constexpr int kFilledOrderPoints = 100;

// The names appear in the trace's holding field, spelled as the enum members. A value outside the
// switch gives "?".
const char* KindName(play::TIngredient kind) {
  switch (kind) {
    case play::igTomato: return "igTomato";
    case play::igLettuce: return "igLettuce";
    case play::igCheese: return "igCheese";
    case play::igOnion: return "igOnion";
    case play::igketchup: return "igketchup";
    case play::igMustard: return "igMustard";
    case play::igTopBread: return "igTopBread";
  }
  return "?";
}

// Step 1 of gsPlay is the day in progress. Leaving it for step 2 clears the day; leaving it for
// step 3 loses the game.
bool WorkingDayPlaying(play::TGameState state, int step) { return state == play::gsPlay && step == 1; }

}  // namespace

// Seconds print to three decimals, so the first frame at the default 1/60 step shows as t=0.017.
std::string StateLine(const frame::TKitchen& k, double seconds) {
  char line[256];
  std::snprintf(line, sizeof line, "t=%.3f state=%s step=%d day=%d credit=%d points=%d burgersLeft=%d",
                seconds, play::GameStateName(k.State.GameState), k.State.Step, k.State.DayIndex,
                k.Play.View().Credit, k.Play.View().Points, k.Play.View().BurgersLeft);
  return line;
}

// A burger counts as held when it is parented to the player's eye. The first such burger is
// returned, and nullptr when none is.
const play::TBurguer* CarriedBurger(const frame::TKitchen& k) {
  for (const play::TBurguer* burger : k.Play.View().Burgers) {
    if (burger->Parent() == &k.Objects.PlayerEye) return burger;
  }
  return nullptr;
}

// The burger is tested first, so it wins over an ingredient. An ingredient counts only while its
// state is stCarried.
std::string Holding(const frame::TKitchen& k) {
  if (CarriedBurger(k) != nullptr) return "burger";
  const play::TActiveIngredient* held = k.Play.View().CurrentIngredient;
  if (held != nullptr && held->State == play::stCarried) return KindName(held->Kind);
  return "none";
}

std::string TraceLine(const frame::TKitchen& k, double seconds) {
  const glm::vec3 eye = k.Objects.PlayerEye.Position;
  char line[320];
  std::snprintf(line, sizeof line,
                "f t=%.3f eye=%.3f,%.3f,%.3f h=%.2f v=%.2f speed=%.3f,%.3f,%.3f credit=%d points=%d "
                "holding=%s",
                seconds, eye.x, eye.y, eye.z, k.Objects.Navigator.CurrentHAngle(),
                k.Objects.Navigator.CurrentVAngle(), k.Play.View().ForwardSpeed, k.Play.View().StrafeSpeed,
                k.Play.View().TurnSpeed, k.Play.View().Credit, k.Play.View().Points, Holding(k).c_str());
  return line;
}

// The 1e-9 slack matters because 60 steps of 1/60 can add up just below 1.0, which would floor to
// 0 and print the t=1.000 line a frame late. Until printed_ is set, every call prints.
void StateLines::AfterFrame(const frame::TKitchen& k, double seconds, std::ostream& out) {
  const auto second = static_cast<std::int64_t>(std::floor(seconds + 1e-9));
  const bool changed =
      !printed_ || k.State.GameState != state_ || k.State.Step != step_ || k.State.DayIndex != day_;
  // A change and a new second in the same frame give one line, not two.
  if (changed || second != second_) out << StateLine(k, seconds) << '\n';
  printed_ = true;
  state_ = k.State.GameState;
  step_ = k.State.Step;
  day_ = k.State.DayIndex;
  second_ = second;
}

// Must run before the frame is advanced, since AfterFrame compares the frame against these values.
void PlayRecord::BeforeFrame(const frame::TKitchen& k) {
  carried_ = CarriedBurger(k);
  pointsBefore_ = k.Play.View().Points;
  stateBefore_ = k.State.GameState;
  stepBefore_ = k.State.Step;
}

// Returns true only on the frame that leaves a working day in progress. For example, step 1 to
// step 2 records a cleared day with its credit, and step 1 to step 3 banks the lost game's points.
bool PlayRecord::AfterFrame(const frame::TKitchen& k) {
  // The burger that was carried is now on a delivery belt: it is still in
  // the list, under the scene root and without a movement.
  if (carried_ != nullptr) {
    for (const play::TBurguer* burger : k.Play.View().Burgers) {
      // Skips every other burger, and also the carried one while it is still on the eye.
      if (burger != carried_ || burger->Parent() == &k.Objects.PlayerEye) continue;
      if (burger->GetMovement() == nullptr) {
        (k.Play.View().Points - pointsBefore_ >= kFilledOrderPoints ? correct_ : wrong_) += 1;
      }
    }
  }
  // Keeps the last points seen in play, so the value can be banked when the game is lost.
  if (k.State.GameState == play::gsPlay) pointsInGame_ = k.Play.View().Points;
  const bool playingBefore = WorkingDayPlaying(stateBefore_, stepBefore_);
  const bool playing = WorkingDayPlaying(k.State.GameState, k.State.Step);
  if (!playingBefore && playing) table_.Began(k.State.DayIndex);
  if (!playingBefore || playing) return false;
  ++days_;
  // Step 2 is a cleared day, so its credit goes into the table.
  if (k.State.Step == 2) table_.Cleared(k.State.DayIndex, k.Play.View().Credit);
  if (k.State.Step == 3) {  // the game is lost: its points are final
    banked_ += pointsInGame_;
    pointsInGame_ = 0;
  }
  return true;
}

std::string PlayRecord::Summary() const {
  char line[160];
  std::snprintf(line, sizeof line, "deliveries correct=%d wrong=%d days=%d points=%lld", correct_, wrong_,
                days_, Points());
  return line;
}

// Grows the table with default rows and clamps a negative day to row 0. For example, At(4) on an
// empty table resizes it to 5 rows.
DayTable::Row& DayTable::At(int dayIndex) {
  const auto index = static_cast<std::size_t>(std::max(dayIndex, 0));
  if (rows_.size() <= index) rows_.resize(index + 1);
  return rows_[index];
}

void DayTable::Began(int dayIndex) { ++At(dayIndex).Reached; }

void DayTable::Cleared(int dayIndex, int credit) {
  Row& row = At(dayIndex);
  // A day's first clearing sets min and max directly, since a fresh row's fields mean nothing
  // before then.
  row.CreditMin = row.Cleared == 0 ? credit : std::min(row.CreditMin, credit);
  row.CreditMax = row.Cleared == 0 ? credit : std::max(row.CreditMax, credit);
  row.CreditSum += credit;
  ++row.Cleared;
}

// Min and max are merged only when the other row has clearings, so a row without any cannot pull
// them toward its unset fields.
void DayTable::Add(const DayTable& other) {
  for (std::size_t day = 0; day < other.rows_.size(); ++day) {
    const Row& theirs = other.rows_[day];
    Row& mine = At(static_cast<int>(day));
    if (theirs.Cleared > 0) {
      mine.CreditMin = mine.Cleared == 0 ? theirs.CreditMin : std::min(mine.CreditMin, theirs.CreditMin);
      mine.CreditMax = mine.Cleared == 0 ? theirs.CreditMax : std::max(mine.CreditMax, theirs.CreditMax);
    }
    mine.Reached += theirs.Reached;
    mine.Cleared += theirs.Cleared;
    mine.CreditSum += theirs.CreditSum;
  }
}

// Rows print one-based, so row 0 is day 1. A day cleared three times with credit 10, 20 and 30
// shows a mean of 20.0, min 10 and max 30. A day never cleared shows dashes.
std::string DayTable::Text() const {
  std::string text = "day  reached  cleared  credit left: mean  min  max\n";
  for (std::size_t day = 0; day < rows_.size(); ++day) {
    const Row& row = rows_[day];
    char line[96];
    if (row.Cleared > 0) {
      std::snprintf(line, sizeof line, "%3zu  %7d  %7d  %17.1f  %3d  %3d\n", day + 1, row.Reached, row.Cleared,
                    static_cast<double>(row.CreditSum) / row.Cleared, row.CreditMin, row.CreditMax);
    } else {
      std::snprintf(line, sizeof line, "%3zu  %7d  %7d  %17s  %3s  %3s\n", day + 1, row.Reached, row.Cleared, "-",
                    "-", "-");
    }
    text += line;
  }
  return text;
}

// Each resident size prints -1 when /proc/self/status cannot be read or lacks the field.
std::string MemoryLine(int day) {
  char line[160];
  std::snprintf(line, sizeof line, "memory day=%d heap=%zu rss_kib=%ld rss_peak_kib=%ld", day, HeapInUse(),
                ResidentKiB().value_or(-1), PeakResidentKiB().value_or(-1));
  return line;
}

}  // namespace pp::playtest
