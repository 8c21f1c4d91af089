// The popups of the player's level: the level-up with its reward, the next level with what it will bring,
// and the player's power.
#pragma once

#include <vector>

#include "engine/animation/clip_player.h"
#include "engine/scene/component.h"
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
};

class KY_PowerPopup : public engine::Component {
 public:
  static void Describe(engine::Type<KY_PowerPopup>& type);
  void OnStart() override;

  static void Show();
  void OnClickExit();

  engine::Ref<engine::ClipPlayer> animations;
  engine::Ref<FontPro> powerLabel;
};
