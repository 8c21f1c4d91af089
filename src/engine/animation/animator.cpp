/*
 * Plays a state machine with one current state per layer, mixed by a shared rig. Binding comes
 * first and turns each state into a bound clip and its enter calls; parameters and direct jumps
 * then decide which state a layer is in. A step advances the playheads, fires their events, takes
 * transitions and shows the pose, in that order. Events and enter lines can call back into the
 * animator or stop it, so `running()` is asked again along the way. `settled_` lets a step end at
 * once, so whatever changes a parameter, weight or state has to clear it.
 */
#include "engine/animation/animator.h"

#include "engine/core/active_list.h"

namespace engine {

void Animator::Describe(Type<Animator>& type) {
  type.Field("machine", &Animator::machine, &Animator::SetMachine)
      .Field("clips", &Animator::clips)
      .Field("speed", &Animator::speed)
      .Field("keepState", &Animator::keepState)
      .Operation("SetBool", &Animator::SetBool)
      .Operation("SetInt", &Animator::SetInt)
      .Operation("SetFloat", &Animator::SetFloat)
      .Operation("SetTrigger", &Animator::SetTrigger)
      .Operation("ResetTrigger", &Animator::ResetTrigger)
      .Operation("Play", &Animator::Play);
}

// Bound early, a clip keeps hold of an object that is later moved elsewhere in the hierarchy.
void Animator::OnCreate() { EnsureBound(); }

void Animator::OnEnable() {
  Active<Animator>().Add(this);
  if (!EnsureBound()) return;
  // Layers that kept their state are skipped here, so enabling again goes on where they stood. The
  // pose is then shown at once, not only at the next step.
  EnterFirstStates();
  ShowPose(0);
}

void Animator::OnDisable() {
  Active<Animator>().Remove(this);
  if (!keepState && !object().activeInHierarchy()) Reset();
}

void Animator::Validate() const {
  // A rig of its own leaves `rig_` and `states_` untouched by the check.
  Rig rig;
  BindStates(rig);
  for (const Asset<Clip>& clip : clips) {
    // This also refuses a different clip of the same name further down the list, since ClipOf
    // takes the first.
    if (FindClip(clip->name) != clip)
      throw ContentError(place(), Format("no state plays a clip `{}`", clip->name));
  }
}

void Animator::SetMachine(Asset<StateMachine> machine) {
  // Playheads refer to clips bound in `rig_`, and Enter works on references into `states_`, so
  // neither may be replaced once filled.
  if (!states_.empty()) throw std::logic_error("an Animator that has begun cannot change its machine");
  machine_ = std::move(machine);
  values_.resize(parameters().size());
  layers_.resize(machine_ ? machine_->layers.size() : 0);
  chosen_.resize(layers_.size());
  // Has to follow the resizing: it walks the new layers and reads their weights from the new
  // machine, and it clears values left from the old one.
  Reset();
}

void Animator::Reset() {
  std::ranges::fill(values_, 0);
  for (int i = 0; i < layerCount(); ++i) {
    Layer& layer = layers_[i];
    if (layer.playhead.bound()) rig_.Fade(*layer.playhead.bound(), 0);
    layer.playhead.Clear();
    layer.state = 0;
    layer.entered = false;
    layer.weight = machine_->layers[i].weight;
  }
  settled_ = false;
}

Asset<Clip> Animator::ClipOf(const StateMachine::State& state) const {
  for (const Asset<Clip>& clip : clips) {
    if (state.clip && clip->name == state.clip->name) return clip;
  }
  return state.clip;
}

// The result has the machine's own order, by layer and then by state, so one pair of indices
// serves both. `layers_` must already have its size.
Animator::BoundStates Animator::BindStates(Rig& rig) const {
  BoundStates bound(layers_.size());
  for (int i = 0; i < layerCount(); ++i) {
    for (const StateMachine::State& state : machine_->layers[i].states) {
      BoundState& boundState = bound[i].emplace_back();
      if (state.clip) boundState.clip = &rig.Bind(object(), ClipOf(state));
      for (const Node& line : state.onEnter)
        boundState.onEnter.push_back(Read<Binding>(line, {.self = &object()}));
    }
  }
  return bound;
}

// Callers need not care who comes first: the first call binds, and the result tells whether there
// are states to play.
bool Animator::EnsureBound() {
  if (states_.empty() && machine_) {
    Guard([this] { states_ = BindStates(rig_); });
    // A machine that does not fit is reported once.
    if (states_.empty()) SetMachine(nullptr);
  }
  return !states_.empty();
}

void Animator::Complain(std::string_view reason) const {
  LogError("Animator on {}: {}", object().path(), reason);
}

bool Animator::HasLayer(int layer) const {
  if (layer >= 0 && layer < layerCount()) return true;
  Complain(machine_ ? Format("there is no layer {}", layer) : "it has no machine");
  return false;
}

std::span<const StateMachine::Parameter> Animator::parameters() const {
  if (!machine_) return {};
  return machine_->parameters;
}

int Animator::FindParameter(std::string_view name, ParameterType type) const {
  const int index = machine_ ? machine_->FindParameter(name) : -1;
  if (index >= 0 && machine_->parameters[index].type == type) return index;
  Complain(index < 0 ? Format("there is no parameter `{}`", name) : Format("`{}` is of another type", name));
  return -1;
}

void Animator::Set(std::string_view name, ParameterType type, double value) {
  const int index = FindParameter(name, type);
  // Only a changed value wakes a settled animator. A trigger gets a new number each time it is
  // set, so setting it twice moves it behind the triggers set in between.
  if (index >= 0 && std::exchange(values_[index], value) != value) settled_ = false;
}

double Animator::Get(std::string_view name, ParameterType type) const {
  const int index = FindParameter(name, type);
  return index >= 0 ? values_[index] : 0;
}

// For a layer that has not been entered yet this is state 0, the one it would begin with.
std::string_view Animator::CurrentState(int layer) const {
  if (!HasLayer(layer)) return {};
  return machine_->layers[layer].states[layers_[layer].state].name;
}

Asset<Clip> Animator::CurrentClip(int layer) const {
  return HasLayer(layer) ? ClipOf(machine_->layers[layer].states[layers_[layer].state]) : nullptr;
}

float Animator::NormalizedTime(int layer) const {
  return HasLayer(layer) && layers_[layer].entered ? layers_[layer].playhead.passes() : 0;
}

Asset<Clip> Animator::FindClip(std::string_view name) const {
  for (int i = 0; i < layerCount(); ++i) {
    for (const StateMachine::State& state : machine_->layers[i].states) {
      if (state.clip && state.clip->name == name) return ClipOf(state);
    }
  }
  return nullptr;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (HasLayer(layer)) layers_[layer].weight = Clamp01(weight);
  settled_ = false;
}

void Animator::PlayFrom(std::string_view state, float normalizedTime, int layer) {
  Jump(state, layer, 0, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer) { Jump(state, layer, seconds, 0); }

void Animator::Jump(std::string_view state, int layer, float fade, float normalizedTime) {
  // Binding may drop a machine that does not fit, so it has to come before the layer is checked.
  EnsureBound();
  if (!HasLayer(layer)) return;
  const int index = machine_->layers[layer].FindState(state);
  if (index < 0) return Complain(Format("there is no state `{}`", state));
  // On an animator that is not running the state is entered all the same; OnEnable then finds the
  // layer entered and shows this state instead of the first.
  Enter(layer, index, fade, normalizedTime);
  if (running()) ShowPose(0);
}

void Animator::Enter(int layer, int state, float fade, float normalizedTime) {
  const BoundState& next = states_[layer][state];
  Playhead& playhead = layers_[layer].playhead;
  if (playhead.bound()) rig_.Fade(*playhead.bound(), fade);
  playhead.Clear();
  if (next.clip) {
    rig_.Fade(*next.clip, fade);
    // The start is given in seconds: 0.5 of a clip 2 seconds long starts at 1.
    playhead.Start(*next.clip, next.clip->clip->loop, normalizedTime * next.clip->clip->length);
  }
  layers_[layer].state = state;
  layers_[layer].entered = true;
  settled_ = false;

  // States whose `enter` lines play each other would never return.
  if (entering_ == kDeepestEntering) return Complain("its states enter each other without end");
  // Counts entries that are nested in each other. With eight under way, a ninth still changes the
  // state and its clip but runs no enter lines.
  ++entering_;
  for (const Binding& binding : next.onEnter) binding.Invoke();
  --entering_;
}

void Animator::EnterFirstStates() {
  // An enter line of one layer may already have sent another layer to some state, which `entered`
  // then preserves.
  for (int i = 0; i < layerCount() && running(); ++i) {
    if (!layers_[i].entered) Enter(i, 0, 0);
  }
}

// The first that is open wins, except that triggers take their turns in the order they were set.
const StateMachine::Transition* Animator::ChooseTransition(int layer) const {
  const StateMachine::Layer& description = machine_->layers[layer];
  const Layer& now = layers_[layer];
  const StateMachine::Transition* best = nullptr;
  double bestTrigger = 0;
  // Transitions from any state are looked at before the state's own. With triggers numbered 3 and
  // 5 set, the transition that waits for 3 wins even if it is listed later. One that is open
  // without a trigger wins only if no triggered one was found before it, and it ends the search.
  for (const auto* list : {&description.fromAnyState, &description.states[now.state].transitions}) {
    for (const StateMachine::Transition& transition : *list) {
      bool open = transition.after == 0 || now.playhead.HasPlayed(transition.after);
      double trigger = 0;
      for (const StateMachine::Condition& condition : transition.conditions) {
        const double value = values_[condition.parameter];
        open = open && condition.Holds(value);
        if (open && machine_->parameters[condition.parameter].type == ParameterType::Trigger) trigger = value;
      }
      if (!open) continue;
      // Without a trigger, one from any state holds the layer in its state instead of restarting that.
      const bool holds = list == &description.fromAnyState && transition.to == now.state && trigger == 0;
      if (!best && trigger == 0) return holds ? nullptr : &transition;
      if (!best || (trigger != 0 && trigger < bestTrigger)) {
        best = &transition;
        bestTrigger = trigger;
      }
    }
  }
  return best;
}

void Animator::TakeTransitions() {
  // All layers choose before any trigger is used up, so that one trigger can move several.
  for (int i = 0; i < layerCount(); ++i) chosen_[i] = ChooseTransition(i);
  for (int i = 0; i < layerCount() && running(); ++i) {
    if (!chosen_[i]) continue;
    // Triggers are cleared before the state is entered; otherwise one that its enter lines set
    // again would be lost.
    for (const StateMachine::Condition& condition : chosen_[i]->conditions) {
      if (machine_->parameters[condition.parameter].type == ParameterType::Trigger)
        values_[condition.parameter] = 0;
    }
    Enter(i, chosen_[i]->to, chosen_[i]->fade);
  }
}

void Animator::ShowPose(float dt) {
  for (const Layer& layer : layers_) rig_.Mix(layer.playhead, layer.weight);
  rig_.Pose(Rig::Unused::Rests, dt);
}

void Animator::Step(float dt) {
  if (settled_ || !EnsureBound()) return;
  // Set before the work and not after it, so that an event or enter line that changes something
  // below can clear it again.
  settled_ = true;  // until anything below says otherwise
  EnterFirstStates();
  // A negative `speed` counts as 0, so it halts the clips and does not run them backwards.
  const float seconds = std::max(dt * speed, 0.0f);
  for (int i = 0; i < layerCount() && running(); ++i) {
    Layer& layer = layers_[i];
    layer.playhead.Advance(seconds * machine_->layers[i].states[layer.state].speed);
    layer.playhead.FireEvents();
    // A layer with a bound clip needs further steps, so only an animator whose layers all lack one
    // can settle.
    if (layer.playhead.bound()) settled_ = false;
  }
  if (running()) TakeTransitions();
  if (running()) ShowPose(seconds);
  // A fade has to be carried on by later steps, and an animator stopped halfway has not finished
  // this one.
  if (rig_.fading() || !running()) settled_ = false;
}

}  // namespace engine
