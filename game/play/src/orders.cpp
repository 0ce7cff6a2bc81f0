#include <algorithm>
#include <stdexcept>
#include <string>

#include "pp/play/kitchen_play.h"

namespace pp::play {

namespace {

constexpr int kSlots = 3;
constexpr int kBoardCells = 7;  // cell 0 the meat, cells 1 to 6 the lamps
constexpr int kMeatKinds = 3;
constexpr int kBelts = 3;

// Icons on the order boards (the cells' own quads).
constexpr int kMeatIcon = 0;   // + meat kind, + 3 highlighted
constexpr int kBlankIcon = 6;  // no order
constexpr int kLampIcon = 7;   // + 4 belt, + 2 highlighted, + 1 on (asked for)

constexpr double kOrderCooldown = 1.0;
constexpr double kBlinkInterval = 0.5;

// A delivery that fits an order scores these.
constexpr int kOrderPoints = 100;
constexpr int kMeatBonus = 50;
constexpr int kCondimentBonus = 25;
constexpr int kWrongDeliveryCost = 10;

void CheckRange(const char* what, int value, int count) {
  if (value < 0 || value >= count) {
    throw std::out_of_range(std::string(what) + " " + std::to_string(value) + " is not in 0 to " +
                            std::to_string(count - 1));
  }
}

// What a burger's stack is judged by: the main ingredients, without the
// condiments and the top bread that closed it.
TIngredientSet MainIngredients(TIngredientSet set) {
  return set - kCondiments - TIngredientSet{igTopBread};
}

TOrderMatch Match(const TOrder& order, const TBurguer& burger, int belt) {
  return {
      .IngredientsMatch = MainIngredients(order.Recipe) == MainIngredients(burger.Contents),
      .BeltMatch = order.Belt == belt,
      .MeatMatch = order.MeatKind == burger.MeatKind,
      .KetchupBonus = order.Recipe.Contains(igketchup) && burger.Contents.Contains(igketchup),
      .MustardBonus = order.Recipe.Contains(igMustard) && burger.Contents.Contains(igMustard),
  };
}

}  // namespace

// A free slot is refilled once the boards have shown the previous new order:
// the cooldown starts in the frame after NewOrder, so refills come one
// second plus one frame apart.
void TKitchenPlay::RunOrders(double deltaTime) {
  if (!OrderPending) {
    if (std::ranges::any_of(Orders, [](const TOrder& order) { return !order.Active; })) NewOrder();
  } else {
    OrderCooldown += deltaTime;
    if (OrderCooldown >= kOrderCooldown) {
      RefreshOrderBoards();
      OrderPending = false;
      OrderCooldown = 0;
    }
  }

  BlinkTimer += deltaTime;
  if (BlinkTimer >= kBlinkInterval) {
    const bool anyHighlight = std::ranges::any_of(
        Orders, [](const TOrder& order) { return order.Active && order.Highlight[0]; });
    if (anyHighlight) {
      RefreshOrderBoards();
      BlinkOn = !BlinkOn;
    }
    BlinkTimer = 0;
  }
}

// The boards are redrawn before the change, so they show the new order only
// at the next refresh (the end of the cooldown or a blink).
void TKitchenPlay::NewOrder() {
  RefreshOrderBoards();

  // The orders above the highest free slot move down one slot; slot 2 takes
  // the new one. With no free slot there is nothing to refill, and an open
  // order is never overwritten.
  int freeSlot = kSlots - 1;
  while (freeSlot >= 0 && Orders[static_cast<std::size_t>(freeSlot)].Active) --freeSlot;
  if (freeSlot < 0) return;
  for (int slot = freeSlot; slot < kSlots - 1; ++slot) {
    Orders[static_cast<std::size_t>(slot)] = Orders[static_cast<std::size_t>(slot + 1)];
  }

  if (OrdersLeft >= 1) {
    TIngredientSet recipe;
    if (random_.Random(PlainOrderOdds) != 0) {
      recipe.Include(static_cast<TIngredient>(random_.Random(6)));
      for (int draw = 1; draw < OrderDraws; ++draw) {
        if (random_.Random(2) == 0) recipe.Include(static_cast<TIngredient>(random_.Random(4)));
      }
    }
    if (random_.Random(3) == 0) recipe.Include(igketchup);
    if (random_.Random(3) == 0) recipe.Include(igMustard);
    const int meatKind = random_.Random(kMeatKinds);
    const int belt = random_.Random(kBelts);
    SetOrderSlot(kSlots - 1, true, recipe, meatKind, belt);
  } else {
    SetOrderSlot(kSlots - 1, false, {}, 0, 0);
  }
  OrdersLeft -= 1;
  OrderPending = true;
}

void TKitchenPlay::SetOrderSlot(int slot, bool active, TIngredientSet recipe, int meatKind, int belt) {
  CheckRange("order slot", slot, kSlots);
  // Both pick board icons, so a wrong one would draw a wrong icon.
  CheckRange("meat kind", meatKind, kMeatKinds);
  CheckRange("delivery belt", belt, kBelts);
  Orders[static_cast<std::size_t>(slot)] = {
      .Active = active, .Recipe = recipe, .MeatKind = meatKind, .Belt = belt};
}

void TKitchenPlay::RefreshOrderBoards() {
  for (int board = 0; board < kSlots; ++board) {
    const TOrder& order = Orders[static_cast<std::size_t>(board)];
    if (!order.Active) {
      for (int cell = 0; cell < kBoardCells; ++cell) SetBoardCell(kBlankIcon, cell, board);
      continue;
    }
    const int meatHighlighted = order.MeatHighlight && BlinkOn ? 1 : 0;
    SetBoardCell(kMeatIcon + order.MeatKind + 3 * meatHighlighted, 0, board);
    for (int lamp = 0; lamp < kLamps; ++lamp) {
      const int highlighted = order.Highlight[static_cast<std::size_t>(lamp)] && BlinkOn ? 1 : 0;
      const int asked = order.Recipe.Contains(static_cast<TIngredient>(lamp)) ? 1 : 0;
      SetBoardCell(kLampIcon + 4 * order.Belt + 2 * highlighted + asked, lamp + 1, board);
    }
  }
}

// A cell the factory model lacks, or one without its four corners, was
// reported when the scene loaded; its board simply shows one cell fewer.
void TKitchenPlay::SetBoardCell(int icon, int cell, int board) {
  CheckRange("board icon", icon, static_cast<int>(k_.CellTexQuads.size()));
  CheckRange("board cell", cell, kBoardCells);
  CheckRange("order board", board, kSlots);
  const std::shared_ptr<engine::MeshObject>& mesh =
      k_.CellMeshes[static_cast<std::size_t>(cell * kSlots + board)];
  const scene::TexQuad& quad = k_.CellTexQuads[static_cast<std::size_t>(icon)];
  if (!mesh || mesh->TexCoords().size() < quad.size()) return;
  for (std::size_t corner = 0; corner < quad.size(); ++corner) mesh->SetTexCoord(corner, quad[corner]);
}

// The delivery step passes the belt it put the burger on, so the belt never
// depends on comparing positions.
void TKitchenPlay::EvaluateBurger(const TBurguer& burger, int belt, bool commit,
                                  std::array<TOrderMatch, 3>* matches) {
  for (std::size_t slot = 0; slot < Orders.size(); ++slot) {
    TOrder& order = Orders[slot];
    if (!order.Active) continue;
    const TOrderMatch match = Match(order, burger, belt);
    if (!commit) {
      if (matches != nullptr) (*matches)[slot] = match;
      continue;
    }
    if (match.IngredientsMatch && match.BeltMatch) {
      AddScore(kOrderPoints);
      if (match.MeatMatch) AddScore(kMeatBonus);
      if (match.KetchupBonus) AddScore(kCondimentBonus);
      if (match.MustardBonus) AddScore(kCondimentBonus);
      order.Active = false;
      return;
    }
  }
  if (commit) Penalize(kWrongDeliveryCost);
}

void TKitchenPlay::ApplyHighlights(const std::array<TOrderMatch, 3>& matches) {
  for (std::size_t slot = 0; slot < Orders.size(); ++slot) {
    TOrder& order = Orders[slot];
    const TOrderMatch& match = matches[slot];
    if (!order.Active || !match.IngredientsMatch) continue;
    order.MeatHighlight = match.MeatMatch;
    // Lamps 1 to 4, the main ingredients, blink whenever the stack fits.
    order.Highlight = {true, true, true, true, match.KetchupBonus, match.MustardBonus};
  }
}

}  // namespace pp::play
