// A signal that content can bind to operations of components: a button's click, for one.
#pragma once

#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace engine {

// One operation of one component, with its arguments.
struct Binding {
  Ref<Entity> target;  // a Component; an Object for the built-in SetActive
  std::string_view operation;
  BoundCall call;

  // Reads "Operation arguments", which goes to the nearest component on the line's object or its ancestors
  // that has the operation, or "Target:Operation arguments". Throws ContentError.
  static Binding Take(Words& words);
  // Does nothing once the target is gone.
  void Invoke() const;
};

// Content writes one binding on the field's line, or several as `item` lines. A clone keeps the bindings
// but not the listeners that code has added.
class Event {
 public:
  // The bindings first, then the listeners.
  void Emit();

  std::vector<Binding> bindings;
  Signal<> listeners;
};

template <>
struct Codec<Binding> {
  static Binding Take(Words& words) { return Binding::Take(words); }
  static Binding Clone(const Binding& original, const CloneMap& copies);
};

template <>
struct Codec<Event> {
  static void Read(const Node& line, Event& event, const ReadContext& context) {
    ReadInto(line, event.bindings, context);
  }
  static Event Clone(const Event& original, const CloneMap& copies) {
    return {.bindings = CloneValue(original.bindings, copies)};
  }
};

}  // namespace engine
