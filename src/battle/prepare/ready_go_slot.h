// One troop or hero slot of the pre-battle screen: locked, empty, or holding a unit of the board. Its face
// also serves the cards of the deploy bar.
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/label.h"

class DragBlock;
class SuperBase;
class UIClickEffect;

class KY_ReadyGoSlot : public engine::Component {
 public:
  static void Describe(engine::Type<KY_ReadyGoSlot>& type);
  void OnDestroy() override;

  void SetEmpty(bool isSetup);
  void SetLocked(int number, bool isHero);
  void FillData(DragBlock& db);
  void FillViewData(int itemKey, int level, bool withStar);
  void OnClickMe();
  void FlyToOriPos();
  DragBlock* GetNextArmy();
  DragBlock* GetNextHero();
  int PositionKeyForDef() const { return positionKeyForDef; }
  void SetPositionKeyForDef(int key) { positionKeyForDef = key; }

  bool isHeroSlot = false;
  engine::Ref<engine::Object> haveObj, noObj, lockedObj, monsterPart;
  engine::Ref<engine::Image> monsterSprite;
  engine::Ref<engine::Label> unlockReq;
  engine::Ref<engine::Label> LvText;
  engine::Ref<UIClickEffect> clickEffect;
  engine::Ref<SuperBase> heroIcon;
  engine::Ref<engine::Image> rarityIcon;
  engine::Ref<engine::Object> starPart;
  engine::Ref<DragBlock> myDB;
  int roundClickID = 0;
  int positionKeyForDef = 0;
};
