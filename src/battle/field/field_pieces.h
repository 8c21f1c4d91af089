// The pieces beside the units: wall pieces that join their neighbours, resource piles that units collect, the
// boss marker of the home islands, and a volume that kills whatever enters it.
#pragma once

#include <map>

#include "battle/units/battle_unit.h"
#include "data/vocabulary/item_type.h"
#include "engine/render/model_renderer.h"

class SuperBase;

// A wall piece; it snaps to whole tiles and puts a connector between itself and each level neighbour.
class KY_Wall : public KY_AStarBase {
 public:
  static void Describe(engine::Type<KY_Wall>& type);
  void Validate() const override;
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void SetDie() override;

  engine::Ref<KY_Wall> linked_up, linked_down, linked_left, linked_right;  // +x, -x, +z, -z
  engine::Ref<SuperBase> linked_up_Obj, linked_down_Obj, linked_left_Obj, linked_right_Obj;
  engine::Ref<engine::Object> LinkedWallRef;  // the connector's template
};

// A pile of one resource; a unit that reaches it collects it for the battle's loot.
class KY_BattleResources : public KY_BattleSuperBase {
 public:
  static void Describe(engine::Type<KY_BattleResources>& type);
  void OnCreate() override;
  bool isDead() const override { return die; }
  // Collects it: once.
  void SetDie();

  ItemType res_type = ItemType::None;
  int res_lv = 1;
  bool die = false;
  engine::Ref<engine::Object> objOnly;  // the model that flies to the ship
  engine::Ref<engine::Object> tail;     // the trail's template
};

// Where a boss waits on the home islands.
class BossTarget : public engine::Component {
 public:
  static void Describe(engine::Type<BossTarget>& type);
  void OnCreate() override;
  void OnDestroy() override;
  static engine::Ref<BossTarget> GetTarget(int bossId);

  int bossId = 15001;
  engine::Ref<engine::Object> dropToDiePosition;
  int gemBonus = 0;

  static inline std::map<int, engine::Ref<BossTarget>> bossMap;
};

// Kills every unit that enters it.
class BattleProtection : public engine::Component {
 public:
  static void Describe(engine::Type<BattleProtection>&) {}
  void OnTriggerEnter(engine::Collider& other) override;
};

// The town's own look for a building that stands for the player: the raids' buildings wear the raiders'
// colours, and the defence fields the same templates on the home islands.
class OwnSideModel : public engine::Component {
 public:
  static void Describe(engine::Type<OwnSideModel>& type) { type.Field("model", &OwnSideModel::model); }
  void OnStart() override;

  engine::Asset<engine::Model> model;
};
