// Placeholders for the steps of play still being written: each is removed
// as its real code lands. Only ESC works: it loses the game.
#include "pp/play/kitchen_play.h"

namespace pp::play {

const TDayParameters& DayParameters(int) {
  static const TDayParameters day{0.2, 5, 1, 9, 10, 8, 14, 4};
  return day;
}
void TKitchenPlay::StartDay(int dayIndex) { state_.DayIndex = dayIndex; }
void TKitchenPlay::AddCredit(int) {}
void TKitchenPlay::AddScore(int) {}
void TKitchenPlay::NewOrder() {}
void TKitchenPlay::SetOrderSlot(int, bool, TIngredientSet, int, int) {}
void TKitchenPlay::RefreshOrderBoards() {}
void TKitchenPlay::SetBoardCell(int, int, int) {}
void TKitchenPlay::EvaluateBurger(const TBurguer&, int, bool, std::array<TOrderMatch, 3>*) {}
void TKitchenPlay::ApplyHighlights(const std::array<TOrderMatch, 3>&) {}
void TKitchenPlay::MovePlayer(double, const InputSnapshot& input) {
  if (input.Escape) state_.GameOverFlag = true;
}
void TKitchenPlay::RunOrders(double) {}
void TKitchenPlay::ShowCounters(double) {}
void TKitchenPlay::EndDayOrGame() {
  if (state_.GameOverFlag) {
    k_.Fade.Visible = !state_.SoftwareRendering;
    state_.Step = 3;
  }
}
void TKitchenPlay::Penalize(int) {}
void TKitchenPlay::DestroyAll() {}

}  // namespace pp::play
