/*
 * ShowAddItem optionally grants the items, then fills the slots and starts the show animation.
 * While doing so it notes in `flyItem_` and `triggerShip_` what closing has to do. OnClickExit
 * carries that out: it flies icons to their counters, signals the ship and runs the exit action.
 * Both notes are made only for granted items, so a panel that merely displays items closes without
 * flights or unloading.
 */
#include "services/notices/gain_panel.h"

#include "data/save/save_data_manager.h"
#include "services/common_util.h"
#include "services/game_signals.h"
#include "services/images/image_manager.h"
#include "services/sound/sound_handler.h"

using namespace engine;

namespace {

constexpr int kMostSlots = 8;
constexpr int kMostInARow = 4;
constexpr int kIconsPerFlight = 5;

// Relies on the order of ItemType: everything from Star to GoldBox counts as having a counter.
bool HasCounter(int item) { return item >= ItemType::Star && item <= ItemType::GoldBox; }

}  // namespace

void QN_BlockGainNotice::Describe(Type<QN_BlockGainNotice>& type) {
  type.Field("blockGainAnimation", &QN_BlockGainNotice::blockGainAnimation)
      .Field("itemIcon", &QN_BlockGainNotice::itemIcon)
      .Field("itemBG", &QN_BlockGainNotice::itemBG)
      .Field("itemCount", &QN_BlockGainNotice::itemCount)
      .Field("slotGrid", &QN_BlockGainNotice::slotGrid)
      .Field("largestSlot", &QN_BlockGainNotice::largestSlot)
      .Operation("OnClickExit", &QN_BlockGainNotice::OnClickExit);
}

// One slot index is used for all three lists, so they must be equally long.
void QN_BlockGainNotice::Validate() const {
  if (itemIcon.size() != itemBG.size() || itemCount.size() != itemBG.size())
    throw std::runtime_error("`itemIcon`, `itemBG` and `itemCount` differ in length");
}

void QN_BlockGainNotice::ShowAddItem(const OrderedMap<int, int>& itemGainMap, bool addIntoSave) {
  if (addIntoSave) Grant(itemGainMap);

  // Entries of an earlier show would otherwise fly from slots that now hold other items.
  flyItem_.clear();
  HideAllItem();
  int placed = 0;
  for (const auto& [item, count] : itemGainMap) {
    // The ninth item gets min(8, 7) = 7, the last slot, and overwrites what the eighth put there.
    const int slot = std::min(placed++, kMostSlots - 1);
    // A scene may have fewer than eight slots; the items left over are granted but not shown.
    if (slot >= std::ssize(itemBG)) break;
    FillSlot(slot, item, count);
    if (addIntoSave && HasCounter(item)) flyItem_[slot] = static_cast<ItemType>(item);
  }
  // An empty map counts as 1, which keeps FitSlots from dividing by zero columns.
  FitSlots(std::clamp(placed, 1, kMostSlots));
  blockGainAnimation->Restart("BlockGain_Show");
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound("UI/Gain_Notice", 1);
}

void QN_BlockGainNotice::ShowAddItem(const OrderedMap<ItemType, int>& itemGainMap, bool addIntoSave) {
  OrderedMap<int, int> byKey;
  for (const auto& [item, count] : itemGainMap) byKey[item] = count;
  ShowAddItem(byKey, addIntoSave);
}

void QN_BlockGainNotice::ShowAddItem(int item, int value, bool addIntoSave) {
  ShowAddItem(OrderedMap<int, int>{{item, value}}, addIntoSave);
}

void QN_BlockGainNotice::OnClickExit() {
  // First, so that the panel leaves whatever goes wrong below.
  blockGainAnimation->Play("BlockGain_Exit");
  // The exchange stands first so that the flag is used up by this close even if there is nothing
  // to fly.
  if (!std::exchange(singleNoFly_, false) && !flyItem_.empty()) {
    for (const auto& [slot, item] : flyItem_)
      CommonUtil::Fly2DToLeftTop(item, kIconsPerFlight, itemIcon[slot]->object());
    if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound("UI/Gain_Item", 1);
  }
  if (std::exchange(triggerShip_, false)) gameSignals().lootDropWanted.Emit();
  // Emptied before the call, so the action can show the panel again and set an exit action for
  // that close.
  if (const auto action = std::exchange(exitFunction_, nullptr)) action();
}

void QN_BlockGainNotice::HideAllItem() {
  for (const Ref<Image>& frame : itemBG) frame->object().SetActive(false);
}

void QN_BlockGainNotice::Grant(const OrderedMap<int, int>& items) {
  for (const auto& [item, count] : items) {
    CommonUtil::AddItem(item, count);
    // One item without a counter is enough. The flag also outlasts a second show and is reset only
    // on closing.
    triggerShip_ |= !HasCounter(item);
  }
  SaveDataManager::SaveUserProfile_Locally_Schedule();
}

void QN_BlockGainNotice::FillSlot(int slot, int item, int count) {
  itemBG[slot]->object().SetActive(true);
  // The frame is Bronze for every item, whatever its rarity.
  itemBG[slot]->sprite = QN_ImageManager::instance->GetRarityImage(RarityTypeEnum::Bronze);
  itemIcon[slot]->sprite = QN_ImageManager::GetItemImage(item);
  itemCount[slot]->SetText(Format("x{}", count));
}

// One row, or two that are as even as can be.
void QN_BlockGainNotice::FitSlots(int count) {
  if (!slotGrid) return;
  // Up to four items stay in one row; 5 make 3 columns and 7 make 4, with the shorter row last.
  const int columns = count <= kMostInARow ? count : (count + 1) / 2;
  const float room = slotGrid->transform().size().x - slotGrid->padding.x - slotGrid->padding.z;
  const float gap = slotGrid->spacing.x;
  slotGrid->columns = columns;
  // With n columns there are n - 1 gaps, hence the extra gap in the sum. For room 430, gap 10 and
  // 4 columns the cell is 440 / 4 - 10 = 100, and 4 * 100 + 3 * 10 fills the 430.
  slotGrid->cellSize = Vec2(std::min((room + gap) / columns - gap, largestSlot));
}
