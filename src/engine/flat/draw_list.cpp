/*
 * Turns sprites, fans and text into pieces and coloured vertices in world space. The Add methods
 * drop what cannot show, then call BeginPiece and after it AddVertex, exactly as often as they
 * announced. They read the transform, opacity and clip in `state` at that moment, so callers must
 * set these first. Vertices leave here with sprite or glyph coordinates, not yet places in the
 * atlas.
 */
#include "engine/flat/draw_list.h"

namespace engine {
namespace {

// In ems.
constexpr float kCapitalHeight = 0.7f;
constexpr float kWidestOutline = 0.25f;
constexpr float kSoftEdge = 0.07f;  // room round a glyph for smoothing, enough down to 8 pixels to the em

Color32 VertexColor(const Color& color, float opacity, bool additive = false) {
  // A red of 1 with alpha 0.5 at opacity 0.5 becomes red 0.25 with alpha 0.25, or with alpha 0
  // when additive.
  const float alpha = Clamp01(color.a * opacity);
  return Color32::From((color * alpha).WithAlpha(additive ? 0 : alpha));
}

}  // namespace

void DrawList::AddSprite(const Sprite* sprite, const Rect& area, const SpritePaint& paint, const Rect& uv) {
  Rect shown = area, part = uv;
  if (sprite) {
    const Rect extent = sprite->extent();
    const auto bleed = [&](float edge, int axis) {
      // An extent from -0.1 to 1.1 on an area 200 wide adds 20 on either side, and widens the uv
      // to match. A side inside the sprite, as between slices, gets nothing, so neighbouring parts
      // still meet.
      return edge < 1e-5f ? extent.min[axis] : edge > 1 - 1e-5f ? extent.max[axis] - 1 : 0;
    };
    for (int axis = 0; axis < 2; ++axis) {
      if (uv.size()[axis] == 0) continue;
      const float stretch = area.size()[axis] / uv.size()[axis];
      const float before = bleed(uv.min[axis], axis), after = bleed(uv.max[axis], axis);
      part.min[axis] += before;
      part.max[axis] += after;
      shown.min[axis] += before * stretch;
      shown.max[axis] += after * stretch;
    }
  }
  if (shown.size().x == 0 || shown.size().y == 0 || !MayShow(shown)) return;
  const auto positions = shown.corners(), uvs = part.corners();
  std::array<FlatCorner, 4> corners;
  for (int i = 0; i < 4; ++i) corners[i] = {positions[i], uvs[i]};
  AddFan(sprite, corners, paint);
}

void DrawList::AddFan(const Sprite* sprite, std::span<const FlatCorner> corners, const SpritePaint& paint) {
  const Color32 color = VertexColor(paint.color, state.opacity, paint.additive);
  if (corners.size() < 3 || color == Color32{}) return;
  BeginPiece(sprite, std::nullopt, static_cast<int>(corners.size()));
  for (const FlatCorner& corner : corners) AddVertex(corner.position, corner.uv, color, 0, paint.grey);
}

void DrawList::AddText(const TextLayout& text, const TextPaint& paint, int visibleCharacters) {
  const float alpha = Clamp01(paint.color.a * state.opacity), size = text.fontSize();
  if (alpha <= 0 || !MayShow({text.bounds().min - size, text.bounds().max + size})) return;
  const auto forEachShown = [&](auto&& add) {
    for (const PlacedGlyph& glyph : text.glyphs()) {
      if (visibleCharacters < 0 || glyph.character < visibleCharacters) add(glyph);
    }
  };

  // Each layer covers the whole text before the next begins, so that no outline hides a
  // neighbouring letter.
  if (paint.outlineWidth > 0 && paint.outlineColor.a > 0) {
    // Outlines overlap and lie below the letters, so they must fade faster or a fading text turns dark.
    const Color ink = paint.outlineColor.WithAlpha(paint.outlineColor.a * alpha * alpha);
    // In ems. At size 40 a width of 4.9 gives 0.1225; at size 8 a width of 2.18 would give 0.2725
    // and is cut to 0.25.
    const float growth = std::min(paint.outlineWidth / size, kWidestOutline);
    if (paint.outlineDrop != 0) {
      forEachShown(
          [&](const PlacedGlyph& glyph) { AddGlyph(glyph, size, growth, paint.outlineDrop, ink, ink); });
    }
    forEachShown([&](const PlacedGlyph& glyph) { AddGlyph(glyph, size, growth, 0, ink, ink); });
  }
  forEachShown([&](const PlacedGlyph& glyph) {
    const Color top = glyph.color ? glyph.color->ToColor() : paint.color.WithAlpha(1);
    const Color bottom = glyph.color ? top : paint.bottomColor.value_or(top);
    const Color fade{1, 1, 1, alpha};
    AddGlyph(glyph, size, ThickeningOf(glyph.id.face), 0, top * fade, bottom * fade);
  });
}

void DrawList::Clear() {
  vertices_.clear();
  pieces_.clear();
  clips_.clear();
  state = {};
}

bool DrawList::MayShow(const Rect& area) const {
  if (!state.clip) return true;
  // Only the rectangle counts here; what lies in a corner that the radius cuts off is still added.
  const Mat4 toClip = state.clip->worldToClip * state.localToWorld;
  return !area.Transformed(toClip).Intersection(state.clip->area).empty();
}

void DrawList::BeginPiece(const Sprite* sprite, std::optional<GlyphId> glyph, int vertexCount) {
  // Compares with the last clip only, so A, B, A stores three. Neighbouring pieces with equal
  // clips share an index, which lets them share a draw call.
  if (state.clip && (clips_.empty() || clips_.back() != *state.clip)) clips_.push_back(*state.clip);
  pieces_.push_back({sprite, glyph, static_cast<int>(vertices_.size()), vertexCount,
                     state.clip ? static_cast<int>(clips_.size()) - 1 : -1});
}

void DrawList::AddVertex(const Vec2& position, const Vec2& uv, Color32 color, float edge, bool grey) {
  const Mat4& matrix = state.localToWorld;
  const Vec3 world(matrix[0] * position.x + matrix[1] * position.y + matrix[3]);
  vertices_.push_back({world, Vec3(uv, 0), color, edge, grey ? 1.0f : 0.0f});
}

void DrawList::AddGlyph(const PlacedGlyph& glyph, float fontSize, float growth, float drop, const Color& top,
                        const Color& bottom) {
  // The picture in the atlas is made only as far as this reach, so the quad must not go further.
  const float margin = std::min(growth + kSoftEdge, kGlyphReachOutside);
  BeginPiece(nullptr, glyph.id, 4);
  for (const Vec2& corner : Rect{glyph.ink.min - margin, glyph.ink.max + margin}.corners()) {
    // Opacity is already in the colours, hence the 1. The colour is `bottom` at the baseline and
    // `top` at 0.7 em. The edge comes from the same function that fills the field in the atlas, so
    // the shader can compare the two directly.
    AddVertex(glyph.origin + corner * fontSize - Vec2(0, drop), corner,
              VertexColor(Lerp(bottom, top, corner.y / kCapitalHeight), 1), GlyphFieldValue(growth), false);
  }
}

}  // namespace engine
