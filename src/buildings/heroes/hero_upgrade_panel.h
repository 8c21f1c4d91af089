// The hero upgrade panels: after the tutorial each hero on the board carries one, with a soul row, the coin
// cost, the upgrade button and a view of its equipment; during the tutorial one scene component takes the
// souls into the tutorial bar instead. Both play the hero's reveal inside the ceremony.
#pragma once

#include <map>
#include <vector>

#include "buildings/panel/requirement_row.h"
#include "data/vocabulary/item_type.h"
#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "services/images/item_icon.h"
#include "services/widgets/font_pro.h"

class DragBlock;
class KYBuilding_BarLite;
class KYUpgradeHero2;

class KYUpgradeHero_ResGroup : public UpgradeRequirementRow {
 public:
  static void Describe(engine::Type<KYUpgradeHero_ResGroup>& type);

  engine::Ref<KYUpgradeHero2> mother;
  engine::Ref<engine::Image> resIcon;

 protected:
  RequirementRowOwner* Owner() override;
};

class KYUpgradeHero2 : public engine::Component, public RequirementRowOwner {
 public:
  using HeroList = std::vector<engine::Ref<DragBlock>>;

  static void Describe(engine::Type<KYUpgradeHero2>& type);
  void OnFrame(float dt) override;
  void OnDestroy() override;

  // None when the hero is not owned; made from "Prefabs/KY_HeroUgprade2" when missing.
  static engine::Ref<KYUpgradeHero2> GetInstance(ItemType heroType);
  static void CreateUpgradePanel(DragBlock& hero);
  static engine::Ref<KYUpgradeHero2> GetTargetPanel(DragBlock& block);
  static bool CheckIfCanUseForUpgrade(DragBlock& resource, HeroList& heroes, bool dataOnly);
  static void HighlightAllHero();
  static void ShowItemAllHero();
  static void OnEndDragAll(KYUpgradeHero2* skip);
  static void SetVisualAll(bool isShow);

  bool CheckIfCanNeedFill();
  void FillUpgradeResource(DragBlock& soul);
  void FillData(DragBlock& hero);
  void OnClickDetail();
  void OnClickDetailExit();
  void OnClickStart();
  void OnClickUpgrade();
  void OnClickExit() { Exit(); }
  void Exit();
  void TriggerHeroItem(bool isHeroItem);
  void OnDragMoving(bool isCompleted);
  void OnEndDrag() override;
  void OpenHeroItem();
  void Refresh(int souls);
  void RunPostHeroUpgrade();
  void DestroyAll();

  // RequirementRowOwner
  bool ShowsFullDetails() const override { return isShowingFullDetails; }
  engine::Animator* PanelAnimator() override { return animatorHere.get(); }
  void SetLockDragging(bool locked) override { lockDragging = locked; }

  // "Upgrade to Lv <LEVEL>" over the full view, and the row of a hero that has no level left to reach.
  static constexpr int kNextLevelText = 901500;
  static constexpr int kMaxLevelText = 901501;

  static inline std::map<ItemType, engine::Ref<KYUpgradeHero2>> heroUpgradePanels;
  static inline bool isShowingFullDetails = false;
  static inline int lastUpgradeLv = 1;

  engine::Ref<engine::Animator> animatorHere;
  engine::Ref<engine::Object> readyUpgradeIndicator;
  engine::Ref<FontPro> coinLabel;
  engine::Ref<KYUpgradeHero_ResGroup> resGroup_Small_1;
  engine::Ref<engine::Object> Item_UI;
  std::vector<engine::Ref<KY_ItemIcon>> Item_Icon;      // weapon, wearing, accessory
  std::vector<engine::Ref<engine::Object>> emptyCells;  // shown in place of a cell whose slot is empty
  engine::Ref<FontPro> levelLabel;
  engine::Ref<engine::Button> upgradeButton;  // greyed until the souls are in
  engine::Ref<engine::Object> view;           // all that is seen, hidden while the tutorial runs
  engine::Ref<engine::Object> fullView;  // the price and the upgrade button, which the camera keeps in view

  ItemType heroID = ItemType::None;
  engine::Ref<DragBlock> myDragBlock;
  int res1Current = 0;
  int wasRes1 = 0;
  bool res1OK = false;
  int safeCount = 0;
  bool hasClickedUpgraded = false;
  bool hasOpeningItem = false;
  bool lockDragging = false;
  bool isDraggingOnScreen = false;
  bool isInit = false;

 private:
  float lockedSeconds_ = 0;
  bool fullViewOpen_ = false;
};

// The tutorial's hero upgrade: souls go into the tutorial bar over the first owned hero.
class KYUpgradeHero : public engine::Component {
 public:
  static void Describe(engine::Type<KYUpgradeHero>& type);
  void OnCreate() override;
  void OnDestroy() override;

  // Fills `heroes` with the owned heroes on the board, in the order of the saved hero map.
  bool CheckIfCanUseForUpgrade(DragBlock& resource, KYUpgradeHero2::HeroList& heroes, bool dataOnly);
  void FillUpgradeResource(DragBlock& hero, DragBlock& soul);
  static void RunPostHeroUpgrade();
  // The reveal inside the ceremony, in both phases.
  static void ShowAndUpgradeHero(DragBlock& hero, int targetLevel);

  static inline engine::Ref<KYUpgradeHero> instance;

  engine::Ref<KYBuilding_BarLite> buildingBarLite;
  bool hasShowLiteBar = false;
  KYUpgradeHero2::HeroList listOfHeroBlock;
  engine::Ref<DragBlock> targetHero;
};
