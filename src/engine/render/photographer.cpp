#include "engine/render/photographer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/model_pass.h"
#include "engine/render/surface.h"

namespace engine {
namespace {

constexpr float kMargin = 1.04f;
constexpr int kLargestSide = 2048;

// From the upper left; the flatter the view, the more from the front, so that faces are never in shade.
Sun StudioSun(const PhotoView& photo) {
  const Vec3 from = Lerp(Vec3(-0.62f, 0.7f, -0.9f), Vec3(-0.76f, 1, -0.45f), (photo.pitch - 22) / 10);
  return {AngleAxis(photo.yaw, kUp) * -Normalized(from), Light::kSunlight, Light::kSunIntensity, true};
}

View Frame(const Mesh& mesh, const PhotoView& photo, float aspect) {
  const Quat rotation = Euler({photo.pitch, photo.yaw, photo.roll});
  const Quat back = glm::conjugate(rotation);
  Bounds seen;
  for (const Vertex& vertex : mesh.vertices) seen.Include(back * vertex.position);
  const Vec2 middle = photo.height ? back * photo.center : seen.center();
  const float height = photo.height.value_or(std::max(seen.size().y, seen.size().x / aspect) * kMargin);
  const Vec2 half = Vec2(aspect, 1) * std::max(height, 1e-3f) / 2.0f;
  const float depth = seen.size().z + 0.2f;
  return {.eye = rotation * Vec3(middle, seen.min.z - 0.1f),
          .rotation = rotation,
          .projection = glm::ortho(-half.x, half.x, -half.y, half.y, 0.0f, depth),
          .farClip = depth,
          .sun = StudioSun(photo),
          // The world's taps, so that no further shader has to be built.
          .quality = {.shadowSize = 384, .shadowTaps = CurrentQuality().shadowTaps}};
}

Picture Shrunk(const Picture& large, int factor) {
  Picture small(large.width / factor, large.height / factor);
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) {
      Color sum = kClear;
      for (int i = 0; i < factor * factor; ++i) {
        sum = sum + large.At(x * factor + i % factor, y * factor + i / factor).ToColor();
      }
      small.At(x, y) = Color32::From(sum * (1.0f / (factor * factor)));
    }
  }
  return small;
}

}  // namespace

Picture Photographer::Photograph(const Model& model, const PhotoView& view, int width, int height) {
  const int side = std::max(width, height);
  if (std::min(width, height) < 1 || side > kLargestSide) {
    throw std::invalid_argument(Format("a photograph cannot measure {}x{} pixels", width, height));
  }
  if (model.mesh.indices.empty()) return Picture(width, height);
  const int factor = side <= 160 ? 3 : 2;
  const gl::TargetKeeper keeper;
  Surface surface(gl::Size(width, height) * factor, Edges::Jagged);
  FrameStats uncounted;
  {
    // A model of its own, so that the device keeps no mesh for what is only ever seen as a sprite.
    const Asset<Model> sitter = std::make_shared<Model>(model);
    models_.Begin(Frame(model.mesh, view, static_cast<float>(width) / height));
    models_.Add(sitter, {});
    models_.Prepare(uncounted);
    surface.Clear(kClear);
    models_.DrawSolid(uncounted);
    models_.DrawTranslucent(uncounted);
  }
  models_.DropOrphans();
  return Shrunk(surface.Resolve().Read(), factor);
}

}  // namespace engine
