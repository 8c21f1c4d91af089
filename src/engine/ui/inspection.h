// What a player can read and touch right now, for tools and tests.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

// Rectangles are in pixels from the bottom left, cut to the screen and to masks.

struct VisibleLabel {
  Ref<Object> object;
  std::string name;
  std::string text;  // without tags
  Rect rect;
  bool overflows = false;
  float fontPixels = 0;  // the height of its letters on the screen, after any shrinking
};

struct VisibleControl {
  Ref<Object> object;
  std::string name;
  std::string operation;  // the first that content has bound to it, if any
  Rect rect;              // where it takes a touch
  Rect ownRect;           // its own rectangle, cut to masks alone, so that a part off the screen shows
  bool covered = false;   // a touch in the middle of `rect` goes to something else
};

// Empty labels are left out.
std::vector<VisibleLabel> VisibleLabels();
// Controls that are not interactable are left out.
std::vector<VisibleControl> VisibleControls();

}  // namespace engine
