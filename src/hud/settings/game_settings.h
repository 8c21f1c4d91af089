// The player's switches for music, sound effects, vibration and quality, kept as stored preferences.
#pragma once

#include <string_view>

#include "engine/scene/component.h"

class KY_Setting : public engine::Component {
 public:
  static constexpr std::string_view music_PKey = "setting_Music";
  static constexpr std::string_view soundFX_PKey = "setting_SoundFX";
  static constexpr std::string_view vibration_PKey = "setting_Vibration";
  static constexpr std::string_view quality_PKey = "setting_Quality";

  // Music is on until the player switches it off.
  static bool NeedBGMMusic();
};
