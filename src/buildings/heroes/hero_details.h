// The stat sheet of one hero, opened by a tap on it: level, strength, stars, rarity and the three pieces of
// equipment, each of which a tap takes off again. Also two small blocks of unit labels.
#pragma once

#include <functional>
#include <vector>

#include "data/profile/saved_records.h"
#include "data/tables/army_table.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/tween.h"
#include "engine/core/date_time.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "services/images/item_icon.h"
#include "services/widgets/font_pro.h"

class DragBlock;

class UI_HeroDetails : public engine::Component {
 public:
  static void Describe(engine::Type<UI_HeroDetails>& type);
  void OnCreate() override;
  void OnDestroy() override;

  static void OnClickHero(DragBlock& hero);
  // Fills the sheet with that hero and shows it.
  static void ShowSheet(DragBlock& hero);
  // Made from "Prefabs/UI_HeroDetails" when missing.
  static UI_HeroDetails& GetInstance();
  static bool CheckInstance() { return static_cast<bool>(instance); }
  static void Refresh();
  static void ClosePanelIfExist();

  void InitHero(int heroID);
  void SetHeroItem(const GameItemStatus& status);
  void OnClickHeroItem(int id);
  void OnClickEmpty() {}
  void OnClickExit();
  void ExitOnly();
  // The sheet covers the lower part of the screen; a hero beneath it is glided up into view, so that
  // equipment can still be dropped on it.
  void KeepHeroInView(DragBlock& hero);

  // Opens the revive popup of a dead hero; `endAction` runs once, when the hero is revived, and
  // `closedAction` once, when the popup closes.
  using ReviveOpener =
      std::function<void(DragBlock& hero, engine::Ticks endTime, std::function<void()> endAction,
                         std::function<void()> closedAction)>;
  static void OpenRevivePopup(DragBlock& hero, engine::Ticks endTime, std::function<void()> endAction,
                              std::function<void()> closedAction);

  static inline engine::Ref<UI_HeroDetails> instance;
  static inline bool isShowing = false;
  static inline ReviveOpener reviveOpener = OpenRevivePopup;

  engine::Ref<engine::ClipPlayer> animations;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Object> melee, shoot, magic, healer;
  engine::Ref<FontPro> nameLabel, damageLabel, hp, attack, armor, range, speed;
  engine::Ref<engine::Object> armorPart, rangePart;
  engine::Ref<engine::Image> heroIcon, rarityIcon;
  engine::Ref<engine::Object> starHolder;
  engine::Ref<engine::Object> heroItemList;
  std::vector<engine::Ref<KY_ItemIcon>> heroItemCell;   // weapon, wearing, accessory
  std::vector<engine::Ref<engine::Object>> emptyCells;  // shown in place of a cell whose slot is empty

  int showHeroId = -1;
  engine::Ref<DragBlock> showDragBlock;

 private:
  engine::Ref<engine::Object> stars_;
  engine::Tween closing_;
};

class QN_ArmyLabel : public engine::Component {
 public:
  static void Describe(engine::Type<QN_ArmyLabel>& type);
  void FillData(int level, const GameArmy& army);

  engine::Ref<FontPro> characterName, rarity, hp, armor, attack, range, speed;
};

class QN_TroopLabels : public engine::Component {
 public:
  static void Describe(engine::Type<QN_TroopLabels>& type);
  void FillData(const GameArmy& army);

  engine::Ref<FontPro> characterName, rarity, hp, attack, range, armor;
};
