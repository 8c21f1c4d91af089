// The program's global switches.
#pragma once

struct SuperConstant {
  // The graphics tier 0 to 5; 6 until the quality manager has set it, so that it counts as above every tier.
  static inline int QualitySettingNum = 6;
  static inline int TargetFrameRate = 60;
  static inline bool On_CamShake = true;
  static inline bool On_Vibration = false;
};
