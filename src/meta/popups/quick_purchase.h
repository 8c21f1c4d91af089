// Three small popups that sell what the player lacks at the moment it is needed: drop boxes, the rest of a
// building's requirement, and a dead hero's revival.
#pragma once

#include <functional>

#include "engine/animation/clip_player.h"
#include "engine/core/date_time.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "services/widgets/font_pro.h"

class DragBlock;

class KY_PopupBuyBox : public engine::Component {
 public:
  static void Describe(engine::Type<KY_PopupBuyBox>& type);
  void OnDestroy() override;

  // Made from "Prefabs/KY_PopupBuyBox" on first use.
  static KY_PopupBuyBox& instance();
  void Setup();
  void OnClickBuy1();
  void OnClickBuy2();
  void OnClickBuy3();
  void OnClickClose();
  void BuyBox(int gem, int boxNumber);

  static constexpr int BOX40NEEDGEM = 15;  // 30 boxes
  static constexpr int BOX80NEEDGEM = 27;  // 60 boxes

  engine::Ref<engine::ClipPlayer> anim;
  engine::Ref<FontPro> box_40_NeedGemText, box_80_NeedGemText, freeBoxCount, freeBoxNextTime;

  static constexpr int kBoxesPerVideo = 10;
  static constexpr int kVideosPerDay = 8;

  // What the shop and this popup share: the box videos still to be watched today.
  static int VideosLeft();
  // A new day brings the box videos back. Listens for the rest of the run; calling it again changes nothing.
  static void ListenForNewDays();

 private:
  void Close();

  static inline engine::Ref<KY_PopupBuyBox> _instance;
  bool closing_ = false;
};

class KY_PopupBuyRes : public engine::Component {
 public:
  using Action = std::function<void()>;

  static void Describe(engine::Type<KY_PopupBuyRes>& type);
  void OnDestroy() override;

  // Made from "Prefabs/KY_PopupBuyRes" when none exists.
  static KY_PopupBuyRes& instance();
  // `buyAction` runs once, after a purchase that succeeded.
  void Setup(int prefabKey, int value, Action buyAction);
  void Setup(int itemType, int itemLv, int value, Action buyAction);
  void OnClickBuy();
  void OnClickClose();

  engine::Ref<engine::Image> itemIcon;
  engine::Ref<FontPro> itemName, gemText;
  engine::Ref<engine::ClipPlayer> anim;
  Action _action;
  int needGem = 0;

 private:
  void Close();

  static inline engine::Ref<KY_PopupBuyRes> _instance;
  bool closing_ = false;
};

class KY_PopupRestoreHero : public engine::Component {
 public:
  using Action = std::function<void()>;

  static void Describe(engine::Type<KY_PopupRestoreHero>& type);
  void OnFrame(float dt) override;
  void OnDestroy() override;

  // Made from "Prefabs/KY_PopupRestoreHero" on first use.
  static KY_PopupRestoreHero& instance();
  // `endTime` is of the game clock; `endAction` runs once, when the hero is revived, and `closedAction` once,
  // when the popup closes, by whatever road.
  void SetTimer(DragBlock& hero, engine::Ticks endTime, Action endAction, Action closedAction = {});
  void OnClickBuy();
  void OnClickVideo();
  void OnClickClose();

  engine::Ref<engine::Image> itemIcon;
  engine::Ref<FontPro> gemText, restoreTimer;
  engine::Ref<engine::ClipPlayer> anim;
  engine::Ref<DragBlock> myDb;
  engine::Ticks endTime = 0;
  Action endAction;
  Action closedAction;
  bool StartCount = false;
  int needGem = 5;

  // How much a paid revive moves the hero's time forward: the whole wait.
  static constexpr engine::Ticks kWaitCut = 30 * engine::kTicksPerMinute;

 private:
  void Close();
  // Runs the end action once, and forgets it.
  void End();

  static inline engine::Ref<KY_PopupRestoreHero> _instance;
  bool closing_ = false;
  std::int64_t shownSecond_ = -1;
};
