// PENDING: drop boxes and the drop-box button.
#include "board/boxes/drop_boxes.h"

#include "board/islands/island_block.h"

using namespace engine;

void DropItemManager::Describe(Type<DropItemManager>& type) {
  type.Field("SellButton", &DropItemManager::SellButton);
}  // PENDING
void DropItemManager::OnCreate() { Instance = this; }  // PENDING
void DropItemManager::OnStart() {}                     // PENDING
void DropItemManager::OnFrame(float /*dt*/) {}         // PENDING
void DropItemManager::OnDestroy() {}                   // PENDING
void DropItemManager::SetupButton() {}                 // PENDING
void DropItemManager::refreshDropBtn() {}              // PENDING
void DropItemManager::CheckBoxTime() {}                // PENDING
void DropItemManager::OnClickDropItem() {}             // PENDING
Ref<DropBoxItem> DropItemManager::CreateDropBox(int /*rarityType*/, IslandBlock& /*island*/, bool /*fromSky*/,
                                                bool /*isDisableInDefault*/) {
  return nullptr;
}  // PENDING
void DropItemManager::AssignDropBoxToIsland(int /*positionKey*/, DropBoxItem& /*dropBox*/) {}  // PENDING
Ref<DropBoxItem> DropItemManager::CreateDropBoxOnWater(int /*rarityType*/, Vec3 /*position*/,
                                                       bool /*isEnable*/) {
  return nullptr;
}  // PENDING
void DropItemManager::RemoveBox(DropBoxItem& /*dropBoxItem*/) {}     // PENDING
void DropItemManager::TapAllBox() {}                                 // PENDING
void DropItemManager::EnableDisableAllDropBox(bool /*isEnable*/) {}  // PENDING
void DropItemManager::SwitchToTutor(bool /*isTrue*/) {}              // PENDING
void DropItemManager::CountNormalBoxTo(Action /*callback*/) {}       // PENDING
void DropItemManager::SetHint(bool /*show*/) {}                      // PENDING
void DropItemManager::SetButtonVisible(bool /*show*/) {}             // PENDING
void DropItemManager::EnableSpeedUp(bool /*speedUpDropBox*/) {}      // PENDING
void DropItemManager::CallbackTutorial() {}                          // PENDING

void DropItemManager::ResetSellButton() {
  if (!SellButton) return;
  SellButton->myObj.at(0)->SetActive(true);
  SellButton->myObj.at(1)->SetActive(false);
}

void DropBoxItem::Describe(Type<DropBoxItem>& /*type*/) {}  // PENDING
void DropBoxItem::OnStart() {}                              // PENDING
void DropBoxItem::HandleOnTap(bool /*isTapAll*/) {}         // PENDING
void DropBoxItem::PlayDropBox() {}                          // PENDING
void DropBoxItem::EnteredSea() {}                           // PENDING
void DropBoxItem::RemoveAndDestory() {}                     // PENDING
void DropBoxItem::PlayExplodeBox() {}                       // PENDING
void DropBoxItem::OnTapOnWaterBox() {}                      // PENDING
