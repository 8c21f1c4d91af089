// The living objects: the active scene and what outlasts it. Makes, destroys and runs them.
#pragma once

#include "engine/core/active_list.h"
#include "engine/core/signal.h"
#include "engine/scene/template.h"

namespace engine {

// A scene on its way. It is built in one frame and replaces the active scene in a later one.
struct SceneLoad {
  std::string name;
  float progress = 0;           // 0.9 once built, 1 once active
  bool allowActivation = true;  // false holds it at 0.9
  bool done = false;            // also when it failed, which is logged and leaves the active scene alone
};

class World {
 public:
  World();

  const std::string& sceneName() const { return sceneName_; }
  // The scene replaces the active one at the start of the next frame. A later request overrides this one.
  void LoadScene(std::string name);
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string name);
  // Told once a new scene's components have been created, before they start.
  Signal<> sceneLoaded;

  // Makes it an object without a parent that scene changes leave alone.
  void KeepAcrossScenes(Object& object);
  // The first active object of that name or tag.
  Ref<Object> Find(std::string_view name) const;
  Ref<Object> FindWithTag(std::string_view tag) const;
  template <class T>
  std::vector<Ref<T>> FindAll(Inactive inactive = Inactive::Skip) const {
    std::vector<Ref<T>> found;
    persistentRoot_.Collect(inactive, found);
    sceneRoot_.Collect(inactive, found);
    return found;
  }

  // The steps of a frame; Engine puts them in order.
  void AdvanceSceneLoad();
  void StartNewComponents();
  void RunFrame(float dt);
  void RunLateFrame(float dt);
  void DestroyDoomed();
  // Tells every component on an active object.
  void Broadcast(const std::function<void(Component&)>& tell);
  void DestroyEverything();

  Object& sceneRoot() { return sceneRoot_; }
  void Doom(Ref<Entity> target) { doomed_.push_back(target); }

 private:
  friend class Component;

  void Schedule(Component& component);
  void Unschedule(Component& component);
  void Activate(std::unique_ptr<Object> scene);
  void DestroyChildren(Object& root);
  void DestroyNow(Object& object);
  static void Retire(Component& component);

  Object persistentRoot_{"persistent"};
  Object sceneRoot_{"scene"};
  std::string sceneName_;
  std::shared_ptr<SceneLoad> load_;
  std::unique_ptr<Object> builtScene_;
  bool activateAtOnce_ = false;
  std::vector<Ref<Component>> unstarted_;
  std::vector<Ref<Entity>> doomed_;
  ActiveList<Component> framed_;
  ActiveList<Component> lateFramed_;
};

inline World& world() { return RunState<World>(); }

// An empty object in the active scene, or below `parent`.
Ref<Object> CreateObject(std::string name, Ref<Object> parent = nullptr);

// Clones a template or a living object. The clone has the original's local pose; if it is active, its
// components have been created and enabled when this returns.
Ref<Object> Instantiate(const Object& original, Ref<Object> parent = nullptr);
// Throws when there is no such template.
Ref<Object> Instantiate(std::string_view templatePath, Ref<Object> parent = nullptr);
// With a world pose that its components already see when they are created.
Ref<Object> Instantiate(const Object& original, const Vec3& position, const Quat& rotation,
                        Ref<Object> parent = nullptr);

// Clones the component's object and gives the clone's component.
template <std::derived_from<Component> T>
Ref<T> Instantiate(const T& original, Ref<Object> parent = nullptr) {
  return Instantiate(original.object(), parent)->template GetComponent<T>();
}
template <std::derived_from<Component> T>
Ref<T> Instantiate(const T& original, const Vec3& position, const Quat& rotation,
                   Ref<Object> parent = nullptr) {
  return Instantiate(original.object(), position, rotation, parent)->template GetComponent<T>();
}
// Gives the T on the clone's root; throws when there is none.
template <std::derived_from<Component> T>
Ref<T> Instantiate(std::string_view templatePath, Ref<Object> parent = nullptr) {
  return *Instantiate(templatePath, parent)->GetComponent<T>();
}

// Destroys an object with all below it, or a single component, at the end of the frame. None is ignored.
inline void Destroy(Ref<Entity> target) { world().Doom(target); }

}  // namespace engine
