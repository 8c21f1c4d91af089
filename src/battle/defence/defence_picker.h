// The picker of the home defenders: a panel over the board whose slots take up to four troops tapped on the
// islands, marks them with a flag and keeps them in the saved game at once; Go starts the defence.
#pragma once

#include <vector>

#include "data/vocabulary/records.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

class DragBlock;
class KY_ReadyGoDefenceSlot;

class KY_ReadyGoDefenceManager : public engine::Component {
 public:
  static void Describe(engine::Type<KY_ReadyGoDefenceManager>& type);
  void OnCreate() override;
  void OnDestroy() override;

  // The live picker, made from its template when there is none.
  static engine::Ref<KY_ReadyGoDefenceManager> instance();
  static bool exists() { return static_cast<bool>(_instance); }
  void Setup();
  // A tap on a board item while the picker is open.
  void FillInSelectedTroops(DragBlock& block);
  void OnClickRaid();
  void OnClickClose();

  static inline engine::Ref<KY_ReadyGoDefenceManager> _instance;
  static inline bool isDefenseSelectMode = false;

  std::vector<engine::Ref<KY_ReadyGoDefenceSlot>> allSlot;
  int unlockedSlot = 1;
  engine::Ref<engine::ClipPlayer> animations;

 private:
  void Leave();

  bool leaving_ = false;  // Go or Close has been pressed: the picker acts no more
};

// One defender's slot: empty, locked, or holding a troop of the board by its tile.
class KY_ReadyGoDefenceSlot : public engine::Component {
 public:
  static void Describe(engine::Type<KY_ReadyGoDefenceSlot>& type);

  void SetEmpty();
  void SetLocked();
  void FillData(int positionKey, const ItemPair& item);
  void OnClickMe();
  bool filled() const { return posKey != 0; }

  engine::Ref<engine::Object> haveObj, noObj, lockedObj;
  engine::Ref<engine::Label> heroName;
  engine::Ref<engine::Image> heroIcon;
  std::vector<engine::Ref<engine::Object>> stars;
  int posKey = 0;  // the defender's tile; 0 while empty
  ItemPair pair;

 private:
  void Show(const engine::Ref<engine::Object>& shown);
};
