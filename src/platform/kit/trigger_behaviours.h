// Trigger volumes that react when a tagged object enters or leaves them: they switch objects on and off,
// destroy them, or drive a state machine's parameters. Each reacts only to the tags it names. The engine
// has one kind of trigger contact, so the members made for flat, interface-plane volumes use the same
// contacts with a flat trigger. A reference that content leaves out is a fault of the content check, and the
// reaction skips it.
#pragma once

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/physics/collider.h"

// The switch members: a pair of objects that they turn, one on and the other off.
class TriggerSwitch : public engine::Component {
 public:
  static void Describe(engine::Type<TriggerSwitch>& type);
  // Starts with the first of the pair off and the second on.
  void OnStart() override { Turn(false); }
  void Validate() const override;

  engine::Ref<engine::Object> AutoEnableObject;
  engine::Ref<engine::Object> AutoDisableObject;

 protected:
  // The first object on and the second off, or the other way round.
  void Turn(bool over);
};

// A player's entry turns the pair over for good.
class AutoEnableAndDisableObjectWhenEnter : public TriggerSwitch {
 public:
  static void Describe(engine::Type<AutoEnableAndDisableObjectWhenEnter>& type) {
    type.Base<TriggerSwitch>();
  }
  void OnTriggerEnter(engine::Collider& other) override;
};

// Each entry of a player turns the pair over and restarts the first object; leaving turns it back.
class AutoEnableAndDisableRepeatable : public TriggerSwitch {
 public:
  static void Describe(engine::Type<AutoEnableAndDisableRepeatable>& type) { type.Base<TriggerSwitch>(); }
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  // Both objects.
  void Validate() const override;
};

// A weapon or a bullet that hits it turns the pair over.
class SuperFunGenerator1 : public TriggerSwitch {
 public:
  static void Describe(engine::Type<SuperFunGenerator1>& type);
  void OnTriggerEnter(engine::Collider& other) override;

  void EnableandDisable() { Turn(true); }
};

class SuperOnTriggerDisable3D : public engine::Component {
 public:
  static void Describe(engine::Type<SuperOnTriggerDisable3D>& type) {
    type.Field("disable", &SuperOnTriggerDisable3D::disable);
  }
  void OnTriggerEnter(engine::Collider& other) override;
  void Validate() const override;

  engine::Ref<engine::Object> disable;
};

class SuperOnEnableTrigger : public engine::Component {
 public:
  static void Describe(engine::Type<SuperOnEnableTrigger>& type) {
    type.Field("objectHere", &SuperOnEnableTrigger::objectHere);
  }
  void OnTriggerEnter(engine::Collider& other) override;
  void Validate() const override;

  engine::Ref<engine::Object> objectHere;
};

class SuperOnTriggerDestroy : public engine::Component {
 public:
  static void Describe(engine::Type<SuperOnTriggerDestroy>& type) {
    type.Field("objectHere", &SuperOnTriggerDestroy::objectHere);
  }
  void OnTriggerEnter(engine::Collider& other) override;
  void Validate() const override;

  engine::Ref<engine::Object> objectHere;
};

// Switches on entry, once unless `onceOnly` is off, and then removes its own object after `destroyTime`.
class SuperOnTriggerEnableDisable : public engine::Component {
 public:
  static void Describe(engine::Type<SuperOnTriggerEnableDisable>& type);
  void OnTriggerEnter(engine::Collider& other) override;
  void Validate() const override;

  engine::Ref<engine::Object> enable;
  engine::Ref<engine::Object> disable;
  bool onceOnly = true;
  bool doed = false;         // has fired
  float destroyTime = 3.5f;  // seconds; none when not above 0
};

class SuperOnTriggerSetTrigger : public engine::Component {
 public:
  static void Describe(engine::Type<SuperOnTriggerSetTrigger>& type);
  void OnTriggerEnter(engine::Collider& other) override;
  void Validate() const override;

  void SetTrigger();

  std::string tag = "Player";
  engine::Ref<engine::Animator> animatorHere;
  std::string triggerName;
};

// Pulses a bool of a state machine while a tagged object is inside. `CDTime` -1 pulses it once for the life
// of the component; 0 holds it true, asserted anew every 0.2 s, until the object leaves; above 0 pulses it on
// entry and again every `CDTime` seconds while the object stays. A pause holds the cooldown.
class SuperOnTriggerSetBool : public engine::Component {
 public:
  static constexpr float kHoldInterval = 0.2f;
  static constexpr float kPulse = 0.05f;

  static void Describe(engine::Type<SuperOnTriggerSetBool>& type);
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Validate() const override;

  void DoThis();
  void NoDo();
  void PauseFunction();
  void ResumeFunction();

  std::string tag = "Player";
  engine::Ref<engine::Animator> animatorHere;
  std::string boolName;
  float CDTime = 0;  // seconds
  bool isPause = false;
  bool isCDing = false;
  bool isIn = false;
  int count = 0;  // pulses so far

 private:
  void SetBool(bool value);
  void ScheduleCooldown(float seconds);

  // One at a time: an object that leaves and enters again within a cooldown must not start a second chain.
  engine::Tween cooldown_;
};
