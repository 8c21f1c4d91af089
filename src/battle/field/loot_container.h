// The loot that an enemy building yields when it falls: shown above it, booked at its death, flown to the
// ship.
#pragma once

#include <vector>

#include "data/vocabulary/records.h"
#include "engine/scene/component.h"

class KY_BattleSuperBase;
class SuperBase;

class KY_BattleItem : public engine::Component {
 public:
  static void Describe(engine::Type<KY_BattleItem>& type);
  void OnCreate() override;
  void OnStart() override;
  void Setup();
  // Books and flies the loot: once.
  void DropTempItem();

  engine::Ref<KY_BattleSuperBase> owner;
  std::vector<ItemPair> Res;  // a coin pair carries its amount as its level
  int Star = 0;
  engine::Ref<SuperBase> itemSuper;
  engine::Ref<SuperBase> starSuper;
  bool got = false;
  engine::Ref<engine::Object> facing;  // the display, kept over the building and turned to the camera

 private:
  static constexpr float kLift = 0.35f;  // above the top of the building
  void Place();
};
