#include "board/islands/merge_score.h"

#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/islands/island_sets.h"
#include "board/items/drag_block.h"
#include "board/items/item_factory.h"
#include "data/profile/tutor_flags.h"
#include "data/save/save_data_manager.h"
#include "data/tables/bonus_tables.h"
#include "data/tables/building_table.h"
#include "engine/scene/template.h"
#include "hud/tutorial/tutor_manager.h"
#include "services/common_util.h"

using namespace engine;

namespace {

constexpr float kFullProgress = 10;

int InitialTileCount(const IslandBlock_Mother& mother) {
  return static_cast<int>(mother.initialIslands.size());
}

// The merge progress of one merge, besides what a lesson adds.
float BaseProgress() {
  if (UserProfile::GetIntroStep() < TutorFlags::FinishTutorialStep) return 3;
  return UserProfile::GetBuildingLevel(ItemType::Castle) <= 1 ? 2 : 1;
}

// Puts the bonus item that waits on a tile of the window: seen, but not yet the board's.
void PrepareBonusItem(IslandBlock& tile, int deltaStep, int initialTiles) {
  if (std::exchange(tile.isPreparedBonusItem, true)) return;
  // A tile holds one item: what already stands there is its bonus.
  if (tile.dragItem) return;
  Ref<DragBlock> item;
  const int bonus = StaticIslandUnlock::GetNextUnlockBonus(deltaStep, initialTiles);
  if (bonus == -1) {
    item = tile.bonusItem;
  } else if (DragBlockFactory::instance) {
    item = DragBlockFactory::instance->CreateDragBlock(bonus);
  }
  if (!item) return;
  item->object().SetActive(true);
  tile.AssignDragBlock(*item, false);
  item->object().SetParent(tile.movable);
  BoardPickable::SetDisableDragPick(item->object(), true);
  if (item->itemType != ItemType::Pier) item->object().SetLayerWithChildren(0);
}

}  // namespace

void MergeScoreManager::Describe(Type<MergeScoreManager>& type) {
  type.Field("unlockBanner", &MergeScoreManager::unlockBanner)
      .Field("currentBar", &MergeScoreManager::currentBar)
      .Field("unlockBarCanvas", &MergeScoreManager::unlockBarCanvas)
      .Field("animations", &MergeScoreManager::animations)
      .Operation("RefreshNextUnlock", &MergeScoreManager::RefreshNextUnlock);
}

void MergeScoreManager::OnCreate() { instance = this; }

void MergeScoreManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

int MergeScoreManager::TileLimit() {
  const GameCastleUnlocks* castle =
      StaticBuildingData::castleLandUnlocks.Find(UserProfile::GetBuildingLevel(ItemType::Castle));
  return castle ? castle->totalTile + TutorFlags::GetTileFromTutorial() : 0;
}

void MergeScoreManager::CreateScore(Vec3 position) {
  UserProfile& profile = SaveDataManager::GetProfile();
  if (!StaticBuildingData::HasMoreTileToUnlockThisCastle()) {
    if (unlockBanner) unlockBanner->SetActive(false);
    return;
  }
  if (TutorFlags::Tutor_TeachMergeItemNow) profile.nextUnlockMerge += profile.introStep <= 6 ? 10 : 3;
  profile.nextUnlockMerge += BaseProgress();
  if (unlockBanner) {
    if (const Ref<Object> token = LoadTemplate("Prefabs/FlyObj_Effect3Dto3D")) {
      CommonUtil::Fly3DCoinTo3D(*token, position, unlockBanner->transform().position(), 1, nullptr);
    }
  }
  if (animations) animations->Restart("PopupEffectUnlockBar");
  RefreshNextUnlock();
}

void MergeScoreManager::RefreshNextUnlock() {
  UserProfile& profile = SaveDataManager::GetProfile();
  const bool seen = profile.introStep >= 8;
  if (unlockBarCanvas) unlockBarCanvas->alpha = seen ? 1 : 0;
  const Ref<IslandBlock_Mother> mother = IslandBlock_Mother::instance;
  const int limit = TileLimit();
  const Ref<IslandBlock> next = profile.unlockedTiles < limit ? GetNextUnlockIsland(0) : nullptr;
  // Nothing more to raise: within the castle's allowance, or in the island set.
  if (unlockBanner) unlockBanner->SetActive(next != nullptr);
  if (!next) return;
  const int initialTiles = InitialTileCount(*mother);

  const Vec3 at = next->transform().position();
  if (unlockBanner) unlockBanner->transform().SetPosition({at.x, 1, at.z});
  if (currentBar) currentBar->fillAmount = profile.nextUnlockMerge / kFullProgress;
  // Below the threshold the tile waits in the water with the window; setting its lower step first would
  // only sink it for an instant.
  const int step = RoundToInt(profile.nextUnlockMerge / kFullProgress * 5);
  if (step >= 5 && next->AssignUnlockStep(step, true, false)) {
    ++profile.unlockedTiles;
    profile.nextUnlockMerge = 0;
    // A scene bonus item that came up with its tile is granted now; the saved board has it from here on.
    if (next->bonusItem && next->dragItem == next->bonusItem) {
      UserProfile::CheckAndAddIslandBonus(next->PositionKey, next->bonusItem->ItemKey());
      next->bonusItem = nullptr;
    }
    // A group that this opens is for the tutorial to present: its camera glide, firework and overlay.
    if (Ref<IslandMilestone> opened; mother->CheckAndDisplayMilestone(false, opened) && opened)
      GX_TutorManager::OnUnlockMilestoneIslands(*opened);
    if (animations && seen) animations->Restart("PopUnlockBar");
    RefreshNextUnlock();
    return;
  }

  const int window = profile.introStep < TutorFlags::FinishFirstBarrack ? 2 : 4;
  for (int d = 0; d <= window; ++d) {
    if (profile.unlockedTiles + d >= limit) continue;
    const int index = profile.unlockedTiles + d - initialTiles;
    if (index >= static_cast<int>(mother->blocks.size())) break;
    IslandBlock& tile = *mother->blocks[index];
    tile.object().SetActive(true);
    if (tile.currentUnlockStep < 4) tile.AssignUnlockStep(4, true, false);
    PrepareBonusItem(tile, d, initialTiles);
  }
  SaveDataManager::SaveUserProfile_Locally_Schedule();
}

Ref<IslandBlock> MergeScoreManager::GetNextUnlockIsland(int delta) {
  const Ref<IslandBlock_Mother> mother = IslandBlock_Mother::instance;
  if (!mother) return nullptr;
  const int index = SaveDataManager::GetProfile().unlockedTiles - InitialTileCount(*mother) + delta;
  if (index < 0 || index >= static_cast<int>(mother->blocks.size())) return nullptr;
  const Ref<IslandBlock> tile = mother->blocks[index];
  tile->islandID = index;
  return tile;
}

void MergeScoreManager::HideNextTarget() {
  if (instance && instance->unlockBanner) instance->unlockBanner->SetActive(false);
}
