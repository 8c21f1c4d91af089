// A letter form of one of the game's faces.
#pragma once

#include <cstdint>

namespace engine {

// In the order in which they are tried.
enum class Typeface : std::uint8_t {
  Display,
  Sans,
  Pictographs,
  Symbols,
  Thai,
  Arabic,
  Japanese,
  Korean,
  SimplifiedChinese,
  TraditionalChinese,
};

struct GlyphId {
  Typeface face = Typeface::Display;
  std::uint16_t index = 0;  // 0 is the box that stands for a missing character

  std::uint32_t key() const { return static_cast<std::uint32_t>(face) << 16 | index; }
  bool operator==(const GlyphId&) const = default;
};

// How far the strokes of a face are grown on each side, in ems.
constexpr float ThickeningOf(Typeface face) { return face == Typeface::Display ? 0.025f : 0.004f; }

// Glyphs are drawn from fields of distances to their edges, which reach this far, in ems.
inline constexpr float kGlyphReachOutside = 0.29f;
inline constexpr float kGlyphReachInside = 0.06f;

// What a field holds at a distance outside the glyph.
constexpr float GlyphFieldValue(float ems) {
  return (kGlyphReachOutside - ems) / (kGlyphReachOutside + kGlyphReachInside);
}

}  // namespace engine
