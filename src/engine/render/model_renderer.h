// Shows a model at its object.
#pragma once

#include "engine/core/active_list.h"
#include "engine/model/model.h"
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

  Color color;  // multiplies the model's colours
  bool castShadows = true;
  bool receiveShadows = true;

 private:
  Asset<Model> model_;
  std::vector<LimbPose> pose_;
};

}  // namespace engine
