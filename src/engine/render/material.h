// How a surface is shaded beyond its model's own colours. Everything that shares a material changes with it.
#pragma once

#include <array>
#include <map>

#include "engine/content/codec.h"
#include "engine/flat/sprite.h"

namespace engine {

enum class Blend { Solid, Translucent, Additive };
inline EnumNames<Blend> NamesOf(Blend) {
  return {{"solid", Blend::Solid}, {"translucent", Blend::Translucent}, {"additive", Blend::Additive}};
}

class Material {
 public:
  static constexpr std::string_view kKind = "material";
  static std::shared_ptr<Material> Load(const Node& declaration);

  // The fields below by the names in their comments. Any other name is kept, to be read back, and has no
  // effect on the picture.
  void SetColor(std::string_view name, const Color& value);
  void SetFloat(std::string_view name, float value);
  void SetVector(std::string_view name, const Vec3& value);
  void SetTextureOffset(std::string_view name, const Vec2& value);
  Color GetColor(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  Vec3 GetVector(std::string_view name) const;
  Vec2 GetTextureOffset(std::string_view name) const;

  Color color;  // "_Color" and "_TintColor"; multiplies the model's colours
  Blend blend = Blend::Solid;
  bool unlit = false;

  Asset<Sprite> texture;  // multiplies them too, and repeats
  Vec2 textureOffset{0};  // "_MainTex"
  Vec2 textureTiling{1};

  // Takes the place of the scene's fog while the end lies beyond the start.
  Color fogColor;      // "_FogColor"
  float fogStart = 0;  // "_FogStart"
  float fogEnd = 0;    // "_FogEnd"
  // What lies below height 0 fades into this colour, unless it is clear.
  Color heightFogColor = kClear;  // "_HeightFogColor"

  // "_Offset0" to "_Offset3": ever fainter copies are drawn at those of these world offsets that are not
  // zero.
  std::array<Vec3, 4> ghostOffsets{};

 private:
  template <class V>
  void Set(std::string_view name, V* field, const V& value);
  template <class V>
  V Get(std::string_view name, const V* field) const;

  std::map<std::string, std::variant<Color, float, Vec2, Vec3>, std::less<>> others_;
};

}  // namespace engine
