// A point of a battle map that becomes, when the scene loads, a clone of a template: an island tile, a pile,
// an enemy unit, an enemy building or a plain object, posed as it says.
#pragma once

#include <string>

#include "engine/scene/component.h"

class SuperOnAwakeBattleIslandBlock : public engine::Component {
 public:
  static void Describe(engine::Type<SuperOnAwakeBattleIslandBlock>& type);
  void Validate() const override;
  void OnCreate() override;

  std::string prefabName;
  bool isIslandBlock = false, isRes = false, isEnemy = false, isBuilding = false;
  float moveY = 0;
  engine::Vec3 localPos{0};
  engine::Vec3 localRot{0};
  engine::Vec3 scaler{1};
  int layer = 0;
};
