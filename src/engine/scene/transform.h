// Where an object is, and the rectangle that it covers when it is part of an interface.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Object;

// Every transform has a rectangle, of size zero unless set. Anchors tie it to fractions of the parent's
// rectangle, so in the world, where nothing has a size, the anchored and the local position are the same.
class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 localPosition() const { return values_.anchoredPosition + Vec3(AnchorPoint(), 0); }
  const Quat& localRotation() const { return values_.rotation; }
  Vec3 localEulerAngles() const { return EulerAngles(values_.rotation); }
  const Vec3& localScale() const { return values_.scale; }
  void SetLocalPosition(const Vec3& position) { SetAnchoredPosition(position - Vec3(AnchorPoint(), 0)); }
  void SetLocalRotation(const Quat& rotation) { Set(values_.rotation, rotation); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Euler(degrees)); }
  void SetLocalScale(const Vec3& scale) { Set(values_.scale, scale); }

  Vec3 position() const { return Vec3(localToWorld()[3]); }
  Quat rotation() const;
  Vec3 eulerAngles() const { return EulerAngles(rotation()); }
  // Exact unless a turned object lies below an unevenly scaled one.
  Vec3 worldScale() const;
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  Vec3 forward() const { return rotation() * kForward; }
  void SetPosition(const Vec3& position);
  void SetRotation(const Quat& rotation);
  void SetEulerAngles(const Vec3& degrees) { SetRotation(Euler(degrees)); }

  void RotateInWorld(const Vec3& degrees) { SetRotation(glm::normalize(Euler(degrees) * rotation())); }
  void RotateLocally(const Vec3& degrees) {
    SetLocalRotation(glm::normalize(values_.rotation * Euler(degrees)));
  }
  // Keeps its rotation when it stands on the point.
  void LookAt(const Vec3& point);

  const Mat4& localToWorld() const {
    if (stale_) Refresh();
    return world_;
  }
  // None while the object is scaled to nothing.
  std::optional<Mat4> worldToLocal() const;
  Vec3 TransformPoint(const Vec3& local) const { return engine::TransformPoint(localToWorld(), local); }
  Vec3 InverseTransformPoint(const Vec3& world) const;

  // From the anchors to the pivot.
  const Vec3& anchoredPosition() const { return values_.anchoredPosition; }
  const Vec2& anchorMin() const { return values_.anchorMin; }
  const Vec2& anchorMax() const { return values_.anchorMax; }
  const Vec2& pivot() const { return values_.pivot; }
  // What the rectangle measures beyond the span of its anchors.
  const Vec2& sizeDelta() const { return values_.sizeDelta; }
  void SetAnchoredPosition(const Vec3& position) { Set(values_.anchoredPosition, position); }
  void SetAnchoredPosition(const Vec2& position) {
    SetAnchoredPosition(Vec3(position, anchoredPosition().z));
  }
  void SetAnchors(const Vec2& min, const Vec2& max);
  void SetPivot(const Vec2& pivot) { Set(values_.pivot, pivot); }
  void SetSizeDelta(const Vec2& delta) { Set(values_.sizeDelta, delta); }

  Vec2 size() const {
    if (stale_) Refresh();
    return size_;
  }
  void SetSize(const Vec2& size) { SetSizeDelta(size - AnchorSpan()); }
  // In local space, where the pivot is the origin.
  Rect rect() const { return {-pivot() * size(), (Vec2(1) - pivot()) * size()}; }
  // From the lower left and the upper right anchor to the same corner of the rectangle.
  Vec2 offsetMin() const { return Vec2(anchoredPosition()) - sizeDelta() * pivot(); }
  Vec2 offsetMax() const { return offsetMin() + sizeDelta(); }
  void SetOffsets(const Vec2& min, const Vec2& max);

  // Changes whenever the world matrix or the size may have, so that work built on them can be kept.
  unsigned revision() const {
    if (stale_) Refresh();
    return revision_;
  }
  void CopyLocalValuesFrom(const Transform& other);

 private:
  friend class Object;

  struct Values {
    Vec3 anchoredPosition{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 sizeDelta{0};
  };

  template <class V>
  void Set(V& field, const V& value) {
    if (field == value) return;
    field = value;
    Invalidate();
  }
  const Transform* parent() const;
  Vec2 AnchorPoint() const;
  Vec2 AnchorSpan() const;
  void Invalidate();
  void Refresh() const;

  Object& owner_;
  Values values_;
  mutable Mat4 world_{1};
  mutable Vec2 size_{0};
  mutable unsigned revision_ = 0;
  mutable bool stale_ = true;  // then so is every transform below
};

}  // namespace engine
