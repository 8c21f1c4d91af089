// Small general helpers.
#pragma once

#include <bit>
#include <concepts>

#include "engine/render/camera.h"

namespace engine {
class Label;
}

struct ExtensionMethods_Camera {
  // The point of the ground in the middle of the screen.
  static engine::Vec3 ScreenOnPlane(const engine::Camera& camera);
};

struct MyExtensions {
  // -1 unless the whole text is a number.
  static int ParseInt(std::string_view text);
  // Without the <VR> marks that a catalogue text may hold.
  static void SetText(engine::Label& label, std::string text);

  // Bits count from the lowest; those that the type does not have are never set.
  template <std::integral Bits>
  static constexpr bool HasBit(Bits bits, int index) {
    return (bits & BitAt<Bits>(index)) != 0;
  }
  template <std::integral Bits>
  static constexpr Bits AddBit(Bits bits, int index) {
    return bits | BitAt<Bits>(index);
  }
  template <std::integral Bits>
  static constexpr Bits RemoveBit(Bits bits, int index) {
    return bits & ~BitAt<Bits>(index);
  }
  template <std::integral Bits>
  static constexpr bool HasOnlyLowestBits(Bits bits, int count) {
    using Unsigned = std::make_unsigned_t<Bits>;
    const auto pattern = static_cast<Unsigned>(bits);
    return std::countr_one(pattern) == count && std::popcount(pattern) == count;
  }

  static void Clear(std::string& text) { text.clear(); }
  static void SetActiveIfChanged(engine::Object& object, bool active) {
    if (object.activeSelf() != active) object.SetActive(active);
  }
  template <class T>
  static void Swap(std::vector<T>& list, std::size_t a, std::size_t b) {
    std::swap(list.at(a), list.at(b));
  }

 private:
  template <class Bits>
  static constexpr Bits BitAt(int index) {
    using Unsigned = std::make_unsigned_t<Bits>;
    const bool exists = index >= 0 && index < std::numeric_limits<Unsigned>::digits;
    return exists ? static_cast<Bits>(Unsigned{1} << index) : 0;
  }
};
