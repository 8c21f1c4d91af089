#include "buildings/upgrade/building_upgrade_helper.h"

#include <stdexcept>

#pragma GCC diagnostic ignored "-Wunused-parameter"

void BuildingUpgradeHelper::ConfirmUpgradeBuilding(const BuildingTarget& target,
                                                   const BuildingUpgrade& upgradeRequirement,
                                                   TileList& unlockedIslandThisTime, Action action) {
}  // PENDING
void BuildingUpgradeHelper::ConfirmUpgradeHero(DragBlock& targetHero, Action action) {}  // PENDING
void BuildingUpgradeHelper::ShowAndCreateNewBuilding(DragBlock& oldBuilding, int targetLevel, int prefabID) {
}  // PENDING
void BuildingUpgradeHelper::SharedFollupAfterBuildingUpgrade(TileList& unlockedIslandThisTime,
                                                             Action followUp) {}  // PENDING
void BuildingUpgradeHelper::RunPanelFollowUp(const BuildingTarget& target) {}     // PENDING
