// Small components that work on a state machine.
#pragma once

#include <map>

#include "engine/animation/animator.h"

// Carries the parameters of its object's state machine, except triggers, across a deactivation.
class PreserveAnimatorOnDisable : public engine::Component {
 public:
  static void Describe(engine::Type<PreserveAnimatorOnDisable>& type);
  void OnEnable() override;

  // Takes the snapshot: call it before the object is deactivated.
  void OnAnimDisable();

 private:
  struct AnimParam {
    std::string paramName;
    std::variant<bool, int, float> data;
  };

  std::vector<AnimParam> parms_;
};

// Draws a variant into a float parameter. A state calls it with `enter OnStateEnter`.
class CustomAnimatorRandom : public engine::Component {
 public:
  static void Describe(engine::Type<CustomAnimatorRandom>& type);

  void OnStateEnter();

  int MaxAnimationHere = 2;  // how many variants there are
  std::string paramKey;      // "CustomAnimatorRandomValue" if empty
  bool noRepeat = true;
  int previousNumber = 0;
  engine::Ref<engine::Animator> animatorHere;  // that of its own object unless set
};

// A forgiving front for a state machine: a parameter that it lacks reads as 0 and ignores what is written.
// Fades are in lengths of the clip that is playing.
class AnimatorHandler : public engine::Component {
 public:
  static void Describe(engine::Type<AnimatorHandler>& type);
  void OnCreate() override;
  void OnStart() override { SetAnimatorID(); }

  void setAnimator(engine::Ref<engine::Animator> machine);
  // Learns the parameters anew, for when the state machine has changed.
  void SetAnimatorID();
  void Enable(bool enable) { animator->SetEnabled(enable); }
  void Stop() { Enable(false); }
  void SetSpeed(float speed) { animator->speed = speed; }
  float Speed() const { return animator->speed; }

  void Play(std::string_view name) { Play(name, 0, 0); }
  void Play(std::string_view name, float normalizedTime) { Play(name, 0, normalizedTime); }
  void Play(std::string_view name, int layer, float normalizedTime);
  void CrossFade(std::string_view name);
  void CrossFade(std::string_view name, float transition) { Fade(name, transition, 0, 1); }
  void CrossFade(std::string_view name, int layer, float speed) { Fade(name, 0.2f, layer, speed); }

  bool HasAnimationClip(std::string_view name) const { return static_cast<bool>(animator->FindClip(name)); }
  float Length(std::string_view name) const;
  bool IsPlaying(std::string_view state) const;
  // Of the first layer's clip.
  float AnimationTime() const;
  std::string AnimationName() const;

  bool GetBoolAnimationParameter(std::string_view name) const;
  float GetFloatAnimationParameter(std::string_view name) const;
  int GetIntAnimationParameter(std::string_view name) const;
  // True for a parameter of any type.
  bool HasFloatAnimationParameter(std::string_view name) const { return animatorId_.contains(name); }
  void SetAnimatorParameter(std::string_view name, bool value);
  // These two act only while the state machine is enabled. The second resets a trigger.
  void SetAnimatorParameter(std::string_view name, float value);
  void SetAnimatorParameter(std::string_view name);

  engine::Ref<engine::Animator> animator;  // that of its own object unless set

 private:
  bool Has(std::string_view name, engine::Animator::ParameterType type) const;
  bool HasLayer(int layer) const { return layer >= 0 && layer < animator->layerCount(); }
  void Fade(std::string_view name, float clipLengths, int layer, float speed);

  std::map<std::string, engine::Animator::ParameterType, std::less<>> animatorId_;
};
