/*
 * Connects a named value in the scene to the rigs that move it. Of finds the holder and hands out
 * one shared Property per value. NoticeChanges compares what the scene holds with what was last
 * seen and takes foreign changes as the new rest, and Write sets a value and remembers how it
 * reads back. NoticeChanges has to run before Write, which skips a scene value equal to the last
 * one it knows.
 */
#include "engine/animation/property.h"

#include "engine/render/model_renderer.h"

namespace engine {
namespace {

using Kind = PropertyName::Kind;

// Setting one axis in world space disturbs the others by about this much.
constexpr float kRoundingNoise = 1e-4f;

// By the slot of the holder. Entries expire with the last rig that uses them.
struct SharedProperties {
  std::unordered_map<std::uint32_t, std::vector<std::weak_ptr<Property>>> bySlot;
};

Entity* FindHolder(Object& object, const PropertyName& name) {
  if (!name.limb.empty()) {
    const auto renderer = object.GetComponentInChildren<ModelRenderer>(Inactive::Include);
    return renderer && renderer->model() && renderer->model()->FindLimb(name.limb) >= 0 ? renderer.get()
                                                                                        : nullptr;
  }
  if (!name.component) return &object;
  return object.GetComponent(*name.component).get();
}

}  // namespace

std::shared_ptr<Property> Property::Of(Object& object, const PropertyName& name) {
  Entity* holder = FindHolder(object, name);
  if (!holder) return nullptr;
  auto& known = RunState<SharedProperties>().bySlot[holder->id().slot];
  // Clearing expired entries first means that the lock below yields a property. The whole id is
  // compared there, not just the slot that picked the list.
  std::erase_if(known, [](const auto& entry) { return entry.expired(); });
  for (const auto& entry : known) {
    auto property = entry.lock();
    if (property->holder_.id() == holder->id() && property->name_ == name) return property;
  }
  auto property = std::make_shared<Property>(*holder, name);
  known.push_back(property);
  return property;
}

Property::Property(Entity& holder, PropertyName name) : holder_(holder), name_(std::move(name)) {
  // NoticeChanges does not read limbs, so their rest stays as set here: 1 for scale, 0 otherwise.
  if (name_.kind == Kind::Scale) rest_ = value_ = Vec4(1);
}

void Property::NoticeChanges() {
  const Entity* holder = holder_.get();
  if (!holder || !name_.limb.empty()) return;  // limbs rest where the model has them
  const Vec4 now = Read(*holder);
  if (now == seen_) return;
  // One turn can alter several quaternion channels, so a rotation takes over its three angles
  // together, brought near zero: 350 becomes -10. Other kinds go channel by channel, so that noise
  // on one axis does not shift its rest.
  if (name_.kind == Kind::Rotation) {
    const Vec3 angles = static_cast<const Object*>(holder)->transform().localEulerAngles();
    for (int i = 0; i < 3; ++i) rest_[i] = value_[i] = DeltaAngle(0, angles[i]);
  } else {
    for (int i = 0; i < 4; ++i) {
      if (std::abs(now[i] - seen_[i]) > kRoundingNoise) rest_[i] = value_[i] = now[i];
    }
  }
  seen_ = now;
}

// A rotation is read as its quaternion, which is cheaper to compare than its angles.
Vec4 Property::Read(const Entity& holder) const {
  if (name_.component) {
    const auto& component = static_cast<const Component&>(holder);
    return name_.field ? name_.field->getChannels(&component) : Vec4(component.enabled());
  }
  const auto& object = static_cast<const Object&>(holder);
  const Transform& transform = object.transform();
  const Quat& turn = transform.localRotation();
  switch (name_.kind) {
    case Kind::Position: return {transform.anchoredPosition(), 0};
    case Kind::Rotation: return {turn.x, turn.y, turn.z, turn.w};
    case Kind::Scale: return {transform.localScale(), 0};
    case Kind::Size: return {transform.sizeDelta(), 0, 0};
    default: return Vec4(object.activeSelf());
  }
}

Vec3* Property::FindLimbValue(Entity& holder) {
  auto& renderer = static_cast<ModelRenderer&>(holder);
  // The index is valid for one model, so a swapped model needs a new search. A limb that the model
  // lacks gives null, and Write then leaves the pose alone.
  if (renderer.model() != model_) {
    model_ = renderer.model();
    limb_ = model_ ? model_->FindLimb(name_.limb) : -1;
  }
  if (limb_ < 0) return nullptr;
  LimbPose& pose = renderer.pose()[limb_];
  return name_.kind == Kind::Position   ? &pose.position
         : name_.kind == Kind::Rotation ? &pose.rotation
                                        : &pose.scale;
}

void Property::Write(const Vec4& value) {
  Entity* holder = holder_.get();
  if (!holder) return;
  const bool changed = std::exchange(value_, value) != value;
  if (!name_.limb.empty()) {
    if (Vec3* limbValue = FindLimbValue(*holder)) *limbValue = Vec3(value);
    return;
  }
  if (!changed) return;
  const auto object = [holder]() -> Object& { return static_cast<Object&>(*holder); };
  // A switch runs callbacks, in which clips may come by again.
  if (name_.discrete()) seen_ = Vec4(value.x);
  switch (name_.kind) {
    case Kind::Position: object().transform().SetAnchoredPosition(Vec3(value)); break;
    case Kind::Rotation: object().transform().SetLocalEulerAngles(Vec3(value)); break;
    case Kind::Scale: object().transform().SetLocalScale(Vec3(value)); break;
    case Kind::Size: object().transform().SetSizeDelta(Vec2(value)); break;
    // Returns without reading back: a callback may have switched the object again, and storing
    // that as seen would hide it from NoticeChanges.
    case Kind::Active: object().SetActive(value.x != 0); return;
    case Kind::Enabled: static_cast<Component*>(holder)->SetEnabled(value.x != 0); return;
    case Kind::Field: name_.field->setChannels(static_cast<Component*>(holder), value); break;
  }
  // The setter may store the value in another form, such as angles as a quaternion, so the next
  // comparison needs what Read gives.
  seen_ = Read(*holder);
}

}  // namespace engine
