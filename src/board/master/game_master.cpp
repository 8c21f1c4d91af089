// PENDING: the home-scene master and the pending-loot delivery.
#include "board/master/game_master.h"

using namespace engine;

void GameMaster::OnCreate() { instance = this; }                                               // PENDING
void GameMaster::OnDestroy() {}                                                                // PENDING
void GameMaster::RegisterUIStartup(Action action) { UIStarter.push_back(std::move(action)); }  // PENDING
void GameMaster::InitGame() {}                                                                 // PENDING
void GameMaster::InitIslandMap(bool /*isDefMode*/) {}                                          // PENDING
void GameMaster::DoMainIslandDCM() {}                                                          // PENDING
void GameMaster::ShowLootDrop() {}                                                             // PENDING
GameMaster::LootList GameMaster::MergeItemByCalValueDict(ItemType /*itemType*/, int /*value*/) {
  return {};
}  // PENDING
GameMaster::LootList GameMaster::MergeItemDict(int /*prefabKeyLv1*/, int /*value*/) { return {}; }  // PENDING
void GameMaster::DoFlyOutRes(ItemType /*itemType*/, int /*value*/, const Object& /*from*/) {}       // PENDING
void GameMaster::AddTempLootMapWithMerge(ItemType /*itemType*/, int /*value*/) {}                   // PENDING
void GameMaster::AddTempLootMap(ItemType /*itemType*/, int /*value*/) {}                            // PENDING
Routine GameMaster::GetAllBoatLoot() { co_return; }                                                 // PENDING
Routine GameMaster::FlyLoot(LootList /*flyDict*/, Vec3 /*fromPos*/) { co_return; }                  // PENDING
