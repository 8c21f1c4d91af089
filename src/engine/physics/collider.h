// Volumes that follow their object, for ray casts, distances and trigger contacts. Nothing bounces off them.
#pragma once

#include "engine/physics/geometry.h"
#include "engine/scene/component.h"

namespace engine {

// Ray casts and contacts see only running colliders; one that is switched off can still be measured.
class Collider : public Component {
 public:
  static void Describe(Type<Collider>& type);
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // In world space.
  const Bounds& bounds() const {
    Refresh();
    return bounds_;
  }
  // A point inside is its own closest point.
  virtual Vec3 ClosestPoint(const Vec3& point) const = 0;
  // The distance along the ray; none when it misses or starts inside.
  virtual std::optional<float> Raycast(const Ray& ray) const = 0;
  virtual bool Overlaps(const Solid& solid) const = 0;
  // Null for a shape that is only a surface.
  virtual const Solid* solid() const { return nullptr; }

  // A trigger and any other collider that it touches tell the components of both their objects.
  bool isTrigger = false;

 protected:
  // Brings the shape to the transform's pose and gives its bounds.
  virtual Bounds Pose() const = 0;
  void Refresh() const {
    if (posedAt_ != transform().revision()) Repose();
  }
  template <class V>
  void Reshape(V& field, V value) {
    field = std::move(value);
    posedAt_.reset();
  }

 private:
  friend class Contacts;

  // What the last search for contacts saw.
  struct Seen {
    unsigned pose = 0;
    bool wasTrigger = false;
    bool changed = false;
    Vec3 center{0};
    Vec3 travel{0};  // of a trigger, since the search before
  };

  void Repose() const;

  mutable Bounds bounds_;
  mutable std::optional<unsigned> posedAt_;
  mutable unsigned poses_ = 0;
  Seen seen_;
};

// The base of box, sphere and capsule.
class SolidCollider : public Collider {
 public:
  static void Describe(Type<SolidCollider>& type);

  Vec3 ClosestPoint(const Vec3& point) const final { return solid()->ClosestPoint(point); }
  std::optional<float> Raycast(const Ray& ray) const final { return solid()->Raycast(ray); }
  bool Overlaps(const Solid& other) const final { return Overlap(*solid(), other); }
  const Solid* solid() const final {
    Refresh();
    return &solid_;
  }

  // Like all measures of a collider, in the object's local space.
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center) { Reshape(center_, center); }

 protected:
  // Sets `half` and `radius` for an object of this world scale.
  virtual void Measure(Solid& solid, const Vec3& scale) const = 0;

 private:
  Bounds Pose() const final;

  Vec3 center_{0};
  mutable Solid solid_;
};

class BoxCollider : public SolidCollider {
 public:
  static void Describe(Type<BoxCollider>& type);

  const Vec3& size() const { return size_; }
  void SetSize(const Vec3& size) { Reshape(size_, glm::abs(size)); }

 private:
  void Measure(Solid& solid, const Vec3& scale) const override;

  Vec3 size_{1};
};

class SphereCollider : public SolidCollider {
 public:
  static void Describe(Type<SphereCollider>& type);

  float radius() const { return radius_; }
  void SetRadius(float radius) { Reshape(radius_, std::abs(radius)); }

 private:
  void Measure(Solid& solid, const Vec3& scale) const override;

  float radius_ = 0.5f;
};

// Stands along the object's y axis.
class CapsuleCollider : public SolidCollider {
 public:
  static void Describe(Type<CapsuleCollider>& type);

  float radius() const { return radius_; }
  void SetRadius(float radius) { Reshape(radius_, std::abs(radius)); }
  // From tip to tip.
  float height() const { return height_; }
  void SetHeight(float height) { Reshape(height_, std::abs(height)); }

 private:
  void Measure(Solid& solid, const Vec3& scale) const override;

  float radius_ = 0.5f;
  float height_ = 2;
};

// The triangles of a model at rest, for scenery. It has no inside and cannot be a trigger.
class ModelCollider : public Collider {
 public:
  static void Describe(Type<ModelCollider>& type);
  // Without a model of its own it takes that of the object's ModelRenderer.
  void OnCreate() override;
  void Validate() const override;

  Vec3 ClosestPoint(const Vec3& point) const override;
  std::optional<float> Raycast(const Ray& ray) const override { return triangles().Raycast(ray); }
  // Exact for a sphere; for other solids it tries the point nearest to their centre.
  bool Overlaps(const Solid& solid) const override;

  const Asset<Model>& model() const { return model_; }
  void SetModel(Asset<Model> model) { Reshape(model_, std::move(model)); }

 private:
  Bounds Pose() const override;
  const TriangleTree& triangles() const;

  Asset<Model> model_;
  mutable TriangleTree triangles_;
  mutable bool trianglesPosed_ = false;
};

}  // namespace engine
