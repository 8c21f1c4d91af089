/*
 * Builds a camera's view and projection matrices and converts between pixels and world positions.
 * Both the projection and the conversions rest on HalfExtent, so they agree on the shape of the
 * view. The conversions work from the transform directly, with the camera looking along its local
 * positive z.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/screen.h"

namespace engine {

void Camera::Describe(Type<Camera>& type) {
  type.Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip)
      .Field("order", &Camera::order)
      .Field("layers", &Camera::layers)
      .Field("clear", &Camera::clear)
      .Field("background", &Camera::background)
      .Field("target", &Camera::target)
      .Field("flatOnly", &Camera::flatOnly);
}

void Camera::Validate() const {
  if (orthographic ? orthographicSize <= 0 : fieldOfView <= 0 || fieldOfView >= 180) {
    throw std::runtime_error(
        "a Camera needs a `fieldOfView` between 0 and 180, or an `orthographicSize` above 0");
  }
  // A perspective view needs a near plane above 0, because its extent there is proportional to the
  // distance. An orthographic one may start at or behind the camera.
  if (farClip <= nearClip || (!orthographic && nearClip <= 0)) {
    throw std::runtime_error("`nearClip` must lie between 0 and `farClip`");
  }
  if (flatOnly && target) throw std::runtime_error("a `flatOnly` Camera cannot have a `target`");
}

Ref<Camera> Camera::Main() {
  Ref<Camera> main;
  Active<Camera>().ForEach([&](Camera& camera) {
    if (!main && camera.object().tag == "MainCamera") main = camera;
  });
  return main;
}

Vec2 Camera::viewSize() const { return target ? target->size() : screen().size(); }

Mat4 Camera::worldToView() const {
  // The inverse of the camera's pose: back * (point - position), which is why the offset is the
  // negated position, rotated.
  const Quat back = glm::conjugate(transform().rotation());
  return Compose(back * -transform().position(), back, Vec3(1));
}

Mat4 Camera::projection() const {
  if (orthographic) {
    const Vec2 half = HalfExtent(0);
    return glm::ortho(-half.x, half.x, -half.y, half.y, nearClip, farClip);
  }
  const Vec2 half = HalfExtent(nearClip);
  return glm::frustum(-half.x, half.x, -half.y, half.y, nearClip, farClip);
}

Vec2 Camera::HalfExtent(float distance) const {
  const Vec2 size = viewSize();
  // With a `fieldOfView` of 60, half the height at distance 10 is 10 * tan(30°), about 5.77; a
  // view twice as wide as high gets 11.5 across. Orthographic views ignore the distance.
  const float height = orthographic ? orthographicSize : distance * std::tan(Radians(fieldOfView) / 2);
  return {height * size.x / size.y, height};
}

Vec3 Camera::WorldToScreen(const Vec3& point) const {
  const Vec3 view = glm::conjugate(transform().rotation()) * (point - transform().position());
  // The substitute avoids a division by 0 for a point level with the camera. Behind a perspective
  // camera the extent turns negative and mirrors x and y, so callers must look at the sign of z.
  const Vec2 half = HalfExtent(view.z != 0 ? view.z : 1e-6f);
  return {(Vec2(view) / half + 1.0f) * 0.5f * viewSize(), view.z};
}

Vec3 Camera::ScreenToWorld(const Vec3& screenPoint) const {
  const Vec2 across = (Vec2(screenPoint) / viewSize() * 2.0f - 1.0f) * HalfExtent(screenPoint.z);
  return transform().position() + transform().rotation() * Vec3(across, screenPoint.z);
}

Ray Camera::ScreenRay(const Vec2& screenPoint) const {
  const Vec2 across = (screenPoint / viewSize() * 2.0f - 1.0f) * HalfExtent(1);
  // Orthographic rays are parallel and start at the pixel's own place on the camera's plane;
  // perspective rays all start at the camera.
  if (orthographic) return {ScreenToWorld(Vec3(screenPoint, 0)), transform().forward()};
  return {transform().position(), transform().rotation() * Normalized(Vec3(across, 1))};
}

}  // namespace engine
