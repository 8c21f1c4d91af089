/*
 * Limits haptic pulses and picks their strength. OnEnable and __Vi both end in __ViStatic, which
 * takes the shared lockout, checks the player's switch and plays the preset that PresetOf chooses.
 */
#include "platform/haptics/super_vibration.h"

#include "engine/animation/tween.h"
#include "engine/core/run_state.h"
#include "platform/quality/super_constant.h"

using namespace engine;

void SuperVibration::Describe(Type<SuperVibration>& type) {
  type.Field("shakeTime", &SuperVibration::shakeTime)
      .Field("successStyle", &SuperVibration::successStyle)
      .Field("failureStyle", &SuperVibration::failureStyle)
      .Operation("__Vi", &SuperVibration::__Vi);
}

namespace {

// RunState is looked up by type, so a struct of its own keeps this flag apart from other run
// state.
struct Lockout {
  bool held = false;
};

}  // namespace

bool& SuperVibration::isViIng() { return RunState<Lockout>().held; }

void SuperVibration::__ViStatic(float in_time, bool successStyle, bool failureStyle) {
  if (isViIng()) return;
  isViIng() = true;
  // With requests at 0 s, 0.05 s and 0.15 s, the second is dropped and the third goes through once
  // this call has freed the flag. It captures nothing, so the component may be gone by then.
  DelayedCall(kLockout, [] { isViIng() = false; });
  if (!SuperConstant::On_Vibration) return;
  host().PlayHaptic(PresetOf(in_time, successStyle, failureStyle));
}

// Success is tested first and wins when both styles are set.
Haptic SuperVibration::PresetOf(float seconds, bool successStyle, bool failureStyle) {
  if (successStyle) return Haptic::Success;
  if (failureStyle) return Haptic::Failure;
  // In single precision, as the lengths are given, so that a length of exactly 0.05 s is very light.
  if (seconds <= 0.05f) return Haptic::VeryLight;
  // The bound is open here and closed below: 0.1f is already Medium, 0.2f is still Medium, and
  // 0.3f is Heavy.
  if (seconds < 0.1f) return Haptic::Light;
  if (seconds <= 0.2f) return Haptic::Medium;
  return Haptic::Heavy;
}
