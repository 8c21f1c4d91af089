// Scene behaviours for getting from one scene to the next.
#pragma once

#include "engine/scene/component.h"

// Loads a scene a quarter of a second after each enabling, whatever becomes of the component meanwhile.
class SuperOnEnableLoadScene : public engine::Component {
 public:
  static void Describe(engine::Type<SuperOnEnableLoadScene>& type) {
    type.Field("sceneName", &SuperOnEnableLoadScene::sceneName);
  }
  void OnEnable() override;
  void Validate() const override;

  std::string sceneName;
};
