// Shows the time left until a moment of the device's clock, and calls back when it has come.
#pragma once

#include "engine/core/date_time.h"
#include "engine/ui/label.h"

class UITimer : public engine::Component {
 public:
  using Callback = std::function<void()>;

  static void Describe(engine::Type<UITimer>& type);
  void OnFrame(float dt) override;

  void Setup(engine::Ticks end, Callback callback = {});
  // From now. A span is a number of ticks too, hence the other name.
  void SetupSpan(engine::Ticks span, Callback callback = {});
  void Setup(int totalSecond, Callback callback = {}) {
    SetupSpan(totalSecond * engine::kTicksPerSecond, std::move(callback));
  }
  void SetFinishAction(Callback callback) { finishCallBack_ = std::move(callback); }
  void Pause() { isStopped_ = true; }
  void Play() { isStopped_ = false; }

  // Either label may be unset.
  engine::Ref<engine::Label> fontPro;
  engine::Ref<engine::Label> fontUI;
  bool showSecond = true;  // otherwise it is refreshed once a minute
  bool showDay = true;     // otherwise days count into the hours
  bool finishSelfDisable = false;
  engine::Ref<engine::Object> altDisable;  // is hidden at the end in place of its own object

 private:
  void Refresh();
  std::string TextOf(engine::Ticks span) const;

  engine::Ticks endDate_ = 0;
  Callback finishCallBack_;
  float untilRefresh_ = 0;
  bool isStopped_ = true;
};
