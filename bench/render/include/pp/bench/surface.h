// One viewport of a drawing benchmark: its own window and context, the
// drawer measured in it (the renderer, or the game's drawing) and the
// baseline drawn against it.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "pp/bench/baseline.h"
#include "pp/platform/viewer.h"

namespace pp::bench {

template <class Drawer>
struct BenchSurface {
  int width, height;
  std::unique_ptr<platform::WindowViewer> viewer;
  std::unique_ptr<Drawer> drawer;
  std::unique_ptr<Baseline> baseline;

  BenchSurface(int w, int h, std::unique_ptr<platform::WindowViewer> v)
      : width(w), height(h), viewer(std::move(v)) {}
  BenchSurface(BenchSurface&&) = default;
  // GL objects go with their own context.
  ~BenchSurface() {
    if (!viewer) return;
    viewer->MakeCurrent();
    baseline.reset();
    drawer.reset();
  }

  std::string Size() const { return std::to_string(width) + "x" + std::to_string(height); }
};

}  // namespace pp::bench
