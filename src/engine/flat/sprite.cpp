/*
 * Reads a `sprite` declaration into a Sprite with its tree of shapes. `Sprite::Load` settles the
 * size first, because shapes measure their defaults against it, and then reads the members through
 * ReadGroup and ReadArt, which call each other for nested groups. ReadArt reads what shapes have
 * in common, such as pose and effects, and leaves the body to TakeFigure or TakePortrait.
 * Functions that take `Words` use them up from the front, so the order of the calls is the order
 * of the written format; properties are looked up by key. Input that breaks a rule ends in `Fail`
 * on the line concerned.
 */
#include "engine/flat/sprite.h"

#include "engine/content/codec.h"
#include "engine/flat/sprite_art.h"
#include "engine/render/render_texture.h"

namespace engine {
namespace {

// These keep a slip of the pen from costing minutes or gigabytes.
constexpr float kLargestNumber = 4096;
// In units of the sprite. The rasterizer has a limit of its own, in pixels, for what remains after
// scaling.
constexpr float kWidestEffect = 128;
constexpr std::size_t kMostWords = 1000;

constexpr float kIconOutline = 0.035f;  // of the icon's size: 2.5 units on a usual button
constexpr float kBoardYaw = 135;        // shows a model with its front to the lower left

float TakeNumber(Words& words, float least = -kLargestNumber) {
  return TakeWithin(words, least, kLargestNumber);
}

Vec2 TakePoint(Words& words) {
  const float x = TakeNumber(words);
  return {x, TakeNumber(words)};
}

// The lower limit keeps lengths above zero, as radii and sizes are divided by later.
float TakeLength(Words& words) { return TakeNumber(words, 0.01f); }

Vec2 TakeSize(Words& words) {
  const float width = TakeLength(words);
  return {width, TakeLength(words)};
}

// A corner and a size, not two corners: `10 20 30 40` reaches from (10, 20) to (40, 60).
Rect TakeRect(Words& words) {
  const Vec2 corner = TakePoint(words);
  return {corner, corner + TakeSize(words)};
}

// One number for all four sides or corners, or one for each.
Vec4 ReadFour(Properties& properties, std::string_view key) {
  Vec4 four(0);
  properties.With(key, [&](Words& words) {
    // The first number goes to all four, and stays there if it is the only one. Without the
    // property they remain 0.
    four = Vec4(TakeNumber(words, 0));
    if (words.done()) return;
    for (int i = 1; i < 4; ++i) four[i] = TakeNumber(words, 0);
  });
  return four;
}

SpriteBorder ReadSides(Properties& properties, std::string_view key) {
  const Vec4 sides = ReadFour(properties, key);
  // The order in the text is left, top, right, bottom.
  return {sides[0], sides[1], sides[2], sides[3]};
}

std::vector<Vec2> TakePoints(Words& words, std::size_t least) {
  std::vector<Vec2> points;
  while (!words.done()) points.push_back(TakePoint(words));
  if (points.size() < least) words.line.Fail("`{}` needs at least {} points", words.line.key, least);
  return points;
}

Contours RoundedRect(const Rect& area, Vec4 radii) {
  const Vec2 size = area.size();
  // Radii that do not fit their side are reduced together, by the factor of the tightest side, so
  // that the corners keep their proportions. On a 100 by 40 rectangle, radii of 30 need 60 of the
  // height, so each becomes 30 * 40 / 60 = 20.
  float shrink = 1;
  for (int i = 0; i < 4; ++i) {
    const float both = radii[i] + radii[(i + 1) % 4];
    if (both > 0) shrink = std::min(shrink, size[i % 2] / both);
  }
  radii *= shrink;
  Contours contours;
  // The radii go clockwise from the top left corner. So do the arcs, whose angles count clockwise
  // from the top.
  contours.Arc(area.min + radii[0], Vec2(radii[0]), -90, 0);
  contours.Arc({area.max.x - radii[1], area.min.y + radii[1]}, Vec2(radii[1]), 0, 90);
  contours.Arc(area.max - radii[2], Vec2(radii[2]), 90, 180);
  contours.Arc({area.min.x + radii[3], area.max.y - radii[3]}, Vec2(radii[3]), 180, 270);
  contours.Close();
  return contours;
}

Contours RoundedPolygon(const std::vector<Vec2>& corners, float radius) {
  Contours contours;
  for (std::size_t i = 0, count = corners.size(); i < count; ++i) {
    const Vec2 corner = corners[i];
    const Vec2 back = corners[(i + count - 1) % count] - corner, ahead = corners[(i + 1) % count] - corner;
    // The clamp keeps the angle away from 0 and from a straight line, where the tangents below
    // would become zero or grow without bound.
    const float angle = std::acos(std::clamp(Dot(Normalized(back), Normalized(ahead)), -0.9999f, 0.9999f));
    // The distance from the corner to where the arc begins. At a right angle a radius of 10 cuts
    // 10 off each side. Half of a side is the limit, so that the cuts of two neighbouring corners
    // cannot overlap: on a side of 12 the cut is 6.
    const float cut = std::min({radius / std::tan(angle / 2), Length(back) / 2, Length(ahead) / 2});
    const Vec2 from = corner + Normalized(back) * cut, to = corner + Normalized(ahead) * cut;
    // With handles of this share the curve is all but an arc of a circle.
    const float handle = 4 / 3.0f * std::tan((kPi - angle) / 4) * std::tan(angle / 2);
    contours.LineTo(from);
    // Without a cut the corner stays sharp, and the line to it is enough.
    if (cut > 0) contours.CurveTo(Lerp(from, corner, handle), Lerp(to, corner, handle), to);
  }
  contours.Close();
  return contours;
}

std::vector<Vec2> TakeStar(Words& words, int points) {
  const Vec2 center = TakePoint(words);
  // Read as a size but used as two radii: the first for the tips, on even turns, the second for
  // the notches between them.
  const Vec2 radii = TakeSize(words);
  std::vector<Vec2> corners;
  for (int i = 0; i < 2 * points; ++i) {
    // Five points make ten corners, 36 degrees apart. The first is straight up, since y runs down.
    const float angle = kPi * i / points;
    corners.push_back(center + radii[i % 2] * Vec2(std::sin(angle), -std::cos(angle)));
  }
  return corners;
}

Contours TakePath(Words& words) {
  if (words.line.Word(0) != "M") words.line.Fail("a path begins with `M`");
  Contours contours;
  char command = 'M';
  while (!words.done()) {
    // Looks ahead with a copy, so that `words` stays in place: the next word may be a number that
    // TakePoint still has to read.
    const std::string& word = Words(words).Next();
    if (word.size() == 1 && std::string_view("MLQCZ").find(word[0]) != std::string_view::npos) {
      command = words.Next()[0];
    }
    if (command == 'Z') {
      contours.Close();
      // `Z` takes no point, and a point that follows it without a letter begins a new contour.
      command = 'M';
      continue;
    }
    const Vec2 first = TakePoint(words);
    if (command == 'M') {
      contours.MoveTo(first);
      // More points after an `M` are lines: `M 0 0 10 0 10 10` moves once and draws two lines.
      // Other letters also hold until the next one.
      command = 'L';
    } else if (command == 'L') {
      contours.LineTo(first);
    } else {
      const Vec2 second = TakePoint(words);
      command == 'Q' ? contours.CurveTo(first, second) : contours.CurveTo(first, second, TakePoint(words));
    }
  }
  return contours;
}

Contours TakeContours(Words& words, Properties& properties, const Vec2& spriteSize) {
  const std::string& kind = words.line.key;
  if (kind == "rect") {
    const Rect area = words.done() ? Rect{Vec2(0), spriteSize} : TakeRect(words);
    return RoundedRect(area, ReadFour(properties, "radius"));
  }
  if (kind == "polygon" || kind == "star") {
    const auto corners =
        kind == "star" ? TakeStar(words, properties.GetWithin("points", 5, 2, 64)) : TakePoints(words, 3);
    return RoundedPolygon(corners, properties.GetWithin("radius", 0.0f, 0, kLargestNumber));
  }
  if (kind == "path") return TakePath(words);

  Contours contours;
  if (kind == "line") {
    for (const Vec2& point : TakePoints(words, 2)) contours.LineTo(point);
  } else if (kind == "circle" || kind == "ellipse" || kind == "ring") {
    const Vec2 center = TakePoint(words);
    // A ring has the same contour as a circle; it differs in that TakeFigure insists on a `width`
    // for it.
    const Vec2 radii = kind == "ellipse" ? TakeSize(words) : Vec2(TakeLength(words));
    Vec2 arc(0, 360);
    properties.With("arc", [&](Words& angles) { arc = TakePoint(angles); });
    contours.Arc(center, radii, arc[0], arc[1]);
  } else {
    // ReadArt sends any key here that is not a group, a clip or a model, so an unknown word among
    // the members is reported here.
    words.line.Fail("`{}` is no shape", kind);
  }
  return contours;
}

SpriteArt::Fill ReadFill(Properties& properties, const Rect& bounds) {
  // By default the gradient runs from the top of the shape to its bottom. The least height keeps
  // the span of a flat shape from being zero, since the rasterizer divides by it.
  SpriteArt::Fill fill{.origin = bounds.min, .span = {0, std::max(bounds.size().y, 0.01f)}};
  properties.With("fill", [&](Words& words) {
    fill.colors = {Take<Color>(words)};
    while (!words.done()) fill.colors.push_back(Take<Color>(words));
  });
  const std::size_t count = fill.colors.size();
  // A fill starts with the stop 0, so the loop begins at 1: three colours get 0, 0.5 and 1.
  for (std::size_t i = 1; i < count; ++i) fill.stops.push_back(static_cast<float>(i) / (count - 1));
  properties.With("stops", [&](Words& words) {
    if (words.line.words.size() != count) words.line.Fail("`stops` needs a number for each colour of `fill`");
    float least = 0;
    // Each stop is at least the one before, as the search in the rasterizer needs them sorted.
    // Equal ones are allowed and make a hard edge: `0 0.5 0.5 1` changes colour at once in the
    // middle.
    for (float& stop : fill.stops) least = stop = TakeWithin(words, least, 1);
  });
  properties.With("linear", [&](Words& words) {
    fill.origin = TakePoint(words);
    fill.span = TakePoint(words) - fill.origin;
    if (Length(fill.span) < 0.01f) words.line.Fail("`linear` needs two different points");
  });
  properties.With("radial", [&](Words& words) {
    // Either a centre and one radius, or a single yes or no, where yes fits an ellipse to the
    // bounds. Being read after `linear`, it wins over it.
    if (words.line.words.size() > 1) {
      fill.radial = true;
      fill.origin = TakePoint(words);
      fill.span = Vec2(TakeLength(words));
    } else if (Take<bool>(words)) {
      fill.radial = true;
      fill.origin = bounds.center();
      fill.span = glm::max(bounds.size() / 2.0f, 0.01f);
    }
  });
  return fill;
}

SpriteArt::Figure TakeFigure(Words& words, Properties& properties, const Vec2& spriteSize) {
  const Node& line = words.line;
  if (line.words.size() > kMostWords) line.Fail("a shape has at most {} numbers", kMostWords);
  SpriteArt::Figure figure{.contours = TakeContours(words, properties, spriteSize),
                           .lineWidth = properties.GetWithin("width", 0.0f, 0.01f, kLargestNumber)};
  // A width of 0 means that none was given, and the area is filled. That is no use for these two,
  // which are meant as strokes.
  if (figure.lineWidth == 0 && (line.key == "ring" || line.key == "line")) {
    line.Fail("`{}` needs `width`", line.key);
  }
  const Rect bounds = figure.contours.bounds();
  // Half the line lies outside the contour, so the gradient covers that too: a level line at y =
  // 10 with a width of 4 is coloured from 8 to 12.
  figure.fill = ReadFill(properties, {bounds.min - figure.lineWidth / 2, bounds.max + figure.lineWidth / 2});
  return figure;
}

SpriteArt::Portrait TakePortrait(Words& words, Properties& properties, const Vec2& spriteSize,
                                 SpriteArt::Outline& outline) {
  SpriteArt::Portrait portrait{.model = resources().Require<Model>(words.Next(), words.line),
                               .view = {.yaw = kBoardYaw},
                               .area = {Vec2(0), spriteSize}};
  properties.With("view", [&](Words& angles) {
    portrait.view.pitch = TakeNumber(angles);
    portrait.view.yaw = TakeNumber(angles);
    if (!angles.done()) portrait.view.roll = TakeNumber(angles);
  });
  properties.With("frame", [&](Words& frame) {
    portrait.view.center = Take<Vec3>(frame);
    portrait.view.height = TakeLength(frame);
  });
  const bool placed = properties.With("area", [&](Words& area) { portrait.area = TakeRect(area); });
  const float side = std::min(portrait.area.size().x, portrait.area.size().y);
  // ReadArt has already read an `outline` that is present, so the default goes in only when there
  // is none. A side of 72 gives 72 * 0.035 = 2.52 units; large portraits stop at 4.
  if (!properties.Find("outline")) {
    outline = {resources().FindColor("ink").value_or(kBlack), std::min(side * kIconOutline, 4.0f)};
  }
  outline.drop = outline.width / 2;
  // Unless the area was given, the portrait moves inwards to leave room for its outline, so the
  // outline must be settled by now. An outline of 2.52 with its drop of 1.26 takes 3.78 from each
  // side. The limit of a quarter leaves the model at least half of the shorter side.
  if (!placed) {
    const float margin = std::min(outline.width + outline.drop, side / 4);
    portrait.area = {Vec2(margin), spriteSize - margin};
  }
  return portrait;
}

Mat3 ReadPose(Properties& properties, const Vec2& spriteSize) {
  Vec2 position(0), scale(1), pivot = spriteSize / 2.0f;
  properties.With("position", [&](Words& words) { position = TakePoint(words); });
  properties.With("pivot", [&](Words& words) { pivot = TakePoint(words); });
  properties.With("scale", [&](Words& words) {
    scale = Vec2(TakeWithin(words, -64, 64));
    if (!words.done()) scale.y = TakeWithin(words, -64, 64);
  });
  const float angle = Radians(properties.GetWithin("rotation", 0.0f, -kLargestNumber, kLargestNumber));
  const Vec2 right = Vec2(std::cos(angle), std::sin(angle)) * scale.x;
  const Vec2 down = Vec2(-std::sin(angle), std::cos(angle)) * scale.y;
  // Moves the pivot to the origin, scales and turns, then moves it back and on by `position`, so
  // the pivot itself stays put under rotation and scale. On a 100 by 100 sprite a quarter turn
  // brings the corner (0, 0) to (100, 0), which is clockwise.
  return {Vec3(right, 0), Vec3(down, 0), Vec3(position + pivot - right * pivot.x - down * pivot.y, 1)};
}

SpriteArt ReadArt(const Node& line, const Vec2& spriteSize);

SpriteArt::Group ReadGroup(const Properties& properties, const Vec2& spriteSize) {
  SpriteArt::Group group;
  // What is left is read as shapes, so callers must ask for their own properties before they come
  // here.
  for (const Node* member : properties.Rest()) {
    if (member->onParentLine) member->Fail("`{}` means nothing here", member->key);
    group.members.push_back(ReadArt(*member, spriteSize));
  }
  return group;
}

SpriteArt ReadArt(const Node& line, const Vec2& spriteSize) {
  Properties properties(line);
  SpriteArt art{.pose = ReadPose(properties, spriteSize),
                .blur = properties.GetWithin("blur", 0.0f, 0, kWidestEffect),
                .opacity = properties.GetWithin("opacity", 1.0f, 0, 1),
                .erases = properties.Get("erase", false)};
  properties.With("outline", [&](Words& words) {
    // Braces evaluate their items from left to right, which fixes the order of the words.
    // Arguments in parentheses would not have that guarantee.
    art.outline = {Take<Color>(words), TakeWithin(words, 0, kWidestEffect)};
  });
  properties.With("shadow", [&](Words& words) {
    art.shadow = {Take<Color>(words), TakePoint(words), TakeWithin(words, 0, kWidestEffect)};
  });

  Words words(line);
  if (line.key == "group" || line.key == "clip") {
    SpriteArt::Group group = ReadGroup(properties, spriteSize);
    group.clipsToFirst = line.key == "clip";
    art.body = std::move(group);
  } else {
    if (line.key == "model") {
      art.body = TakePortrait(words, properties, spriteSize, art.outline);
    } else {
      art.body = TakeFigure(words, properties, spriteSize);
    }
    // Not for groups, whose remaining nodes are their members and have been read by ReadGroup.
    properties.Finish();
  }
  words.Finish();
  return art;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Load(const Node& declaration) {
  auto sprite = std::make_shared<Sprite>();
  Properties properties(declaration);
  sprite->texture = properties.Get<Asset<RenderTexture>>("texture", nullptr);
  // A texture can supply the size, which is why it is read first.
  if (!properties.With("size", [&](Words& words) { sprite->size = TakeSize(words); })) {
    if (!sprite->texture) declaration.Fail("`sprite` needs `size`");
    sprite->size = sprite->texture->size();
  }
  const SpriteBorder& border = sprite->border = ReadSides(properties, "border");
  // What lies between the borders is the part that stretches, and its size must not be negative.
  if (border.left + border.right > sprite->size.x || border.top + border.bottom > sprite->size.y) {
    declaration.Fail("the border is wider than the sprite");
  }
  if (sprite->texture) {
    properties.Finish();
  } else {
    // Has to be read before the group, or it would be taken for a shape.
    sprite->bleed = ReadSides(properties, "bleed");
    sprite->art = std::make_shared<SpriteArt>(SpriteArt{.body = ReadGroup(properties, sprite->size)});
  }
  return sprite;
}

}  // namespace engine
