// The objects of a game in progress: ingredients, burgers and order slots.
#pragma once

#include <array>
#include <cstdint>

#include "pp/engine/objects.h"

namespace pp::play {

// What an ingredient is. Members 0 to 3 are the main ingredients, 4 and 5
// the condiments; a top bread closes a burger.
enum TIngredient : std::uint8_t {
  igTomato = 0,
  igLettuce = 1,
  igCheese = 2,
  igOnion = 3,
  igketchup = 4,
  igMustard = 5,
  igTopBread = 6,
};
inline constexpr int kIngredientKinds = 7;

// A set of ingredients: bit n is member n.
class TIngredientSet {
 public:
  constexpr TIngredientSet() = default;
  constexpr TIngredientSet(std::initializer_list<TIngredient> members) {
    for (TIngredient m : members) Include(m);
  }
  static constexpr TIngredientSet FromBits(std::uint8_t bits) {
    TIngredientSet set;
    set.bits_ = static_cast<std::uint8_t>(bits & 0x7F);
    return set;
  }

  constexpr bool Contains(TIngredient m) const { return (bits_ >> m) & 1u; }
  constexpr void Include(TIngredient m) { bits_ = static_cast<std::uint8_t>(bits_ | (1u << m)); }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr std::uint8_t Bits() const { return bits_; }

  constexpr TIngredientSet operator-(TIngredientSet other) const {
    return FromBits(static_cast<std::uint8_t>(bits_ & ~other.bits_));
  }
  constexpr TIngredientSet operator+(TIngredientSet other) const {
    return FromBits(static_cast<std::uint8_t>(bits_ | other.bits_));
  }
  // Whether every member of this set is in other.
  constexpr bool SubsetOf(TIngredientSet other) const { return (bits_ & ~other.bits_) == 0; }
  friend constexpr bool operator==(TIngredientSet, TIngredientSet) = default;

 private:
  std::uint8_t bits_ = 0;
};

inline constexpr TIngredientSet kCondiments{igketchup, igMustard};

enum TIngredientState : std::uint8_t {
  stOnFeedBelt = 0,  // on a lane, coming toward the main belt
  stRejected = 1,    // sent back along its lane
  stFalling = 2,     // from the lane's end onto the main belt
  stLoose = 3,       // riding the main belt to the recycler
  stCarried = 4,     // in the player's hands
  stOnBurger = 5,    // stacked on a burger
  stDiscarded = 6,   // removed at the end of the feed step
};

// An ingredient in play: draws its kind's source actor with its own
// transform.
class TActiveIngredient : public engine::ProxyObject {
 public:
  double TurnRate = 0.0;   // degrees per second while on a lane
  double PitchRate = 0.0;  // degrees per second while on a lane
  TIngredientState State = stOnFeedBelt;
  TIngredient Kind = igTomato;
};

// A burger: draws the bottom bun. Child 0 is its meat (a plain proxy, whose
// own children are the condiments); children 1 and up are the ingredients
// stacked on it, in the order they were placed.
class TBurguer : public engine::ProxyObject {
 public:
  TIngredientSet Contents;
  int MeatKind = 0;  // 0 to 2
  bool Cooked = false;
};

// Board lamps 1 to 6 stand for igTomato to igMustard.
inline constexpr int kLamps = 6;

struct TOrder {
  bool Active = false;
  bool MeatHighlight = false;
  std::array<bool, kLamps> Highlight{};
  TIngredientSet Recipe;
  int MeatKind = 0;  // 0 to 2
  int Belt = 0;      // the delivery belt, 0 to 2
};

// What a burger would earn from one order slot.
struct TOrderMatch {
  bool IngredientsMatch = false;
  bool BeltMatch = false;
  bool MeatMatch = false;
  bool KetchupBonus = false;
  bool MustardBonus = false;
};

}  // namespace pp::play
