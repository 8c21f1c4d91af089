// Drop boxes: the button that spends the stock of boxes and shows its refill, and the boxes that fall onto
// the board and burst into items. The manager also keeps the sell button and the lists of value labels.
#pragma once

#include <functional>

#include "engine/animation/clip_player.h"
#include "engine/core/ordered_map.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "services/widgets/font_pro.h"
#include "services/widgets/super_base.h"

class IslandBlock;
class DropBoxItem;

class DropItemManager : public engine::Component {
 public:
  using Action = std::function<void()>;

  static void Describe(engine::Type<DropItemManager>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnDestroy() override;

  void SetupButton();
  void refreshDropBtn();
  // Applies the refills that are due, by the device's clock.
  static void CheckBoxTime();
  void OnClickDropItem();
  engine::Ref<DropBoxItem> CreateDropBox(int rarityType, IslandBlock& island, bool fromSky,
                                         bool isDisableInDefault);
  static void AssignDropBoxToIsland(int positionKey, DropBoxItem& dropBox);
  engine::Ref<DropBoxItem> CreateDropBoxOnWater(int rarityType, engine::Vec3 position, bool isEnable);
  static void RemoveBox(DropBoxItem& dropBoxItem);
  // The long press on a box.
  static void TapAllBox();
  static void EnableDisableAllDropBox(bool isEnable);

  void SwitchToTutor(bool isTrue);
  void CountNormalBoxTo(Action callback);
  void SetHint(bool show);
  void SetButtonVisible(bool show);
  void EnableSpeedUp(bool speedUpDropBox);
  void LockButton(bool isLock) { isLockButton = isLock; }
  // An event of the button's show clip.
  void CallbackTutorial();
  // Shows the sell button's first look and hides its second.
  void ResetSellButton();

  static inline engine::Ref<DropItemManager> Instance;
  static inline engine::OrderedSet<engine::Ref<DropBoxItem>> dropBoxList;

  engine::Ref<DropBoxItem> dropBoxRef;
  engine::Ref<DropBoxItem> dropBoxOnWaterRef;
  engine::Ref<engine::Object> speedUpIndicator;
  engine::Ref<engine::Object> dropBoxButton;
  engine::Ref<engine::Object> noMoreBoxPart;
  engine::Ref<engine::Object> dropIcon_Gold, dropIcon_Silver, dropIcon_Normal;
  engine::Ref<FontPro> drop_Value;
  engine::Ref<engine::Object> drop_Time_Object;
  engine::Ref<FontPro> drop_Time;
  engine::Ref<engine::Image> drop_Time_Fill;
  engine::Ref<engine::Object> counterBar;
  engine::Ref<FontPro> tutorialCounter;
  engine::Ref<engine::ClipPlayer> buttonAnimations;
  bool isTutorMode = false;
  bool isLockButton = false;
  engine::Ref<engine::Object> longTaphint;
  engine::Ref<SuperBase> SellButton;
  bool hasCountdown = false;

  // Board items join these (DragBlock::Init) and leave them when destroyed.
  engine::Signal<> OnEnableResValueTextFunction, OnDisableResValueTextFunction;
  engine::Signal<> OnEnableHeroValueTextFunction, OnDisableHeroValueTextFunction;
  engine::Signal<> OnEnableBuildingValueTextFunction, OnDisableBuildingValueTextFunction;

 private:
  std::int64_t shownSecond_ = -1;  // of the refill countdown
};

// One box on the board, or floating on the water in the tutorial.
class DropBoxItem : public engine::Component {
 public:
  static void Describe(engine::Type<DropBoxItem>& type);
  void OnStart() override;

  // Bursts the box into an item, once.
  void HandleOnTap(bool isTapAll);
  void PlayDropBox();
  // Events of the box's clips.
  void EnteredSea();
  void RemoveAndDestory();
  void PlayExplodeBox();
  void OnTapOnWaterBox();

  bool isOnWater = false;
  engine::Ref<engine::ClipPlayer> animations;
  engine::Ref<engine::Object> isOnWater_ParticleFly;
  engine::Ref<engine::Object> isOnWater_ParticleEnd;
  engine::Ref<IslandBlock> assignedIsland;
  bool isEnableForTap = true;
  bool isExplodeBox = false;
};
