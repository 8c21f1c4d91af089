// Combines the materials of one kind of shading into one, with the place of each texture in it, so that
// models which use any of them can be merged and drawn in one call.
#pragma once

#include "engine/content/type.h"
#include "engine/render/material.h"

namespace Tessel {

enum class AtlasFilter { Point, Bilinear, Trilinear };
enum class AtlasWrap { Repeat, Clamp };

inline engine::EnumNames<AtlasFilter> NamesOf(AtlasFilter) {
  return {{"Point", AtlasFilter::Point},
          {"Bilinear", AtlasFilter::Bilinear},
          {"Trilinear", AtlasFilter::Trilinear}};
}
inline engine::EnumNames<AtlasWrap> NamesOf(AtlasWrap) {
  return {{"Repeat", AtlasWrap::Repeat}, {"Clamp", AtlasWrap::Clamp}};
}

struct ShaderProperty {
  static void Describe(engine::Type<ShaderProperty>& type) {
    type.Field("name", &ShaderProperty::name).Field("markAsNormalMap", &ShaderProperty::markAsNormalMap);
  }

  std::string name;
  bool markAsNormalMap = false;
};

// The settings of an atlas. Sprites are drawn from shapes at the resolution that the screen needs, so size,
// padding, filtering and wrapping have nothing to pack here; they are kept for the content that sets them.
struct QuillmeshInfo {
  static void Describe(engine::Type<QuillmeshInfo>& type);

  int _anisoLevel = 1;
  bool _readableTexture = false;
  AtlasFilter _filterMode = AtlasFilter::Bilinear;
  bool _ignoreTransparency = false;
  AtlasWrap _wrapMode = AtlasWrap::Clamp;
  std::vector<ShaderProperty> _shaderPropertiesToLookFor{{"_MainTex", false}};
  int _maxTextureSize = 1024;
  int _padding = 0;
};

// Where the textures of one source lie in the combined material's texture, in its UV space.
struct TexturePosition {
  std::vector<engine::Asset<engine::Sprite>> textures;  // the first is the main texture
  engine::Rect rect{{0, 0}, {1, 1}};
};

struct AtlasOutput {
  engine::Asset<engine::Material> material;
  std::vector<TexturePosition> positions;
};

// The text form of a material's shading, which groups the materials that can share one.
std::string ShaderText(const engine::Material* material);

// None when the materials differ in more than their colours: their textures cannot share one picture, since
// the engine's sprites are drawn and never packed. The combined material is white; what gave each source its
// colour goes into that source's vertices (see ColorOf).
std::optional<AtlasOutput> CombineMaterials(std::span<const engine::Asset<engine::Material>> materials,
                                            const QuillmeshInfo& settings);
// What a model drawn with the combined material must carry in its vertices to look as with this one.
engine::Color ColorOf(const engine::Asset<engine::Material>& material);

}  // namespace Tessel
