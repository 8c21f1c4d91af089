/*
 * Draws the tree of shapes in a sprite into grids of premultiplied colours and turns the last one
 * into a picture. Rasterize works out the scale and starts `Draw` on the root; `Draw` and
 * DrawGroup call each other for nested shapes, so poses multiply on the way down and finished
 * sheets are laid over one another on the way up. Effects work on the sheet of their own shape, in
 * the order outline, blur, shadow, opacity. Sheets keep the coordinates of the whole picture, so
 * those with different patches combine without an offset.
 */
#include "engine/flat/rasterizer.h"

#include "engine/flat/sprite_art.h"

namespace engine {
namespace {

using Pixel = glm::ivec2;

// Red at half alpha becomes (0.5, 0, 0, 0.5). In this form colours can be added, averaged and
// blurred without a clear pixel lending its hue to its neighbours, and `Over` depends on it.
Vec4 Premultiplied(const Color& color) { return Vec4(color.r, color.g, color.b, 1) * color.a; }
Vec4 Over(const Vec4& top, const Vec4& bottom) { return top + bottom * (1 - top.a); }
Vec2 Apply(const Mat3& matrix, const Vec2& point) { return Vec2(matrix * Vec3(point, 1)); }
// The root of the growth in area: scales of 4 and 1 count as 2, and a mirrored shape, whose
// determinant is negative, still gets a positive scale.
float ScaleOf(const Mat3& matrix) { return std::sqrt(std::abs(glm::determinant(matrix))); }

// The pixels from `min` up to but without `max`.
struct Patch {
  Pixel min{0}, max{0};

  Pixel size() const { return glm::max(max - min, 0); }
  Patch Grown(float by) const {
    const int pixels = RoundToInt(std::ceil(by));
    return {min - pixels, max + pixels};
  }
  Patch Intersection(const Patch& other) const {
    return {glm::max(min, other.min), glm::min(max, other.max)};
  }
  // The part of it that an area touches.
  Patch Touched(const Rect& area) const {
    // The clamp comes before the conversion to whole numbers, so a far-off area cannot overflow
    // them. An area wholly to one side ends with `min` equal to `max` there, which is an empty
    // patch.
    return {Pixel(glm::clamp(glm::floor(area.min), Vec2(min), Vec2(max))),
            Pixel(glm::clamp(glm::ceil(area.max), Vec2(min), Vec2(max)))};
  }
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (int y = min.y; y < max.y; ++y) {
      for (int x = min.x; x < max.x; ++x) visit(Pixel(x, y));
    }
  }
};

// Values for a part of the picture; they are zero everywhere else.
template <class Value>
struct Grid {
  Patch patch;
  std::vector<Value> values;

  explicit Grid(const Patch& part = {})
      : patch(part), values(static_cast<std::size_t>(part.size().x) * part.size().y, Value(0)) {}

  // Unchecked, so `p` must lie in the patch; `Get` is the one that takes any pixel. With a patch
  // from (-2, -1) to (3, 4), pixel (0, 1) is at 2 * 5 + 2 = 12.
  std::size_t IndexOf(Pixel p) const {
    return static_cast<std::size_t>(p.y - patch.min.y) * (patch.max.x - patch.min.x) + p.x - patch.min.x;
  }
  Value& operator[](Pixel p) { return values[IndexOf(p)]; }
  Value Get(Pixel p) const {
    const bool within = p.x >= patch.min.x && p.y >= patch.min.y && p.x < patch.max.x && p.y < patch.max.y;
    return within ? values[IndexOf(p)] : Value(0);
  }
  // Between pixels, whose middles are at the halves.
  Value Sample(const Vec2& point) const {
    // The middle of pixel 2 is at 2.5, which gives 2 with a share of 0: the pixel itself. The
    // clamp leaves a border of one pixel, where `Get` gives zero, so points far away fade to
    // nothing and stay within the range of an int.
    const Vec2 at = glm::clamp(point - 0.5f, Vec2(patch.min - 1), Vec2(patch.max));
    const Pixel p(glm::floor(at));
    const Vec2 share = at - Vec2(p);
    return glm::mix(glm::mix(Get(p), Get(p + Pixel(1, 0)), share.x),
                    glm::mix(Get(p + Pixel(0, 1)), Get(p + 1), share.x), share.y);
  }
};

using Sheet = Grid<Vec4>;  // premultiplied colours
using Coverage = Grid<float>;

// Three box filters come close to a Gaussian one that fades out over twice `spread` pixels.
template <class Value>
void Blur(Grid<Value>& sheet, float spread) {
  if (spread <= 0) return;
  // Chosen so that three boxes together have a standard deviation of half of `spread`. A spread of
  // 4 gives a radius of about 1.56: one whole pixel to each side and 0.56 of the next.
  const float radius = (std::sqrt(spread * spread + 1) - 1) / 2;
  const float weight = 1 / (2 * radius + 1);
  const int whole = static_cast<int>(radius);
  const Pixel size = sheet.patch.size();
  std::vector<Value> line;
  // The passes alternate between rows and columns, three of each. Swapping `step` and `lineStep`
  // lets the same loop serve both.
  for (int pass = 0; pass < 6; ++pass) {
    const int axis = pass % 2, length = size[axis];
    const int step = axis == 0 ? 1 : size.x, lineStep = axis == 0 ? size.x : 1;
    line.assign(length + 2 * whole + 2, Value(0));
    for (int row = 0; row < size[1 - axis]; ++row) {
      for (int i = 0; i < length; ++i) line[i + whole + 1] = sheet.values[row * lineStep + i * step];
      // Starts as the window of the pixel before the first. Each step then adds the value that
      // enters and takes off the one that leaves, so the cost does not grow with the radius. The
      // zeros around the line spare the ends a check.
      Value sum(0);
      for (int i = 0; i <= 2 * whole; ++i) sum += line[i];
      for (int i = 0; i < length; ++i) {
        sum += line[i + 2 * whole + 1] - line[i];
        const Value fringe = (line[i] + line[i + 2 * whole + 2]) * (radius - whole);
        sheet.values[row * lineStep + i * step] = (sum + fringe) * weight;
      }
    }
  }
}

// Stamps a disc on each pixel of the silhouette's edge.
void AddOutline(Sheet& sheet, const Color& color, float width, float drop) {
  Coverage ink(sheet.patch);
  sheet.patch.ForEach([&](Pixel p) {
    const float alpha = sheet[p].a;
    if (alpha <= 0) return;
    const bool solid = alpha >= 0.5f;
    if (solid) ink[p] = 1;
    // An edge pixel has a neighbour on the other side of half alpha. Discs from these alone cover
    // the same ring as discs from the whole silhouette, at far less cost.
    const auto differs = [&](int x, int y) { return (sheet.Get(p + Pixel(x, y)).a >= 0.5f) != solid; };
    if (!differs(1, 0) && !differs(-1, 0) && !differs(0, 1) && !differs(0, -1)) return;
    Patch{p, p + 1}.Grown(width + drop + 1).Intersection(ink.patch).ForEach([&](Pixel q) {
      const Vec2 away(q - p);
      // Measures from the nearest point of a line that runs `drop` pixels down from `p`. With a
      // width of 3 and a drop of 2, an opaque pixel inks 3 pixels sideways but 5 below. Adding
      // `alpha` to the width carries the smoothness of the silhouette over to the outer edge.
      const float distance = Length(Vec2(away.x, away.y - std::clamp(away.y, 0.0f, drop)));
      ink[q] = std::max(ink[q], Clamp01(width + alpha - distance));
    });
  });
  const Vec4 inkColor = Premultiplied(color);
  sheet.patch.ForEach([&](Pixel p) { sheet[p] = Over(sheet[p], inkColor * ink[p]); });
}

void AddShadow(Sheet& sheet, const Color& color, const Vec2& offset, float blur) {
  Coverage shadow(sheet.patch);
  // The alpha is copied first, because the loop below changes the sheet while it still reads the
  // shadow.
  sheet.patch.ForEach([&](Pixel p) { shadow[p] = sheet[p].a; });
  Blur(shadow, blur);
  const Vec4 shade = Premultiplied(color);
  sheet.patch.ForEach([&](Pixel p) {
    if (sheet[p].a < 1) sheet[p] = Over(sheet[p], shade * shadow.Sample(Vec2(p) + 0.5f - offset));
  });
}

Vec4 ColorAt(const SpriteArt::Fill& fill, const Vec2& point) {
  const Vec2 away = point - fill.origin;
  const float t = fill.radial ? Length(away / fill.span) : Dot(away, fill.span) / Dot(fill.span, fill.span);
  // The first stop beyond `t`. With stops 0, 0.5 and 1, a `t` of 0.75 gives 2 and a mix of half
  // colour 1 and half colour 2. Since stops[next - 1] <= t < stops[next], equal stops never lead
  // to a division by zero.
  const std::size_t next = std::ranges::upper_bound(fill.stops, t) - fill.stops.begin();
  if (next == 0) return Premultiplied(fill.colors.front());
  if (next == fill.stops.size()) return Premultiplied(fill.colors.back());
  return glm::mix(Premultiplied(fill.colors[next - 1]), Premultiplied(fill.colors[next]),
                  (t - fill.stops[next - 1]) / (fill.stops[next] - fill.stops[next - 1]));
}

class Rasterizer {
 public:
  Rasterizer(const Pixel& size, const Photograph& photograph)
      : picture_{{0, 0}, size}, photograph_(photograph) {}

  // `wanted` is the part that the caller can use.
  Sheet Draw(const SpriteArt& art, const Mat3& parentToPixels, const Patch& wanted) const {
    const Mat3 toPixels = parentToPixels * art.pose;
    const float scale = ScaleOf(toPixels);
    // Written as a negation so that a scale that is not a number is refused too. An empty sheet
    // reads as clear everywhere.
    if (!(scale > 1e-4f && scale < 1e4f)) return Sheet();
    const auto pixels = [scale](float length) { return std::min(length * scale, kWidestEffect); };
    // The light does not turn with the shape.
    const Vec2 shadowOffset = art.shadow.offset * scale;
    const float outline = pixels(art.outline.width), drop = pixels(art.outline.drop);
    // How far a pixel outside `wanted` can still reach into it. A blur reaches up to 1.5 times its
    // spread, as three boxes of nearly half of it follow each other.
    const float margin = std::min(
        outline + drop + 1.5f * pixels(art.blur + art.shadow.blur) + Length(shadowOffset), kWidestEffect);
    const Patch limits = wanted.Grown(margin).Intersection(picture_.Grown(kWidestEffect));

    Sheet sheet;
    if (const auto* figure = std::get_if<SpriteArt::Figure>(&art.body)) {
      sheet = DrawFigure(*figure, art.outline.color, outline, toPixels, margin, limits);
    } else {
      const auto* group = std::get_if<SpriteArt::Group>(&art.body);
      sheet = group ? DrawGroup(*group, toPixels, limits)
                    : DrawPortrait(std::get<SpriteArt::Portrait>(art.body), toPixels, limits);
      if (outline > 0) AddOutline(sheet, art.outline.color, outline, drop);
    }
    // The blur follows the outline so that it softens both, and the shadow follows the blur so
    // that it is cast by the softened shape.
    Blur(sheet, pixels(art.blur));
    if (art.shadow.color.a > 0) AddShadow(sheet, art.shadow.color, shadowOffset, pixels(art.shadow.blur));
    if (art.opacity < 1) {
      for (Vec4& color : sheet.values) color *= art.opacity;
    }
    return sheet;
  }

 private:
  static constexpr float kWidestEffect = 256;  // pixels

  static Sheet DrawFigure(const SpriteArt::Figure& figure, const Color& outlineColor, float outline,
                          const Mat3& toPixels, float margin, const Patch& limits) {
    const float halfLine = figure.lineWidth * ScaleOf(toPixels) / 2;
    const Contours contours = figure.contours.Transformed(toPixels);
    const Rect bounds = contours.bounds();
    const float around = halfLine + margin + 1;
    Sheet sheet(limits.Touched({bounds.min - around, bounds.max + around}));

    const Pixel corner = sheet.patch.min, size = sheet.patch.size();
    // The distance field starts at (0, 0), so the contours are moved by the corner of the patch,
    // and `At` below takes off the same corner.
    const Contours placed = contours.Transformed({{1, 0, 0}, {0, 1, 0}, Vec3(-corner, 1)});
    const PixelField distances = halfLine > 0 ? placed.DistanceToLines(size.x, size.y, halfLine + outline + 1)
                                              : placed.DistanceToArea(size.x, size.y, outline + 1);
    const Mat3 toUnits = glm::inverse(toPixels);
    const Vec4 ink = Premultiplied(outlineColor), first = Premultiplied(figure.fill.colors[0]);
    const bool plain = figure.fill.colors.size() == 1;
    sheet.patch.ForEach([&](Pixel p) {
      const float distance = distances.At(p.x - corner.x, p.y - corner.y) - halfLine;
      // Both edges are smoothed over one pixel. With an outline of 2, a distance of 0.25 gives
      // 0.25 of fill and 0.75 of ink; at 2 it is half ink and half clear.
      const float inner = Clamp01(0.5f - distance), outer = Clamp01(0.5f + outline - distance);
      if (outer <= 0) return;
      const Vec4 fill = plain ? first : ColorAt(figure.fill, Apply(toUnits, Vec2(p) + 0.5f));
      sheet[p] = fill * inner + ink * (outer - inner);
    });
    return sheet;
  }

  Sheet DrawGroup(const SpriteArt::Group& group, const Mat3& toPixels, const Patch& limits) const {
    Sheet sheet(limits);
    for (const SpriteArt& member : group.members) {
      Sheet top = Draw(member, toPixels, limits);
      const bool clipped = group.clipsToFirst && &member != &group.members.front();
      // Both sheets are indexed unchecked below, so the loop keeps to the part they share.
      top.patch.Intersection(limits).ForEach([&](Pixel p) {
        Vec4& below = sheet[p];
        // An eraser adds no colour and just takes away by its alpha. A clipped member shows as far
        // as there is something below: over an alpha of 0.5, an opaque one leaves 0.5 * 1 + 0.5 *
        // 0 = 0.5, so the alpha stays that of the first member.
        const float shows = member.erases ? 0 : clipped ? below.a : 1;
        below = top[p] * shows + below * (1 - top[p].a);
      });
    }
    return sheet;
  }

  Sheet DrawPortrait(const SpriteArt::Portrait& portrait, const Mat3& toPixels, const Patch& limits) const {
    Sheet sheet(limits);
    if (!photograph_) return sheet;
    // On whole pixels, so that an upright portrait is copied and not blurred.
    const Vec2 scale(Length(Vec2(toPixels[0])), Length(Vec2(toPixels[1])));
    const Pixel size(glm::clamp(glm::round(portrait.area.size() * scale), 1.0f, 1024.0f));
    const Vec2 corner = glm::round(Apply(toPixels, portrait.area.min));
    // Keeps the turn and the rounded corner but leaves out the scale, since the photograph is
    // already taken at its final size.
    const Mat3 toPhoto = glm::inverse(Mat3(toPixels[0] / scale.x, toPixels[1] / scale.y, Vec3(corner, 1)));
    // A portrait 2048 pixels wide is photographed at 1024, so its points are halved to find their
    // place in the photograph.
    const Vec2 reduction = glm::min(Vec2(1), 1024.0f / (portrait.area.size() * scale));

    const Picture picture = photograph_(*portrait.model, portrait.view, size.x, size.y);
    Sheet photo({{0, 0}, {picture.width, picture.height}});
    photo.patch.ForEach([&](Pixel p) { photo[p] = picture.At(p.x, p.y).ToColor().ToVector(); });
    limits.ForEach([&](Pixel p) { sheet[p] = photo.Sample(Apply(toPhoto, Vec2(p) + 0.5f) * reduction); });
    return sheet;
  }

  const Patch picture_;
  // Only a reference: Rasterize creates and uses the object within one statement, while its own
  // argument is alive.
  const Photograph& photograph_;
};

}  // namespace

Picture Rasterize(const Sprite& sprite, float density, const Photograph& photograph) {
  const Vec2 units = sprite.extent().size() * sprite.size;
  const Pixel size(glm::clamp(glm::round(units * density), 1.0f, 4096.0f));
  // Comes before the division by `units`, which are 0 for a sprite without a size; that one yields
  // a single white pixel.
  if (!sprite.art) return Picture(size.x, size.y, Color32::From(kWhite));

  // Taken from the rounded size rather than from `density`, so that the art fills the picture
  // exactly: 100.4 units at density 1 are fitted into 100 pixels.
  const Vec2 scale = Vec2(size) / units;
  const Mat3 toPixels{
      {scale.x, 0, 0}, {0, scale.y, 0}, Vec3(Vec2(sprite.bleed.left, sprite.bleed.top) * scale, 1)};
  const Patch whole{{0, 0}, size};
  const Sheet sheet = Rasterizer(size, photograph).Draw(*sprite.art, toPixels, whole);
  Picture picture(size.x, size.y);
  // `Get`, because the sheet may be empty or cover more or less than the picture.
  whole.ForEach([&](Pixel p) { picture.At(p.x, p.y) = Color32::From(Color::FromVector(sheet.Get(p))); });
  return picture;
}

}  // namespace engine
