// The home scene's overlay: counters, buttons, the boosts and the sell mode.
#pragma once

#include "engine/animation/clip_player.h"
#include "engine/animation/tween.h"
#include "engine/core/date_time.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "services/counter_hud.h"
#include "services/widgets/counting_label.h"
#include "services/widgets/font_pro.h"
#include "services/widgets/super_base.h"

class DragBlock;
class KY_LeftTopItemBar;

// One a home scene. The boosts are kept as the clock ticks at which they were granted, so they run on while
// the game is closed. The statics outlive the scene.
class OverlayGameUI : public CounterHud {
 public:
  static void Describe(engine::Type<OverlayGameUI>& type);
  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame(float dt) override;

  // Runs once the board has been built.
  void initUI();

  // The counters, from the saved game.
  void RefreshUICoin() override;
  void RefreshUIGem() override;
  void RefreshExp() override;
  void RefreshUILv();
  void RefreshUIStar();
  // Without a floating gain, as after a screen that may have spent anything.
  void RefreshTop3();
  void RefreshPower();
  void refreshBattlePassBtn() { RefreshTier(); }
  void RefreshTier();
  void PopReceiveItem(ItemType type) override;
  // The red dots of screens not yet opened in this run, and the adviser's marks.
  void SetHint();
  void RefreshAdviser();

  // The buttons.
  void OnClickShop();
  void OnClickAddGemBtn();
  void OnClickSimRanking();
  void OnClickBattlePassBtn();
  void OnClickSetting();
  void OnClickHoliday();
  void OnClickLevelBtn();
  void OnClickShowPower();
  void OnClickAssist();
  void OnClickAlbum();
  void OnClickSellMode();
  // Each boost is offered for a video while it does not run.
  void OnClickAutoMerge();
  void OnClickSpeedUpDropBox();

  // From the saved game and the game clock: whether the boost runs, and its button's look.
  void CheckHaveAutoMerge();
  void CheckHaveSpeedUpDropBox();

  // Animated, the alpha runs over 0.4 s, and the group takes no touches until it is shown again.
  void HideAllUI(bool withAnimation);
  void ResumeAllUI(bool withAnimation);
  void HideTopGp(bool withAnimation);
  void ResumeTopGp(bool withAnimation);
  void HideDownGp(bool withAnimation);
  void ResumeDownGp(bool withAnimation);
  // For the tutorial: the drop-box button alone.
  void ShowDropboxButtonOnly(bool needAnimation);
  static void BlockAutoMerge(bool isBlock) { cannotAutoMerge = isBlock; }

  void SwitchSellMode(bool isOn);
  // Sells a board item that the player tapped in sell mode, if it may be sold.
  void Sell_SelectedTroops(DragBlock& item);

  static inline engine::Ref<OverlayGameUI> Instance;
  static inline bool isSellMode = false;
  // Set by the sell mode and the tutorial. The board keeps a flag of its own for drags and unloading.
  static inline bool cannotAutoMerge = false;
  static inline float autoMergePeriod = 0.65f;  // seconds between two merges of the boost

  // None while the overlay is an overlay canvas: a screen shown on it is then one too, and sorts with it.
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::CanvasGroup> mainCanvas;
  engine::Ref<engine::CanvasGroup> TopGpCanvas;
  engine::Ref<engine::CanvasGroup> DownGpCanvas;
  // The first object of each is the button's red dot.
  engine::Ref<SuperBase> dailyBase;
  engine::Ref<SuperBase> battlePassBase;
  engine::Ref<SuperBase> masterShopBase;
  engine::Ref<KY_LeftTopItemBar> Top_GemValue;
  engine::Ref<KY_LeftTopItemBar> Top_CoinValue;
  engine::Ref<engine::Bar> Top_ExpFill;
  engine::Ref<FontPro> Top_Level;
  engine::Ref<FontPro> Top_ExpPercent;
  engine::Ref<CountingLabel> powerLabel;
  engine::Ref<engine::ClipPlayer> dropBoxButtonAnimation;
  engine::Ref<engine::Object> dropBoxButtons;
  std::vector<engine::Ref<engine::Object>> otherButtons;
  engine::Ref<engine::Object> sellModeTitle;
  engine::Ref<engine::Object> magicManager;  // the spell bar, where there is one
  engine::Ref<engine::Object> speedUpButton;
  engine::Ref<engine::Object> adviserButton;
  engine::Ref<engine::Object> adviserTicked;
  engine::Ref<engine::Object> adviserNews;
  engine::Ref<FontPro> BP_Tier;
  engine::Ref<engine::Bar> BP_Progress;
  engine::Ref<engine::ClipPlayer> coinAnimation;
  engine::Ref<engine::ClipPlayer> gemAnimation;
  engine::Ref<engine::ClipPlayer> expAnimation;
  // Label 0 is the countdown; objects 0, 2 and 4 show while the boost is off, 1 and 3 while it runs.
  engine::Ref<SuperBase> autoMergeBase;
  engine::Ref<SuperBase> speedUpDropBoxBase;

  bool autoMerge = false;
  engine::Ticks startTime = 0;
  engine::Ticks endTime = 0;
  engine::Ticks speedUpStartTime = 0;
  engine::Ticks speedUpEndTime = 0;
  float countAutoMergeTime = 0;

 private:
  struct Fade {
    engine::Ref<engine::CanvasGroup> OverlayGameUI::*group;
    engine::Tween tween;
  };

  void SetShown(Fade& fade, bool shown, bool withAnimation);
  void ShowBoost(SuperBase* base, bool running);
  void ShowCountdown(SuperBase* base, engine::Ticks left, std::int64_t& shownSecond);
  // Hands the drop-box button's tap and its show clip's end to the drop boxes.
  void OnClickDropBox();
  void OnDropBoxButtonShown();

  Fade main_{&OverlayGameUI::mainCanvas, {}};
  Fade top_{&OverlayGameUI::TopGpCanvas, {}};
  Fade down_{&OverlayGameUI::DownGpCanvas, {}};
  std::int64_t autoMergeSecond_ = -1;
  std::int64_t speedUpSecond_ = -1;
};

// Marks the root of the interface.
class KY_UIUXMother : public engine::Component {
 public:
  void OnCreate() override { instance = this; }

  static inline engine::Ref<KY_UIUXMother> instance;
};
