#include "engine/host/house_video.h"

#include "engine/core/frame_time.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr float kFadeSeconds = 0.15f;

}  // namespace

void HouseVideo::Describe(Type<HouseVideo>& type) {
  type.Field("seconds", &HouseVideo::seconds)
      .Field("countdown", &HouseVideo::countdown)
      .Field("progress", &HouseVideo::progress)
      .Field("fade", &HouseVideo::fade)
      .Operation("Close", &HouseVideo::Close);
}

void HouseVideo::OnCreate() {
  world().KeepAcrossScenes(object());
  gameSpeed_ = std::exchange(frameTime().scale, 0);
  fade->alpha = 0;
}

void HouseVideo::OnFrame(float /*dt*/) {
  const float passed = frameTime().unscaledDelta;
  fade->alpha = Clamp01(fade->alpha + (closing_ ? -passed : passed) / kFadeSeconds);
  if (!closing_) {
    watched_ += passed;
    closing_ = watched_ >= seconds;
    countdown->SetText(std::to_string(std::max(1, RoundToInt(std::ceil(seconds - watched_)))));
    progress->transform().SetAnchors({0, 0}, {Clamp01(watched_ / seconds), 1});
  } else if (fade->alpha == 0) {
    Destroy(object());
  }
}

void HouseVideo::OnDestroy() {
  frameTime().scale = gameSpeed_;
  if (watched_ >= seconds) {
    events.Emit(AdEvent::VideoEnded);
    events.Emit(AdEvent::VideoRewarded);
  }
  events.Emit(AdEvent::VideoClosed);
}

void HouseAdvertising::ShowVideo() {
  if (video_) return;
  if (!Guarded("showing a video", [this] { video_ = Instantiate<HouseVideo>("Host/RewardedVideo"); })) {
    return events.Emit(AdEvent::VideoShowFailed);
  }
  video_->events.Add([this](AdEvent event) {
    if (event == AdEvent::VideoClosed) video_ = nullptr;
    events.Emit(event);
  });
  events.Emit(AdEvent::VideoOpened);
  events.Emit(AdEvent::VideoStarted);
}

}  // namespace engine
