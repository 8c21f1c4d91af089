/*
 * Turns colliders into world space shapes. `Repose` stores the bounds that `Pose` returns and the
 * transform's revision they belong to. For the simple shapes `Pose` fills in one `Solid`, leaving
 * its dimensions to the `Measure` of the subclass. A model only gets its bounds there, and its
 * triangles wait until a query needs them.
 */
#include "engine/physics/collider.h"

#include "engine/core/active_list.h"
#include "engine/physics/contacts.h"
#include "engine/render/model_renderer.h"

namespace engine {

void Collider::Describe(Type<Collider>& type) { type.Field("isTrigger", &Collider::isTrigger); }

void Collider::OnEnable() {
  seen_ = {};
  Active<Collider>().Add(this);
}

void Collider::OnDisable() { Active<Collider>().Remove(this); }

void Collider::OnDestroy() { contacts().EndAllOf(*this); }

void Collider::Repose() const {
  bounds_ = Pose();
  posedAt_ = transform().revision();
  ++poses_;
}

void SolidCollider::Describe(Type<SolidCollider>& type) {
  type.Base<Collider>().Field("center", &SolidCollider::center, &SolidCollider::SetCenter);
}

Bounds SolidCollider::Pose() const {
  solid_.center = transform().TransformPoint(center_);
  solid_.axes = glm::mat3_cast(transform().rotation());
  // A mirrored object has a negative scale, which would give negative dimensions. `Measure` must
  // run before the bounds are taken from the solid.
  Measure(solid_, glm::abs(transform().worldScale()));
  return solid_.bounds();
}

void BoxCollider::Describe(Type<BoxCollider>& type) {
  type.Base<SolidCollider>().Field("size", &BoxCollider::size, &BoxCollider::SetSize);
}

void BoxCollider::Measure(Solid& solid, const Vec3& scale) const { solid.half = size_ * scale / 2.0f; }

void SphereCollider::Describe(Type<SphereCollider>& type) {
  type.Base<SolidCollider>().Field("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

void SphereCollider::Measure(Solid& solid, const Vec3& scale) const {
  // A sphere stays a sphere under uneven scale and takes the largest: radius 0.5 at scale (1, 2,
  // 1) becomes 1.
  solid.radius = radius_ * std::max({scale.x, scale.y, scale.z});
}

void CapsuleCollider::Describe(Type<CapsuleCollider>& type) {
  type.Base<SolidCollider>()
      .Field("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
      .Field("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
}

void CapsuleCollider::Measure(Solid& solid, const Vec3& scale) const {
  solid.radius = radius_ * std::max(scale.x, scale.z);
  // Half the straight part between the round ends: height 2 and radius 0.5 give 0.5. A height
  // below the diameter gives 0, which is a sphere.
  solid.half.y = std::max(0.0f, height_ * scale.y / 2 - solid.radius);
}

void ModelCollider::Describe(Type<ModelCollider>& type) {
  type.Base<Collider>().Field("model", &ModelCollider::model, &ModelCollider::SetModel);
}

void ModelCollider::OnCreate() {
  const Ref<ModelRenderer> renderer = GetComponent<ModelRenderer>();
  // A model set by the content wins over that of the renderer.
  if (!model_ && renderer) SetModel(renderer->model());
}

void ModelCollider::Validate() const {
  if (isTrigger) throw std::runtime_error("a ModelCollider cannot be a trigger");
  if (!model_ && !GetComponent<ModelRenderer>()) throw std::runtime_error("a ModelCollider needs a model");
}

Vec3 ModelCollider::ClosestPoint(const Vec3& point) const {
  // Without any triangles the object's own position stands in.
  return triangles().ClosestPoint(point).value_or(transform().position());
}

bool ModelCollider::Overlaps(const Solid& solid) const {
  const auto nearest = triangles().ClosestPoint(solid.center);
  return nearest && solid.ClosestPoint(*nearest) == *nearest;
}

Bounds ModelCollider::Pose() const {
  // Posing only marks the triangles as outdated, so a model that moves without being queried never
  // rebuilds its tree.
  trianglesPosed_ = false;
  return model_ ? model_->mesh.bounds.Transformed(transform().localToWorld()) : Bounds{};
}

const TriangleTree& ModelCollider::triangles() const {
  // Must come before the flag is read, since a `Pose` resets it.
  Refresh();
  if (!std::exchange(trianglesPosed_, true)) {
    if (model_) {
      triangles_.Build(model_->mesh, transform().localToWorld());
    } else {
      // Drops the triangles of a model that has since been taken away.
      triangles_ = {};
    }
  }
  return triangles_;
}

}  // namespace engine
