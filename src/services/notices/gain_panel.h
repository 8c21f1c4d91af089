// Shows the items that the player has just received, and can grant them too.
#pragma once

#include "data/vocabulary/records.h"
#include "engine/animation/clip_player.h"
#include "engine/core/ordered_map.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"

class QN_BlockGainNotice : public engine::Component {
 public:
  static void Describe(engine::Type<QN_BlockGainNotice>& type);
  void Validate() const override;
  void OnCreate() override { instance = this; }

  // With `addIntoSave` the items are granted now and a save is scheduled; closing then flies currencies and
  // boxes to their counters and has the ship unload the rest. Items beyond the eighth share its slot.
  void ShowAddItem(const engine::OrderedMap<int, int>& itemGainMap, bool addIntoSave);
  void ShowAddItem(const engine::OrderedMap<ItemType, int>& itemGainMap, bool addIntoSave);
  void ShowAddItem(int item, int value, bool addIntoSave);
  void OnClickExit();
  void HideAllItem();

  // These hold for the next close only.
  void SetExitFunction(std::function<void()> action) { exitFunction_ = std::move(action); }
  void SetSingleNoFly() { singleNoFly_ = true; }

  static inline engine::Ref<QN_BlockGainNotice> instance;

  engine::Ref<engine::ClipPlayer> blockGainAnimation;
  // One of each for every slot.
  std::vector<engine::Ref<engine::Image>> itemIcon;
  std::vector<engine::Ref<engine::Image>> itemBG;
  std::vector<engine::Ref<engine::Label>> itemCount;
  // If set, its cells grow up to `largestSlot` when there are few items.
  engine::Ref<engine::GridLayout> slotGrid;
  float largestSlot = 200;

 private:
  void Grant(const engine::OrderedMap<int, int>& items);
  void FillSlot(int slot, int item, int count);
  void FitSlots(int count);

  engine::OrderedMap<int, ItemType> flyItem_;  // by slot
  std::function<void()> exitFunction_;
  bool singleNoFly_ = false;
  bool triggerShip_ = false;
};
