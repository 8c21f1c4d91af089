/*
 * Turns a line of content into a target and a call with its arguments already read, and runs such
 * calls when an event is emitted. Binding::Take finds the object and BindOn looks for the
 * operation there.
 */
#include "engine/scene/event.h"

namespace engine {
namespace {

constexpr std::string_view kSetActive = "SetActive";
constexpr std::string_view kSetEnabled = "SetEnabled";

// Reads the component's class name and then the flag, as in `Door:SetEnabled Collider false`.
Binding BindSetEnabled(const Object& object, Words& words) {
  const std::string& typeName = words.Next();
  const ComponentType* type = FindComponentType(typeName);
  const Ref<Component> component = type ? object.GetComponent(*type) : nullptr;
  if (!component) words.line.Fail("{} has no component `{}`", object.name, typeName);
  const auto setEnabled = [on = Take<bool>(words)](Entity& target) {
    static_cast<Component&>(target).SetEnabled(on);
  };
  return {component, kSetEnabled, {setEnabled}};
}

std::optional<Binding> BindOn(Object& object, std::string_view name, Words& words) {
  // The built-in names are tried before the components' operations, so they hide operations of the
  // same name.
  if (name == kSetActive) {
    const auto setActive = [on = Take<bool>(words)](Entity& target) {
      static_cast<Object&>(target).SetActive(on);
    };
    return Binding{object, kSetActive, {setActive}};
  }
  if (name == kSetEnabled) return BindSetEnabled(object, words);
  for (const auto& component : object.components()) {
    // Arguments are read only once the name has matched, so a miss leaves them for the next
    // ancestor.
    if (const OperationInfo* operation = component->type().info.FindOperation(name)) {
      return Binding{*component, operation->name, operation->bind(words)};
    }
  }
  return std::nullopt;
}

}  // namespace

Binding Binding::Take(Words& words) {
  const std::string_view word = words.Next();
  // `Panel/Title:SetActive` splits into the object `Panel/Title` and the operation `SetActive`.
  // Without a colon the search starts at the line's own object and climbs; with one, only the
  // named object is tried.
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
  // Checked for each call, because an earlier binding of the same event may have destroyed this
  // target.
  if (target) Guarded(operation, [this] { call.run(*target); });
}

void Event::Emit() {
  // A copy, since an operation may rebind this event.
  for (const Binding& binding : std::vector(bindings)) binding.Invoke();
  listeners.Emit();
}

Binding Codec<Binding>::Clone(const Binding& original, const CloneMap& copies) {
  Binding copy = original;
  // A target inside the cloned tree becomes its copy; one outside it stays the same.
  copy.target = Codec<Ref<Entity>>::Clone(original.target, copies);
  if (original.call.clone) copy.call = original.call.clone(copies);
  return copy;
}

}  // namespace engine
