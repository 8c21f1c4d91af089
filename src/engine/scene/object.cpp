/*
 * Keeps the tree of objects, in which each holder owns its children and a scene hangs from a
 * hidden root. Activity flows down from that root: a change to an object's own flag or its place
 * ends in RefreshActivity, which updates the flags below it and then tells the components
 * affected. Code that moves an object must set holder_ before that call, since the flags are
 * worked out from it.
 */
#include "engine/scene/object.h"

#include "engine/scene/world.h"

namespace engine {

Object::Object(std::string objectName) : name(std::move(objectName)) {}

Object::~Object() = default;

void Object::SetLayerWithChildren(int newLayer) {
  layer = newLayer;
  for (const auto& child : children_) child->SetLayerWithChildren(newLayer);
}

void Object::SetActive(bool active) {
  activeSelf_ = active;
  RefreshActivity();
}

// Climbs to the topmost holder, and the tree is dormant unless that is the root of a scene.
bool Object::dormant() const { return holder_ ? holder_->dormant() : !isSceneRoot_; }

void Object::RefreshActivity() {
  // The flags of the whole tree change first, so that no callback sees it half switched.
  std::vector<Ref<Component>> affected;
  SpreadActivity(affected);
  // Callbacks may destroy components or switch activity again, so the Refs are tested each time
  // and both calls go by the flags as they are by then.
  for (const Ref<Component>& component : affected) {
    if (component) component->CreateIfActive();
  }
  for (const Ref<Component>& component : affected) {
    if (component) component->SyncRunning();
  }
}

void Object::SpreadActivity(std::vector<Ref<Component>>& affected) {
  const bool active = activeSelf_ && (holder_ ? holder_->activeInHierarchy_ : isSceneRoot_);
  // Children depend on this flag alone and their own, so if it has not changed, nothing below has
  // either.
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  if (!active) ++deactivations_;
  for (const auto& component : components_) affected.emplace_back(component.get());
  for (const auto& child : children_) child->SpreadActivity(affected);
}

void Object::SetParent(Ref<Object> newParent, Keep keep) {
  Object& holder = newParent ? *newParent : world().sceneRoot();
  if (dormant() || holder.dormant()) throw std::logic_error("a template cannot take part in SetParent");
  if (holder.IsWithin(*this)) throw std::logic_error(Format("{} cannot be put below itself", path()));
  if (&holder == holder_) return;

  // The world pose is read before the move, as it depends on the old holder.
  const Vec3 position = transform_.position();
  const Quat rotation = transform_.rotation();
  const Vec3 scale = transform_.worldScale();
  holder.children_.push_back(Detach());
  holder_ = &holder;
  transform_.Invalidate();
  if (keep == Keep::WorldPose) {
    const Vec3 holderScale = holder.transform_.worldScale();
    // A world scale of 2 under a holder scaled by 4 becomes a local 0.5. If the holder is flat
    // along some axis, the division is impossible and the local scale is kept.
    if (holderScale.x * holderScale.y * holderScale.z != 0) transform_.SetLocalScale(scale / holderScale);
    transform_.SetRotation(rotation);
    transform_.SetPosition(position);
  }
  // A move between two active holders changes no flag, so the components hear nothing of it.
  RefreshActivity();
}

Object& Object::Adopt(std::unique_ptr<Object> child) {
  Object& adopted = *children_.emplace_back(std::move(child));
  adopted.holder_ = this;
  adopted.transform_.Invalidate();
  adopted.RefreshActivity();
  return adopted;
}

// Needs a holder. The activity flags keep their old values until the next RefreshActivity.
std::unique_ptr<Object> Object::Detach() {
  const auto entry = holder_->children_.begin() + siblingIndex();
  std::unique_ptr<Object> self = std::move(*entry);
  holder_->children_.erase(entry);
  holder_ = nullptr;
  return self;
}

int Object::siblingIndex() const {
  if (!holder_) return 0;
  const auto& siblings = holder_->children_;
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Object>::get) -
                          siblings.begin());
}

void Object::SetSiblingIndex(int index) {
  if (!holder_) return;
  auto& siblings = holder_->children_;
  const auto from = siblings.begin() + siblingIndex();
  const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  // Only the siblings in between shift by one. In A B C D, moving D to 1 gives A D B C, and moving
  // A to 2 gives B C A D.
  if (to < from) {
    std::rotate(to, from, from + 1);
  } else {
    std::rotate(from, from + 1, to + 1);
  }
}

bool Object::IsWithin(const Object& ancestor) const {
  return this == &ancestor || (holder_ && holder_->IsWithin(ancestor));
}

Ref<Object> Object::Find(std::string_view childPath) const {
  const std::size_t slash = childPath.find('/');
  for (const auto& child : children_) {
    if (child->name != childPath.substr(0, slash)) continue;
    if (slash == std::string_view::npos) return child.get();
    // Siblings may share a name, so if the first `Panel` has no `Title`, the next `Panel` is
    // searched.
    if (const Ref<Object> found = child->Find(childPath.substr(slash + 1))) return found;
  }
  return nullptr;
}

// The hidden root does not count as a parent, so its name never appears.
std::string Object::path() const { return parent() ? holder_->path() + "/" + name : name; }

Component& Object::AddComponent(const ComponentType& type) {
  Component& component = *components_.emplace_back(type.create());
  // Both pointers must be set before CreateIfActive, which asks the object whether it is active
  // and may run OnCreate.
  component.object_ = this;
  component.type_ = &type;
  component.CreateIfActive();
  component.SyncRunning();
  return component;
}

Ref<Component> Object::GetComponent(const ComponentType& type) const {
  Component* derived = nullptr;
  for (const auto& component : components_) {
    if (&component->type() == &type) return component.get();
    // Remembered only as a fallback, since a later component may be of exactly this class.
    if (!derived && type.includes(*component)) derived = component.get();
  }
  return derived;
}

// Destroys the component without calling OnDisable or OnDestroy here, and the reference passed in
// is dead afterwards.
void Object::Erase(const Component& component) {
  std::erase_if(components_, [&](const auto& own) { return own.get() == &component; });
}

}  // namespace engine
