/*
 * Paints an image as a fan around its middle for a partial round fill, as nine slices for a sprite
 * with a size, or as a single stretched piece. Straight fills do not squeeze the picture:
 * FilledPart gives the part to be shown, and AddPiece cuts each piece and its texture coordinates
 * down to it.
 */
#include "engine/ui/image.h"

namespace engine {
namespace {

// Cuts from the side towards which the image grows: a 200 wide area filled by a quarter to the
// right loses 150 from max.x.
Rect FilledPart(Rect area, Fill fill, float amount) {
  const Vec2 missing = area.size() * (1 - amount);
  if (fill == Fill::Right) area.max.x -= missing.x;
  if (fill == Fill::Left) area.min.x += missing.x;
  if (fill == Fill::Up) area.max.y -= missing.y;
  if (fill == Fill::Down) area.min.y += missing.y;
  return area;
}

// Paints the part of one stretched piece that lies within `shown`.
void AddPiece(DrawList& list, const Sprite* sprite, const SpritePaint& paint, const Rect& area,
              const Rect& uv, const Rect& shown) {
  const Rect part = area.Intersection(shown);
  if (part.empty()) return;
  // Measured on the uncut area, so a piece shown up to a quarter of its width ends a quarter of
  // the way into its uv.
  const auto uvAt = [&](Vec2 point) { return glm::mix(uv.min, uv.max, (point - area.min) / area.size()); };
  list.AddSprite(sprite, part, paint, {uvAt(part.min), uvAt(part.max)});
}

void AddSlices(DrawList& list, const Sprite& sprite, const SpritePaint& paint, const Rect& area,
               const Rect& shown, float scale) {
  const Vec2 low(sprite.border.left, sprite.border.bottom);
  const Vec2 high(sprite.border.right, sprite.border.top);
  // Borders that do not fit shrink together, which keeps round corners round.
  const Vec2 room = area.size() / glm::max(low + high, Vec2(1e-6f));
  // Borders of 30 and 30 in a width of 40 get a scale of 0.67, so each takes 20 and the middle
  // column shrinks to nothing.
  scale = std::min({scale, room.x, room.y});
  const Vec2 points[] = {area.min, area.min + low * scale, area.max - high * scale, area.max};
  const Vec2 uvs[] = {Vec2(0), low / sprite.size, 1.0f - high / sprite.size, Vec2(1)};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      AddPiece(list, &sprite, paint, {{points[x].x, points[y].y}, {points[x + 1].x, points[y + 1].y}},
               {{uvs[x].x, uvs[y].y}, {uvs[x + 1].x, uvs[y + 1].y}}, shown);
    }
  }
}

void AddSector(DrawList& list, const Sprite* sprite, const SpritePaint& paint, const Rect& area,
               float degrees) {
  // Centre, start, up to four diagonal corners and the end make seven, enough for 360 degrees. At
  // 270 there are six, as only 45, 135 and 225 lie before the end.
  std::array<FlatCorner, 7> corners{{{area.center(), Vec2(0.5f)}}};
  std::size_t count = 1;
  const auto addRim = [&](float angle) {
    const Vec2 direction(std::sin(Radians(std::copysign(angle, degrees))), std::cos(Radians(angle)));
    // Dividing by the longer component moves the point from the circle to the edge of the square:
    // at 45 degrees (0.71, 0.71) becomes (1, 1), which is uv (1, 1).
    const Vec2 uv = 0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y));
    corners[count++] = {area.min + area.size() * uv, uv};
  };
  addRim(0);
  for (float corner = 45; corner < std::abs(degrees); corner += 90) addRim(corner);
  addRim(std::abs(degrees));
  list.AddFan(sprite, std::span(corners).first(count), paint);
}

}  // namespace

void Image::Describe(Type<Image>& type) {
  type.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("borderScale", &Image::borderScale)
      .Field("fill", &Image::fill)
      .Field("fillAmount", &Image::fillAmount)
      .Field("grey", &Image::grey)
      .Field("additive", &Image::additive);
}

void Image::Paint(DrawList& list) const {
  Rect area = transform().rect();
  // The negated test also stops a fill amount that is not a number.
  if (area.empty() || color.a <= 0 || !(fillAmount > 0)) return;
  if (preserveAspect && !sprite) return;
  const bool sized = sprite && sprite->size.x > 0 && sprite->size.y > 0;
  if (sized && preserveAspect) {
    // A 100 by 50 sprite in 200 by 200 has room for 2 and 4 times its size; the smaller gives 200
    // by 100.
    const Vec2 room = area.size() / sprite->size;
    const Vec2 half = sprite->size * std::min(room.x, room.y) / 2.0f;
    area = {area.center() - half, area.center() + half};
  }

  const SpritePaint paint{.color = color, .grey = grey || onIdleButton_, .additive = additive};
  const float amount = Clamp01(fillAmount);
  if (amount < 1 && (fill == Fill::Clockwise || fill == Fill::Anticlockwise)) {
    AddSector(list, sprite.get(), paint, area, amount * (fill == Fill::Clockwise ? 360 : -360));
  } else if (sized && !preserveAspect) {
    AddSlices(list, *sprite, paint, area, FilledPart(area, fill, amount), borderScale);
  } else {
    AddPiece(list, sprite.get(), paint, area, {Vec2(0), Vec2(1)}, FilledPart(area, fill, amount));
  }
}

void Image::SetNativeSize() {
  if (sprite) transform().SetSize(sprite->size);
}

}  // namespace engine
