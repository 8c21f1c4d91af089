/*
 * Reads a state machine's declaration into plain data that refers to states and parameters by
 * index. Load collects the parameters first, then builds the base layer and the further ones, for
 * conditions can only name parameters already known. Within a layer the states are listed before
 * their transitions are read. Errors go to Fail, and the code after such a call relies on it not
 * returning.
 */
#include "engine/animation/state_machine.h"

namespace engine {
namespace {

using Machine = StateMachine;
using Test = Machine::Condition::Test;

template <class Named>
int IndexOf(const std::vector<Named>& list, std::string_view name) {
  const auto found = std::ranges::find(list, name, &Named::name);
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

float GetAmount(Properties& options, std::string_view key, float fallback) {
  const float amount = options.Get(key, fallback);
  // The fallbacks passed in are zero or more, so a negative amount was written under `key` and
  // Find has something to point at.
  if (amount < 0) options.Find(key)->Fail("`{}` cannot be negative", key);
  return amount;
}

// False for a line that declares none.
bool ReadParameters(const Node& line, Machine& machine) {
  using enum Machine::ParameterType;
  static const std::map<std::string, Machine::ParameterType> kTypes{
      {"bool", Bool}, {"int", Int}, {"float", Float}, {"trigger", Trigger}};
  const auto type = kTypes.find(line.key);
  if (type == kTypes.end()) return false;
  Properties(line).Finish();
  for (const std::string& name : line.words) {
    // Looking up before each push also catches a name repeated within one line, or declared again
    // with another type.
    if (machine.FindParameter(name) >= 0) line.Fail("there are two parameters `{}`", name);
    machine.parameters.push_back({name, type->second});
  }
  return true;
}

// `Grounded` becomes "is not 0" and `not Grounded` becomes "is 0", while `Speed above 0.5` keeps
// its own test and number. For a number, `not` follows the name, as in `Count not 3`.
Machine::Condition TakeCondition(Words& words, const Machine& machine) {
  std::string name = words.Next();
  const bool negated = name == "not";
  if (negated) name = words.Next();
  const int index = machine.FindParameter(name);
  if (index < 0) words.line.Fail("there is no parameter `{}`", name);
  const Machine::ParameterType type = machine.parameters[index].type;
  if (negated && type != Machine::ParameterType::Bool) words.line.Fail("`not` goes before a bool");
  if (type == Machine::ParameterType::Bool || type == Machine::ParameterType::Trigger) {
    return {index, negated ? Test::Is : Test::IsNot, 0};
  }
  static const std::map<std::string, Test> kTests{
      {"is", Test::Is}, {"not", Test::IsNot}, {"above", Test::Above}, {"below", Test::Below}};
  const auto test = kTests.find(words.Next());
  if (test == kTests.end()) words.line.Fail("`{}` is followed by is, not, above or below", name);
  return {index, test->second, Take<float>(words)};
}

Machine::Transition ReadTransition(const Node& line, const Machine& machine, const Machine::Layer& layer,
                                   float usualFade) {
  if (line.key != "to") line.Fail("write `to State if conditions`");
  Words words(line);
  Machine::Transition transition{.to = layer.FindState(words.Next())};
  if (transition.to < 0) line.Fail("there is no state `{}`", line.words[0]);
  // The first condition follows `if` and later ones `and`: `to Run if Grounded and Speed above
  // 0.1` gives two conditions.
  for (const char* joint = "if"; !words.done(); joint = "and") {
    if (words.Next() != joint) line.Fail("`{}` is missing before a condition", joint);
    transition.conditions.push_back(TakeCondition(words, machine));
  }
  Properties options(line);
  // Without conditions the clip plays through once before the transition is due; with them it may
  // be taken at once, unless `after` says otherwise.
  transition.after = GetAmount(options, "after", transition.conditions.empty() ? 1 : 0);
  transition.fade = GetAmount(options, "fade", usualFade);
  options.Finish();
  return transition;
}

Machine::Layer ReadLayer(const Node& block, const std::vector<const Node*>& lines, const Machine& machine,
                         float usualFade) {
  Machine::Layer layer;
  // The names come first, since a transition may lead to a later state.
  for (const Node* line : lines) {
    if (line->key != "state") continue;
    Words words(*line);
    const std::string& name = words.Next();
    if (layer.FindState(name) >= 0) line->Fail("there are two states `{}`", name);
    layer.states.push_back({name, words.done() ? nullptr : Take<Asset<Clip>>(words)});
    words.Finish();
  }
  // A layer starts in its first state, so an empty one could not run.
  if (layer.states.empty()) block.Fail("`{}` needs a state", block.key);

  for (const Node* line : lines) {
    if (line->key == "any") {
      Words(*line).Finish();
      for (const Node& to : line->children) {
        layer.fromAnyState.push_back(ReadTransition(to, machine, layer, usualFade));
      }
      continue;
    }
    if (line->key != "state") line->Fail("`{}` has no `{}`", block.key, line->key);
    // The first pass has stored this name, so the lookup succeeds. The reference stays valid
    // because no state is added from here on.
    Machine::State& state = layer.states[layer.FindState(line->words[0])];
    Properties options(*line);
    // Zero is accepted and holds the clip still; a clip cannot be played backwards.
    state.speed = GetAmount(options, "speed", 1);
    for (const Node* child : options.Rest()) {
      if (child->key == "enter") {
        // Kept as written, to be bound later; a child with another key has to be a transition.
        state.onEnter.push_back(*child);
      } else {
        state.transitions.push_back(ReadTransition(*child, machine, layer, usualFade));
      }
    }
  }
  return layer;
}

}  // namespace

bool StateMachine::Condition::Holds(double current) const {
  if (test == Test::Above) return current > value;
  if (test == Test::Below) return current < value;
  // With IsNot and 0, a current value of 1 compares as false == false, so the condition holds.
  return (current == value) == (test == Test::Is);
}

int StateMachine::Layer::FindState(std::string_view name) const { return IndexOf(states, name); }

int StateMachine::FindParameter(std::string_view name) const { return IndexOf(parameters, name); }

std::shared_ptr<StateMachine> StateMachine::Load(const Node& declaration) {
  if (declaration.words.size() != 1) declaration.Fail("write `statemachine Path`");
  auto machine = std::make_shared<StateMachine>();
  Properties properties(declaration);
  const float fade = GetAmount(properties, "fade", 0);
  std::vector<const Node*> base;
  std::vector<const Node*> further;
  for (const Node* line : properties.Rest()) {
    // Sorting the lines before reading a layer lets a parameter be declared below the states that
    // use it.
    if (!ReadParameters(*line, *machine)) (line->key == "layer" ? further : base).push_back(line);
  }
  // The base layer is built even if no line is left for it, and then fails for want of a state. It
  // keeps the default weight of 1.
  machine->layers.push_back(ReadLayer(declaration, base, *machine, fade));
  for (const Node* line : further) {
    Words(*line).Finish();
    Properties options(*line);
    const float weight = Clamp01(options.Get("weight", 1.0f));
    // A fade is taken from the transition, else from its layer, else from the machine.
    const float layerFade = GetAmount(options, "fade", fade);
    machine->layers.push_back(ReadLayer(*line, options.Rest(), *machine, layerFade));
    machine->layers.back().weight = weight;
  }
  return machine;
}

}  // namespace engine
