// The title in the middle of every upgrade ceremony and island milestone: the new level, the gains counted
// up, a Next button after 1.2 s, and a close of its own at 3.8 s that starts the camera's way back.
#pragma once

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
  engine::Ref<engine::Object> addPart;
  engine::Ref<engine::Object> attackIcon, cardIcon, capacityIcon, raiderIcon, defenderIcon, islandIcon;
  engine::Ref<FontPro> addSlotMessage;
  engine::Ref<engine::Object> addSlotglow;
  engine::Ref<engine::Object> sloganPart;
};
