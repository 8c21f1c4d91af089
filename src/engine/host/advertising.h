// The door to an advertising network. Its answers come as events, on the frame loop's thread.
#pragma once

#include <string_view>

#include "engine/core/signal.h"

namespace engine {

enum class AdUnit { RewardedVideo, Interstitial, Banner };

enum class AdEvent {
  Initialized,
  VideoAvailabilityChanged,
  VideoOpened,
  VideoStarted,
  VideoClicked,
  VideoEnded,
  VideoRewarded,
  VideoClosed,
  VideoShowFailed,
  InterstitialReady,
  InterstitialLoadFailed,
  InterstitialOpened,
  InterstitialShown,
  InterstitialShowFailed,
  InterstitialClicked,
  InterstitialClosed,
  BannerLoaded,
  BannerLoadFailed,
  BannerClicked,
  BannerScreenPresented,
  BannerScreenDismissed,
  BannerLeftApplication,
};

// The defaults are those of a host without a network: no interstitial is ever ready and no banner drawn.
class Advertising {
 public:
  virtual ~Advertising() = default;

  virtual void ValidateIntegration() {}
  virtual void Initialize(std::string_view /*applicationKey*/, AdUnit /*unit*/) {
    events.Emit(AdEvent::Initialized);
  }
  virtual void SetPaused(bool /*paused*/) {}

  virtual bool IsVideoAvailable() const = 0;
  virtual void ShowVideo() = 0;

  virtual bool IsInterstitialReady() const { return false; }
  virtual void LoadInterstitial() { events.Emit(AdEvent::InterstitialLoadFailed); }
  virtual void ShowInterstitial() { events.Emit(AdEvent::InterstitialShowFailed); }

  // Of the standard size, at the bottom of the screen.
  virtual void LoadBanner() { events.Emit(AdEvent::BannerLoadFailed); }
  virtual void SetBannerVisible(bool /*visible*/) {}

  Signal<AdEvent> events;
};

}  // namespace engine
