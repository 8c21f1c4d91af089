/*
 * Keeps one pose entry for each limb by routing the `model` field through SetModel, and copies a
 * shared material before it is altered.
 */
#include "engine/render/model_renderer.h"

namespace engine {

void ModelRenderer::Describe(Type<ModelRenderer>& type) {
  type.Field("model", &ModelRenderer::model, &ModelRenderer::SetModel)
      .Field("material", &ModelRenderer::material)
      .Field("color", &ModelRenderer::color)
      .Field("castShadows", &ModelRenderer::castShadows)
      .Field("receiveShadows", &ModelRenderer::receiveShadows);
}

void ModelRenderer::SetModel(Asset<Model> model) {
  model_ = std::move(model);
  // No model leaves the pose empty.
  pose_.assign(model_ ? model_->limbs.size() : 0, LimbPose{});
}

Material& ModelRenderer::OwnMaterial() {
  // Assigning another material makes the next call copy again; none starts from the defaults.
  if (!material || material != ownMaterial_) {
    ownMaterial_ = material = std::make_shared<Material>(material ? *material : Material());
  }
  return *material;
}

}  // namespace engine
