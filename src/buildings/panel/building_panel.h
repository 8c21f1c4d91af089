// The building upgrade panel after the tutorial: it floats over the building of the current step of the
// upgrade sequence, fills from items dropped on the building or pulled by its rows' fill buttons, and
// commits the upgrade.
#pragma once

#include <map>
#include <vector>

#include "buildings/panel/requirement_row.h"
#include "buildings/upgrade/building_upgrade_helper.h"
#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "services/widgets/font_pro.h"

class DragBlock;
class KYBuildingManager3;

// A row of the building panel, with its fill button.
class KYBuildingManager3_ResGroup : public UpgradeRequirementRow {
 public:
  static void Describe(engine::Type<KYBuildingManager3_ResGroup>& type);

  void RefreshFillButton(bool hasReqItemOnMap);
  void OnClickFillButton();
  void OnClickRockInfo();
  void SwitchToFlash(bool flash);

  engine::Ref<KYBuildingManager3> mother;
  static inline const engine::Color normalBlueBGColor{16 / 255.0f, 49 / 255.0f, 94 / 255.0f, 96 / 255.0f};

 protected:
  RequirementRowOwner* Owner() override;

 private:
  int flightsInAir_ = 0;  // what the last press took is still on its way
};

// What the next level brings, in text or as two numbers.
class KYBuildingManager3_UpgradePreview : public engine::Component {
 public:
  static void Describe(engine::Type<KYBuildingManager3_UpgradePreview>& type);
  void SetText(std::string_view currentText, std::string_view nextText = {});
  // Hidden when `next` is 0.
  void SetNumbers(int currentValue, int nextValue);

  engine::Ref<FontPro> current;
  engine::Ref<FontPro> next;  // optional
};

class KYBuildingManager3 : public engine::Component, public RequirementRowOwner {
 public:
  static void Describe(engine::Type<KYBuildingManager3>& type);
  void OnFrame(float dt) override;
  void OnDestroy() override;

  // The panel of the current step, made when missing; none once the sequence is finished.
  static engine::Ref<KYBuildingManager3> GetInstance();
  // The same, but none when it has not been made.
  static engine::Ref<KYBuildingManager3> FindInstance();
  static engine::Ref<KYBuildingManager3> GetMIBuildingTwoItems();
  static engine::Ref<KYBuildingManager3> GetMIBuildingThreeItems(int buildingKey);
  static engine::Ref<KYBuildingManager3> GetKYBuildingThreeItems(int buildingKey) {
    return GetMIBuildingThreeItems(buildingKey);
  }
  static void SetVisual(bool visible);
  static void RemoveAllPanel();

  // Puts the panel over the step's building and returns that building, or none.
  engine::Ref<DragBlock> ShowUpgradeTarget();
  void FillData(DragBlock& building);
  void Init(int boardLevel, int coinCost, int wood, int woodMax, int rock, int rockMax, int item, int itemMax,
            int itemKey, int itemLevel);
  void Refresh(int wood, int rock, int item);
  void CheckIfResourceAvailable();
  // Whether the item can still go into the step; `building` is the step's building on the board.
  bool CheckIfCanUseForUpgrade(DragBlock& item, engine::Ref<DragBlock>& building, bool dataOnly);
  void FillUpgradeResource(DragBlock& building, DragBlock& moving);
  void OnDragMoving(bool isCompleted);
  void OnEndDrag() override;
  void RunPostBuildingUpgrade(const BuildingTarget& target);
  void ClearAndDestroy();
  void SwitchToIntroRock();
  void Exit();

  // Buttons.
  void OnClickStart();
  void OnClickUpgrade();
  void OnClickDetail();
  void OnClickDetailExit();
  void OnClickExitPreRequire();
  void OnClickGoToTarget();
  void OnClickExit();
  void ResetAllStatus();
  void OnClickGetResource() {}

  // RequirementRowOwner
  bool ShowsFullDetails() const override { return isShowingFullDetails; }
  engine::Animator* PanelAnimator() override { return animatorHere.get(); }
  void SetLockDragging(bool locked) override { lockDragging = locked; }

  static inline engine::Ref<KYBuildingManager3> manager2;
  static inline std::map<int, engine::Ref<KYBuildingManager3>> buildingPanelMap;
  static inline BuildingUpgradeHelper::TileList unlockedIslandThisTime;
  static inline bool isShowingFullDetails = false;

  int buildingId = -1;
  engine::Ref<DragBlock> preDefinedDragBlock;  // the magic tower's variant only
  engine::Ref<DragBlock> myDragBlock;
  int res1Current = 0, res2Current = 0, res3Current = 0;
  int wasRes1 = 0, wasRes2 = 0, wasRes3 = 0;
  int count = 0;
  bool hasClickedUpgraded = false;
  bool lockDragging = false;

  engine::Ref<engine::Animator> animatorHere;
  engine::Ref<engine::ClipPlayer> upgradeButtonAnimation;
  engine::Ref<FontPro> buildingName, currentLv, coin, preLevelLabel, preLevelName, prerequisiteLabel;
  engine::Ref<engine::Object> mainPart, prerequirePart, normalArrowPointer, readyArrowPointer,
      normalRockButton, infoRockButton, clickStartButton;
  engine::Ref<engine::Image> itemIcon, itemIconSmall;
  engine::Ref<KYBuildingManager3_ResGroup> resGroup_1, resGroup_2, resGroup_3;
  engine::Ref<KYBuildingManager3_ResGroup> resGroup_Small_1, resGroup_Small_2, resGroup_Small_3;
  engine::Ref<KYBuildingManager3_UpgradePreview> preview_Hp, preview_Damage, preview_Island,
      preview_CoinCapacity, preview_WoodCapacity, preview_BoxCapacity, preview_Formula, preview_TroopSlot,
      preview_HeroSlot, preview_Miner, preview_Defense;
  engine::Ref<KYBuildingManager3_UpgradePreview> preview_Hp_Simple, preview_Damage_Simple,
      preview_Island_Simple, preview_CoinCapacity_Simple, preview_WoodCapacity_Simple,
      preview_BoxCapacity_Simple, preview_Formula_Simple, preview_TroopSlot_Simple, preview_HeroSlot_Simple,
      preview_Miner_Simple, preview_Defense_Simple;

 private:
  using Preview = engine::Ref<KYBuildingManager3_UpgradePreview> KYBuildingManager3::*;
  struct PreviewField {
    const char* name;
    const char* simpleName;
    Preview full;
    Preview simple;
  };
  static const std::vector<PreviewField>& Previews();
  static engine::Ref<engine::Object> ToObject(const engine::Ref<KYBuildingManager3_ResGroup>& row);
  // The follow-up of an upgrade, which must not need the panel: the ceremony may outlive it.
  static void PostUpgrade(const BuildingTarget& target);
  void FillPreviews(ItemType key, int level);
  bool AllMet() const;
  void PlayReady();
  void CenterCard();
};

// Holds the magic tower's own panel in the scene.
class KYBuildingManagerHolder : public engine::Component {
 public:
  static void Describe(engine::Type<KYBuildingManagerHolder>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void CreateMagicTowerPanel();

  static inline engine::Ref<KYBuildingManagerHolder> instance;
  engine::Ref<DragBlock> magicTower;
  engine::Ref<KYBuildingManager3> mi3;

 private:
  static constexpr float kStartDelay = 0.2f;
};
