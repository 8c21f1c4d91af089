// Rewarded videos, interstitials and the banner. Both components sit on the persistent root.
#pragma once

#include "data/vocabulary/enums.h"
#include "engine/scene/component.h"

// One request is pending at a time: a new one drops the last one's callbacks uncalled. A callback runs once
// at most, and maybe after its screen has gone, so let it capture handles.
class OneAdsManager : public engine::Component {
 public:
  using Action = std::function<void()>;

  void OnCreate() override;

  // `succeeded` runs when the video pays and `failed` when it cannot be shown. Neither runs when the player
  // closes it early, nor when there is no video, which a notice says.
  static void PlayRewardVideo(KY_AdsType placement, Action succeeded, Action failed = {});
  // `done` runs whatever becomes of the interstitial, and before this returns when none is ready.
  static void Play5SecVideo(KY_AdsType placement, Action done, Action failed = {});
  static void ShowBanner();
  static void HideBanner();
};

// Starts the advertising network and answers the pending request from its events.
class MyAdwell : public engine::Component {
 public:
  void OnStart() override { Setup(); }
  void OnPause(bool paused) override;

  static void LoadBanner();
  static void ShowBanner();
  static void HideBanner();

 private:
  void Setup();
};
