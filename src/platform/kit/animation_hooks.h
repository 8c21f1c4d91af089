// Receivers that clips and bindings call by name: objects and colliders switched at a frame of a clip, a clip
// played on a group, an animation, a state machine or an effect frozen and resumed, and an animator layer
// blended as a state is entered. Some exist only so that clip events of those names find a receiver.
#pragma once

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"

class SuperAnimationOnOffObject : public engine::Component {
 public:
  static void Describe(engine::Type<SuperAnimationOnOffObject>& type);

  void On1() { Show(obj1, true); }
  void Off1() { Show(obj1, false); }
  void On2() { Show(obj2, true); }
  void Off2() { Show(obj2, false); }
  void On3() { Show(obj3, true); }
  void Off3() { Show(obj3, false); }

  engine::Ref<engine::Object> obj1, obj2, obj3;

 private:
  static void Show(const engine::Ref<engine::Object>& target, bool shown) {
    if (target) target->SetActive(shown);
  }
};

// Switches an animation off for good: it neither plays on its next enabling nor runs now.
class DisableAnimation : public engine::Component {
 public:
  static void Describe(engine::Type<DisableAnimation>& type);
  void Validate() const override;

  void DisableAnim();

  engine::Ref<engine::ClipPlayer> animationHere;
};

class EnableDisableCollider : public engine::Component {
 public:
  static void Describe(engine::Type<EnableDisableCollider>& type);
  void Validate() const override;

  void EnableMe();
  void DisableMe();

  engine::Ref<engine::Collider> colliderHere;
};

// Plays one clip on each of its players whose own object is active, whatever its parents are.
class SuperIfEnablePlayAnimation : public engine::Component {
 public:
  static void Describe(engine::Type<SuperIfEnablePlayAnimation>& type);
  void Validate() const override;

  void PlayAnimation();

  std::vector<engine::Ref<engine::ClipPlayer>> animationHere;
  std::string animationName;
};

// Plays its clip while a finger, or the mouse button, is down anywhere.
class SuperOnMouseDownPlayAnimation : public engine::Component {
 public:
  static void Describe(engine::Type<SuperOnMouseDownPlayAnimation>& type);
  void OnFrame(float dt) override;
  void Validate() const override;

  engine::Ref<engine::ClipPlayer> here;
  std::string animationName;
};

// A pause holds what it freezes at the pace it had, and the resume gives that pace back. A second pause
// before a resume changes nothing, so the pace is never lost.
class SuperPauseAnimation : public engine::Component {
 public:
  static void Describe(engine::Type<SuperPauseAnimation>& type);
  void Validate() const override;

  void PauseFunction();
  void ResumeFunction();

  engine::Ref<engine::ClipPlayer> animationHere;
  std::string stopAnimationName;  // the clip to freeze
  bool isPause = false;

 private:
  float originalSpeed_ = 1;
};

class SuperPauseAnimator : public engine::Component {
 public:
  static void Describe(engine::Type<SuperPauseAnimator>& type);
  void Validate() const override;

  void PauseFunction();
  void ResumeFunction();

  engine::Ref<engine::Animator> animatorHere;

 private:
  bool paused_ = false;
  float originalSpeed_ = 1;
};

class SuperPauseParticle : public engine::Component {
 public:
  static void Describe(engine::Type<SuperPauseParticle>& type);

  void PauseFunction();
  void ResumeFunction();

  engine::Ref<engine::ParticleSystem> particleHere;
  float originalSpeed = 1;  // the speed before the pause
  bool isPause = false;
};

// A behaviour of a state (`enter SuperSetLayerWeight:OnStateEnter`): moves a layer of the animator above it
// toward `targetWeight`, by the share `_lerpSpeed` of the way.
class SuperSetLayerWeight : public engine::Component {
 public:
  static void Describe(engine::Type<SuperSetLayerWeight>& type);
  void Validate() const override;

  void OnStateEnter();

  int layerNumber = 0;
  float targetWeight = 0;
  float _lerpSpeed = 1;
};

// Lets clip events of these names find a receiver where nothing is to happen.
class SuperNoFunction : public engine::Component {
 public:
  static void Describe(engine::Type<SuperNoFunction>& type);

  void _ChangeSpeed() {}
  void Shoot() {}
  void _ChangeDirection() {}
  void WalkSmoke() {}
};

// Removes its object, an effect as a rule, once `timeLeft` seconds have run while it was active.
class AutoDestroyPS : public engine::Component {
 public:
  static void Describe(engine::Type<AutoDestroyPS>& type) {
    type.Field("timeLeft", &AutoDestroyPS::timeLeft);
  }
  void OnFrame(float dt) override;
  void Validate() const override;

  float timeLeft = 1;  // seconds
};
