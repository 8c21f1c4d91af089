// Runs a state machine of clips on its object and what is below it.
#pragma once

#include "engine/animation/rig.h"
#include "engine/animation/state_machine.h"

namespace engine {

// An unknown state, parameter or layer is a logged error. What no current state moves returns to rest and is
// then left alone. A disabled animator stands still; one whose object is deactivated starts afresh, with its
// parameters cleared, unless `keepState` is set.
class Animator : public Component {
 public:
  using ParameterType = StateMachine::ParameterType;

  static void Describe(Type<Animator>& type);
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Validate() const override;

  const Asset<StateMachine>& machine() const { return machine_; }
  void SetMachine(Asset<StateMachine> machine);

  std::span<const StateMachine::Parameter> parameters() const;
  bool HasParameter(std::string_view name) const { return machine_ && machine_->FindParameter(name) >= 0; }
  void SetBool(std::string_view name, bool value) { Set(name, ParameterType::Bool, value); }
  void SetInt(std::string_view name, int value) { Set(name, ParameterType::Int, value); }
  void SetFloat(std::string_view name, float value) { Set(name, ParameterType::Float, value); }
  // It stays set until a transition uses it up.
  void SetTrigger(std::string_view name) { Set(name, ParameterType::Trigger, ++triggersSet_); }
  void ResetTrigger(std::string_view name) { Set(name, ParameterType::Trigger, 0); }
  bool GetBool(std::string_view name) const { return Get(name, ParameterType::Bool) != 0; }
  int GetInt(std::string_view name) const { return static_cast<int>(Get(name, ParameterType::Int)); }
  float GetFloat(std::string_view name) const { return static_cast<float>(Get(name, ParameterType::Float)); }

  // These enter the state at once, also when it is the current one.
  void Play(std::string_view state) { PlayFrom(state, 0); }
  void PlayFrom(std::string_view state, float normalizedTime, int layer = 0);
  void CrossFade(std::string_view state, float seconds, int layer = 0);

  std::string_view CurrentState(int layer = 0) const;
  Asset<Clip> CurrentClip(int layer = 0) const;
  // 1 for each length of the clip since the state began.
  float NormalizedTime(int layer = 0) const;
  // Among the clips of all states; none when it is not there.
  Asset<Clip> FindClip(std::string_view name) const;

  int layerCount() const { return static_cast<int>(layers_.size()); }
  float LayerWeight(int layer) const { return HasLayer(layer) ? layers_[layer].weight : 0; }
  void SetLayerWeight(int layer, float weight);

  void Step(float dt);

  std::vector<Asset<Clip>> clips;  // each stands in for the machine's clip of the same name
  float speed = 1;
  bool keepState = false;

 private:
  struct BoundState {
    const BoundClip* clip = nullptr;
    std::vector<Binding> onEnter;
  };
  struct Layer {
    int state = 0;
    bool entered = false;
    float weight = 1;
    Playhead playhead;
  };
  using BoundStates = std::vector<std::vector<BoundState>>;
  static constexpr int kDeepestEntering = 8;

  BoundStates BindStates(Rig& rig) const;
  bool EnsureBound();
  Asset<Clip> ClipOf(const StateMachine::State& state) const;
  void Reset();

  void Complain(std::string_view reason) const;
  bool HasLayer(int layer) const;
  int FindParameter(std::string_view name, ParameterType type) const;
  void Set(std::string_view name, ParameterType type, double value);
  double Get(std::string_view name, ParameterType type) const;

  void Jump(std::string_view state, int layer, float fade, float normalizedTime);
  void Enter(int layer, int state, float fade, float normalizedTime = 0);
  void EnterFirstStates();
  const StateMachine::Transition* ChooseTransition(int layer) const;
  void TakeTransitions();
  void ShowPose(float dt);

  Asset<StateMachine> machine_;
  std::vector<double> values_;  // a set trigger holds its place in the order in which triggers were set
  double triggersSet_ = 0;
  std::vector<Layer> layers_;
  Rig rig_;
  BoundStates states_;  // by layer; empty until bound
  std::vector<const StateMachine::Transition*> chosen_;
  int entering_ = 0;
  bool settled_ = false;  // no clip plays, and nothing will change until a call changes something
};

}  // namespace engine
