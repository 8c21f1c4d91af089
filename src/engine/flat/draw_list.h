// Collects sprites and text, in painting order, into as few draw calls as it can.
#pragma once

#include <span>

#include "engine/core/color.h"
#include "engine/flat/sprite.h"
#include "engine/text/text_layout.h"

namespace engine {

struct SpritePaint {
  Color color;  // multiplies the sprite
  bool grey = false;
  bool additive = false;
};

struct TextPaint {
  Color color;                       // of text outside <color> tags; its alpha applies to all
  std::optional<Color> bottomColor;  // makes a vertical gradient
  Color outlineColor = kClear;
  float outlineWidth = 0;  // outwards from the letters, in the units of the font size
  float outlineDrop = 0;   // the outline is repeated this far below, as a lip
};

struct FlatCorner {
  Vec2 position;  // in local space
  Vec2 uv;        // in the sprite: (0, 0) is its bottom left, (1, 1) its top right
};

// What is added is flat in the x-y plane of `state.localToWorld`. A null sprite is plain white.
class DrawList {
 public:
  // A rectangle with rounded corners outside which nothing shows.
  struct Clip {
    Mat4 worldToClip{1};
    Rect area;
    float cornerRadius = 0;
  };
  // Containers change it for their children and put it back afterwards.
  struct State {
    Mat4 localToWorld{1};
    float opacity = 1;
    std::optional<Clip> clip;
  };

  State state;
  // The rotation of the camera that will show the list; what takes it faces the viewer.
  Quat viewRotation{1, 0, 0, 0};

  void AddSprite(const Sprite* sprite, const Rect& area, const SpritePaint& paint,
                 const Rect& uv = {{0, 0}, {1, 1}});
  // A convex polygon, or a fan round its first corner.
  void AddFan(const Sprite* sprite, std::span<const FlatCorner> corners, const SpritePaint& paint);
  // Only the first `visibleCharacters` are shown when that is not negative.
  void AddText(const TextLayout& text, const TextPaint& paint, int visibleCharacters = -1);
};

}  // namespace engine
