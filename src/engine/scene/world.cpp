/*
 * Runs the life of objects under two roots, one for the active scene and one for what outlasts it.
 * Components enter through Schedule, are started once by StartNewComponents and then run each
 * frame. Destroy only queues; DestroyDoomed does the work later, telling components through Retire
 * before their objects go. Handlers may create, destroy or load things at nearly every step, so
 * the loops here allow for lists that grow and trees that change under them.
 */
#include "engine/scene/world.h"

namespace engine {
namespace {

template <class Predicate>
Ref<Object> FindActive(const Object& top, const Predicate& fits) {
  for (const auto& child : top.children()) {
    if (!child->activeSelf()) continue;
    if (fits(*child)) return child.get();
    if (const Ref<Object> found = FindActive(*child, fits)) return found;
  }
  return nullptr;
}

Object& HolderFor(Ref<Object> parent) {
  // Without a parent, or with a handle whose object is gone, the active scene takes the child.
  if (parent && parent->dormant()) throw std::logic_error("a template cannot be given children");
  return parent ? *parent : world().sceneRoot();
}

}  // namespace

World::World() {
  for (Object* root : {&persistentRoot_, &sceneRoot_}) {
    root->isSceneRoot_ = true;
    root->activeInHierarchy_ = true;
  }
}

void World::LoadScene(std::string name) {
  LoadSceneAsync(std::move(name));
  // Must follow the call above, which resets the flag.
  activateAtOnce_ = true;
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string name) {
  // The overridden request counts as done, so that whoever waits on it does not wait for ever; its
  // progress never reaches 1. A tree already built for it is dropped below.
  if (load_) load_->done = true;
  load_ = std::make_shared<SceneLoad>(SceneLoad{.name = std::move(name)});
  builtScene_.reset();
  activateAtOnce_ = false;
  return load_;
}

void World::AdvanceSceneLoad() {
  if (!load_) return;
  if (!builtScene_) {
    Guarded("loading a scene", [this] {
      const Asset<Scene> scene = resources().Load<Scene>(load_->name);
      if (!scene) throw std::runtime_error(Format("there is no scene `{}`", load_->name));
      builtScene_ = scene->Build();
    });
    // Still empty means that the build failed. The request is given up, and the active scene has
    // not been touched.
    if (!builtScene_) {
      std::exchange(load_, nullptr)->done = true;
      return;
    }
    load_->progress = 0.9f;
    // An asynchronous load pauses here at 0.9, so its holder can see that and clear
    // allowActivation before the next call. LoadScene goes straight on and activates in the same
    // call.
    if (!activateAtOnce_) return;
  }
  if (load_->allowActivation) Activate(std::move(builtScene_));
}

void World::Activate(std::unique_ptr<Object> scene) {
  // Taken out of load_ first: a component that asks for another scene while the old one is
  // destroyed then starts a request of its own, instead of overriding this one halfway.
  const std::shared_ptr<SceneLoad> load = std::exchange(load_, nullptr);
  DestroyChildren(sceneRoot_);
  sceneName_ = load->name;
  sceneRoot_.Adopt(std::move(scene));
  load->progress = 1;
  load->done = true;
  sceneLoaded.Emit();
}

void World::KeepAcrossScenes(Object& object) { object.SetParent(persistentRoot_); }

Ref<Object> World::Find(std::string_view name) const {
  const auto fits = [name](const Object& object) { return object.name == name; };
  const Ref<Object> found = FindActive(sceneRoot_, fits);
  return found ? found : FindActive(persistentRoot_, fits);
}

Ref<Object> World::FindWithTag(std::string_view tag) const {
  const auto fits = [tag](const Object& object) { return object.tag == tag; };
  const Ref<Object> found = FindActive(sceneRoot_, fits);
  return found ? found : FindActive(persistentRoot_, fits);
}

void World::Schedule(Component& component) {
  // A component switched off and on again before its start is queued twice; started_ keeps the
  // second entry from starting it again. Unschedule leaves the queue alone, because
  // StartNewComponents passes over what is not running.
  if (!component.started_) unstarted_.emplace_back(component);
  if (component.type().hasFrame) framed_.Add(&component);
  if (component.type().hasLateFrame) lateFramed_.Add(&component);
}

void World::Unschedule(Component& component) {
  if (component.type().hasFrame) framed_.Remove(&component);
  if (component.type().hasLateFrame) lateFramed_.Remove(&component);
}

void World::StartNewComponents() {
  // By index: a start may enable further components, which start in this same pass.
  for (std::size_t i = 0; i < unstarted_.size(); ++i) {  // NOLINT(modernize-loop-convert)
    // A plain pointer rather than a reference into the vector, which may move its elements when
    // OnStart adds to it.
    Component* component = unstarted_[i].get();
    if (!component || !component->running_ || component->started_) continue;
    // Set before the call, so that a component which turns itself off and on in OnStart is not
    // queued for a second start.
    component->started_ = true;
    component->Guard([component] { component->OnStart(); });
  }
  unstarted_.clear();
}

void World::RunFrame(float dt) {
  framed_.ForEach([dt](Component& component) { component.Guard([&] { component.OnFrame(dt); }); });
}

void World::RunLateFrame(float dt) {
  lateFramed_.ForEach([dt](Component& component) { component.Guard([&] { component.OnLateFrame(dt); }); });
}

void World::DestroyDoomed() {
  // By index: a destruction may doom further objects.
  for (std::size_t i = 0; i < doomed_.size(); ++i) {  // NOLINT(modernize-loop-convert)
    // A copy, since doomed_ may grow and move during the destruction. An object doomed twice
    // leaves an empty handle for the second entry.
    const Ref<Entity> target = doomed_[i];
    if (!target) continue;
    const Ref<Component> component = target.As<Component>();
    Object& object = component ? component->object() : *target.As<Object>();
    if (object.dormant()) {
      LogError("the template {} cannot be destroyed", object.path());
    } else if (component) {
      Retire(*component);
      object.Erase(*component);
    } else {
      DestroyNow(object);
    }
  }
  doomed_.clear();
}

void World::Retire(Component& component) {
  if (component.destroyed_) return;
  // Marked first, so that a second call, even one from within OnDestroy, does nothing. A component
  // that was never created gets no OnDestroy.
  component.destroyed_ = true;
  component.SyncRunning();
  if (component.created_) component.Guard([&] { component.OnDestroy(); });
}

void World::DestroyNow(Object& object) {
  object.SetActive(false);
  // Farewells may move objects out of the tree or add to it, so go on until none in it is left untold.
  for (bool toldAny = true; toldAny;) {
    toldAny = false;
    for (const Ref<Component>& component : object.GetComponentsInChildren<Component>(Inactive::Include)) {
      // The list was gathered before any of these farewells, so an earlier one may since have
      // retired this component or moved its object out of the tree.
      if (component->destroyed_ || !component->object().IsWithin(object)) continue;
      Retire(*component);
      toldAny = true;
    }
  }
  object.Detach();
}

void World::DestroyChildren(Object& root) {
  constexpr int kMostWakingRounds = 4;
  for (int round = 1; !root.children_.empty(); ++round) {
    // Farewells could flee or make successors for ever, but below an inactive root nothing wakes again.
    if (round == kMostWakingRounds) root.SetActive(false);
    // Gathered in one tree, the objects all hear of the end while their handles to each other still work.
    auto leaving = std::make_unique<Object>("leaving");
    // Moved by hand, without Adopt, so that the objects do not pass through an inactive state on
    // the way. The active flag and each holder_ must therefore be set here. Whatever the farewells
    // add to the root lands in the emptied list and is dealt with in the next round.
    leaving->children_ = std::exchange(root.children_, {});
    leaving->activeInHierarchy_ = true;
    for (const auto& child : leaving->children_) child->holder_ = leaving.get();
    DestroyNow(root.Adopt(std::move(leaving)));
  }
  root.SetActive(true);
}

void World::DestroyEverything() {
  builtScene_.reset();
  // Farewells under one root may create objects under the other, so both are emptied until neither
  // has any left.
  while (!sceneRoot_.children_.empty() || !persistentRoot_.children_.empty()) {
    DestroyChildren(sceneRoot_);
    DestroyChildren(persistentRoot_);
  }
}

void World::Broadcast(const std::function<void(Component&)>& tell) {
  // FindAll gives a finished list, so a handler may add objects without disturbing the loop; the
  // new ones are not told.
  for (const Ref<Component>& component : FindAll<Component>()) {
    component->Guard([&] { tell(*component); });
  }
}

Ref<Object> CreateObject(std::string name, Ref<Object> parent) {
  return HolderFor(parent).Adopt(std::make_unique<Object>(std::move(name)));
}

Ref<Object> Instantiate(const Object& original, Ref<Object> parent) {
  return HolderFor(parent).Adopt(CloneTree(original));
}

Ref<Object> Instantiate(std::string_view templatePath, Ref<Object> parent) {
  const Ref<Object> original = LoadTemplate(templatePath);
  if (!original) throw std::runtime_error(Format("there is no template `{}`", templatePath));
  return Instantiate(*original, parent);
}

Ref<Object> Instantiate(const Object& original, const Vec3& position, const Quat& rotation,
                        Ref<Object> parent) {
  std::unique_ptr<Object> dormant = CloneTree(original);
  // Held inactive while it is placed, because a world pose can be set only once the parent is
  // known, and joining an active parent would otherwise wake the components too early. The last
  // step restores the original's own flag, so a clone of an inactive object stays inactive.
  dormant->SetActive(false);
  Object& clone = HolderFor(parent).Adopt(std::move(dormant));
  clone.transform().SetPosition(position);
  clone.transform().SetRotation(rotation);
  clone.SetActive(original.activeSelf());
  return clone;
}

}  // namespace engine
