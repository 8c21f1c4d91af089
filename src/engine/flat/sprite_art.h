// The shapes of a sprite as they were read, in its units with y down.
#pragma once

#include <variant>

#include "engine/content/asset.h"
#include "engine/core/color.h"
#include "engine/core/contours.h"
#include "engine/render/photographer.h"

namespace engine {

// Any shape, or a group of them; the sprite as a whole is a group.
struct SpriteArt {
  struct Fill {
    std::vector<Color> colors{kWhite};
    std::vector<float> stops{0};  // rising, one for each colour
    bool radial = false;
    Vec2 origin{0};
    Vec2 span{0, 1};  // from the origin to the gradient's end, or its two radii
  };
  struct Figure {
    Contours contours;
    float lineWidth = 0;  // 0 fills the area
    Fill fill;
  };
  struct Portrait {
    Asset<Model> model;
    PhotoView view;
    Rect area;
  };
  struct Group {
    std::vector<SpriteArt> members;
    bool clipsToFirst = false;
  };
  struct Outline {
    Color color = kClear;
    float width = 0;
    float drop = 0;  // it is this much thicker below
  };
  struct Shadow {
    Color color = kClear;
    Vec2 offset{0};
    float blur = 0;
  };

  std::variant<Group, Figure, Portrait> body = Group{};
  Mat3 pose{1};
  Outline outline;
  Shadow shadow;
  float blur = 0;
  float opacity = 1;
  bool erases = false;
};

}  // namespace engine
