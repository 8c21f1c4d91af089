/*
 * Makes padded pictures of sprites and glyphs, packs them into the pages of an array texture, and
 * returns the mapping from their own coordinates to the texture's. A request looks up its key
 * first; on a miss it makes the picture, and Store finds room, uploads it and records the entry.
 * Lookups stamp the page with the current round, and MakeRoom chooses the page to empty by these
 * stamps. BeginRound must come before the first sprite, since the density is 0 until then.
 */
#include "engine/flat/atlas.h"

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/text/fonts.h"

namespace engine {
namespace {

constexpr int kMostPages = 8;
constexpr int kPadding = 1;
constexpr float kLargestSide = FlatAtlas::kPageSide - 2 * kPadding;

// Each level of a sprite has half the resolution of the one before. They are picked for each piece before it
// is drawn, which costs a software renderer much less than mipmaps do.
constexpr int kMagnifiedLevel = -1;
constexpr int kSmallestLevel = 3;

// A little more than the screen has, so that a sprite between pixels stays sharp.
float DensityFor(const Vec2& screenSize) {
  // Rounded up to half steps, so that small changes of screen size keep the density, and the atlas
  // with it. A screen of 720 by 1280 gives 2.3, then 3, then 1.5; one of 1080 by 1920 gives 3.45,
  // then 4, then 2.
  const float pixelsPerUnit = std::min(screenSize.x / 720, screenSize.y / 1280);
  return std::clamp(std::ceil(pixelsPerUnit * 1.15f * 2) / 2, 1.0f, 2.0f);
}

Color32 PixelNear(const Picture& picture, int x, int y) {
  return picture.At(std::clamp(x, 0, picture.width - 1), std::clamp(y, 0, picture.height - 1));
}

Color32 Mix(Color32 from, Color32 to, int share) {
  const auto mix = [share](int a, int b) {
    return static_cast<std::uint8_t>((a * (256 - share) + b * share + 128) >> 8);
  };
  return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

Picture Halved(const Picture& picture) {
  Picture half((picture.width + 1) / 2, (picture.height + 1) / 2);
  // The first of the two pixels to mix, and the share of the second in 256ths.
  const auto source = [](int i, int from, int to) {
    // Lines up the middles of the pixels. From 4 to 2, pixel 0 gives 128, an even mix of 0 and 1;
    // from 5 to 3, pixel 1 gives 512, all of pixel 2. Nothing falls below 0, as `from` is at least
    // `to`.
    return std::div((2 * i + 1) * from * 128 / to - 128, 256);
  };
  for (int y = 0; y < half.height; ++y) {
    const auto row = source(y, picture.height, half.height);
    for (int x = 0; x < half.width; ++x) {
      const auto column = source(x, picture.width, half.width);
      const auto across = [&](int line) {
        return Mix(PixelNear(picture, column.quot, line), PixelNear(picture, column.quot + 1, line),
                   column.rem);
      };
      half.At(x, y) = Mix(across(row.quot), across(row.quot + 1), row.rem);
    }
  }
  return half;
}

// Repeats the edges, so that filtering never reads a neighbour.
Picture Padded(const Picture& picture) {
  Picture padded(picture.width + 2 * kPadding, picture.height + 2 * kPadding);
  for (int y = 0; y < padded.height; ++y) {
    for (int x = 0; x < padded.width; ++x) padded.At(x, y) = PixelNear(picture, x - kPadding, y - kPadding);
  }
  return padded;
}

}  // namespace

FlatAtlas::FlatAtlas(Photograph photograph) : photograph_(std::move(photograph)) { Grow(); }

void FlatAtlas::BeginRound() {
  ++round_;
  const float wanted = DensityFor(screen().size());
  if (wanted == screenDensity_) return;
  // What the screen asks for is kept apart from the density in use, so that a reduction by Coarsen
  // lasts until the screen asks for something else. Keys do not hold the density, so the old
  // pictures must go.
  density_ = screenDensity_ = wanted;
  Empty();
}

std::optional<FlatAtlas::Region> FlatAtlas::RegionOf(const Sprite& sprite, float pixelsPerUnit) {
  const Rect extent = sprite.extent();
  const Vec2 units = extent.size() * sprite.size;
  const float finest = kLargestSide / std::max(units.x, units.y);
  const float density = std::min(density_, finest);
  int level = pixelsPerUnit > 1.2f * density && 2 * density <= finest ? kMagnifiedLevel : 0;
  // Finds the coarsest level that is still as fine as the sprite appears, down to level 3. With a
  // density of 2 and 0.4 pixels to the unit it passes 1 and 0.5 and stops at 0.25, which gives
  // level 2.
  for (float halved = density / 2; level < kSmallestLevel && pixelsPerUnit < halved; halved /= 2) ++level;
  const SpriteArt* art = sprite.art.get();
  if (const auto known = Find({art, level})) return known;

  // A sprite whose model cannot be pictured stays blank, and is not tried again in every frame.
  Picture picture(1, 1);
  Guarded("drawing a sprite", [&] {
    picture = Rasterize(sprite, level == kMagnifiedLevel ? 2 * density : density, photograph_);
  });
  if (level == kMagnifiedLevel) return Store({art, level}, picture, extent, sprite.art);
  // All at once, since what pops up passes through every size.
  for (int made = 0; made <= kSmallestLevel; ++made) {
    if (made > 0) picture = Halved(picture);
    // Find also stamps the page of a level that is already there, so that storing the next one
    // cannot empty it.
    if (!Find({art, made})) Store({art, made}, picture, extent, sprite.art);
  }
  return Find({art, level});
}

std::optional<FlatAtlas::Region> FlatAtlas::RegionOf(GlyphId glyph) {
  const Key key{nullptr, static_cast<int>(glyph.key())};
  if (const auto known = Find(key)) return known;

  const Rect ink = fonts().InkOf(glyph);
  const Vec2 low = glm::floor((ink.min - kGlyphReachOutside) * kGlyphPixelsPerEm);
  const Vec2 high = glm::ceil((ink.max + kGlyphReachOutside) * kGlyphPixelsPerEm);
  Picture picture(RoundToInt(high.x - low.x), RoundToInt(high.y - low.y));
  const PixelField distances =
      fonts()
          .ContoursOf(glyph, kGlyphPixelsPerEm)
          .Transformed({{1, 0, 0}, {0, -1, 0}, {-low.x, high.y, 1}})
          .DistanceToArea(picture.width, picture.height, kGlyphReachOutside * kGlyphPixelsPerEm);
  std::ranges::transform(distances.values, picture.pixels.begin(), [](float distance) {
    // The field goes into alpha. It does not depend on the density, and one picture serves all
    // font sizes.
    return Color32::From(kBlack.WithAlpha(GlyphFieldValue(distance / kGlyphPixelsPerEm)));
  });
  return Store(key, picture, {low / kGlyphPixelsPerEm, high / kGlyphPixelsPerEm});
}

std::optional<FlatAtlas::Region> FlatAtlas::White() {
  const Key key{nullptr, -1};
  std::optional<Region> region = Find(key);
  if (!region) region = Store(key, Picture(1, 1, Color32::From(kWhite)), {{0, 0}, {1, 1}});
  // With no scale, any coordinates land on one corner of the white pixel, and the padding makes
  // the pixels around that corner white too.
  if (region) region->scale = Vec2(0);
  return region;
}

void FlatAtlas::Empty() {
  for (int page = 0; page < std::ssize(pages_); ++page) EmptyPage(page);
}

bool FlatAtlas::Coarsen() {
  if (density_ < 0.2f) return false;
  density_ *= 0.7f;
  Empty();
  return true;
}

std::optional<FlatAtlas::Region> FlatAtlas::Find(const Key& key) {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return std::nullopt;
  pages_[found->second.region.page].lastRound = round_;
  return found->second.region;
}

std::optional<FlatAtlas::Region> FlatAtlas::Store(const Key& key, const Picture& picture, const Rect& extent,
                                                  std::shared_ptr<const SpriteArt> art) {
  const Picture padded = Padded(picture);
  const auto place = MakeRoom({padded.width, padded.height});
  if (!place) return std::nullopt;
  Bind();
  glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, place->x, place->y, place->z, padded.width, padded.height, 1,
                  GL_RGBA, GL_UNSIGNED_BYTE, padded.pixels.data());

  // Rows run down but y runs up, hence the minus. A picture of 100 by 50 placed at (10, 20), with
  // an extent from 0 to 1, gets the scale (100, -50) / 1024 and the origin (11, 71) / 1024, so (0,
  // 1) lands on (11, 21), just inside the padding.
  const Vec2 scale = Vec2(picture.width, -picture.height) / extent.size() / float{kPageSide};
  const Vec2 topLeft = Vec2(*place + kPadding) / float{kPageSide};
  entries_[key] = {{topLeft - Vec2(extent.min.x, extent.max.y) * scale, scale, place->z}, std::move(art)};
  return Find(key);
}

// Tries the pages there are, then grows, then empties the page used longest ago. The recursion
// ends because Grow doubles the pages until there are 8.
std::optional<glm::ivec3> FlatAtlas::MakeRoom(const glm::ivec2& size) {
  for (int page = 0; page < std::ssize(pages_); ++page) {
    if (const auto corner = pages_[page].packer.Place(size)) return glm::ivec3(*corner, page);
  }
  if (pages_.size() < kMostPages) {
    Grow();
    return MakeRoom(size);
  }
  const auto stalest = std::ranges::min_element(pages_, {}, &Page::lastRound);
  // Regions of this round may be in use already, so a page stamped with it must stay.
  if (stalest->lastRound == round_) return std::nullopt;
  const int page = static_cast<int>(stalest - pages_.begin());
  EmptyPage(page);
  const auto corner = stalest->packer.Place(size);
  return corner ? std::optional(glm::ivec3(*corner, page)) : std::nullopt;
}

// Setting aside all pages at once would hold up the first frame.
void FlatAtlas::Grow() {
  const int oldCount = static_cast<int>(pages_.size()), count = std::max(1, 2 * oldCount);
  pages_.resize(count, Page{ShelfPacker(kPageSide)});
  // Storage set by glTexStorage3D cannot change its size, so a new texture takes over, while `old`
  // keeps the former one alive for the copying below.
  const TextureName old = std::exchange(texture_, {});
  Bind();
  glTexStorage3D(GL_TEXTURE_2D_ARRAY, 1, GL_RGBA8, kPageSide, kPageSide, count);
  for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
    glTexParameteri(GL_TEXTURE_2D_ARRAY, filter, GL_LINEAR);
  }
  for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
    glTexParameteri(GL_TEXTURE_2D_ARRAY, wrap, GL_CLAMP_TO_EDGE);
  }

  const gl::TargetKeeper keeper;
  const gl::Framebuffer reader;
  reader.Bind(gl::Size(kPageSide));
  for (int page = 0; page < oldCount; ++page) {
    // Pages keep their numbers and their contents stay in place, so regions handed out before
    // still hold.
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, old.id(), 0, page);
    glCopyTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, page, 0, 0, kPageSide, kPageSide);
  }
}

void FlatAtlas::EmptyPage(int page) {
  // The packer and the entries must be reset together, or a lookup would return places that now
  // belong to others.
  pages_[page] = {ShelfPacker(kPageSide)};
  std::erase_if(entries_, [page](const auto& entry) { return entry.second.region.page == page; });
}

}  // namespace engine
