// The board operations that change which items stand on which tiles: the merge, the swap that a refused merge
// ends in, the sale of a dragged item, and the automatic merges.
#include "board/boxes/drop_boxes.h"
#include "board/grid/drag_block_manager.h"
#include "board/grid/tile_moves.h"
#include "board/islands/merge_score.h"
#include "board/items/item_factory.h"
#include "board/items/merge_rules.h"
#include "board/master/game_master.h"
#include "buildings/panel/building_panel.h"
#include "engine/animation/routine.h"
#include "engine/animation/tween.h"
#include "engine/core/frame_time.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/pointer.h"
#include "hud/tutorial/tutor_manager.h"
#include "services/game_signals.h"
#include "services/sound/sound_handler.h"

using namespace engine;

namespace {

constexpr float kResultDelay = 0.2f;
constexpr float kMergeEffectHeight = 1.4f;
constexpr float kLongestRetirement = 1;  // seconds that a merged-away item may take to disappear

bool IsPlaying(const DragBlock& item) {
  const Ref<Animator> animator = item.animator;
  return animator && animator->running() && animator->CurrentClip() && animator->NormalizedTime() < 1;
}

// A merged-away item can no longer be touched, and is destroyed once its animation has played.
void Retire(DragBlockManager& manager, DragBlock& item) {
  if (const Ref<BoardPickable> pickable = item.GetComponent<BoardPickable>()) pickable->SetEnabled(false);
  const Ref<DragBlock> retired = item;
  StartRoutine(manager, [retired]() -> Routine {
    // The animator takes its trigger within these frames.
    co_await NextFrame();
    co_await NextFrame();
    for (float waited = 0; retired && IsPlaying(*retired) && waited < kLongestRetirement;
         waited += frameTime().delta) {
      co_await NextFrame();
    }
    if (retired) Destroy(&retired->object());
  });
}

// The tiles that hold items of the type, by the items' levels: in the order of the grid, each level where
// it first appears. What is flying in, held or not yet shown is left out.
std::vector<std::vector<Ref<DragBlock>>> GroupByLevel(const DragBlockManager& manager, ItemType itemType) {
  std::vector<std::vector<Ref<DragBlock>>> groups;
  for (const auto& [key, tile] : manager.islandGrid) {
    const Ref<DragBlock> item = tile ? tile->dragItem : nullptr;
    if (!item || item->itemType != itemType || item->lockedAutoMerge || !TileMoves::Settled(*item)) continue;
    if (manager.movingTransform.get() == &item->object()) continue;
    const auto group = std::ranges::find_if(groups, [&item](const std::vector<Ref<DragBlock>>& each) {
      return each.front()->level == item->level;
    });
    if (group == groups.end()) {
      groups.push_back({item});
    } else {
      group->push_back(item);
    }
  }
  return groups;
}

void Glide(DragBlock& item, const Vec3& to, float seconds, std::function<void()> then) {
  const Ref<DragBlock> moving = item;
  tween::Move(moving, to, seconds).SetEase(Ease::OutCubic).OnComplete(std::move(then));
}

}  // namespace

bool DragBlockManager::MergeFunction(DragBlock& movingBlock, DragBlock& onBlockItem) {
  int resultKey = 0;
  if (!MergeRuleEngine::CheckIfMergeOK(movingBlock, onBlockItem, resultKey)) return false;
  const Ref<IslandBlock> to = islandGrid.Get(onBlockItem.originalPositionKey);
  const Ref<DragBlockFactory> factory = DragBlockFactory::instance;
  if (!to || !factory) return false;
  const int level =
      resultKey == movingBlock.ItemKey() ? movingBlock.level + 1 : std::max(1, movingBlock.level - 1);
  // Made first, so that a missing template refuses the merge with the board untouched.
  const Ref<DragBlock> result = factory->CreateDragBlock(resultKey, level);
  if (!result) {
    LogError("a merge makes DragItem/{}, which does not exist",
             ItemKeys::GeneratePrefabKey(resultKey, level));
    return false;
  }
  result->object().SetActive(false);

  const int fromKey = movingBlock.originalPositionKey;
  const int toKey = onBlockItem.originalPositionKey;
  UserProfile::RemoveGridItem(fromKey);
  UserProfile::RemoveGridItem(toKey);
  const bool fromMarked = TileMoves::TakeMark(fromKey);
  const bool marked = TileMoves::TakeMark(toKey) || fromMarked;

  // Both may be on their way somewhere; they end where the result stands, and their walls let go.
  CancelTweens(&movingBlock.object());
  CancelTweens(&onBlockItem.object());
  movingBlock.ClearLinkWall();
  onBlockItem.ClearLinkWall();
  const Vec3 surface = TileMoves::SurfaceOf(*to);
  movingBlock.transform().SetPosition(surface);
  onBlockItem.transform().SetPosition(surface);
  if (const Ref<IslandBlock> from = islandGrid.Get(fromKey); from && from->dragItem.get() == &movingBlock)
    from->RemoveItem();
  movingBlock.FallbackVisualToZero(false);
  to->AssignDragBlock(*result, true);

  RemoveFromIndex(movingBlock);
  RemoveFromIndex(onBlockItem);
  listOfHighlightBlocks.erase(&onBlockItem);
  if (mergeEffectRef) mergeEffectRef->transform().SetPosition(surface + Vec3(0, kMergeEffectHeight, 0));
  RemoveHighlight();
  movingBlock.MergeFly(true);
  onBlockItem.MergeFly(false);
  Retire(*this, movingBlock);
  Retire(*this, onBlockItem);

  const Ref<ParticleSystem> effect = mergeEffectRef;
  DelayedCall(result, kResultDelay, [result, effect] {
    // Unless something has taken its tile meanwhile.
    if (!result->myIsland || result->myIsland->dragItem != result) return;
    result->object().SetActive(true);
    result->PlayMergeResult();
    if (effect) {
      effect->object().SetActive(true);
      effect->Play();
    }
    if (SoundHandler::instance) SoundHandler::instance->PlayMergeSound();
  });
  UserProfile::RegisterGridItem(*result);
  if (marked) {
    TileMoves::AddMark(toKey);
    result->CreateDefenceFlag();
  }
  if (const Ref<MergeScoreManager> score = MergeScoreManager::instance) score->CreateScore(surface);
  DeDragMapAction();

  // The adviser's task and the season pass, and the building panel's fill buttons. The adviser goes by
  // what the merge made, the season pass by what was merged.
  const auto kindOf = [](bool troop) { return troop ? PassType::MergeTroop : PassType::MergeItem; };
  const PassType forAdviser = kindOf(ItemKeys::CheckIfFriendlyUnit(resultKey));
  const PassType forPass = kindOf(ItemKeys::CheckIfFriendlyUnit(movingBlock.ItemKey()) ||
                                  ItemKeys::CheckIfFriendlyUnit(onBlockItem.ItemKey()));
  if (forAdviser == forPass) {
    gameSignals().objectiveProgressed.Emit(forPass, 1);
  } else {
    gameSignals().adviserProgressed.Emit(forAdviser, 1);
    gameSignals().passProgressed.Emit(forPass, 1);
  }
  if (const Ref<KYBuildingManager3> panel = KYBuildingManager3::FindInstance();
      panel && TileMoves::TutorialOver()) {
    panel->CheckIfResourceAvailable();
  }
  // During a merge lesson the tutorial counts the merge instead; at the soul lesson only souls count.
  if (TutorFlags::Tutor_TeachMergeItemNow) {
    const bool soul = movingBlock.itemType == ItemType::Soul;
    GX_TutorManager::OnMergeItem(UserProfile::GetIntroStep() == 11 && !soul);
  } else {
    SaveDataManager::SaveUserProfile_Locally_Schedule();
  }
  if (UserProfile::GetTempLootCount() > 0 && GameMaster::instance) GameMaster::instance->ShowLootDrop();
  return true;
}

void DragBlockManager::SwapItems(DragBlock& movingBlock, DragBlock& onBlockItem) {
  const Ref<IslandBlock> from = islandGrid.Get(movingBlock.originalPositionKey);
  const Ref<IslandBlock> to = islandGrid.Get(onBlockItem.originalPositionKey);
  if (!from || !to || from == to) {
    movingBlock.FallbackToOriginalPosition();
    hasStickToPosition = true;
    RemoveHighlight();
    return DeDragMapAction();
  }
  const int movingKey = TileMoves::SavedKeyOf(movingBlock);
  const int onBlockKey = TileMoves::SavedKeyOf(onBlockItem);
  UserProfile::RemoveGridItem(movingBlock);
  UserProfile::RemoveGridItem(onBlockItem);
  const bool movingMarked = TileMoves::TakeMark(from->PositionKey);
  const bool onBlockMarked = TileMoves::TakeMark(to->PositionKey);
  movingBlock.ClearLinkWall();
  onBlockItem.ClearLinkWall();
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound("Map/Touch_Mushroom_Small", 0.3f);
  from->RemoveItem();

  // The moved item's old tile is a candidate like any other.
  Ref<IslandBlock> landing = FindNearestFreeSpace(onBlockItem, true);
  const Ref<DragBlock> moving = movingBlock;
  const Ref<DragBlock> onBlock = onBlockItem;
  const auto relink = [moving, onBlock] {
    for (const Ref<DragBlock>& wall : {moving, onBlock}) {
      if (wall && ItemKeys::CheckIfTower(wall->itemType)) wall->LinkTowerWall();
    }
  };
  CancelTweens(&onBlockItem.object());
  const Vec3 start = onBlockItem.transform().position();
  Vec3 goal;
  float seconds = 0.2f;
  if (landing) {
    UserProfile::RemoveGridItem(landing->PositionKey);
    goal = TileMoves::SurfaceOf(*landing);
  } else {
    landing = from;
    goal = movingBlock.originalPosition;
    seconds = 0.1f;
  }
  landing->AssignDragBlock(onBlockItem, false);
  onBlockItem.transform().SetPosition(start);
  Glide(onBlockItem, goal, seconds, relink);
  UserProfile::RegisterGridItem(onBlockItem.originalPositionKey, onBlockKey);
  if (onBlockMarked) {
    TileMoves::AddMark(onBlockItem.originalPositionKey);
    onBlockItem.CreateDefenceFlag();
  }

  to->AssignDragBlock(movingBlock, false);
  movingBlock.FallbackVisualToZero(false);
  UserProfile::RegisterGridItem(movingBlock.originalPositionKey, movingKey);
  if (movingMarked) {
    TileMoves::AddMark(movingBlock.originalPositionKey);
    movingBlock.CreateDefenceFlag();
  }

  hasStickToPosition = true;
  RemoveHighlight();
  SaveDataManager::SaveUserProfile_Locally_Schedule();
  // The merge lesson shows its demonstration again.
  if (TutorFlags::Tutor_TeachMergeItemNow) GX_TutorManager::OnMergeItem(true);
  DeDragMapAction();
}

void DragBlockManager::AutoMergeItem() {
  if (!instance) return;
  DragBlockManager& manager = *instance;
  for (const ItemType itemType : manager.AutoMergeList) {
    for (const std::vector<Ref<DragBlock>>& group : GroupByLevel(manager, itemType)) {
      if (group.size() < 2 || !MergeRuleEngine::CheckIfMergeOK(*group[0], *group[1])) continue;
      manager.MergeFunction(*group[0], *group[1]);
      return;
    }
  }
}

void DragBlockManager::AutoMergeAllItemByType(ItemType itemType) {
  for (const std::vector<Ref<DragBlock>>& group : GroupByLevel(*this, itemType)) {
    for (std::size_t i = 0; i + 1 < group.size(); i += 2) {
      if (group[i] && group[i + 1]) MergeFunction(*group[i], *group[i + 1]);
    }
  }
}

bool DragBlockManager::CheckCanSell(int itemKey) {
  // Heroes begin at 70000. Of the walls only the plain one and the last sell.
  const bool sellable = itemKey >= 1000 && itemKey < 70000 && !(itemKey >= 1301 && itemKey <= 1309);
  return sellable && TileMoves::TutorialOver();
}

void DragBlockManager::CheckCanSellObj() {
  isTriggerSellButton = false;
  for (const Ref<Object>& hit : InterfaceHits(input().pointerPosition())) {
    if (hit->tag != "SellButton") continue;
    const Ref<DropItemManager> drops = DropItemManager::Instance;
    if (drops && drops->SellButton && drops->SellButton->myObj.size() >= 2) {
      drops->SellButton->myObj[0]->SetActive(false);
      drops->SellButton->myObj[1]->SetActive(true);
    }
    isTriggerSellButton = true;
    return;
  }
}

void DragBlockManager::DoSellFunction() {
  const Ref<DropItemManager> drops = DropItemManager::Instance;
  if (drops && TileMoves::TutorialOver()) {
    drops->SetButtonVisible(true);
    if (drops->SellButton) drops->SellButton->object().SetActive(false);
  }
  if (const Ref<DragBlock> sold = startDragBlock; sold && CheckCanSell(sold->ItemKey())) {
    sold->DoSellMe();
    Destroy(&sold->object());
  }
  isTriggerSellButton = false;
}
