/*
 * Keeps one running shake in shared run state: ShakeCameras starts or replaces it, and
 * DrawnProjection turns its age into a shift of the picture that dies down by itself.
 */
#include "engine/render/camera_effects.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/frame_time.h"

namespace engine {
namespace {

struct Shake {
  float age() const { return static_cast<float>(frameTime().elapsed - start); }
  // In halves of the view's height.
  float amplitude() const {
    // Falls with the square, so a quarter of the peak is left at half time. The zero `duration` of
    // a default Shake gives 0.
    const float left = duration > 0 ? Clamp01(1 - age() / duration) : 0;
    return peak * left * left;
  }

  double start = 0;
  float duration = 0;
  float peak = 0;
};

}  // namespace

void BlurSource::Validate() const {
  if (!GetComponent<Camera>()) throw std::runtime_error("a BlurSource needs a Camera on its object");
  if (!target) throw std::runtime_error("a BlurSource needs a `target`");
}

void ShakeCameras(float strength) {
  if (!(strength > 0)) return;
  strength = std::min(strength, 0.3f);
  const Shake shake{frameTime().elapsed, 0.22f + 2 * strength, 0.005f + 0.15f * strength};
  if (shake.peak >= RunState<Shake>().amplitude()) RunState<Shake>() = shake;
}

Mat4 DrawnProjection(const Camera& camera) {
  const Shake& shake = RunState<Shake>();
  if (camera.target || camera.flatOnly || shake.amplitude() == 0) return camera.projection();
  const Vec2 size = camera.viewSize();
  // Clip space spans -1 to 1 across the width as well, so height over width brings x to the same
  // unit as y.
  const Vec3 sway(0.5f * std::sin(shake.age() * 47) * size.y / size.x, std::cos(shake.age() * 61), 0);
  return glm::translate(Mat4(1), sway * shake.amplitude()) * camera.projection();
}

}  // namespace engine
