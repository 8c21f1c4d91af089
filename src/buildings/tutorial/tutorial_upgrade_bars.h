// The upgrade bars of the tutorial: before the tutorial's finish step, a pointer, a bar and, for a step
// that needs an item, a two-bar banner hang over the building of the current step; items dropped on it fill
// the saved game directly, and the bar's pay button commits. The same bar, marked for heroes, takes souls.
#pragma once

#include <functional>

#include "buildings/upgrade/building_upgrade_helper.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "services/widgets/font_pro.h"

class DragBlock;
class KYBuildingTutorialBar;

class KYBuilding_BarLite : public engine::Component {
 public:
  static void Describe(engine::Type<KYBuilding_BarLite>& type);

  void ShowAndPopData(DragBlock& item, int itemTypeID, int currentFill, float totalRequireValue,
                      float delta_y);
  void AssignPositionOnly(DragBlock& item, float delta_y);
  // Writes the fill into the saved game and returns what went beyond `totalRequireValue`.
  int PlayFillRes(DragBlock& building, DragBlock& dropped, int totalRequireValue);
  void ConstructCoinPart(int requireCoin);
  void DetermineIfAllOk();
  void DetermineHeroUpgrade();
  void OnClickPayCoin();
  void ConfirmUpgrade();
  void ConfirmUpgradeHero();
  void PlayExit();

  engine::Ref<DragBlock> Target() const { return target; }

  bool forHero = false;
  engine::Ref<DragBlock> target;
  int currentCoinCost = 0;
  bool safetyLock = false;  // the coin part is up and the pay button armed
  bool coinConstructorShown = false;
  engine::Ref<engine::ClipPlayer> animations;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::CanvasGroup> masterCanvas;
  engine::Ref<FontPro> totalValues;
  engine::Ref<engine::Bar> expbar;
  engine::Ref<FontPro> coinCost;
  engine::Ref<engine::Object> coinPart;
  engine::Ref<engine::Object> freePart;
};

class BuildingBannerLite : public engine::Component {
 public:
  static void Describe(engine::Type<BuildingBannerLite>& type);
  void FillData(int current, int total);
  int PlayFillRes(DragBlock& building, DragBlock& dropped, int total);
  void DetermineIfAllOk();

  engine::Ref<engine::ClipPlayer> animations;
  engine::Ref<engine::Bar> expbar;
  engine::Ref<FontPro> totalValues;
};

class KYBuildingTutorialBar : public engine::Component {
 public:
  static void Describe(engine::Type<KYBuildingTutorialBar>& type);
  void ShowAndPopData(DragBlock& building, const BuildingUpgrade& row);
  void PlayFillRes(DragBlock& building, DragBlock& dropped, int total);
  void DetermineIfAllOK();
  void PlayExit();

  engine::Ref<engine::ClipPlayer> animations;
  engine::Ref<BuildingBannerLite> woodBar;
  engine::Ref<BuildingBannerLite> itemBar;
};

class KYBuildingManager : public engine::Component {
 public:
  enum class PopUpMode { SingleRes = 0, TwoRes = 1 };

  static void Describe(engine::Type<KYBuildingManager>& type);
  void OnCreate() override;
  void OnDestroy() override;

  // Made from "Prefabs/KYBuildingManager" on first use.
  static KYBuildingManager& Instance();
  KYBuildingTutorialBar& BuildingTwoResBanner();

  bool CheckIfCanUseForUpgrade(DragBlock& item, engine::Ref<DragBlock>& building, int& requireValue,
                               bool dataOnly);
  void FillUpgradeResource(DragBlock& building, DragBlock& dropped, int requireUpgradeValue);
  bool DetermineIfAllOK(PopUpMode mode, bool checkOnly);
  void ShowUpgradeTarget();
  void HideIndicator(DragBlock& item);
  void HideIndicatorAll();
  void DeDragResume();
  static void RunPostBuildingUpgrade(const BuildingTarget& step);

  static inline engine::Ref<KYBuildingManager> instance;
  static inline bool isCreated = false;
  static inline BuildingUpgradeHelper::TileList unlockedIslandThisTime;

  engine::Ref<engine::Object> movable;
  engine::Ref<KYBuilding_BarLite> buildingBarLite;
  engine::Ref<KYBuildingTutorialBar> buildingTwoResBanner;
  engine::Ref<engine::Object> nextUpgradePointer;
  engine::Ref<DragBlock> currentUpgradeTarget;
  bool hasShown = false;
  bool hasHide = false;
  bool hasShowLiteBar = false;
  PopUpMode currentMode = PopUpMode::SingleRes;
};
