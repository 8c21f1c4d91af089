/*
 * Turns pointer and click events into scale effects on the target object. A press shrinks it and
 * plays the sound, a release puts it back at rest, and a click makes it bounce. Both effects go
 * through ScaleTo, which keeps a single tween and notes its factor in scale_, from which OnFrame
 * brings a bounce down. With callByCode these events do nothing, and the owner calls the effects.
 */
#include "services/widgets/click_effect.h"

#include "services/sound/sound_handler.h"

using namespace engine;

void UIClickEffect::Describe(Type<UIClickEffect>& type) {
  type.Field("clickSound", &UIClickEffect::clickSound)
      .Field("alternativeTarget", &UIClickEffect::alternativeTarget)
      .Field("DefaultScale", &UIClickEffect::DefaultScale)
      .Field("DefaultScaleY", &UIClickEffect::DefaultScaleY)
      .Field("scaleEffect", &UIClickEffect::scaleEffect)
      .Field("selectEffect", &UIClickEffect::selectEffect)
      .Field("callByCode", &UIClickEffect::callByCode)
      .Field("targetButton", &UIClickEffect::targetButton)
      .Operation("SelectEffect", &UIClickEffect::SelectEffect)
      .Operation("PressEffect", &UIClickEffect::PressEffect)
      .Operation("OnExitSuddenly", &UIClickEffect::OnExitSuddenly);
}

void UIClickEffect::Validate() const {
  if (!clickSound.empty() && !resources().Has(Sound::kKind, "Sound/" + clickSound)) {
    throw std::runtime_error(Format("there is no sound `Sound/{}`", clickSound));
  }
}

void UIClickEffect::OnCreate() {
  if (!targetButton) targetButton = GetComponent<Button>();
  if (!targetButton) return;
  targetButton->onClick.listeners.Add(this, [this] {
    if (enabled() && !callByCode) PressEffect();
  });
}

// A bounce sinks back by itself, so the button comes to rest even if the click cancels its tweens.
void UIClickEffect::OnFrame(float /*dt*/) {
  // Only factors above 1 sink, so a held button stays shrunk. The default bounce goes from 1.05 to
  // 1.02 to 1, a fixed step per frame whatever its length.
  if (scale_ <= 1) return;
  scale_ = std::max(1.0f, scale_ - 0.03f);
  target().transform().SetLocalScale(restingScale() * scale_);
}

void UIClickEffect::OnPointerDown(const PointerEvent&) {
  if (!callByCode) SelectEffect();
}

void UIClickEffect::OnPointerUp(const PointerEvent&) {
  if (targetButton && !callByCode) OnExitSuddenly();
}

void UIClickEffect::SelectEffect() {
  // A button that cannot be used neither shrinks nor sounds.
  if (!targetButton || !targetButton->interactable()) return;
  ScaleTo(selectEffect, 0.08f);
  if (!clickSound.empty() && SoundHandler::instance) SoundHandler::instance->PlayEffectSound(clickSound, 1);
}

void UIClickEffect::PressEffect() {
  ScaleTo(scaleEffect, 0.1f);
  // Set after ScaleTo, which has just replaced the tween. The Ref is tested because the component
  // may be gone when the tween ends.
  tween_.OnComplete([self = Ref<UIClickEffect>(this)] {
    if (self) self->ScaleTo(1, 0.05f);
  });
}

void UIClickEffect::OnExitSuddenly() {
  // Cancelled first, or the tween would go on scaling over the reset.
  tween_.Cancel();
  scale_ = 1;
  target().transform().SetLocalScale(restingScale());
}

void UIClickEffect::ScaleTo(float factor, float seconds) {
  tween_.Cancel();
  scale_ = factor;
  // The goal is taken from the resting scale, not the current one, so effects that interrupt each
  // other do not add up.
  tween_ = tween::Scale(target(), restingScale() * factor, seconds).Unscaled();
}
