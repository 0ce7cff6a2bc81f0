/*
 * Implements the control models' setters. Each one returns early when the state would not change,
 * so only a real change fires an event, and handlers that set a control again do not loop.
 */
#include "pp/config/controls.h"

#include <algorithm>

namespace pp::config {

void TButton::Click() {
  if (OnClick) OnClick(*this);
}

void TCheckBox::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  if (OnClick) OnClick(*this);
}

void TRadioButton::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  if (!checked) return;
  // Siblings are cleared through their fields, not through SetChecked, so only the newly checked
  // button fires OnClick.
  for (TRadioButton* sibling : siblings_) sibling->checked_ = false;
  if (OnClick) OnClick(*this);
}

void TRadioButton::Group(std::vector<TRadioButton*> buttons) {
  for (TRadioButton* button : buttons) {
    button->siblings_.clear();
    for (TRadioButton* other : buttons)
      if (other != button) button->siblings_.push_back(other);
  }
}

void TTrackBar::SetPosition(int position) {
  // The clamp comes before the comparison. On a 0 to 2 bar, SetPosition(5) becomes 2 and fires
  // only if the position was not already 2.
  position = std::clamp(position, Min, Max);
  if (position == position_) return;
  position_ = position;
  if (OnChange) OnChange(*this);
}

void TComboBox::SetItemIndex(int index) {
  const bool inList = index >= 0 && index < static_cast<int>(items_.size());
  item_index_ = inList ? index : -1;
}

std::string TComboBox::Text() const {
  return item_index_ >= 0 ? items_[item_index_] : std::string();
}

void TPageControl::SetActivePage(const TTabSheet& page) {
  for (std::size_t i = 0; i < Pages.size(); ++i)
    if (Pages[i] == &page) active_ = static_cast<int>(i);
}

void TPageControl::SelectPageByUser(int index) {
  if (index < 0 || index >= static_cast<int>(Pages.size()) || index == active_) return;
  active_ = index;
  if (OnChange) OnChange(*this);
}

}  // namespace pp::config
