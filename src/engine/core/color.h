// Colours as artists write them: sRGB channels and straight alpha, each from 0 to 1.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

// Arithmetic covers alpha as well and does not clamp: kWhite + kWhite has 2 in all four channels,
// and kWhite * 0.5f is half transparent as well as grey. Values beyond 0 to 1 last until
// Color32::From cuts them off.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static Color FromVector(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
  Vec4 ToVector() const { return {r, g, b, a}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

// A colour as it is stored in vertices and pictures.
struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  static Color32 From(const Color& color) {
    // Clamps before scaling, since converting a float that does not fit in a byte is undefined.
    // The added 0.5 rounds to the nearest: a channel of 0.5 gives 127.5 + 0.5 = 128, and a byte
    // sent through ToColor comes back unchanged.
    const auto byte = [](float channel) { return static_cast<std::uint8_t>(Clamp01(channel) * 255 + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
  }
  Color ToColor() const { return Color::FromBytes(r, g, b, a); }
  bool operator==(const Color32&) const = default;
};

}  // namespace engine
