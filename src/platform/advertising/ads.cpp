/*
 * Carries ad requests from the game to the advertising network, and the network's events back to
 * the waiting callback. PlayRewardVideo and Play5SecVideo store a Request in the one Pending slot
 * and then ask the network to show it; OnAdEvent maps the outcome to a unit, and Answer takes the
 * matching callback out and runs it. Setup subscribes OnAdEvent, so no event is answered before it
 * has run. The slot is run state, not a member, so the static calls need no component.
 */
#include "platform/advertising/ads.h"

#include "data/product_settings.h"
#include "engine/host/host.h"
#include "engine/scene/world.h"
#include "platform/analytics/analytics.h"
#include "services/notices/notice_lines.h"

using namespace engine;

namespace {

#if defined(__ANDROID__)
constexpr std::string_view kApplicationKey = ProductSettings::kAndroidAdvertisingKey;
#elif defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
constexpr std::string_view kApplicationKey = ProductSettings::kIosAdvertisingKey;
#else
constexpr std::string_view kApplicationKey = "";
#endif

// Until the first request both callbacks are null, so an early event finds nothing to run.
struct Request {
  AdUnit unit = AdUnit::RewardedVideo;
  OneAdsManager::Action succeeded;
  OneAdsManager::Action failed;
};

Advertising& Network() { return host().advertising(); }
Request& Pending() { return RunState<Request>(); }

// The callback is taken out first, since it may make the next request. The unit is checked so that the close
// of an interstitial cannot pay for a video.
void Answer(AdUnit unit, OneAdsManager::Action Request::*callback) {
  if (Pending().unit != unit) return;
  if (const auto action = std::exchange(Pending().*callback, nullptr)) action();
}

void OnAdEvent(AdEvent event) {
  switch (event) {
    case AdEvent::VideoRewarded: return Answer(AdUnit::RewardedVideo, &Request::succeeded);
    case AdEvent::VideoShowFailed: return Answer(AdUnit::RewardedVideo, &Request::failed);
    case AdEvent::InterstitialShown:
    case AdEvent::InterstitialShowFailed: return Answer(AdUnit::Interstitial, &Request::succeeded);
    case AdEvent::InterstitialClosed:
      // When the shown event has already taken the callback and no newer interstitial is pending,
      // this finds null and only the load below has an effect.
      Answer(AdUnit::Interstitial, &Request::succeeded);
      return Network().LoadInterstitial();
    default: return;
  }
}

}  // namespace

void OneAdsManager::OnCreate() { world().KeepAcrossScenes(object()); }

void OneAdsManager::PlayRewardVideo(KY_AdsType placement, Action succeeded, Action failed) {
  // The tally sits inside the callback, so a video is counted when it pays, not when it is asked
  // for.
  const auto pay = [placement, succeeded = std::move(succeeded)] {
    MyDataAnalytics::TallyfinData_SendWatchVideoType(placement);
    if (succeeded) succeeded();
  };
  Pending() = {AdUnit::RewardedVideo, pay, std::move(failed)};
  if (Network().IsVideoAvailable()) return Network().ShowVideo();
  QN_BlockNotification::ShowMessage("Ad is not Ready");
}

void OneAdsManager::Play5SecVideo(KY_AdsType /*placement*/, Action done, Action failed) {
  Pending() = {AdUnit::Interstitial, std::move(done), std::move(failed)};
  if (Network().IsInterstitialReady()) return Network().ShowInterstitial();
  // The slot was filled just above with this unit, so the check in Answer passes and `done` runs
  // at once.
  Answer(AdUnit::Interstitial, &Request::succeeded);
}

void OneAdsManager::ShowBanner() { MyAdwell::ShowBanner(); }

void OneAdsManager::HideBanner() { MyAdwell::HideBanner(); }

void MyAdwell::OnPause(bool paused) { Network().SetPaused(paused); }

void MyAdwell::Setup() {
  // Subscribed before the units are initialized and loaded, so that events raised by those calls
  // are heard.
  Network().events.Add(this, OnAdEvent);
  Network().ValidateIntegration();
  for (const AdUnit unit : {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner})
    Network().Initialize(kApplicationKey, unit);
  Network().LoadInterstitial();
  LoadBanner();
  ShowBanner();
}

void MyAdwell::LoadBanner() { Network().LoadBanner(); }

void MyAdwell::ShowBanner() { Network().SetBannerVisible(true); }

void MyAdwell::HideBanner() { Network().SetBannerVisible(false); }
