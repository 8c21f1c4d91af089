#include "buildings/tutorial/tutorial_upgrade_bars.h"

#include <stdexcept>

#pragma GCC diagnostic ignored "-Wunused-parameter"

void KYBuilding_BarLite::Describe(engine::Type<KYBuilding_BarLite>& type) {}  // PENDING
void KYBuilding_BarLite::ShowAndPopData(DragBlock& item, int itemTypeID, int currentFill,
                                        float totalRequireValue, float delta_y) {}  // PENDING
void KYBuilding_BarLite::AssignPositionOnly(DragBlock& item, float delta_y) {}      // PENDING
int KYBuilding_BarLite::PlayFillRes(DragBlock& building, DragBlock& dropped, int totalRequireValue) {
  return 0;
}  // PENDING
void KYBuilding_BarLite::ConstructCoinPart(int requireCoin) {}                // PENDING
void KYBuilding_BarLite::DetermineIfAllOk() {}                                // PENDING
void KYBuilding_BarLite::DetermineHeroUpgrade() {}                            // PENDING
void KYBuilding_BarLite::OnClickPayCoin() {}                                  // PENDING
void KYBuilding_BarLite::ConfirmUpgrade() {}                                  // PENDING
void KYBuilding_BarLite::ConfirmUpgradeHero() {}                              // PENDING
void KYBuilding_BarLite::PlayExit() {}                                        // PENDING
void BuildingBannerLite::Describe(engine::Type<BuildingBannerLite>& type) {}  // PENDING
void BuildingBannerLite::FillData(int current, int total) {}                  // PENDING
int BuildingBannerLite::PlayFillRes(DragBlock& building, DragBlock& dropped, int total) {
  return 0;
}  // PENDING
void BuildingBannerLite::DetermineIfAllOk() {}                                                  // PENDING
void KYBuildingTutorialBar::Describe(engine::Type<KYBuildingTutorialBar>& type) {}              // PENDING
void KYBuildingTutorialBar::ShowAndPopData(DragBlock& building, const BuildingUpgrade& row) {}  // PENDING
void KYBuildingTutorialBar::PlayFillRes(DragBlock& building, DragBlock& dropped, int total) {}  // PENDING
void KYBuildingTutorialBar::DetermineIfAllOK() {}                                               // PENDING
void KYBuildingTutorialBar::PlayExit() {}                                                       // PENDING
void KYBuildingManager::Describe(engine::Type<KYBuildingManager>& type) {}                      // PENDING
void KYBuildingManager::OnCreate() {}                                                           // PENDING
void KYBuildingManager::OnDestroy() {}                                                          // PENDING
KYBuildingManager& KYBuildingManager::Instance() { throw std::logic_error("pending"); }         // PENDING
KYBuildingTutorialBar& KYBuildingManager::BuildingTwoResBanner() {
  throw std::logic_error("pending");
}  // PENDING
bool KYBuildingManager::CheckIfCanUseForUpgrade(DragBlock& item, engine::Ref<DragBlock>& building,
                                                int& requireValue, bool dataOnly) {
  return false;
}  // PENDING
void KYBuildingManager::FillUpgradeResource(DragBlock& building, DragBlock& dropped,
                                            int requireUpgradeValue) {}                     // PENDING
bool KYBuildingManager::DetermineIfAllOK(PopUpMode mode, bool checkOnly) { return false; }  // PENDING
void KYBuildingManager::ShowUpgradeTarget() {}                                              // PENDING
void KYBuildingManager::HideIndicator(DragBlock& item) {}                                   // PENDING
void KYBuildingManager::HideIndicatorAll() {}                                               // PENDING
void KYBuildingManager::DeDragResume() {}                                                   // PENDING
void KYBuildingManager::RunPostBuildingUpgrade(const BuildingTarget& step) {}               // PENDING
