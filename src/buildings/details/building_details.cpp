#include "buildings/details/building_details.h"

#include <stdexcept>

#pragma GCC diagnostic ignored "-Wunused-parameter"

void UI_BuildingDetails::Describe(engine::Type<UI_BuildingDetails>& type) {}                  // PENDING
void UI_BuildingDetails::OnCreate() {}                                                        // PENDING
void UI_BuildingDetails::OnDestroy() {}                                                       // PENDING
void UI_BuildingDetails::ShowDetail(ItemType buildingType, int level) {}                      // PENDING
void UI_BuildingDetails::ShowTreasureBox(DragBlock& box) {}                                   // PENDING
UI_BuildingDetails& UI_BuildingDetails::GetInstance() { throw std::logic_error("pending"); }  // PENDING
void UI_BuildingDetails::CheckIfRemoveExistingPanel() {}                                      // PENDING
void UI_BuildingDetails::ClosePanelIfExist() {}                                               // PENDING
void UI_BuildingDetails::InitData(int level, ItemType buildingType) {}                        // PENDING
void UI_BuildingDetails::ShowTreasureBoxInternal(DragBlock& box, int need) {}                 // PENDING
void UI_BuildingDetails::HideBox() {}                                                         // PENDING
void UI_BuildingDetails::OnClickExit() {}                                                     // PENDING
void UI_BuildingDetails::OnClickHireHero() {}                                                 // PENDING
void UI_BuildingDetails::OnClickAdsGetCoin() {}                                               // PENDING
void UI_BuildingDetails::OnClickAdsGetWood() {}                                               // PENDING
void UI_BuildingDetails::OnClickAdsGetBox() {}                                                // PENDING
void UI_BuildingDetails::Disable() {}                                                         // PENDING
void UI_BuildingDetails::RefreshFarmTimer() {}                                                // PENDING
void UI_BuildingDetails::RefreshLumberTimer() {}                                              // PENDING
void UI_BuildingDetails::refreshDropBtn() {}                                                  // PENDING
bool UI_BuildingDetails::CheckCollectingCoin() { return false; }                              // PENDING
bool UI_BuildingDetails::CheckCollectingLumber() { return false; }                            // PENDING
void UI_BuildingDetails::GetCoinFromFarm(int amount) {}                                       // PENDING
void UI_BuildingDetails::GetWoodFromLumber(int amount) {}                                     // PENDING
