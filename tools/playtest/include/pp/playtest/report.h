// What the driver prints about a game: the state lines, the per-frame
// trace, and the record of a played game (deliveries and days), all read
// from the game without touching it.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "pp/frame/kitchen.h"

namespace pp::playtest {

// "t=<s> state=<gsName> step=<n> day=<n> credit=<n> points=<n> burgersLeft=<n>"
std::string StateLine(const frame::TKitchen& kitchen, double seconds);

// "f t=<s> eye=<x>,<y>,<z> h=<deg> v=<deg> speed=<forward>,<strafe>,<turn>
//  credit=<n> points=<n> holding=<none|kind|burger>"
std::string TraceLine(const frame::TKitchen& kitchen, double seconds);

// "none", the kind of the ingredient in the hands ("igTomato"), or "burger".
std::string Holding(const frame::TKitchen& kitchen);

// Prints a state line on every change of state, step or day, and once a
// second of game time.
class StateLines {
 public:
  void AfterFrame(const frame::TKitchen& kitchen, double seconds, std::ostream& out);

 private:
  bool printed_ = false;
  play::TGameState state_ = play::gsIntro;
  int step_ = 0;
  int day_ = 0;
  std::int64_t second_ = 0;
};

// How far games get, one row per working day: how many games began the
// day, how many cleared it, and the credit they had left at its end.
class DayTable {
 public:
  void Began(int dayIndex);
  void Cleared(int dayIndex, int credit);
  // Adds another run's games.
  void Add(const DayTable& other);

  // A header line and one line per day reached:
  // "day  reached  cleared  credit left: mean  min  max"
  std::string Text() const;

 private:
  struct Row {
    int Reached = 0;
    int Cleared = 0;
    long long CreditSum = 0;
    int CreditMin = 0;
    int CreditMax = 0;
  };
  Row& At(int dayIndex);
  std::vector<Row> rows_;
};

// Watches a game frame by frame. A delivery is a carried burger put down on
// a delivery point; it was correct when the points rose by at least the
// 100 a filled order gives in that frame. A working day has been played when
// play leaves its playing step, complete or lost.
class PlayRecord {
 public:
  void BeforeFrame(const frame::TKitchen& kitchen);
  // True when a working day ended in this frame.
  bool AfterFrame(const frame::TKitchen& kitchen);

  int Correct() const { return correct_; }
  int Wrong() const { return wrong_; }
  int Days() const { return days_; }
  // Points of every game played so far, the one in progress included.
  long long Points() const { return banked_ + pointsInGame_; }

  // "deliveries correct=<n> wrong=<n> days=<n> points=<n>"
  std::string Summary() const;
  const DayTable& Table() const { return table_; }

 private:
  const play::TBurguer* carried_ = nullptr;  // compared, never dereferenced
  int pointsBefore_ = 0;
  int stepBefore_ = 0;
  play::TGameState stateBefore_ = play::gsIntro;
  int correct_ = 0;
  int wrong_ = 0;
  int days_ = 0;
  long long banked_ = 0;
  long long pointsInGame_ = 0;
  DayTable table_;
};

// The burger in the player's hands, or none.
const play::TBurguer* CarriedBurger(const frame::TKitchen& kitchen);

// "memory day=<n> heap=<bytes> rss_kib=<n> rss_peak_kib=<n>"
std::string MemoryLine(int day);

}  // namespace pp::playtest
