// A small model of the form controls the settings dialog uses.
//
// The dialog's logic runs against these objects, not against FLTK widgets:
// the view mirrors them after every event, and tests drive them without a
// display. They keep the one behaviour of a desktop form toolkit that the
// handlers rely on: changing a radio button, a check box or a track bar from
// code fires the same event as a user's click or drag. Setting a combo box's
// item or a page control's page from code fires nothing, as in such toolkits
// (and unlike FLTK, whose widgets fire only on the user's own actions).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pp::config {

class TControl;
using TNotifyEvent = std::function<void(TControl& Sender)>;

class TControl {
 public:
  explicit TControl(std::string name) : Name(std::move(name)) {}
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  virtual ~TControl() = default;

  const std::string Name;
  std::string Caption;  // Windows-1252
  bool Visible = true;
  bool Enabled = true;  // a disabled control is shown greyed and takes no input
  int Tag = 0;
};

using TLabel = TControl;
using TTabSheet = TControl;

// A push button (bitmap or speed button): fires OnClick when clicked.
class TButton : public TControl {
 public:
  using TControl::TControl;
  void Click();
  TNotifyEvent OnClick;
};

class TCheckBox : public TControl {
 public:
  using TControl::TControl;
  bool Checked() const { return checked_; }
  // Fires OnClick when the state changes, whether a user or code changes it.
  void SetChecked(bool checked);
  TNotifyEvent OnClick;

 private:
  bool checked_ = false;
};

// Radio buttons with one parent form a group: checking one clears the others.
class TRadioButton : public TControl {
 public:
  using TControl::TControl;
  bool Checked() const { return checked_; }
  // Checking fires OnClick when the button was clear; clearing fires nothing.
  void SetChecked(bool checked);
  TNotifyEvent OnClick;

  static void Group(std::vector<TRadioButton*> buttons);

 private:
  bool checked_ = false;
  std::vector<TRadioButton*> siblings_;
};

class TTrackBar : public TControl {
 public:
  TTrackBar(std::string name, int min, int max, int position)
      : TControl(std::move(name)), Min(min), Max(max), position_(position) {}
  int Position() const { return position_; }
  // Clamps to [Min, Max]; fires OnChange when the position differs.
  void SetPosition(int position);
  TNotifyEvent OnChange;
  const int Min;
  const int Max;

 private:
  int position_;
};

// A combo box that only picks from its list ("drop-down list" style).
class TComboBox : public TControl {
 public:
  TComboBox(std::string name, std::vector<std::string> items)
      : TControl(std::move(name)), items_(std::move(items)) {}
  int ItemIndex() const { return item_index_; }
  // Any index outside the list selects nothing (-1).
  void SetItemIndex(int index);
  // The selected item's text, empty when nothing is selected.
  std::string Text() const;
  const std::vector<std::string>& Items() const { return items_; }
  // Appends an item; the view builds its list after the form's Init.
  void AddItem(std::string item) { items_.push_back(std::move(item)); }

 private:
  std::vector<std::string> items_;
  int item_index_ = -1;
};

class TPageControl : public TControl {
 public:
  TPageControl(std::string name, std::vector<TTabSheet*> pages)
      : TControl(std::move(name)), Pages(std::move(pages)) {}
  int ActivePageIndex() const { return active_; }
  TTabSheet& ActivePage() const { return *Pages[active_]; }
  // Turning the page from code fires nothing.
  void SetActivePage(const TTabSheet& page);
  // A user's click on a tab: fires OnChange when the page differs.
  void SelectPageByUser(int index);
  TNotifyEvent OnChange;
  const std::vector<TTabSheet*> Pages;

 private:
  int active_ = 0;
};

}  // namespace pp::config
