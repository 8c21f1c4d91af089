/*
 * Carries out one action per component from OnCreate, which acts once, or from OnEnable, which
 * acts on each enabling. The actions pass over empty references quietly, while the Validate
 * methods throw for the ones they check, through Require and RequireParameter. Two components put
 * their work off with DelayedCall. One of them restarts its own object and so receives the disable
 * and enable that it causes itself, which a flag tells apart from those of others.
 */
#include "platform/kit/on_enable_actions.h"

#include "engine/content/resources.h"
#include "engine/render/model_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "services/sound/sound_handler.h"

using namespace engine;

namespace {

using ParameterType = Animator::ParameterType;

void Require(bool holds, std::string_view fault) {
  if (!holds) throw std::runtime_error(std::string(fault));
}

// The animator is set and its state machine has the parameter, of that type.
void RequireParameter(const Ref<Animator>& animator, std::string_view name, ParameterType type,
                      std::string_view typeName) {
  Require(static_cast<bool>(animator), "`animatorHere` is not set");
  for (const StateMachine::Parameter& parameter : animator->parameters()) {
    // Name and type must both match: a bool `run` does not satisfy a component that needs a
    // trigger `run`.
    if (parameter.name == name && parameter.type == type) return;
  }
  throw std::runtime_error(Format("the state machine of `animatorHere` has no {} `{}`", typeName, name));
}

}  // namespace

void SuperAwakeDisableMeshRenderer::OnCreate() {
  if (const Ref<ModelRenderer> renderer = GetComponent<ModelRenderer>()) renderer->SetEnabled(false);
}

void SuperAwakeDisableMeshRenderer::Validate() const {
  Require(static_cast<bool>(GetComponent<ModelRenderer>()), "its object has no ModelRenderer");
}

void SuperAwakeTransparentImage::OnCreate() {
  // Overwrites the whole colour, not just the alpha, so the tint set in content is gone
  // afterwards.
  if (const Ref<Image> image = GetComponent<Image>()) image->color = Color{0, 0, 0, 0};
}

void SuperAwakeTransparentImage::Validate() const {
  Require(static_cast<bool>(GetComponent<Image>()), "its object has no Image");
}

void SuperOnEnableDestroy::OnEnable() {
  if (objectHere) Destroy(objectHere);
}

void SuperOnEnableDestroy::Validate() const {
  Require(static_cast<bool>(objectHere), "`objectHere` is not set");
}

void SuperOnEnableDisableObject::OnEnable() {
  for (const Ref<Object>& entry : obj) {
    if (entry) entry->SetActive(false);
  }
}

void SuperOnEnableEnableObject::OnEnable() {
  for (const Ref<Object>& entry : obj) {
    if (entry) entry->SetActive(true);
  }
}

void SuperOnEnableEnableObject::Validate() const {
  // Stricter than OnEnable, which skips an empty entry. The index in the message counts from 0.
  for (std::size_t i = 0; i < obj.size(); ++i)
    Require(static_cast<bool>(obj[i]), Format("`obj` {} is not set", i));
}

void SuperAnimatorSetFloat::Describe(Type<SuperAnimatorSetFloat>& type) {
  type.Field("animatorHere", &SuperAnimatorSetFloat::animatorHere)
      .Field("name", &SuperAnimatorSetFloat::name)
      .Field("setFloat", &SuperAnimatorSetFloat::setFloat);
}

void SuperAnimatorSetFloat::OnEnable() {
  if (animatorHere) animatorHere->SetFloat(name, setFloat);
}

void SuperAnimatorSetFloat::Validate() const {
  RequireParameter(animatorHere, name, ParameterType::Float, "float");
}

void SuperAnimatorTrigger::Describe(Type<SuperAnimatorTrigger>& type) {
  type.Field("animatorHere", &SuperAnimatorTrigger::animatorHere)
      .Field("triggerString", &SuperAnimatorTrigger::triggerString);
}

void SuperAnimatorTrigger::OnEnable() {
  if (animatorHere) animatorHere->SetTrigger(triggerString);
}

void SuperAnimatorTrigger::Validate() const {
  RequireParameter(animatorHere, triggerString, ParameterType::Trigger, "trigger");
}

void SuperAnimatorTrueFalse::Describe(Type<SuperAnimatorTrueFalse>& type) {
  type.Field("animatorHere", &SuperAnimatorTrueFalse::animatorHere)
      .Field("triggerString", &SuperAnimatorTrueFalse::triggerString);
}

void SuperAnimatorTrueFalse::Set(bool value) {
  if (animatorHere) animatorHere->SetBool(triggerString, value);
}

void SuperAnimatorTrueFalse::Validate() const {
  RequireParameter(animatorHere, triggerString, ParameterType::Bool, "bool");
}

void SuperPlaySound::Describe(Type<SuperPlaySound>& type) {
  type.Field("clip", &SuperPlaySound::clip)
      .Field("clipName", &SuperPlaySound::clipName)
      .Field("volume", &SuperPlaySound::volume)
      .Field("onceOnly", &SuperPlaySound::onceOnly)
      .Field("count", &SuperPlaySound::count)
      .Operation("__SuperPlaySound", &SuperPlaySound::__SuperPlaySound)
      .Operation("__AnimationPlaySound", &SuperPlaySound::__AnimationPlaySound);
}

void SuperPlaySound::OnEnable() {
  // Only enabling looks at `count`; a direct call of either operation plays regardless. Such a
  // call raises `count` too, so with `onceOnly` on, an enabling after it stays silent.
  if (onceOnly && count > 0) return;
  __SuperPlaySound();
}

void SuperPlaySound::Validate() const {
  // A clip needs no lookup. Having neither clip nor name is accepted as well, since
  // __AnimationPlaySound brings a name of its own.
  if (clip || clipName.empty()) return;
  Require(resources().Has(Sound::kKind, Format("Sound/{}", clipName)),
          Format("there is no sound `{}`", clipName));
}

void SuperPlaySound::__SuperPlaySound() {
  if (const Ref<SoundHandler> sound = SoundHandler::instance) {
    if (clip) {
      sound->PlayEffectSound(clip, volume);
    } else {
      sound->PlayEffectSound(clipName, volume);
    }
  }
  ++count;
}

void SuperPlaySound::__AnimationPlaySound(std::string name) {
  // The name stays in `clipName` for later plays. __SuperPlaySound looks at `clip` first, so the
  // name takes effect only while `clip` is unset.
  clipName = std::move(name);
  __SuperPlaySound();
}

void SuperPlaySound::StaticSuperPlaySound(const Asset<Sound>& clip, float volume) {
  // Works without a component, so no `count` changes and `onceOnly` has no say.
  if (const Ref<SoundHandler> sound = SoundHandler::instance) sound->PlayEffectSound(clip, volume);
}

void SuperDelayDisableAndEnable::OnEnable() {
  // The SetActive(true) in Restart leads back here. Without this return it would schedule another
  // restart, and the object would switch off and on again after every delay.
  if (restarting_) return;
  // Keeps at most one restart waiting.
  pending_.Cancel();
  // Bound to nothing, so that no one else's cancelling of the object's tweens takes the restart away.
  pending_ = DelayedCall(delayTimeHere, [self = Ref<SuperDelayDisableAndEnable>(this)] {
    if (self) self->Restart();
  });
}

void SuperDelayDisableAndEnable::OnDisable() {
  // A disable from outside calls the waiting restart off. The one that Restart makes has nothing
  // to cancel, as the call has already fired.
  if (!restarting_) pending_.Cancel();
}

void SuperDelayDisableAndEnable::Restart() {
  // The delayed call is running now, so its handle is dropped before anything below can reach
  // OnEnable or OnDisable.
  pending_ = {};
  // A component that is no longer running must not switch its object back on.
  if (!running()) return;
  // The flag has to span both SetActive calls: OnDisable reads it during the first and OnEnable
  // during the second. Cleared afterwards, it lets the next enabling from outside schedule a
  // restart again.
  restarting_ = true;
  object().SetActive(false);
  object().SetActive(true);
  restarting_ = false;
}

void TransformPositionYDestroy::Describe(Type<TransformPositionYDestroy>& type) {
  type.Field("height", &TransformPositionYDestroy::height)
      .Field("equal", &TransformPositionYDestroy::equal)
      .Field("more", &TransformPositionYDestroy::more)
      .Field("less", &TransformPositionYDestroy::less);
}

void TransformPositionYDestroy::OnEnable() {
  // The height is read when the delay ends, so a position set just after enabling is the one that
  // counts.
  DelayedCall(this, kCheckAfter, [this] { Check(); });
}

void TransformPositionYDestroy::Check() {
  const float y = transform().position().y;
  // The switches combine. With a `height` of 0 and both `equal` and `less` on, a y of 0 or -2
  // destroys the object and 0.5 leaves it. `equal` compares floats exactly, and with all three off
  // nothing is destroyed.
  if ((equal && y == height) || (more && y > height) || (less && y < height)) Destroy(object());
}
