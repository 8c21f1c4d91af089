// The base of all behaviour: a component sits on an object and is told of that object's life.
#pragma once

#include "engine/content/type.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"

namespace engine {

class Collider;

// What the engine knows of one component class.
struct ComponentType {
  const TypeInfo& info;
  std::unique_ptr<Component> (*create)();
  // Whether the component is of this class or of one derived from it.
  bool (*includes)(const Component&);
  bool hasFrame;
  bool hasLateFrame;
};

// A class that overrides a callback of its base class calls the base's too.
class Component : public Entity {
 public:
  // On its object's first activation, even when the component itself is disabled. All components that are
  // activated together are created before any of them is enabled.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  // Once, before its first frame.
  virtual void OnStart() {}
  virtual void OnFrame(float /*dt*/) {}
  // After every OnFrame, the animations and the contacts.
  virtual void OnLateFrame(float /*dt*/) {}
  virtual void OnDisable() {}
  // Only if it was created. Handles to it still work during the call.
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnFocus(bool /*focused*/) {}
  virtual void OnQuit() {}

  // The content check calls this on every component of every template and scene, which are dormant then.
  // It throws, with the reason, when the fields name something that is not there.
  virtual void Validate() const {}

  Object& object() const { return *object_; }
  Transform& transform() const { return object_->transform(); }
  template <class T>
  Ref<T> GetComponent() const {
    return object_->GetComponent<T>();
  }
  const ComponentType& type() const { return *type_; }
  // The content line that last described it.
  const Place& place() const { return place_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy.
  bool running() const { return running_; }

  // Runs one of its callbacks; a failure is logged with the component's whereabouts and goes no further.
  template <class Callback>
  void Guard(Callback&& callback) {
    try {
      callback();
    } catch (const std::exception& failure) {
      LogFailure(failure);
    }
  }

 private:
  friend class Object;
  friend class World;
  friend class SceneBuilder;
  friend std::unique_ptr<Object> CloneTree(const Object& original);

  void CreateIfActive();
  void SyncRunning();
  void LogFailure(const std::exception& failure) const;

  Object* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  Place place_;
  bool enabled_ = true;
  bool created_ = false;
  bool running_ = false;
  bool started_ = false;
  bool destroyed_ = false;
};

template <class T>
const ComponentType& ComponentTypeOf() {
  using Inherited = void (Component::*)(float);
  static const ComponentType type{
      .info = TypeOf<T>(),
      .create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
      .includes = [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; },
      .hasFrame = !std::is_same_v<decltype(&T::OnFrame), Inherited>,
      .hasLateFrame = !std::is_same_v<decltype(&T::OnLateFrame), Inherited>,
  };
  return type;
}

// Lets content files name these classes.
void RegisterComponent(const ComponentType& type);
template <class... T>
void RegisterComponents() {
  (RegisterComponent(ComponentTypeOf<T>()), ...);
}
const ComponentType* FindComponentType(std::string_view name);

// The object that a word of content names: "none", "." for the line's own object, "/" for the root of its
// declaration, "@path" for a template, or a name (or "Name/Child") that is searched below the line's own
// object and then below each of its ancestors.
Object* ResolveObject(std::string_view word, const Node& line, const ReadContext& context);

template <class T>
struct Codec<Ref<T>> {
  static Ref<T> Take(Words& words) {
    const std::string& word = words.Next();
    Object* object = ResolveObject(word, words.line, words.context);
    if constexpr (std::is_same_v<T, Object>) {
      return object;
    } else {
      if (!object) return nullptr;
      const Ref<T> component = object->GetComponent<T>();
      if (!component) words.line.Fail("`{}` has no {}", word, TypeName(typeid(T)));
      return component;
    }
  }
  static Ref<T> Clone(const Ref<T>& original, const CloneMap& copies) {
    Entity* copy = copies.Find(original.id());
    return copy ? static_cast<T*>(copy) : original;
  }
};

}  // namespace engine
