/*
 * Shows a timed panel while the game is halted, and reports its course as advertising events.
 * HouseAdvertising creates the panel and passes its events on. OnFrame fades it in, counts the
 * time, fades it out and destroys it; OnDestroy then restores the game's speed and settles whether
 * to pay.
 */
#include "engine/host/house_video.h"

#include "engine/animation/tween.h"
#include "engine/core/frame_time.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr float kFadeSeconds = 0.15f;
constexpr float kDoubleTapSeconds = 0.3f;

}  // namespace

void HouseVideo::Describe(Type<HouseVideo>& type) {
  type.Field("seconds", &HouseVideo::seconds)
      .Field("countdown", &HouseVideo::countdown)
      .Field("progress", &HouseVideo::progress)
      .Field("fade", &HouseVideo::fade)
      .Field("rays", &HouseVideo::rays)
      .Field("prize", &HouseVideo::prize)
      .Operation("Close", &HouseVideo::Close);
}

void HouseVideo::OnCreate() {
  world().KeepAcrossScenes(object());
  // Saves the old speed in the same step that stops the game, for OnDestroy to put back.
  gameSpeed_ = std::exchange(frameTime().scale, 0);
  fade->alpha = 0;
  // Clips stand still with the game.
  tween::RotateAroundLocal(rays, {0, 0, 1}, -360, 20).Repeat().Unscaled();
  tween::Scale(prize, Vec3(1.12f), 0.5f).SetEase(Ease::InOutSine).PingPong().Unscaled();
}

void HouseVideo::OnFrame(float /*dt*/) {
  // Scaled time stands still here, so the panel runs on unscaled time.
  const float passed = frameTime().unscaledDelta;
  fade->alpha = Clamp01(fade->alpha + (closing_ ? -passed : passed) / kFadeSeconds);
  if (!closing_) {
    watched_ += passed;
    closing_ = watched_ >= seconds;
    // Rounds up: with 3 seconds, 0.4 watched shows 3, and the floor of 1 keeps 0 from showing.
    countdown->SetText(std::to_string(std::max(1, RoundToInt(std::ceil(seconds - watched_)))));
    progress->transform().SetAnchors({0, 0}, {Clamp01(watched_ / seconds), 1});
  } else if (fade->alpha == 0) {
    Destroy(object());
  }
}

// Can start the closing but not undo it.
void HouseVideo::Close() { closing_ |= watched_ >= kDoubleTapSeconds; }

void HouseVideo::OnDestroy() {
  // A speed that the game has set meanwhile, as a battle does when it ends, stands.
  if (frameTime().scale == 0) frameTime().scale = gameSpeed_;
  // Closed after 1 of 3 seconds, only VideoClosed is sent.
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
  video_->events.Add([this](AdEvent event) { events.Emit(event); });
  events.Emit(AdEvent::VideoOpened);
  events.Emit(AdEvent::VideoStarted);
}

}  // namespace engine
