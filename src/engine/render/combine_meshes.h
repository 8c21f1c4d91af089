// Merges many models that never move into one, which is drawn in one call.
#pragma once

#include "engine/content/asset.h"
#include "engine/model/model.h"

namespace engine {

struct MeshInstance {
  Asset<Model> model;  // none is skipped
  Mat4 matrix{1};      // from the model's space to the merged one
  Color color;         // multiplies the model's colours
};

// The result has no limbs: each model is taken at rest.
Asset<Model> CombineMeshes(std::span<const MeshInstance> instances);

}  // namespace engine
