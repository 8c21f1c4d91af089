// The one texture that holds the pixels of all sprites and glyphs. It grows up to a limit; from then on, a
// page for something new is taken from what has not been shown for longest.
#pragma once

#include <unordered_map>

#include "engine/flat/rasterizer.h"
#include "engine/flat/shelf_packer.h"
#include "engine/render/gl.h"
#include "engine/text/glyph.h"

namespace engine {

class FlatAtlas {
 public:
  static constexpr int kPageSide = 1024;
  static constexpr float kGlyphPixelsPerEm = 52;
  // How far in the texture the field of a glyph rises from 0 to 1.
  static constexpr float kGlyphFieldSpan =
      (kGlyphReachOutside + kGlyphReachInside) * kGlyphPixelsPerEm / kPageSide;

  // Takes the coordinates of a sprite or glyph to those of the texture.
  struct Region {
    Vec2 origin{0};
    Vec2 scale{0};
    int page = 0;

    Vec3 Map(const Vec2& uv) const { return Vec3(origin + uv * scale, page); }
  };

  explicit FlatAtlas(Photograph photograph);

  // Regions hold until the next round, or until Empty.
  void BeginRound();
  // These make the pixels if need be, and give none when this round has filled the atlas. `pixelsPerUnit` is
  // how large the sprite appears.
  std::optional<Region> RegionOf(const Sprite& sprite, float pixelsPerUnit);
  std::optional<Region> RegionOf(GlyphId glyph);
  std::optional<Region> White();

  void Empty();
  // Empties it, and makes sprites smaller from now on. False when they are as small as they get.
  bool Coarsen();
  void Bind() const { glBindTexture(GL_TEXTURE_2D_ARRAY, texture_.id()); }

 private:
  using TextureName = gl::Name<glGenTextures, glDeleteTextures>;
  struct Key {
    const SpriteArt* art = nullptr;
    int variant = 0;  // the level of a sprite, or the key of a glyph
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      return std::hash<const void*>()(key.art) * 31 + key.variant;
    }
  };
  struct Entry {
    Region region;
    std::shared_ptr<const SpriteArt> art;  // so that no other takes its address
  };
  struct Page {
    ShelfPacker packer;
    unsigned lastRound = 0;
  };

  std::optional<Region> Find(const Key& key);
  // `extent` is what the picture covers in the coordinates of its sprite or glyph, with y up.
  std::optional<Region> Store(const Key& key, const Picture& picture, const Rect& extent,
                              std::shared_ptr<const SpriteArt> art = nullptr);
  // Gives x, y and the page.
  std::optional<glm::ivec3> MakeRoom(const glm::ivec2& size);
  void Grow();
  void EmptyPage(int page);

  Photograph photograph_;
  TextureName texture_;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  std::vector<Page> pages_;
  unsigned round_ = 0;
  float screenDensity_ = 0;
  float density_ = 0;  // pixels to the unit of a sprite's level 0
};

}  // namespace engine
