// The size of the window and how the game wants to be drawn in it.
#pragma once

#include "engine/core/math.h"
#include "engine/core/run_state.h"
#include "engine/core/signal.h"

namespace engine {

class Screen {
 public:
  static constexpr int kHighestQuality = 5;

  // In pixels. Layout and touches always use this size, whatever the render resolution.
  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 size() const { return Vec2(width_, height_); }

  void Resize(int width, int height) {
    if (width <= 0 || height <= 0 || (width == width_ && height == height_)) return;
    width_ = width;
    height_ = height;
    resized.Emit();
  }

  Signal<> resized;
  // The resolution that the world is drawn at before it is stretched over the window; 0 follows the window.
  int renderWidth = 0;
  int renderHeight = 0;
  int quality = 3;  // 0 to kHighestQuality
  int targetFrameRate = 60;
  int verticalSyncCount = 0;

 private:
  int width_ = 540;
  int height_ = 960;
};

inline Screen& screen() { return RunState<Screen>(); }

}  // namespace engine
