// Rewarded videos without an advertising network: a panel of our own that counts down and then pays.
#pragma once

#include "engine/host/advertising.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"

namespace engine {

// On the template "Host/RewardedVideo". The game stands still behind it, as it would behind a real video.
class HouseVideo : public Component {
 public:
  static void Describe(Type<HouseVideo>& type);
  void OnCreate() override;
  void OnFrame(float dt) override;
  void OnDestroy() override;

  // Before the countdown has run out, this pays nothing. The second half of a double tap comes too early.
  void Close();

  float seconds = 3;
  Ref<Label> countdown;
  Ref<Object> progress;  // is stretched across its parent as the time passes
  Ref<CanvasGroup> fade;
  Ref<Object> rays;
  Ref<Object> prize;
  Signal<AdEvent> events;

 private:
  float watched_ = 0;
  float gameSpeed_ = 1;
  bool closing_ = false;
};

class HouseAdvertising : public Advertising {
 public:
  bool IsVideoAvailable() const override { return true; }
  // While one is showing, that one serves.
  void ShowVideo() override;

 private:
  Ref<HouseVideo> video_;
};

}  // namespace engine
