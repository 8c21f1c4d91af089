// The states, parameters and transitions that an Animator runs. See docs/animation.md.
#pragma once

#include "engine/animation/clip.h"

namespace engine {

struct StateMachine {
  static constexpr std::string_view kKind = "statemachine";
  static std::shared_ptr<StateMachine> Load(const Node& declaration);

  enum class ParameterType { Bool, Int, Float, Trigger };
  struct Parameter {
    std::string name;
    ParameterType type;
  };
  struct Condition {
    enum class Test { Is, IsNot, Above, Below };
    bool Holds(double current) const;

    int parameter = 0;
    Test test = Test::IsNot;
    double value = 0;
  };
  struct Transition {
    int to = 0;
    std::vector<Condition> conditions;
    float after = 0;  // passes of the state's clip
    float fade = 0;   // seconds
  };
  struct State {
    std::string name;
    Asset<Clip> clip;  // may be none
    float speed = 1;
    std::vector<Transition> transitions;
    std::vector<Node> onEnter;  // bindings
  };
  struct Layer {
    // -1 when there is none.
    int FindState(std::string_view name) const;

    float weight = 1;
    std::vector<State> states;  // it starts in the first
    std::vector<Transition> fromAnyState;
  };

  // -1 when there is none.
  int FindParameter(std::string_view name) const;

  std::vector<Parameter> parameters;
  std::vector<Layer> layers;  // later ones are laid over earlier ones
};

}  // namespace engine
