// A node of the scene graph: a name, a transform, children, and the components that give it behaviour.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/transform.h"

namespace engine {

class Component;
struct ComponentType;
template <class T>
const ComponentType& ComponentTypeOf();

// One bit for each of the layers 0 to 31.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
constexpr LayerMask MaskOf(int layer) { return LayerMask{1} << (layer & 31); }

enum class Inactive { Skip, Include };
enum class Keep { WorldPose, LocalPose };

// A tree that hangs in no scene is dormant: its components are told nothing. Templates are such trees.
class Object final : public Entity {
 public:
  explicit Object(std::string objectName);
  ~Object() override;

  std::string name;
  std::string tag;
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  void SetLayerWithChildren(int newLayer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // How often it has gone inactive in the hierarchy, which shows even a brief spell afterwards.
  unsigned deactivations() const { return deactivations_; }
  bool dormant() const;

  Ref<Object> parent() const { return holder_ && !holder_->isSceneRoot_ ? holder_ : nullptr; }
  // Valid until a child is added, moved or destroyed.
  std::span<const std::unique_ptr<Object>> children() const { return children_; }
  // No parent means the top of the active scene.
  void SetParent(Ref<Object> newParent, Keep keep = Keep::WorldPose);
  Object& Adopt(std::unique_ptr<Object> child);
  int siblingIndex() const;
  // Later siblings are drawn over earlier ones. An index beyond either end means that end.
  void SetSiblingIndex(int index);
  // True for the object itself too.
  bool IsWithin(const Object& ancestor) const;
  // By the names of children, as in "Panel/Title".
  Ref<Object> Find(std::string_view childPath) const;
  std::string path() const;

  std::span<const std::unique_ptr<Component>> components() const { return components_; }
  // On an active object the component is created and enabled at once.
  Component& AddComponent(const ComponentType& type);
  template <class T>
  Ref<T> AddComponent() {
    return static_cast<T&>(AddComponent(ComponentTypeOf<T>()));
  }

  template <class T>
  Ref<T> GetComponent() const {
    for (const auto& component : components_) {
      if (T* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }
  // The first of exactly that class, or else the first of a class derived from it.
  Ref<Component> GetComponent(const ComponentType& type) const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    std::vector<Ref<T>> found;
    CollectOwn(found);
    return found;
  }
  // The searches below begin with the object itself, whether it is active or not.
  template <class T>
  Ref<T> GetComponentInParent() const {
    const Ref<T> own = GetComponent<T>();
    return own || !holder_ ? own : holder_->GetComponentInParent<T>();
  }
  template <class T>
  Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
    Ref<T> found = GetComponent<T>();
    for (auto child = children_.begin(); !found && child != children_.end(); ++child) {
      if ((*child)->Counts(inactive)) found = (*child)->GetComponentInChildren<T>(inactive);
    }
    return found;
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
    std::vector<Ref<T>> found;
    Collect(inactive, found);
    return found;
  }

 private:
  friend class Transform;
  friend class World;
  friend class SceneBuilder;

  bool Counts(Inactive inactive) const { return activeSelf_ || inactive == Inactive::Include; }
  template <class T>
  void CollectOwn(std::vector<Ref<T>>& found) const {
    for (const auto& component : components_) {
      if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
  }
  template <class T>
  void Collect(Inactive inactive, std::vector<Ref<T>>& found) const {
    CollectOwn(found);
    for (const auto& child : children_) {
      if (child->Counts(inactive)) child->Collect(inactive, found);
    }
  }

  // Takes the object out of its holder without telling any component.
  std::unique_ptr<Object> Detach();
  void Erase(const Component& component);
  void RefreshActivity();
  void SpreadActivity(std::vector<Ref<Component>>& affected);

  Transform transform_{*this};
  Object* holder_ = nullptr;  // the parent, or the hidden root of a scene
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Object>> children_;
  unsigned deactivations_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isSceneRoot_ = false;
};

}  // namespace engine
