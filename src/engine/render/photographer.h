// Takes studio pictures of models, for sprites and for the gallery.
#pragma once

#include <optional>

#include "engine/core/picture.h"
#include "engine/model/model.h"

namespace engine {

class ModelPass;

struct PhotoView {
  // The camera's turn, as in a scene: the defaults look a little flatter than the home camera.
  float yaw = 45;
  float pitch = 32;
  float roll = 0;
  // How many units the picture spans from bottom to top, round `center`. None fits the whole model.
  std::optional<float> height;
  Vec3 center{0};
};

class Photographer {
 public:
  explicit Photographer(ModelPass& models) : models_(models) {}

  // The model at rest, on a transparent background. The bound framebuffer and the viewport are kept; the
  // program, vertex array, textures and gl::State are not.
  Picture Photograph(const Model& model, const PhotoView& view, int width, int height);

 private:
  ModelPass& models_;
};

}  // namespace engine
