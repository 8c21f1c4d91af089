/*
 * Checks that a reward video pays once, and to the right request, however the advertising network
 * reports its events. The scripted network sends the events that a test lists, and Note callbacks
 * write into ran, which shows which of them ran and in what order. A request's events arrive in a
 * later frame, so a test lets frames pass before it looks.
 */
#include "platform/advertising/ads.h"

#include "engine/host/house_video.h"
#include "services/notices/gain_panel.h"
#include "support/scene_services_test.h"

namespace {

using namespace engine;
using enum AdEvent;

class AdsTest : public SceneServicesTest {
 protected:
  ScriptedAdvertising& network() { return pilot->host().advertising(); }
};

TEST_F(AdsTest, AVideoRunsOneCallbackOnceAndOnlyForTheLatestRequest) {
  const std::pair<std::vector<AdEvent>, std::string> cases[] = {
      {{VideoOpened, VideoRewarded, VideoRewarded, VideoClosed}, "paid"},
      {{VideoOpened, VideoClosed}, ""},
      {{VideoShowFailed, VideoShowFailed}, "failed"},
      {{InterstitialShown, InterstitialClosed}, ""},
  };
  pilot->host().analytics.clear();  // the tutorial's report of its step at the start
  for (const auto& [events, expected] : cases) {
    ran = "";
    network().videoEvents = events;
    // Replaced by the next request before a frame passes, so neither of its callbacks may run.
    OneAdsManager::PlayRewardVideo(KY_AdsType::Shop_AdsGem, Note("replaced"), Note("replaced"));
    OneAdsManager::PlayRewardVideo(KY_AdsType::AutoMerge, Note("paid"), Note("failed"));
    pilot->Frames();
    EXPECT_EQ(ran, expected);
  }
  const std::string event = "WatchVideoType_AutoMerge";
  // Four rounds of requests leave one report: only the rewarded video counts, and its second
  // reward event adds nothing.
  EXPECT_THAT(pilot->host().analytics,
              testing::ElementsAre(std::pair(event, AnalyticsParameters{{event, "1"}})));
}

TEST_F(AdsTest, TheDesktopsVideoPaysOnceEvenAcrossASceneChangeAndHandsTheScreenBack) {
  HouseAdvertising house;
  // With no events of its own the scripted network stays silent, and the house video's events are
  // passed through it instead.
  network().videoEvents = {};
  house.events.Add([this](AdEvent event) { network().events.Emit(event); });
  OneAdsManager::PlayRewardVideo(KY_AdsType::Shop_AdsGem,
                                 [] { QN_BlockGainNotice::instance->ShowAddItem(ItemType::Gem, 5, true); });
  house.ShowVideo();
  EXPECT_TRUE(IsBlocked());
  world().LoadScene("MainGame");
  pilot->Wait(2.5);
  EXPECT_EQ(profile().userGem, 0);
  pilot->Wait(1.5);
  pilot->Tap("CollectButton");
  pilot->Wait(0.5);
  EXPECT_EQ(profile().userGem, 5);
  EXPECT_FALSE(IsBlocked());
}

TEST_F(AdsTest, WithoutAVideoThereIsOnlyANotice) {
  network().videosAvailable = false;
  OneAdsManager::PlayRewardVideo(KY_AdsType::None, Note("paid"), Note("failed"));
  pilot->Wait(0.5);
  EXPECT_TRUE(pilot->Shows("Ad is not Ready"));
  // Not even the failure callback runs when no video is available.
  EXPECT_EQ(ran, "");
}

TEST_F(AdsTest, AnInterstitialLetsTheFlowGoOnOnceAndARequestMadeThenIsKeptButNotPaidByIt) {
  EXPECT_TRUE(network().bannerVisible);
  for (const bool ready : {false, true}) {
    ran = "";
    network().interstitialReady = ready;
    OneAdsManager::Play5SecVideo(KY_AdsType::None, [this] {
      ran += "done ";
      OneAdsManager::PlayRewardVideo(KY_AdsType::None, Note("paid"));
    });
    // The callback has run before any frame passes, whether an interstitial was ready or not. The
    // request made inside it is paid only by its own video, in the frames that follow.
    EXPECT_EQ(ran, "done ");
    pilot->Frames();
    EXPECT_EQ(ran, "done paid");
  }
}

}  // namespace
