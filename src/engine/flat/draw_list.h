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
  // White letters in the outline that the game's lettering has at that size.
  static TextPaint Inked(float fontSize, const Color& ink) {
    return {.outlineColor = ink, .outlineWidth = 0.085f * fontSize + 1.5f, .outlineDrop = 0.07f * fontSize};
  }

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

    bool operator==(const Clip&) const = default;
  };
  // Containers change it for their children and put it back afterwards.
  struct State {
    Mat4 localToWorld{1};
    float opacity = 1;
    std::optional<Clip> clip;
  };

  struct Vertex {
    Vec3 position;  // in the world
    Vec3 uv;  // in the sprite, or in ems from the glyph's origin; the pass makes it a place in the atlas
    Color32 color;  // premultiplied; no alpha adds light
    float edge;     // for a glyph, the value of its distance field at which it ends; otherwise 0
    float grey;
  };
  // A fan of vertices that shows one sprite or glyph, or plain colour.
  struct Piece {
    const Sprite* sprite = nullptr;
    std::optional<GlyphId> glyph;
    int firstVertex = 0;
    int vertexCount = 0;
    int clip = -1;  // among clips()
  };

  State state;
  // The rotation of the camera that will show the list; what takes it faces the viewer.
  Quat viewRotation{1, 0, 0, 0};

  // A side of `uv` that lies on the sprite's edge takes the sprite's bleed with it.
  void AddSprite(const Sprite* sprite, const Rect& area, const SpritePaint& paint,
                 const Rect& uv = {{0, 0}, {1, 1}});
  // A convex polygon, or a fan round its first corner.
  void AddFan(const Sprite* sprite, std::span<const FlatCorner> corners, const SpritePaint& paint);
  // Only the first `visibleCharacters` are shown when that is not negative.
  void AddText(const TextLayout& text, const TextPaint& paint, int visibleCharacters = -1);

  // Keeps its memory for the next frame.
  void Clear();
  std::span<const Piece> pieces() const { return pieces_; }
  std::span<const Vertex> vertices() const { return vertices_; }
  std::span<const Clip> clips() const { return clips_; }

 private:
  // False when the clip hides all of the area, which is in local space.
  bool MayShow(const Rect& area) const;
  void BeginPiece(const Sprite* sprite, std::optional<GlyphId> glyph, int vertexCount);
  void AddVertex(const Vec2& position, const Vec2& uv, Color32 color, float edge, bool grey);
  void AddGlyph(const PlacedGlyph& glyph, float fontSize, float growth, float drop, const Color& top,
                const Color& bottom);

  std::vector<Vertex> vertices_;
  std::vector<Piece> pieces_;
  std::vector<Clip> clips_;
};

}  // namespace engine
