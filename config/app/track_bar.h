// A horizontal track bar in the manner of the Windows control: a channel
// with a thumb that snaps to whole steps, and a tick every `tickEvery`
// positions (every one by default).
#pragma once

#include <FL/Fl_Slider.H>

namespace pp::config {

class TTrackBarWidget : public Fl_Slider {
 public:
  TTrackBarWidget(int x, int y, int w, int h, int min, int max, int tickEvery = 1);
  void draw() override;
  int handle(int event) override;

 private:
  // The channel and thumb take the top of the widget; the ticks the rest.
  // Drawing and mouse handling use the same strip, so the thumb lands where
  // it is clicked.
  static constexpr int kChannelHeight = 18;
  static constexpr int kThumbWidth = 14;
  int ThumbCentre(double value) const;

  int tickEvery_;
};

}  // namespace pp::config
