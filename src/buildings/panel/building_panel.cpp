#include "buildings/panel/building_panel.h"

#include <stdexcept>

#pragma GCC diagnostic ignored "-Wunused-parameter"

void KYBuildingManager3_ResGroup::Describe(engine::Type<KYBuildingManager3_ResGroup>& type) {}  // PENDING
void KYBuildingManager3_ResGroup::RefreshFillButton(bool hasReqItemOnMap) {}                    // PENDING
void KYBuildingManager3_ResGroup::OnClickFillButton() {}                                        // PENDING
void KYBuildingManager3_ResGroup::OnClickRockInfo() {}                                          // PENDING
void KYBuildingManager3_ResGroup::SwitchToFlash(bool flash) {}                                  // PENDING
RequirementRowOwner* KYBuildingManager3_ResGroup::Owner() { return {}; }                        // PENDING
void KYBuildingManager3_UpgradePreview::Describe(engine::Type<KYBuildingManager3_UpgradePreview>& type) {
}  // PENDING
void KYBuildingManager3_UpgradePreview::SetNumbers(int currentValue, int nextValue) {}      // PENDING
void KYBuildingManager3::Describe(engine::Type<KYBuildingManager3>& type) {}                // PENDING
void KYBuildingManager3::OnFrame(float dt) {}                                               // PENDING
void KYBuildingManager3::OnDestroy() {}                                                     // PENDING
engine::Ref<KYBuildingManager3> KYBuildingManager3::GetInstance() { return {}; }            // PENDING
engine::Ref<KYBuildingManager3> KYBuildingManager3::GetMIBuildingTwoItems() { return {}; }  // PENDING
engine::Ref<KYBuildingManager3> KYBuildingManager3::GetMIBuildingThreeItems(int buildingKey) {
  return {};
}  // PENDING
void KYBuildingManager3::SetVisual(bool visible) {}                            // PENDING
void KYBuildingManager3::RemoveAllPanel() {}                                   // PENDING
engine::Ref<DragBlock> KYBuildingManager3::ShowUpgradeTarget() { return {}; }  // PENDING
void KYBuildingManager3::FillData(DragBlock& building) {}                      // PENDING
void KYBuildingManager3::CheckIfResourceAvailable() {}                         // PENDING
bool KYBuildingManager3::CheckIfCanUseForUpgrade(DragBlock& item, engine::Ref<DragBlock>& building,
                                                 bool dataOnly) {
  return false;
}  // PENDING
void KYBuildingManager3::FillUpgradeResource(DragBlock& building, DragBlock& moving) {}  // PENDING
void KYBuildingManager3::OnDragMoving(bool isCompleted) {}                               // PENDING
void KYBuildingManager3::OnEndDrag() {}                                                  // PENDING
void KYBuildingManager3::RunPostBuildingUpgrade(const BuildingTarget& target) {}         // PENDING
void KYBuildingManager3::ClearAndDestroy() {}                                            // PENDING
void KYBuildingManager3::SwitchToIntroRock() {}                                          // PENDING
void KYBuildingManager3::Exit() {}                                                       // PENDING
void KYBuildingManager3::OnClickStart() {}                                               // PENDING
void KYBuildingManager3::OnClickUpgrade() {}                                             // PENDING
void KYBuildingManager3::OnClickDetail() {}                                              // PENDING
void KYBuildingManager3::OnClickDetailExit() {}                                          // PENDING
void KYBuildingManager3::OnClickExitPreRequire() {}                                      // PENDING
void KYBuildingManager3::OnClickGoToTarget() {}                                          // PENDING
void KYBuildingManager3::ResetAllStatus() {}                                             // PENDING
void KYBuildingManagerHolder::Describe(engine::Type<KYBuildingManagerHolder>& type) {}   // PENDING
void KYBuildingManagerHolder::OnCreate() {}                                              // PENDING
void KYBuildingManagerHolder::OnStart() {}                                               // PENDING
void KYBuildingManagerHolder::OnDestroy() {}                                             // PENDING
void KYBuildingManagerHolder::CreateMagicTowerPanel() {}                                 // PENDING
