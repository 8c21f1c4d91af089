// What the shaders of models and of the sea have in common. Light is summed in linear space; what is written,
// fogged and blended is sRGB.
#pragma once

#include <map>

#include "engine/core/format.h"
#include "engine/render/gl.h"

namespace engine {

inline constexpr float kGamma = 2.2f;

inline Vec3 Rgb(const Color& color) { return {color.r, color.g, color.b}; }
inline Vec3 ToLinear(const Color& color) { return glm::pow(glm::max(Rgb(color), 0.0f), Vec3(kGamma)); }

// A plane whose dot product with (point, 1) runs from 0 at `start` to 1 at `end`, where `plane` measures
// distance. It is 0 everywhere unless the end lies beyond the start.
inline Vec4 Ramp(const Vec4& plane, float start, float end) {
  return end > start ? (plane - Vec4(0, 0, 0, start)) / (end - start) : Vec4(0);
}

// A vertex shader for three vertices without attributes, which cover the target.
inline constexpr std::string_view kCoverTarget = R"(
out vec2 vUv;
void main() {
  vUv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
  gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The programs that one pair of sources gives for the values of its switches, each built when first used.
template <std::size_t N>
class ShaderVariants {
 public:
  ShaderVariants(std::string_view name, std::string vertex, std::string fragment,
                 const std::array<std::string_view, N>& switches)
      : name_(name), vertex_(std::move(vertex)), fragment_(std::move(fragment)), switches_(switches) {}

  gl::Program& Use(const std::array<int, N>& values) {
    auto found = programs_.find(values);
    if (found == programs_.end()) {
      std::string defines;
      for (std::size_t i = 0; i < N; ++i) defines += Format("#define {} {}\n", switches_[i], values[i]);
      found = programs_.try_emplace(values, name_, vertex_, fragment_, defines).first;
    }
    found->second.Use();
    return found->second;
  }

 private:
  std::string_view name_;
  std::string vertex_;
  std::string fragment_;
  std::array<std::string_view, N> switches_;
  std::map<std::array<int, N>, gl::Program> programs_;
};

}  // namespace engine
