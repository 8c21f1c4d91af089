/*
 * Filters trigger contacts by tag, or in one case by object name, and passes those that match to a
 * small action on objects or on an animator. Most actions finish within the contact. The bool
 * pulser is the exception: entry, exit, pause and its own timers all meet in DoThis, which decides
 * from the shared flags whether to pulse, hold or wait. Its timers are tweens bound to the
 * component or its object, so disabling and pausing can reach them together.
 */
#include "platform/kit/trigger_behaviours.h"

#include "engine/scene/world.h"

using namespace engine;

namespace {

bool Tagged(const Collider& other, std::string_view tag) { return other.object().tag == tag; }

// Wider than the plain "Player" test used elsewhere here: the reactions that call this also answer
// to "RecordPlayer".
bool IsPlayer(const Collider& other) { return Tagged(other, "Player") || Tagged(other, "RecordPlayer"); }

void Show(const Ref<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Require(bool holds, std::string_view fault) {
  if (!holds) throw std::runtime_error(std::string(fault));
}

void RequireParameter(const Ref<Animator>& animator, std::string_view name, Animator::ParameterType type,
                      std::string_view typeName) {
  // Comes first because the loop below reads the animator.
  Require(static_cast<bool>(animator), "`animatorHere` is not set");
  for (const StateMachine::Parameter& parameter : animator->parameters()) {
    // Name and type must both match, so a bool called like the wanted trigger does not pass.
    if (parameter.name == name && parameter.type == type) return;
  }
  throw std::runtime_error(Format("the state machine of `animatorHere` has no {} `{}`", typeName, name));
}

}  // namespace

void TriggerSwitch::Describe(Type<TriggerSwitch>& type) {
  type.Field("AutoEnableObject", &TriggerSwitch::AutoEnableObject)
      .Field("AutoDisableObject", &TriggerSwitch::AutoDisableObject);
}

void TriggerSwitch::Validate() const {
  // One of the two is enough, since Show skips an empty reference.
  Require(AutoEnableObject || AutoDisableObject, "neither `AutoEnableObject` nor `AutoDisableObject` is set");
}

void TriggerSwitch::Turn(bool over) {
  Show(AutoEnableObject, over);
  Show(AutoDisableObject, !over);
}

void AutoEnableAndDisableObjectWhenEnter::OnTriggerEnter(Collider& other) {
  if (Tagged(other, "Player")) Turn(true);
}

void AutoEnableAndDisableRepeatable::OnTriggerEnter(Collider& other) {
  if (!Tagged(other, "Player")) return;
  // Off and on again, so that its clips and effects start over.
  Show(AutoEnableObject, false);
  // Also hides the second object, which the restart above leaves alone.
  Turn(true);
}

void AutoEnableAndDisableRepeatable::OnTriggerExit(Collider& other) {
  if (Tagged(other, "Player")) Turn(false);
}

void AutoEnableAndDisableRepeatable::Validate() const {
  // Stricter than the base check, which accepts either object alone.
  Require(static_cast<bool>(AutoEnableObject), "`AutoEnableObject` is not set");
  Require(static_cast<bool>(AutoDisableObject), "`AutoDisableObject` is not set");
}

void SuperFunGenerator1::Describe(Type<SuperFunGenerator1>& type) {
  type.Base<TriggerSwitch>().Operation("EnableandDisable", &SuperFunGenerator1::EnableandDisable);
}

void SuperFunGenerator1::OnTriggerEnter(Collider& other) {
  // A bullet is known by its object's exact name, so an added suffix would stop it from matching.
  if (Tagged(other, "Weapon") || other.object().name == "GunBullet") EnableandDisable();
}

void SuperOnTriggerDisable3D::OnTriggerEnter(Collider& other) {
  if (IsPlayer(other)) Show(disable, false);
}

void SuperOnTriggerDisable3D::Validate() const {
  Require(static_cast<bool>(disable), "`disable` is not set");
}

void SuperOnEnableTrigger::OnTriggerEnter(Collider& other) {
  if (Tagged(other, "Player")) Show(objectHere, true);
}

void SuperOnEnableTrigger::Validate() const {
  Require(static_cast<bool>(objectHere), "`objectHere` is not set");
}

void SuperOnTriggerDestroy::OnTriggerEnter(Collider& other) {
  // The object may already be gone on a later entry, hence the test.
  if (IsPlayer(other) && objectHere) Destroy(objectHere);
}

void SuperOnTriggerDestroy::Validate() const {
  Require(static_cast<bool>(objectHere), "`objectHere` is not set");
}

void SuperOnTriggerEnableDisable::Describe(Type<SuperOnTriggerEnableDisable>& type) {
  type.Field("enable", &SuperOnTriggerEnableDisable::enable)
      .Field("disable", &SuperOnTriggerEnableDisable::disable)
      .Field("onceOnly", &SuperOnTriggerEnableDisable::onceOnly)
      .Field("doed", &SuperOnTriggerEnableDisable::doed)
      .Field("destroyTime", &SuperOnTriggerEnableDisable::destroyTime);
}

void SuperOnTriggerEnableDisable::OnTriggerEnter(Collider& other) {
  if (!IsPlayer(other) || (onceOnly && doed)) return;
  Show(enable, true);
  Show(disable, false);
  // Removes the object that carries this component, not `enable` or `disable`. With `onceOnly` off
  // every entry books a removal and the earliest wins: entries at 0 s and 2 s with a time of 3.5
  // end it at 3.5 s.
  if (destroyTime > 0) DelayedCall(object(), destroyTime, [self = Ref<Object>(object())] { Destroy(self); });
  doed = true;
}

void SuperOnTriggerEnableDisable::Validate() const {
  Require(enable || disable, "neither `enable` nor `disable` is set");
}

void SuperOnTriggerSetTrigger::Describe(Type<SuperOnTriggerSetTrigger>& type) {
  type.Field("tag", &SuperOnTriggerSetTrigger::tag)
      .Field("animatorHere", &SuperOnTriggerSetTrigger::animatorHere)
      .Field("triggerName", &SuperOnTriggerSetTrigger::triggerName)
      .Operation("SetTrigger", &SuperOnTriggerSetTrigger::SetTrigger);
}

void SuperOnTriggerSetTrigger::OnTriggerEnter(Collider& other) {
  if (Tagged(other, tag)) SetTrigger();
}

void SuperOnTriggerSetTrigger::Validate() const {
  RequireParameter(animatorHere, triggerName, Animator::ParameterType::Trigger, "trigger");
}

void SuperOnTriggerSetTrigger::SetTrigger() {
  if (animatorHere) animatorHere->SetTrigger(triggerName);
}

void SuperOnTriggerSetBool::Describe(Type<SuperOnTriggerSetBool>& type) {
  type.Field("tag", &SuperOnTriggerSetBool::tag)
      .Field("animatorHere", &SuperOnTriggerSetBool::animatorHere)
      .Field("boolName", &SuperOnTriggerSetBool::boolName)
      .Field("CDTime", &SuperOnTriggerSetBool::CDTime)
      .Field("isPause", &SuperOnTriggerSetBool::isPause)
      .Field("isCDing", &SuperOnTriggerSetBool::isCDing)
      .Field("isIn", &SuperOnTriggerSetBool::isIn)
      .Field("count", &SuperOnTriggerSetBool::count)
      .Operation("DoThis", &SuperOnTriggerSetBool::DoThis)
      .Operation("NoDo", &SuperOnTriggerSetBool::NoDo)
      .Operation("PauseFunction", &SuperOnTriggerSetBool::PauseFunction)
      .Operation("ResumeFunction", &SuperOnTriggerSetBool::ResumeFunction);
}

void SuperOnTriggerSetBool::Validate() const {
  RequireParameter(animatorHere, boolName, Animator::ParameterType::Bool, "bool");
}

void SuperOnTriggerSetBool::OnTriggerEnter(Collider& other) {
  if (!Tagged(other, tag)) return;
  // Set before DoThis, which reads it to choose between holding and pulsing.
  isIn = true;
  DoThis();
}

void SuperOnTriggerSetBool::OnTriggerExit(Collider& other) {
  if (!Tagged(other, tag)) return;
  isIn = false;
  NoDo();
}

void SuperOnTriggerSetBool::OnDisable() {
  // This also drops the pending end of a pulse, so the bool has to be lowered by hand below.
  CancelTweens(object());
  isIn = false;
  SetBool(false);
}

void SuperOnTriggerSetBool::DoThis() {
  // With -1 the first call books no cooldown, so nothing clears `isCDing` after the pulse; later
  // calls stop at the test below.
  if (CDTime == -1 && count >= 1) {
    isCDing = true;
  } else if (CDTime == 0) {
    // Booked before the test for a pause, so an entry made while paused still has a timer and
    // takes effect when that runs out after the resume.
    ScheduleCooldown(kHoldInterval);
  } else if (CDTime > 0) {
    // With 2, an object that enters at 0 s gets pulses at 0, 2 and 4 s. If it leaves at 3 s and
    // returns at 3.5 s, the running cooldown stands and the next pulse still comes at 4 s.
    ScheduleCooldown(CDTime);
  }
  if (isPause || isCDing) return;
  isCDing = true;
  SetBool(true);
  // Only 0 with the object inside leaves the bool up. A direct call with nobody inside gets a
  // short pulse even at 0.
  if (CDTime == -1 || CDTime > 0 || !isIn) {
    const Tween pulse = DelayedCall(this, kPulse, [this] { SetBool(false); });
    if (isPause) pulse.Pause();
  }
  ++count;
}

void SuperOnTriggerSetBool::ScheduleCooldown(float seconds) {
  if (cooldown_.running()) return;
  cooldown_ = DelayedCall(this, seconds, [this] {
    // Emptied, and `isCDing` cleared, before DoThis runs: a cooldown that still counted as running
    // would keep ScheduleCooldown from booking the next, and the flag would block the pulse.
    cooldown_ = {};
    isCDing = false;
    if (isIn) DoThis();
  });
  // Made while paused, it waits for the resume like the others.
  if (isPause) cooldown_.Pause();
}

// Lowers the bool but leaves the cooldown alone, so during a hold with the object still inside,
// the next round raises it again.
void SuperOnTriggerSetBool::NoDo() { SetBool(false); }

void SuperOnTriggerSetBool::PauseFunction() {
  // The old value makes a repeated pause do nothing. The pause also holds the end of a pulse, so a
  // bool that is up stays up until the resume.
  if (std::exchange(isPause, true)) return;
  PauseTweens(object());
}

void SuperOnTriggerSetBool::ResumeFunction() {
  // A resume without a pause before it leaves the object's tweens as they are.
  if (!std::exchange(isPause, false)) return;
  ResumeTweens(object());
}

void SuperOnTriggerSetBool::SetBool(bool value) {
  if (animatorHere) animatorHere->SetBool(boolName, value);
}
