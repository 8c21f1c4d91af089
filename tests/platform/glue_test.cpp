/*
 * Checks the thin layers between the game and its platform services: tracking consent, the
 * watchdog and vibration. Calls that would reach the platform are recorded in scripted, and the
 * tests compare those records or the component's own state.
 */
#include "platform/consent/app_tracking.h"
#include "platform/haptics/super_vibration.h"
#include "platform/quality/super_constant.h"
#include "platform/watchdog/watchdog_glue.h"
#include "support/engine_test.h"

namespace {

using namespace engine;
using enum AppTrackingStatus;
using testing::ElementsAre;

class GlueTest : public EngineTest {
 protected:
  GlueTest() { RegisterComponents<AppTrackingService, NoANR, SuperVibration>(); }
};

TEST_F(GlueTest, ConsentIsGivenAtTheStartAndNativeAnswersAreRead) {
  // Exactly the digits 0 to 3 count. Other text, even a 3 after a space, reads as Unavailable, so
  // the parsing must not trim or skip blanks.
  const struct {
    const char* text;
    AppTrackingStatus status;
  } answers[] = {{"0", NotDetermined}, {"1", Restricted}, {"2", Denied},       {"3", Authorized},
                 {"4", Unavailable},   {"", Unavailable}, {"-1", Unavailable}, {" 3", Unavailable}};
  for (const auto& [text, status] : answers)
    EXPECT_EQ(AppTrackingService::GetStatusByString(text), status) << text;

  // Spawned disabled, so that what the service does at its start waits for SetEnabled below and
  // the calls in between are seen by themselves.
  const Ref<Object> holder = Spawn("  AppTrackingService enabled=false");
  const Ref<AppTrackingService> service = holder->GetComponent<AppTrackingService>();
  service->RequestAppTracking(nullptr);
  EXPECT_EQ(service->appTrackingStatus(), NotDetermined) << "nobody asked";
  service->DidReceiveAppTrackingStatus("2");
  EXPECT_EQ(service->appTrackingStatus(), Denied);
  std::vector<AppTrackingStatus> told;
  service->RequestAppTracking([&](AppTrackingStatus status) { told.push_back(status); });
  EXPECT_THAT(told, ElementsAre(Authorized));
  EXPECT_EQ(service->appTrackingStatus(), Authorized);

  EXPECT_FALSE(host().preferences().Has("isFirstLaunch"));
  // Puts a different status in place first, so that Authorized afterwards can only come from the
  // start.
  service->DidReceiveAppTrackingStatus("1");
  service->SetEnabled(true);
  Frames();
  EXPECT_EQ(service->appTrackingStatus(), Authorized);
  EXPECT_EQ(host().preferences().Get("isFirstLaunch"), 1);
}

TEST_F(GlueTest, TheGlueCallsTheWatchdogByNameAndNothingStartsItByItself) {
  const Ref<NoANR> button = Spawn("  NoANR")->GetComponent<NoANR>();
  button->ShowAd();
  button->EndAd();
  Frames();
  // ShowAd and EndAd on the component reach nothing, unlike ShowAd and FinalizeAdSequence on
  // AdHandler further down.
  EXPECT_TRUE(scripted->supervisorCalls.empty());
  button->OnTestButtonClicked();
  Game game;
  game.Start();
  game.Update();
  game.OnTestButtonClicked();
  AdHandler ads;
  ads.ShowAd();
  ads.FinalizeAdSequence();
  EXPECT_THAT(scripted->supervisorCalls,
              ElementsAre("start", "create", "getReport", "start", "stallForTest", "start", "stop"));
}

TEST_F(GlueTest, ARunThatEndsWithinAPulsesLockoutLeavesTheNextOneFree) {
  SuperConstant::On_Vibration = true;
  SuperVibration::__ViStatic(0.3f, false, false);
  Restart();
  RegisterComponents<SuperVibration>();
  // No Seconds lie between the two pulses, so a lockout that outlived the restart would swallow
  // this one.
  SuperVibration::__ViStatic(0.3f, false, false);
  EXPECT_THAT(scripted->haptics, ElementsAre(Haptic::Heavy));
}

}  // namespace
