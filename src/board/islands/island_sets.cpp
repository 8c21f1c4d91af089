// PENDING: island sets, milestones and free unlocks.
#include "board/islands/island_sets.h"

#include "board/islands/island_block.h"
#include "board/items/drag_block.h"

using namespace engine;

void IslandBlock_Mother::Describe(Type<IslandBlock_Mother>& /*type*/) {}  // PENDING
void IslandBlock_Mother::Validate() const {}                              // PENDING
void IslandBlock_Mother::OnCreate() { instance = this; }                  // PENDING
void IslandBlock_Mother::OnStart() {}                                     // PENDING
void IslandBlock_Mother::OnDestroy() {}                                   // PENDING
void IslandBlock_Mother::InitSpecialBuilding() {}                         // PENDING
void IslandBlock_Mother::ShowCaveIsland(bool /*isInit*/) {}               // PENDING
void IslandBlock_Mother::ShowFarmIsland(bool /*isInit*/) {}               // PENDING
Ref<DragBlock> IslandBlock_Mother::ShowShip() { return nullptr; }         // PENDING
void IslandBlock_Mother::CheckAndShowFreeIslands(bool /*isInit*/) {}      // PENDING
bool IslandBlock_Mother::CheckAndDisplayMilestone(bool /*isInit*/, Ref<IslandMilestone>& /*newLand*/) {
  return false;
}  // PENDING
void IslandFreeUnlocks::Describe(Type<IslandFreeUnlocks>& /*type*/) {}  // PENDING
bool IslandFreeUnlocks::CheckIfCanUnlock() const { return false; }      // PENDING
void IslandFreeUnlocks::ShowLockedIsland(bool /*isInit*/) {}            // PENDING
void IslandMilestone::Describe(Type<IslandMilestone>& type) {
  type.Field("requireUnlockKey", &IslandMilestone::requireUnlockKey);
}  // PENDING
bool IslandMilestone::CheckIfCanAddIntoAvailableList() const { return false; }  // PENDING
bool IslandMilestone::ShowLockedIsland(bool /*isInit*/) { return false; }       // PENDING
void IslandMilestone::ShowUnlockEffect() {}                                     // PENDING
void MyIslandFlag::Describe(Type<MyIslandFlag>& /*type*/) {}                    // PENDING
void MyIslandFlag::OnCreate() {}                                                // PENDING
void MyIslandFlag::OnEnable() {}                                                // PENDING
void MyIslandFlag::OnDestroy() {}                                               // PENDING
void MyIslandFlag::SetName(std::string_view /*name*/) {}                        // PENDING
