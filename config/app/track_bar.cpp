#include "track_bar.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

namespace pp::config {

TTrackBarWidget::TTrackBarWidget(int x, int y, int w, int h, int min, int max, int tickEvery)
    : Fl_Slider(x, y, w, h), tickEvery_(tickEvery) {
  type(FL_HOR_NICE_SLIDER);
  box(FL_FLAT_BOX);
  bounds(min, max);
  step(1);
  slider_size(static_cast<double>(kThumbWidth) / w);
  when(FL_WHEN_CHANGED);  // a drag applies each level it passes, as it goes
}

// Fl_Slider makes a "nice" thumb at least half the strip's height plus five
// pixels wide; the same rule places the ticks under the thumb's centre.
int TTrackBarWidget::ThumbCentre(double value) const {
  int thumb = static_cast<int>(slider_size() * w() + 0.5);
  thumb = std::max(thumb, kChannelHeight / 2 + 1 + 4);
  const double span = maximum() - minimum();
  const double fraction = span > 0 ? (value - minimum()) / span : 0;
  return x() + thumb / 2 + static_cast<int>(fraction * (w() - thumb) + 0.5);
}

void TTrackBarWidget::draw() {
  draw_box();
  Fl_Slider::draw(x(), y(), w(), kChannelHeight);
  fl_color(active_r() ? FL_INACTIVE_COLOR : fl_inactive(FL_INACTIVE_COLOR));
  const int tickTop = y() + kChannelHeight + 2;
  for (int position = static_cast<int>(minimum()); position <= static_cast<int>(maximum());
       position += tickEvery_) {
    const int cx = ThumbCentre(position);
    fl_yxline(cx, tickTop, tickTop + 3);
  }
  // The whole widget, as Fl_Slider's own draw() marks it, so a keyboard
  // user sees where the arrow keys go.
  if (Fl::focus() == this) draw_focus();
}

int TTrackBarWidget::handle(int event) {
  if (event == FL_PUSH && Fl::visible_focus()) {  // as Fl_Slider::handle(int) does
    Fl::focus(this);
    redraw();
  }
  return Fl_Slider::handle(event, x(), y(), w(), kChannelHeight);
}

}  // namespace pp::config
