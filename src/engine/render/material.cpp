/*
 * Loads materials from declarations and gives access to their fields by name. The four helper
 * functions map a name to a field of one value type, or to null; Set and Get then use that field,
 * or else the map of other names. A name is thus looked up by type: SetFloat("_Color", 1) finds no
 * float field, so it keeps 1 in the map and leaves the colour alone.
 */
#include "engine/render/material.h"

namespace engine {
namespace {

// Each gives the field of that name in a const or a mutable material, or null.
auto* ColorField(auto& material, std::string_view name) {
  return name == "_Color" || name == "_TintColor" ? &material.color
         : name == "_FogColor"                    ? &material.fogColor
         : name == "_HeightFogColor"              ? &material.heightFogColor
                                                  : nullptr;
}
auto* FloatField(auto& material, std::string_view name) {
  return name == "_FogStart" ? &material.fogStart : name == "_FogEnd" ? &material.fogEnd : nullptr;
}
auto* VectorField(auto& material, std::string_view name) {
  constexpr std::array<std::string_view, 4> kNames{"_Offset0", "_Offset1", "_Offset2", "_Offset3"};
  const auto found = std::ranges::find(kNames, name);
  // The position in the list is the index of the offset: "_Offset2" gives ghostOffsets[2].
  return found == kNames.end() ? nullptr : &material.ghostOffsets[found - kNames.begin()];
}
auto* OffsetField(auto& material, std::string_view name) {
  return name == "_MainTex" ? &material.textureOffset : nullptr;
}

}  // namespace

std::shared_ptr<Material> Material::Load(const Node& declaration) {
  auto material = std::make_shared<Material>();
  Properties properties(declaration);
  const auto read = [&](std::string_view key, auto& field) { field = properties.Get(key, field); };
  read("color", material->color);
  read("blend", material->blend);
  read("unlit", material->unlit);
  read("texture", material->texture);
  read("textureOffset", material->textureOffset);
  read("textureTiling", material->textureTiling);
  read("fogColor", material->fogColor);
  read("fogStart", material->fogStart);
  read("fogEnd", material->fogEnd);
  read("heightFogColor", material->heightFogColor);
  properties.Finish();
  if (material->texture && material->texture->texture)
    declaration.Fail("a material cannot show a render texture");
  return material;
}

template <class V>
void Material::Set(std::string_view name, V* field, const V& value) {
  if (field) {
    *field = value;
  } else if (const auto kept = others_.find(name); kept != others_.end()) {
    // A kept name takes on the type of the newest value as well.
    kept->second = value;
  } else {
    // Only a new name needs a string of its own; the search above compares the view directly,
    // through std::less<>.
    others_.emplace(name, value);
  }
}

// A field wins over the map. A name that was never set, or was last set with another type, gives
// V{} and does not fail: GetFloat after SetColor on an unknown name gives 0.
template <class V>
V Material::Get(std::string_view name, const V* field) const {
  if (const auto kept = others_.find(name); !field && kept != others_.end()) {
    field = std::get_if<V>(&kept->second);
  }
  return field ? *field : V{};
}

void Material::SetColor(std::string_view name, const Color& value) {
  Set(name, ColorField(*this, name), value);
}
void Material::SetFloat(std::string_view name, float value) { Set(name, FloatField(*this, name), value); }
void Material::SetVector(std::string_view name, const Vec3& value) {
  Set(name, VectorField(*this, name), value);
}
void Material::SetTextureOffset(std::string_view name, const Vec2& value) {
  Set(name, OffsetField(*this, name), value);
}

// On a const material the helpers give pointers to const, which is what Get takes.
Color Material::GetColor(std::string_view name) const { return Get(name, ColorField(*this, name)); }
float Material::GetFloat(std::string_view name) const { return Get(name, FloatField(*this, name)); }
Vec3 Material::GetVector(std::string_view name) const { return Get(name, VectorField(*this, name)); }
Vec2 Material::GetTextureOffset(std::string_view name) const { return Get(name, OffsetField(*this, name)); }

}  // namespace engine
