// Shows a model at its object.
#pragma once

#include "engine/core/active_list.h"
#include "engine/model/model.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

class ModelRenderer : public Component {
 public:
  static void Describe(Type<ModelRenderer>& type);
  void OnEnable() override { Active<ModelRenderer>().Add(this); }
  void OnDisable() override { Active<ModelRenderer>().Remove(this); }

  const Asset<Model>& model() const { return model_; }
  // Puts every limb at rest.
  void SetModel(Asset<Model> model);
  // One entry for each limb of the model.
  std::span<LimbPose> pose() { return pose_; }
  std::span<const LimbPose> pose() const { return pose_; }

  // Makes `material` a copy that no other renderer shares, unless it already is one.
  Material& OwnMaterial();

  Asset<Material> material;  // none: plain, lit and solid
  Color color;               // multiplies the model's colours; an alpha below 1 fades the whole model
  bool castShadows = true;
  bool receiveShadows = true;

 private:
  Asset<Model> model_;
  std::vector<LimbPose> pose_;
  Asset<Material> ownMaterial_;
};

}  // namespace engine
