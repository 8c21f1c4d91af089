/*
 * Blends paired lists of targets and colours by one shared progress from 0 to 1, which frames
 * advance and enabling may reset. The blend indexes colours by target, so it relies on the sizes
 * that Validate demands.
 */
#include "services/animation/tween_color.h"

using namespace engine;

void TweenColor::Describe(Type<TweenColor>& type) {
  type.Field("material", &TweenColor::material)
      .Field("oldColor", &TweenColor::oldColor)
      .Field("newColor", &TweenColor::newColor)
      .Field("image", &TweenColor::image)
      .Field("oldImageColor", &TweenColor::oldImageColor)
      .Field("newImageColor", &TweenColor::newImageColor)
      .Field("time", &TweenColor::time)
      .Field("onEnableReset", &TweenColor::onEnableReset)
      .Field("autoDisable", &TweenColor::autoDisable);
}

void TweenColor::Validate() const {
  if (std::min(oldColor.size(), newColor.size()) < material.size() ||
      std::min(oldImageColor.size(), newImageColor.size()) < image.size())
    throw std::runtime_error("each material and each image needs an old and a new colour");
}

void TweenColor::OnEnable() {
  if (onEnableReset) progress_ = 0;
}

// With a time of 0.5, a frame of 0.125 adds 0.25, giving three quarters old colour and one quarter
// new. A time of 0 or less jumps to the end without dividing. Clamping makes the exact comparison
// with 1 work.
void TweenColor::OnFrame(float dt) {
  progress_ = time > 0 ? Clamp01(progress_ + dt / time) : 1;
  const auto blend = [this](const auto& targets, const auto& from, const auto& to) {
    for (std::size_t i = 0; i < targets.size(); ++i) {
      if (targets[i]) targets[i]->color = from.at(i) * (1 - progress_) + to.at(i) * progress_;
    }
  };
  blend(material, oldColor, newColor);
  blend(image, oldImageColor, newImageColor);
  if (autoDisable && progress_ == 1) object().SetActive(false);
}
