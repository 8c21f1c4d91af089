/*
 * Checks how a vibration request becomes a haptic preset, and when a request is dropped because of
 * the switch or an earlier request. Pulses that get through are recorded in scripted->haptics.
 */
#include "platform/haptics/super_vibration.h"

#include "platform/quality/super_constant.h"
#include "support/engine_test.h"

namespace {

using namespace engine;
using enum Haptic;

class HapticsTest : public EngineTest {
 protected:
  HapticsTest() { RegisterComponents<SuperVibration>(); }
};

TEST_F(HapticsTest, AStyleOrTheLengthPicksThePreset) {
  // Success wins over failure, and either wins over the length. At the limits, .05 and .2 still
  // belong to the weaker preset, while .1 already belongs to the stronger.
  const struct {
    float seconds;
    bool success, failure;
    Haptic preset;
  } cases[] = {
      {0.3f, true, true, Success},      {0.3f, false, true, Failure}, {0, false, false, VeryLight},
      {0.05f, false, false, VeryLight}, {0.06f, false, false, Light}, {0.1f, false, false, Medium},
      {0.2f, false, false, Medium},     {0.21f, false, false, Heavy},
  };
  for (const auto& [seconds, success, failure, preset] : cases)
    EXPECT_EQ(SuperVibration::PresetOf(seconds, success, failure), preset) << seconds;
}

TEST_F(HapticsTest, OnePulseIn0Point1SecondsAndNoneWhileTheSwitchIsOff) {
  SuperConstant::On_Vibration = true;
  Spawn("  SuperVibration shakeTime=0.3");
  // The spawned component has just pulsed by itself, so this request falls within the 0.1 s and is
  // dropped.
  SuperVibration::__ViStatic(0.01f, false, false);
  EXPECT_THAT(scripted->haptics, testing::ElementsAre(Heavy));

  // Refused while off, the request still holds the next one back.
  Seconds(0.15f);
  SuperConstant::On_Vibration = false;
  SuperVibration::__ViStatic(0.3f, false, false);
  SuperConstant::On_Vibration = true;
  SuperVibration::__ViStatic(0.3f, false, false);
  EXPECT_EQ(scripted->haptics.size(), 1u);
  // Counted from the request refused while off, this is past the 0.1 s, so the next one gets
  // through.
  Seconds(0.15f);
  SuperVibration::__ViStatic(0.01f, false, false);
  EXPECT_THAT(scripted->haptics, testing::ElementsAre(Heavy, VeryLight));
}

}  // namespace
