#include "engine/scene/event.h"

namespace engine {
namespace {

constexpr std::string_view kSetActive = "SetActive";

std::optional<Binding> BindOn(Object& object, std::string_view name, Words& words) {
  if (name == kSetActive) {
    const auto setActive = [on = Take<bool>(words)](Entity& target) {
      static_cast<Object&>(target).SetActive(on);
    };
    return Binding{object, kSetActive, setActive};
  }
  for (const auto& component : object.components()) {
    if (const OperationInfo* operation = component->type().info.FindOperation(name)) {
      const auto call = [bound = operation->bind(words)](Entity& target) {
        bound(static_cast<Component&>(target));
      };
      return Binding{*component, operation->name, call};
    }
  }
  return std::nullopt;
}

}  // namespace

Binding Binding::Take(Words& words) {
  const std::string_view word = words.Next();
  const std::size_t colon = word.rfind(':');
  const bool named = colon != std::string_view::npos;
  const std::string_view name = named ? word.substr(colon + 1) : word;
  Object* object = ResolveObject(named ? word.substr(0, colon) : ".", words.line, words.context);
  for (; object; object = named ? nullptr : object->parent().get()) {
    if (auto binding = BindOn(*object, name, words)) return *binding;
  }
  words.line.Fail("no component there has the operation `{}`", word);
}

void Binding::Invoke() const {
  if (target) Guarded(operation, [this] { call(*target); });
}

void Event::Emit() {
  for (const Binding& binding : bindings) binding.Invoke();
  listeners.Emit();
}

Binding Codec<Binding>::Clone(const Binding& original, const CloneMap& copies) {
  Binding copy = original;
  copy.target = Codec<Ref<Entity>>::Clone(original.target, copies);
  return copy;
}

}  // namespace engine
