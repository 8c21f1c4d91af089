// The title in the middle of every upgrade ceremony and island milestone: the new level, the gains counted
// up, a Next button after 1.2 s, and a close of its own at 3.8 s that starts the camera's way back.
#pragma once

#include "data/vocabulary/item_type.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/component.h"
#include "services/widgets/font_pro.h"

class Overlay_UpgradeSucceed : public engine::Component {
 public:
  static void Describe(engine::Type<Overlay_UpgradeSucceed>& type);
  void OnCreate() override;
  void OnDestroy() override;

  void PlayShowSucceed(int itemKey, int level);
  void PlayShowUnlockMilestone(int itemKey, int milestoneIslandID);
  // The Next button, and the close at 3.8 s: runs once per show.
  void PlayFadeOutTitle();
  void OnClickRate();

  static inline engine::Ref<Overlay_UpgradeSucceed> instance;

  int itemKeyThisTime = -1;
  engine::Ref<engine::ClipPlayer> animations;
  engine::Ref<FontPro> mainTitle;
  engine::Ref<engine::Object> nextButton;
  engine::Ref<FontPro> hp, hpAdd, attack, attackAdd;
  engine::Ref<engine::Object> hpPart;  // the line of hit points
  engine::Ref<engine::Object> addPart;
  engine::Ref<engine::Object> attackIcon, cardIcon, capacityIcon, raiderIcon, defenderIcon, islandIcon;
  engine::Ref<FontPro> addSlotMessage;
  engine::Ref<engine::Object> addSlotglow;
  engine::Ref<engine::Object> sloganPart;

  // Whether a show is on screen and has not begun to fade.
  bool IsShowing() const { return showing_; }

 private:
  void ShowCommon(int itemKey, int level);
  void SwitchIcon(UniqueFunction function);
  void CountUp(const engine::Ref<FontPro>& label, int from, int to);
  void ShowLine(const engine::Ref<FontPro>& value, const engine::Ref<FontPro>& gain, int from, int to);
  void FillBuildingData(int key, int level);
  void FillHeroData(int key, int level);
  void FillIslandData();

  bool showing_ = false;
};
