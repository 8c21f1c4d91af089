// The popups of the player's level: the level-up with its reward, the next level with what it will bring,
// and the player's power.
#pragma once

#include <vector>

#include "engine/animation/clip_player.h"
#include "engine/scene/component.h"
#include "engine/ui/slider.h"
#include "services/images/item_icon.h"
#include "services/widgets/font_pro.h"

class KY_LevelUpPop : public engine::Component {
 public:
  static void Describe(engine::Type<KY_LevelUpPop>& type);
  void OnCreate() override;
  void OnDestroy() override;

  // Grants the reward of the level reached and saves at once; the popup follows 1.5 s later.
  static void Setup(int level);
  void OnClickExit();
  void Ani_EndAni();

  static inline engine::Ref<KY_LevelUpPop> Instance;

  int _level = -1;
  std::vector<engine::Ref<KY_ItemIcon>> item_list;
  bool exiting = false;
  engine::Ref<engine::ClipPlayer> theAni;
  engine::Ref<FontPro> oldLv, nextLv;
  engine::Ref<engine::Object> superExit;
  engine::Ref<KY_ItemIcon> item_pf;

  static constexpr float kShowDelay = 1.5f;
  static constexpr float kShownSeconds = 3;
  static constexpr int kFlownCopies = 5;

  // A level reached shows its reward. Listens for the rest of the run; calling it again changes nothing.
  static void ListenForLevels();

 private:
  static void addReward(int level);
  static void checkInstance();
  void init();
  void refresh(int newLv);
  void setReward();
  void flyAniCheck();
};

class KY_NextLevel : public engine::Component {
 public:
  static void Describe(engine::Type<KY_NextLevel>& type);
  void OnCreate() override;
  void OnDestroy() override;

  static void Setup();
  void OnClickExit();

  static inline engine::Ref<KY_NextLevel> Instance;

  engine::Ref<engine::ClipPlayer> theAni;
  engine::Ref<FontPro> level, progress;
  engine::Ref<KY_ItemIcon> cell;
  int _nowLevel = -1;
  std::vector<engine::Ref<KY_ItemIcon>> list;
  // Optional: the bar of the level, and what stands in place of the rewards at the top level.
  engine::Ref<engine::Bar> bar;
  engine::Ref<engine::Object> rewards, topLevelNote;

 private:
  static void checkInstance();
  void init();
  void refresh();
  void setText();
  void setReward();

  bool exiting_ = false;
};

class KY_PowerPopup : public engine::Component {
 public:
  static void Describe(engine::Type<KY_PowerPopup>& type);
  void OnStart() override;
  void OnDestroy() override;

  static void Show();
  void OnClickExit();

  engine::Ref<engine::ClipPlayer> animations;
  engine::Ref<FontPro> powerLabel;
  // Optional: what each building adds, in the order castle, ship, barrack, magic tower, pier, farm.
  std::vector<engine::Ref<FontPro>> levels, points;

 private:
  static inline engine::Ref<KY_PowerPopup> instance_;
  bool exiting_ = false;
};
