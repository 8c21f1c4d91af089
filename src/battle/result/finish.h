// The panel that closes a battle: victory or defeat, the loot and the losses, the doubling video, and home.
#pragma once

#include "data/vocabulary/records.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

class KY_FinishItem : public engine::Component {
 public:
  static void Describe(engine::Type<KY_FinishItem>& type);
  void FillData(int itemPrefabKey, int itemValue);
  void SetRewardData();
  void SetLostData();

  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Image> bg;
  engine::Ref<engine::Label> getValue;
  engine::Ref<engine::Object> glowOutline;
  engine::Ref<engine::Object> shiny;
  engine::Ref<engine::CanvasGroup> canvasGp;
  ItemPair _itemPair;
};

class KY_Finish : public engine::Component {
 public:
  static void Describe(engine::Type<KY_Finish>& type);
  void Validate() const override;
  void OnDestroy() override;

  // The live panel, made from its template when there is none.
  static engine::Ref<KY_Finish> instance();
  void Setup(bool isWin);
  void OnClickGoMainScene();
  void SwitchBackToCastle();
  void OnClickAdsForAward();

  static inline engine::Ref<KY_Finish> _instance;
  // Written by the pre-battle screen before every battle.
  static inline int bossId = 0;
  static inline bool isBossMission = false;

  engine::Ref<engine::Label> rewardText;
  std::vector<engine::Ref<KY_FinishItem>> allItems;
  engine::Ref<engine::Label> lostText;
  std::vector<engine::Ref<KY_FinishItem>> allLostItems;
  engine::Ref<engine::ClipPlayer> anim;
  engine::Ref<engine::Object> victoryIcon;
  engine::Ref<engine::Object> defeatedIcon;
  engine::Asset<engine::Sprite> whiteBg, brownBg, blueBg, purpleBg;
  engine::Ref<engine::Object> doubleRewardButton;
  bool haveReward = false;
  bool haveLost = false;
  bool isWinThisTime = false;

 private:
  engine::Routine ShowItem(int gainLootNum, int lostItemNum);
  // The cell at that place of the list, made from the last one when the list is too short.
  static KY_FinishItem& CellAt(std::vector<engine::Ref<KY_FinishItem>>& cells, int index);

  engine::RoutineHandle showing_;
  bool doubled_ = false;  // the loot has been doubled: the offer is spent
  bool leaving_ = false;  // on the way home: no button acts again
};
