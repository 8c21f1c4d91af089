// Claim masks: 32 flags in one saved integer, flag 0 being the highest bit.
#pragma once

#include <array>
#include <span>

struct Bitwise {
  static constexpr int kFlags = 32;

  // Flags outside 0 to 31 are never set.
  static constexpr bool IsTrue(int flag, int mask) { return (mask & BitOf(flag)) != 0; }
  [[nodiscard]] static constexpr int SetTrue(int flag, int mask) { return mask | BitOf(flag); }
  [[nodiscard]] static constexpr int SetTrue(std::span<const int> flags, int mask) {
    for (const int flag : flags) mask = SetTrue(flag, mask);
    return mask;
  }
  static constexpr std::array<bool, kFlags> ToBool(int mask) {
    std::array<bool, kFlags> flags{};
    for (int flag = 0; flag < kFlags; ++flag) flags[flag] = IsTrue(flag, mask);
    return flags;
  }

 private:
  static constexpr int BitOf(int flag) {
    return flag >= 0 && flag < kFlags ? static_cast<int>(0x80000000u >> flag) : 0;
  }
};
