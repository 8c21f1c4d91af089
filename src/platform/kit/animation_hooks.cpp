/*
 * Implements small receivers that act on objects, colliders, clip players, animators and particle
 * systems when called by name. Describe registers the names under which content sets the fields
 * and calls the operations. At run time a missing reference is passed over quietly; the Validate
 * methods are what report one, by throwing std::invalid_argument with the field or clip at fault.
 * The pausing components share a pattern: a flag guards the saved speed, which the resume writes
 * back.
 */
#include "platform/kit/animation_hooks.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

template <class T>
void Require(const Ref<T>& reference, std::string_view name) {
  if (!reference) throw std::invalid_argument(Format("`{}` must be set", name));
}

// The content check can vouch only for the clips that a player lists.
void RequireClip(const ClipPlayer& player, std::string_view name) {
  // Null entries never fit, so they are skipped and not dereferenced. The name must match exactly,
  // either on the player's own clip or on one in its list.
  const auto fits = [name](const Asset<Clip>& candidate) { return candidate && candidate->name == name; };
  if (!fits(player.clip) && std::ranges::none_of(player.clips, fits)) {
    throw std::invalid_argument(
        Format("the player on `{}` lists no clip `{}`", player.object().path(), name));
  }
}

}  // namespace

// The quoted names are what content refers to, so a member may be renamed in C++ as long as its
// string stays.
void SuperAnimationOnOffObject::Describe(Type<SuperAnimationOnOffObject>& type) {
  type.Field("obj1", &SuperAnimationOnOffObject::obj1)
      .Field("obj2", &SuperAnimationOnOffObject::obj2)
      .Field("obj3", &SuperAnimationOnOffObject::obj3)
      .Operation("On1", &SuperAnimationOnOffObject::On1)
      .Operation("Off1", &SuperAnimationOnOffObject::Off1)
      .Operation("On2", &SuperAnimationOnOffObject::On2)
      .Operation("Off2", &SuperAnimationOnOffObject::Off2)
      .Operation("On3", &SuperAnimationOnOffObject::On3)
      .Operation("Off3", &SuperAnimationOnOffObject::Off3);
}

void DisableAnimation::Describe(Type<DisableAnimation>& type) {
  type.Field("animationHere", &DisableAnimation::animationHere)
      .Operation("DisableAnim", &DisableAnimation::DisableAnim);
}

void DisableAnimation::DisableAnim() {
  if (!animationHere) return;
  // Nothing in this component sets the flag again, so enabling the player later does not start the
  // animation by itself.
  animationHere->playOnEnable = false;
  animationHere->SetEnabled(false);
}

void DisableAnimation::Validate() const { Require(animationHere, "animationHere"); }

void EnableDisableCollider::Describe(Type<EnableDisableCollider>& type) {
  type.Field("colliderHere", &EnableDisableCollider::colliderHere)
      .Operation("EnableMe", &EnableDisableCollider::EnableMe)
      .Operation("DisableMe", &EnableDisableCollider::DisableMe);
}

void EnableDisableCollider::EnableMe() {
  if (colliderHere) colliderHere->SetEnabled(true);
}

void EnableDisableCollider::DisableMe() {
  if (colliderHere) colliderHere->SetEnabled(false);
}

void EnableDisableCollider::Validate() const { Require(colliderHere, "colliderHere"); }

void SuperIfEnablePlayAnimation::Describe(Type<SuperIfEnablePlayAnimation>& type) {
  type.Field("animationHere", &SuperIfEnablePlayAnimation::animationHere)
      .Field("animationName", &SuperIfEnablePlayAnimation::animationName)
      .Operation("PlayAnimation", &SuperIfEnablePlayAnimation::PlayAnimation);
}

void SuperIfEnablePlayAnimation::PlayAnimation() {
  // A copy: a clip's first pose may change what the list holds.
  for (const Ref<ClipPlayer> player : std::vector(animationHere)) {
    // Looked at when the player's turn comes, so one that an earlier player's first pose has
    // switched off is skipped.
    if (player && player->object().activeSelf()) player->Play(animationName);
  }
}

void SuperIfEnablePlayAnimation::Validate() const {
  for (const Ref<ClipPlayer>& player : animationHere) {
    // Must come before the clip check, which dereferences the player. An empty list passes.
    Require(player, "animationHere");
    RequireClip(*player, animationName);
  }
}

void SuperOnMouseDownPlayAnimation::Describe(Type<SuperOnMouseDownPlayAnimation>& type) {
  type.Field("here", &SuperOnMouseDownPlayAnimation::here)
      .Field("animationName", &SuperOnMouseDownPlayAnimation::animationName);
}

void SuperOnMouseDownPlayAnimation::OnFrame(float /*dt*/) {
  // Play is called on every frame with a touch down, not only on the frame of the press.
  if (here && !input().touches().empty()) here->Play(animationName);
}

void SuperOnMouseDownPlayAnimation::Validate() const {
  Require(here, "here");
  RequireClip(*here, animationName);
}

void SuperPauseAnimation::Describe(Type<SuperPauseAnimation>& type) {
  type.Field("animationHere", &SuperPauseAnimation::animationHere)
      .Field("stopAnimationName", &SuperPauseAnimation::stopAnimationName)
      .Field("isPause", &SuperPauseAnimation::isPause)
      .Operation("PauseFunction", &SuperPauseAnimation::PauseFunction)
      .Operation("ResumeFunction", &SuperPauseAnimation::ResumeFunction);
}

// The flag changes even without a player. Being a described field, it can also start as true: the
// first pause then does nothing, and a resume sets the speed to the default of 1.
void SuperPauseAnimation::PauseFunction() {
  // Without this, a second pause would read the frozen speed: after 1.5 was saved, it would save
  // 0, and the resume would leave the clip standing still.
  if (isPause) return;
  isPause = true;
  if (!animationHere) return;
  originalSpeed_ = animationHere->Speed(stopAnimationName);
  animationHere->SetSpeed(stopAnimationName, 0);
}

void SuperPauseAnimation::ResumeFunction() {
  if (!isPause) return;
  isPause = false;
  // Overwrites whatever speed was set on the clip during the pause.
  if (animationHere) animationHere->SetSpeed(stopAnimationName, originalSpeed_);
}

void SuperPauseAnimation::Validate() const {
  // The player is optional here, so only one that is set has its clip checked.
  if (animationHere) RequireClip(*animationHere, stopAnimationName);
}

void SuperPauseAnimator::Describe(Type<SuperPauseAnimator>& type) {
  type.Field("animatorHere", &SuperPauseAnimator::animatorHere)
      .Operation("PauseFunction", &SuperPauseAnimator::PauseFunction)
      .Operation("ResumeFunction", &SuperPauseAnimator::ResumeFunction);
}

// Freezes the whole animator, not one clip. The flag is taken only when there is an animator, so a
// pause that found none does not block a later one.
void SuperPauseAnimator::PauseFunction() {
  if (paused_ || !animatorHere) return;
  paused_ = true;
  originalSpeed_ = animatorHere->speed;
  animatorHere->speed = 0;
}

void SuperPauseAnimator::ResumeFunction() {
  // If the animator is missing, the pause stays marked and the saved speed is kept.
  if (!paused_ || !animatorHere) return;
  paused_ = false;
  animatorHere->speed = originalSpeed_;
}

void SuperPauseAnimator::Validate() const { Require(animatorHere, "animatorHere"); }

void SuperPauseParticle::Describe(Type<SuperPauseParticle>& type) {
  type.Field("particleHere", &SuperPauseParticle::particleHere)
      .Field("originalSpeed", &SuperPauseParticle::originalSpeed)
      .Field("isPause", &SuperPauseParticle::isPause)
      .Operation("PauseFunction", &SuperPauseParticle::PauseFunction)
      .Operation("ResumeFunction", &SuperPauseParticle::ResumeFunction);
}

// Both the flag and the saved speed are described fields. An effect whose content sets `isPause`
// to true and `originalSpeed` to 2 therefore runs at 2 after its first resume, while a real pause
// replaces that 2 with the speed it finds.
void SuperPauseParticle::PauseFunction() {
  if (isPause) return;
  isPause = true;
  if (!particleHere) return;
  originalSpeed = particleHere->simulationSpeed;
  particleHere->simulationSpeed = 0;
}

void SuperPauseParticle::ResumeFunction() {
  if (!isPause) return;
  isPause = false;
  if (particleHere) particleHere->simulationSpeed = originalSpeed;
}

void SuperSetLayerWeight::Describe(Type<SuperSetLayerWeight>& type) {
  type.Field("layerNumber", &SuperSetLayerWeight::layerNumber)
      .Field("targetWeight", &SuperSetLayerWeight::targetWeight)
      .Field("_lerpSpeed", &SuperSetLayerWeight::_lerpSpeed)
      .Operation("OnStateEnter", &SuperSetLayerWeight::OnStateEnter);
}

// Moves the weight once per call, not over time. From 0.2 toward 1 with a share of 0.5, the first
// entry gives 0.6 and the next 0.8; a share of 1 arrives at once. A layer outside the animator's
// range is ignored, so with 3 layers only 0 to 2 have an effect.
void SuperSetLayerWeight::OnStateEnter() {
  const Ref<Animator> animator = object().GetComponentInParent<Animator>();
  if (!animator || layerNumber < 0 || layerNumber >= animator->layerCount()) return;
  animator->SetLayerWeight(layerNumber, Lerp(animator->LayerWeight(layerNumber), targetWeight, _lerpSpeed));
}

void SuperSetLayerWeight::Validate() const {
  const Ref<Animator> animator = object().GetComponentInParent<Animator>();
  if (!animator) throw std::invalid_argument("there is no animator on this object or above it");
  const Asset<StateMachine>& machine = animator->machine();
  // An animator without a state machine passes, as there are no layers to count. The size is
  // unsigned, so it is cast to compare with the signed layer number.
  if (machine && (layerNumber < 0 || layerNumber >= static_cast<int>(machine->layers.size())))
    throw std::invalid_argument(Format("the state machine has no layer {}", layerNumber));
}

void SuperNoFunction::Describe(Type<SuperNoFunction>& type) {
  type.Operation("_ChangeSpeed", &SuperNoFunction::_ChangeSpeed)
      .Operation("Shoot", &SuperNoFunction::Shoot)
      .Operation("_ChangeDirection", &SuperNoFunction::_ChangeDirection)
      .Operation("WalkSmoke", &SuperNoFunction::WalkSmoke);
}

void AutoDestroyPS::OnFrame(float dt) {
  timeLeft -= dt;
  // Reaching exactly 0 counts: from 1 s with frames of 0.25 s, the fourth frame destroys the
  // object, and with it everything on it, not just this component.
  if (timeLeft <= 0) Destroy(object());
}

void AutoDestroyPS::Validate() const {
  // A start at 0 or below would remove the object on its first frame.
  if (timeLeft <= 0) throw std::invalid_argument("`timeLeft` must be above 0");
}
