/*
 * Three components sit between game code and an Animator: one carries parameter values across a
 * deactivation, one writes a drawn number into a float parameter, and one wraps playback and
 * parameter access. The wrapper keeps a map from parameter name to type, filled by SetAnimatorID,
 * and its typed getters and setters consult it through Has before they read or write a value. The
 * map is a copy, so it must be learned anew when the machine changes.
 */
#include "services/animation/animator_helpers.h"

#include "engine/core/random.h"
#include "engine/core/run_state.h"

using namespace engine;

namespace {

using Kind = Animator::ParameterType;

// Variants are decoration, so they leave the rules' random numbers alone.
struct Variants {
  Random random;
};

float LengthOf(const Asset<Clip>& clip) { return clip ? clip->length : 0; }

// Picks one of an operation's overloads.
template <class... Args>
using ByName = void (AnimatorHandler::*)(std::string_view, Args...);

}  // namespace

void PreserveAnimatorOnDisable::Describe(Type<PreserveAnimatorOnDisable>& type) {
  type.Operation("OnAnimDisable", &PreserveAnimatorOnDisable::OnAnimDisable);
}

// Needs an Animator on the same object. Values are appended, so after two calls without an
// enabling between them the later ones, restored last, win.
void PreserveAnimatorOnDisable::OnAnimDisable() {
  const Animator& anim = *GetComponent<Animator>();
  for (const auto& [name, kind] : anim.parameters()) {
    if (kind == Kind::Bool) parms_.push_back({name, anim.GetBool(name)});
    if (kind == Kind::Int) parms_.push_back({name, anim.GetInt(name)});
    if (kind == Kind::Float) parms_.push_back({name, anim.GetFloat(name)});
  }
}

// Exchanging the list for an empty one uses up the snapshot: a second enabling without a new one
// leaves the parameters as they are.
void PreserveAnimatorOnDisable::OnEnable() {
  const Ref<Animator> anim = GetComponent<Animator>();
  for (const auto& [name, data] : std::exchange(parms_, {})) {
    if (const bool* value = std::get_if<bool>(&data)) anim->SetBool(name, *value);
    if (const int* value = std::get_if<int>(&data)) anim->SetInt(name, *value);
    if (const float* value = std::get_if<float>(&data)) anim->SetFloat(name, *value);
  }
}

void CustomAnimatorRandom::Describe(Type<CustomAnimatorRandom>& type) {
  type.Field("MaxAnimationHere", &CustomAnimatorRandom::MaxAnimationHere)
      .Field("paramKey", &CustomAnimatorRandom::paramKey)
      .Field("noRepeat", &CustomAnimatorRandom::noRepeat)
      .Field("previousNumber", &CustomAnimatorRandom::previousNumber)
      .Field("animatorHere", &CustomAnimatorRandom::animatorHere)
      .Operation("OnStateEnter", &CustomAnimatorRandom::OnStateEnter);
}

// Fewer than two variants give 0 without a draw, since under noRepeat the loop needs a second
// number to end on. With two variants and noRepeat the results alternate: after 0 comes 1, then 0.
void CustomAnimatorRandom::OnStateEnter() {
  if (!animatorHere) animatorHere = GetComponent<Animator>();
  int number = 0;
  if (MaxAnimationHere > 1) {
    do {
      number = RunState<Variants>().random.Range(0, MaxAnimationHere);
    } while (noRepeat && number == previousNumber);
  }
  animatorHere->SetFloat(paramKey.empty() ? "CustomAnimatorRandomValue" : paramKey,
                         static_cast<float>(number));
  previousNumber = number;
}

// The casts are needed because overloads share these names. ResetTrigger is bound to the overload
// that takes a name alone.
void AnimatorHandler::Describe(Type<AnimatorHandler>& type) {
  type.Field("animator", &AnimatorHandler::animator)
      .Operation("SetAnimatorID", &AnimatorHandler::SetAnimatorID)
      .Operation("Enable", &AnimatorHandler::Enable)
      .Operation("Stop", &AnimatorHandler::Stop)
      .Operation("SetSpeed", &AnimatorHandler::SetSpeed)
      .Operation("Play", static_cast<ByName<>>(&AnimatorHandler::Play))
      .Operation("CrossFade", static_cast<ByName<>>(&AnimatorHandler::CrossFade))
      .Operation("SetBool", static_cast<ByName<bool>>(&AnimatorHandler::SetAnimatorParameter))
      .Operation("SetFloat", static_cast<ByName<float>>(&AnimatorHandler::SetAnimatorParameter))
      .Operation("ResetTrigger", static_cast<ByName<>>(&AnimatorHandler::SetAnimatorParameter));
}

void AnimatorHandler::OnCreate() { setAnimator(animator ? animator : GetComponent<Animator>()); }

void AnimatorHandler::setAnimator(Ref<Animator> machine) {
  animator = machine;
  SetAnimatorID();
}

// Clears first, so that names of a former machine don't linger; with no machine the map stays
// empty and Has refuses every name.
void AnimatorHandler::SetAnimatorID() {
  animatorId_.clear();
  if (!animator) return;
  for (const auto& [name, kind] : animator->parameters()) animatorId_[name] = kind;
}

// An invalid layer returns before Enable, so such a call doesn't wake a stopped machine.
void AnimatorHandler::Play(std::string_view name, int layer, float normalizedTime) {
  if (!HasLayer(layer)) return;
  Enable(true);
  animator->PlayFrom(name, normalizedTime, layer);
}

// Fades over one whole length of the current clip. Enabling happens here because Fade doesn't do
// it.
void AnimatorHandler::CrossFade(std::string_view name) {
  Enable(true);
  CrossFade(name, 1.0f);
}

// With a clip of length 2 playing, 0.2 clip lengths give a fade of 0.4; with no clip the fade is
// 0. The speed is set on the machine itself and stays after the fade.
void AnimatorHandler::Fade(std::string_view name, float clipLengths, int layer, float speed) {
  if (!HasLayer(layer)) return;
  SetSpeed(speed);
  animator->CrossFade(name, clipLengths * LengthOf(animator->CurrentClip(layer)), layer);
}

float AnimatorHandler::Length(std::string_view name) const { return LengthOf(animator->FindClip(name)); }

bool AnimatorHandler::IsPlaying(std::string_view state) const {
  return animator->enabled() && animator->CurrentState() == state;
}

float AnimatorHandler::AnimationTime() const {
  return LengthOf(animator->CurrentClip()) * animator->NormalizedTime();
}

std::string AnimatorHandler::AnimationName() const {
  const Asset<Clip> clip = animator->CurrentClip();
  return clip ? clip->name : "";
}

// The type must match as well as the name: a float parameter asked for as an int reads as 0.
bool AnimatorHandler::Has(std::string_view name, Kind type) const {
  const auto known = animatorId_.find(name);
  return known != animatorId_.end() && known->second == type;
}

bool AnimatorHandler::GetBoolAnimationParameter(std::string_view name) const {
  return Has(name, Kind::Bool) && animator->GetBool(name);
}

float AnimatorHandler::GetFloatAnimationParameter(std::string_view name) const {
  return Has(name, Kind::Float) ? animator->GetFloat(name) : 0;
}

int AnimatorHandler::GetIntAnimationParameter(std::string_view name) const {
  return Has(name, Kind::Int) ? animator->GetInt(name) : 0;
}

void AnimatorHandler::SetAnimatorParameter(std::string_view name, bool value) {
  if (Has(name, Kind::Bool)) animator->SetBool(name, value);
}

void AnimatorHandler::SetAnimatorParameter(std::string_view name, float value) {
  if (animator->enabled() && Has(name, Kind::Float)) animator->SetFloat(name, value);
}

void AnimatorHandler::SetAnimatorParameter(std::string_view name) {
  if (animator->enabled() && Has(name, Kind::Trigger)) animator->ResetTrigger(name);
}
