// The haptic pulse of camera shakes and scene objects: at most one in 0.1 s, and only while the player's
// vibration switch is on.
#pragma once

#include "engine/host/host.h"
#include "engine/scene/component.h"

class SuperVibration : public engine::Component {
 public:
  static void Describe(engine::Type<SuperVibration>& type);
  void OnEnable() override { __ViStatic(shakeTime, successStyle, failureStyle); }

  // A success or failure style wins over the length; a longer pulse is a heavier one.
  static void __ViStatic(float in_time, bool successStyle, bool failureStyle);
  void __Vi(float in_time) { __ViStatic(in_time, false, false); }
  static engine::Haptic PresetOf(float seconds, bool successStyle, bool failureStyle);

  // Taken before the switch is looked at, so that a burst of requests gives one pulse at most either way.
  // Held for the run, as the call that frees it is: a run that ends within the lockout leaves the next one
  // free.
  static bool& isViIng();
  static constexpr float kLockout = 0.1f;

  float shakeTime = 0;
  bool successStyle = false;
  bool failureStyle = false;
};
