// The upgrade bars of the tutorial: before the tutorial's finish step, a pointer, a bar and, for a step
// that needs an item, a two-bar banner hang over the building of the current step; items dropped on it fill
// the saved game directly, and the bar's pay button commits. The same bar, marked for heroes, takes souls.
#pragma once

#include <string_view>

#include "buildings/upgrade/building_upgrade_helper.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/tween.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "services/widgets/font_pro.h"

class DragBlock;
class KYBuildingTutorialBar;

// Keeps a bar in the world turned to the main camera, `lift` above its parent and as large on screen as the
// interface around it, however far the camera is zoomed, so that it stays readable and clear of its tile.
class TutorialBarFace : public engine::Component {
 public:
  static void Describe(engine::Type<TutorialBarFace>& type);
  void OnEnable() override { Apply(); }
  void OnLateFrame(float /*dt*/) override { Apply(); }
  void Apply();

  float lift = 0;  // world units above the parent's position
};

// What the lite bar and the banner's bars share: a drop is added to a saved fill, the label and the bar
// count up to it, and a full bar plays its finish clip, whose event asks whether the upgrade is ready.
class TutorialBarFill {
 public:
  struct Step {
    int from = 0;
    int to = 0;  // what is now filled, never beyond the total
    int total = 0;
    int excess = 0;  // what goes back to the board
    bool finished = false;
  };
  static Step Add(int from, int value, int total);

  // Writes a dropped wood or rock into its saved fill and sends the excess back to the board from where
  // the item was dropped; a dropped tool fills its one slot.
  static Step FillSaved(DragBlock& dropped, int total);
  static void SendBack(ItemType type, int amount, const DragBlock& from);

  // The label reads "v/T" and the bar v / T.
  static void Show(FontPro* label, engine::Bar* bar, float value, int total);
  // 0.4 s from the old fill to the new; a finished bar plays `finishClip` 0.25 s after.
  void Play(engine::Component& owner, engine::Ref<FontPro> label, engine::Ref<engine::Bar> bar,
            engine::Ref<engine::ClipPlayer> animations, std::string_view finishClip, const Step& step);
  void Cancel();

  static constexpr float kCountSeconds = 0.4f;
  static constexpr float kFinishDelay = 0.25f;

 private:
  engine::Tween count_;
  engine::Tween finish_;
};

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
  // The bar is up, and not on its way out.
  bool IsShown() const;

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
  engine::Ref<engine::Image> resIcon;    // the item that the bar takes
  engine::Ref<engine::Object> payRow;    // holds the coin part and the free part
  engine::Ref<engine::Object> doneMark;  // shown once the bar is full

 private:
  // Makes `item` the one served; a coin part armed for another is put away.
  void Serve(DragBlock& item);

  TutorialBarFill fill_;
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
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Object> doneMark;

 private:
  TutorialBarFill fill_;
};

class KYBuildingTutorialBar : public engine::Component {
 public:
  static void Describe(engine::Type<KYBuildingTutorialBar>& type);
  void ShowAndPopData(DragBlock& building, const BuildingUpgrade& row);
  void PlayFillRes(DragBlock& building, DragBlock& dropped, int total);
  void DetermineIfAllOK();
  void PlayExit();
  bool IsShown() const;

  engine::Ref<engine::ClipPlayer> animations;
  engine::Ref<BuildingBannerLite> woodBar;
  engine::Ref<BuildingBannerLite> itemBar;
  engine::Ref<engine::Object> body;  // what the show and exit clips bring in and take away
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

  // Seconds after a fill that leaves the step unmet before the lite bar fades to half.
  static constexpr float kFadeAfter = 2;

  engine::Ref<engine::Object> movable;
  engine::Ref<KYBuilding_BarLite> buildingBarLite;
  engine::Ref<KYBuildingTutorialBar> buildingTwoResBanner;
  engine::Ref<engine::Object> nextUpgradePointer;
  engine::Ref<engine::ClipPlayer> pointerAnimations;  // plays "PopUnlockBar"
  engine::Ref<DragBlock> currentUpgradeTarget;
  bool hasShown = false;
  bool hasHide = false;
  bool hasShowLiteBar = false;
  PopUpMode currentMode = PopUpMode::SingleRes;

 private:
  // The row of the current step's building at its saved level, which also sets `currentMode`; none once the
  // sequence is finished or while upgrades are held back.
  const BuildingUpgrade* CurrentRow(const BuildingTarget** step = nullptr);
  void ShowPointer(bool shown);
  void ShowBars(DragBlock& building, const BuildingUpgrade& row, ItemType kind, int fill, int total);
  // A bar or the banner stands over the building, or the coin part waits to be paid.
  bool BarUp() const;

  engine::Tween fade_;
  engine::Tween pointerBack_;
};
