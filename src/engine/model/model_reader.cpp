#include "engine/content/codec.h"
#include "engine/model/model.h"

namespace engine {

std::shared_ptr<Model> Model::Load(const Node& declaration) {
  auto model = std::make_shared<Model>();
  for (const Node& line : declaration.children) {
    if (line.key != "limb") line.Fail("a model has no `{}`", line.key);
    model->limbs.push_back({.name = line.Word(0), .pivot = Properties(line).Get("at", Vec3(0))});
  }
  return model;
}

}  // namespace engine
