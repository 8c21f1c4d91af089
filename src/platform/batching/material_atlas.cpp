/*
 * Reduces materials that differ only in colour to one white material, and gives out the colours
 * separately. ShaderText offers a coarse key for grouping, CombineMaterials makes the exact
 * comparison and builds the result, and ColorOf supplies what the vertices must then carry. A null
 * material is read as the default one throughout.
 */
#include "platform/batching/material_atlas.h"

namespace Tessel {

using namespace engine;

namespace {

const Material kPlain;

const Material& Look(const Asset<Material>& material) { return material ? *material : kPlain; }

// All but the colour, which the vertices can carry instead.
bool SameApartFromColor(const Material& a, const Material& b) {
  // A new Material field that affects the look belongs in this comparison; left out, materials
  // that differ in it would merge and take the first one's value.
  return a.blend == b.blend && a.unlit == b.unlit && a.texture == b.texture &&
         a.textureOffset == b.textureOffset && a.textureTiling == b.textureTiling &&
         a.fogColor == b.fogColor && a.fogStart == b.fogStart && a.fogEnd == b.fogEnd &&
         a.heightFogColor == b.heightFogColor && a.ghostOffsets == b.ghostOffsets;
}

}  // namespace

void QuillmeshInfo::Describe(Type<QuillmeshInfo>& type) {
  type.Field("_anisoLevel", &QuillmeshInfo::_anisoLevel)
      .Field("_readableTexture", &QuillmeshInfo::_readableTexture)
      .Field("_filterMode", &QuillmeshInfo::_filterMode)
      .Field("_ignoreTransparency", &QuillmeshInfo::_ignoreTransparency)
      .Field("_wrapMode", &QuillmeshInfo::_wrapMode)
      .Field("_shaderPropertiesToLookFor", &QuillmeshInfo::_shaderPropertiesToLookFor)
      .Field("_maxTextureSize", &QuillmeshInfo::_maxTextureSize)
      .Field("_padding", &QuillmeshInfo::_padding);
}

// Blend and lighting only, so equal texts do not promise that CombineMaterials succeeds: two
// materials with different textures can share a text and still give none.
std::string ShaderText(const Material* material) {
  const Material& look = material ? *material : kPlain;
  std::string text;
  for (const auto& [name, blend] : NamesOf(Blend{})) {
    if (blend == look.blend) text = name;
  }
  return look.unlit ? text + " unlit" : text + " lit";
}

std::optional<AtlasOutput> CombineMaterials(std::span<const Asset<Material>> materials,
                                            const QuillmeshInfo& /*settings*/) {
  if (materials.empty()) return std::nullopt;
  const Material& first = Look(materials.front());
  for (const Asset<Material>& material : materials) {
    if (!SameApartFromColor(first, Look(material))) return std::nullopt;
  }
  // A copy, so the source materials keep their colours.
  auto combined = std::make_shared<Material>(first);
  combined->color = kWhite;
  AtlasOutput output{.material = combined, .positions = {}};
  // One entry is enough for any number of sources, as they have all been found to use the same
  // texture, and it covers the full UV square. Red and blue materials on one texture give one
  // white material and this one position.
  output.positions.push_back({.textures = {first.texture}, .rect = {{0, 0}, {1, 1}}});
  return output;
}

Color ColorOf(const Asset<Material>& material) { return Look(material).color; }

}  // namespace Tessel
