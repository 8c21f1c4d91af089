// PENDING: merge progress and the next tile.
#include "board/islands/merge_score.h"

#include "board/islands/island_block.h"

using namespace engine;

void MergeScoreManager::Describe(Type<MergeScoreManager>& /*type*/) {}                      // PENDING
void MergeScoreManager::OnCreate() { instance = this; }                                     // PENDING
void MergeScoreManager::OnDestroy() {}                                                      // PENDING
void MergeScoreManager::CreateScore(Vec3 /*position*/) {}                                   // PENDING
void MergeScoreManager::RefreshNextUnlock() {}                                              // PENDING
Ref<IslandBlock> MergeScoreManager::GetNextUnlockIsland(int /*delta*/) { return nullptr; }  // PENDING
void MergeScoreManager::HideNextTarget() {}                                                 // PENDING
int MergeScoreManager::TileLimit() { return 0; }                                            // PENDING
