// One-purpose components that act when their object is created or every time it is enabled, so that content
// attaches behaviour to an object's appearing: hide, destroy or show something, set a state machine's
// parameter, play a sound, restart the object, or remove one that has fallen past a height. A reference that
// content leaves out is a fault of the content check, and the action skips it.
#pragma once

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/audio/sound.h"

// Deactivates its object as it is created.
class SuperAwakeDisable : public engine::Component {
 public:
  void OnCreate() override { object().SetActive(false); }
};

// Switches off the model renderer of its object as it is created.
class SuperAwakeDisableMeshRenderer : public engine::Component {
 public:
  void OnCreate() override;
  void Validate() const override;
};

// Makes the image of its object fully transparent as it is created.
class SuperAwakeTransparentImage : public engine::Component {
 public:
  void OnCreate() override;
  void Validate() const override;
};

class SuperOnEnableDestroy : public engine::Component {
 public:
  static void Describe(engine::Type<SuperOnEnableDestroy>& type) {
    type.Field("objectHere", &SuperOnEnableDestroy::objectHere);
  }
  void OnEnable() override;
  void Validate() const override;

  engine::Ref<engine::Object> objectHere;
};

// Entries that are not set are passed over.
class SuperOnEnableDisableObject : public engine::Component {
 public:
  static void Describe(engine::Type<SuperOnEnableDisableObject>& type) {
    type.Field("obj", &SuperOnEnableDisableObject::obj);
  }
  void OnEnable() override;

  std::vector<engine::Ref<engine::Object>> obj;
};

class SuperOnEnableEnableObject : public engine::Component {
 public:
  static void Describe(engine::Type<SuperOnEnableEnableObject>& type) {
    type.Field("obj", &SuperOnEnableEnableObject::obj);
  }
  void OnEnable() override;
  void Validate() const override;

  std::vector<engine::Ref<engine::Object>> obj;
};

class SuperAnimatorSetFloat : public engine::Component {
 public:
  static void Describe(engine::Type<SuperAnimatorSetFloat>& type);
  void OnEnable() override;
  void Validate() const override;

  engine::Ref<engine::Animator> animatorHere;
  std::string name;
  float setFloat = 0;
};

class SuperAnimatorTrigger : public engine::Component {
 public:
  static void Describe(engine::Type<SuperAnimatorTrigger>& type);
  void OnEnable() override;
  void Validate() const override;

  engine::Ref<engine::Animator> animatorHere;
  std::string triggerString;
};

// The bool is true while the component runs.
class SuperAnimatorTrueFalse : public engine::Component {
 public:
  static void Describe(engine::Type<SuperAnimatorTrueFalse>& type);
  void OnEnable() override { Set(true); }
  void OnDisable() override { Set(false); }
  void Validate() const override;

  engine::Ref<engine::Animator> animatorHere;
  std::string triggerString;

 private:
  void Set(bool value);
};

// A clip wins over a name, which is a path below "Sound/". Enabling plays only the first time unless
// `onceOnly` is off; a clip's events play every time.
class SuperPlaySound : public engine::Component {
 public:
  static void Describe(engine::Type<SuperPlaySound>& type);
  void OnEnable() override;
  void Validate() const override;

  void __SuperPlaySound();
  void __AnimationPlaySound(std::string name);
  static void StaticSuperPlaySound(const engine::Asset<engine::Sound>& clip, float volume);

  engine::Asset<engine::Sound> clip;
  std::string clipName;
  float volume = 1;
  bool onceOnly = true;
  int count = 0;  // plays so far
};

// Restarts its object once, `delayTimeHere` seconds after it is enabled, so that its clips and effects play
// again from the start. A disable before then calls the restart off.
class SuperDelayDisableAndEnable : public engine::Component {
 public:
  static void Describe(engine::Type<SuperDelayDisableAndEnable>& type) {
    type.Field("delayTimeHere", &SuperDelayDisableAndEnable::delayTimeHere);
  }
  void OnEnable() override;
  void OnDisable() override;

  float delayTimeHere = 0;

 private:
  void Restart();

  engine::Tween pending_;
  bool restarting_ = false;
};

// A moment after each enable, destroys its object if its world height is equal to, above or below `height`,
// as the switches say.
class TransformPositionYDestroy : public engine::Component {
 public:
  static constexpr float kCheckAfter = 0.01f;

  static void Describe(engine::Type<TransformPositionYDestroy>& type);
  void OnEnable() override;

  float height = 0;
  bool equal = false;
  bool more = false;
  bool less = false;

 private:
  void Check();
};
