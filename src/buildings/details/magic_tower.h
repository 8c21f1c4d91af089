// The popup of the magic tower: the three battle spells with their power at the tower's level, one of which
// the player picks to take into battle.
#pragma once

#include <vector>

#include "data/vocabulary/enums.h"
#include "data/vocabulary/item_type.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/component.h"
#include "services/widgets/font_pro.h"

// One row: a spell and its power.
class UI_MagicItem : public engine::Component {
 public:
  static void Describe(engine::Type<UI_MagicItem>& type);
  void Init();
  void OnClickToggle();

  engine::Ref<FontPro> powerLabel;
  engine::Ref<engine::Object> toggleTick;
  MagicEnum magicEnum = MagicEnum::None;
};

class UI_MagicTower : public engine::Component {
 public:
  static void Describe(engine::Type<UI_MagicTower>& type);
  void OnCreate() override;
  void OnDestroy() override;

  // Made from "Prefabs/KY_MagicTower" when missing.
  static UI_MagicTower& GetInstance();
  void Init();
  void RefreshData();
  void OnClickHide();

  static inline engine::Ref<UI_MagicTower> instance;
  static inline bool IsShown = false;
  static inline bool hasChanged = false;

  engine::Ref<engine::ClipPlayer> animations;
  engine::Ref<engine::Object> movingPart;
  engine::Ref<FontPro> titleLabel;
  std::vector<engine::Ref<UI_MagicItem>> magicItems;
};
