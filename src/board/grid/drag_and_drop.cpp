// The drag of a board item: its pick-up, the markers that follow it and show what it would merge with, the
// scroll at the screen's edges, and what its release does to the board.
#include <array>

#include "board/boxes/drop_boxes.h"
#include "board/effects/map_effects.h"
#include "board/grid/drag_block_manager.h"
#include "board/grid/tile_moves.h"
#include "board/items/merge_rules.h"
#include "board/master/game_master.h"
#include "buildings/heroes/hero_details.h"
#include "buildings/heroes/hero_upgrade_panel.h"
#include "buildings/panel/building_panel.h"
#include "buildings/tutorial/tutorial_upgrade_bars.h"
#include "data/tables/equipment_table.h"
#include "engine/animation/tween.h"
#include "engine/core/screen.h"
#include "engine/scene/world.h"
#include "hud/tutorial/tutor_hand.h"
#include "hud/tutorial/tutor_manager.h"
#include "platform/screen/main_camera.h"
#include "services/developer_keys.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

namespace {

constexpr float kEdgeBand = 0.1f;  // of the screen's width or height
constexpr float kTakenScale = 1.15f;
constexpr float kTakingSeconds = 0.12f;
constexpr float kEdgeStep = 0.2f;  // a frame, for each edge that the pointer is near

// Text ids of the bonuses of equipment.
constexpr int kHealthText = 176;
constexpr int kAttackText = 177;
constexpr int kAttackSpeedText = 181;

float GroundDistance(const Vec3& a, const Vec3& b) { return Distance(Vec2(a.x, a.z), Vec2(b.x, b.z)); }

void PlaySound(std::string_view clip, float volume) {
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound(clip, volume);
}

// An item that is taken up swells a little, and shrinks back when it is let go. The manager owns the tween,
// since the item's own tweens are cancelled by the moves that a drag makes.
void ShowTaken(DragBlockManager& manager, DragBlock& item, bool taken) {
  const Ref<Object> visual = item.visualContent;
  if (!visual) return;
  const float from = visual->transform().localScale().x;
  tween::Value(manager, from, taken ? kTakenScale : 1.0f, kTakingSeconds, [visual](float scale) {
    if (visual) visual->transform().SetLocalScale(Vec3(scale));
  }).SetEase(taken ? Ease::OutBack : Ease::OutQuad);
}

void SendBack(DragBlockManager& manager, DragBlock& item) {
  item.FallbackToOriginalPosition();
  PlaySound("Merge/Item_Land", 0.3f);
  manager.hasStickToPosition = true;
  DragBlockManager::RemoveHighlight();
  manager.DeDragMapAction();
}

// A building keeps its saved template key, which may differ from its level's, and is saved at once.
void MoveBuilding(DragBlockManager& manager, DragBlock& building, IslandBlock& from, IslandBlock& to) {
  const int kept = TileMoves::SavedKeyOf(building);
  UserProfile::RemoveGridItem(building);
  from.RemoveItem();
  to.AssignDragBlock(building, false);
  building.FallbackVisualToZero(false);
  manager.hasStickToPosition = true;
  DragBlockManager::RemoveHighlight();
  manager.DeDragMapAction();
  UserProfile::RegisterGridItem(building.originalPositionKey, kept);
  SaveDataManager::SaveUserProfile_Locally();
  PlaySound("Merge/Item_Land", 0.5f);
}

void MoveOnto(DragBlockManager& manager, DragBlock& item, IslandBlock& from, IslandBlock& to) {
  const int kept = TileMoves::SavedKeyOf(item);
  UserProfile::RemoveGridItem(item);
  const bool marked = TileMoves::TakeMark(item.originalPositionKey);
  from.RemoveItem();
  to.AssignDragBlock(item, false);
  item.FallbackVisualToZero(false);
  manager.hasStickToPosition = true;
  UserProfile::RegisterGridItem(item.originalPositionKey, kept);
  if (marked) {
    TileMoves::AddMark(item.originalPositionKey);
    item.CreateDefenceFlag();
  }
  SaveDataManager::SaveUserProfile_Locally_Schedule();
  DragBlockManager::RemoveHighlight();
  PlaySound("Merge/Item_Land", 0.5f);
  // The merge lesson shows its demonstration again.
  if (TutorFlags::Tutor_TeachMergeItemNow) GX_TutorManager::OnMergeItem(true);
  manager.DeDragMapAction();
  if (ItemKeys::CheckIfTower(item.itemType)) item.LinkTowerWall();
}

int* SlotOf(GameItemStatus& hero, EquipSlot slot) {
  switch (slot) {
    case EquipSlot::Weapon: return &hero.weapon;
    case EquipSlot::Wearing: return &hero.wearing;
    case EquipSlot::Accessory: return &hero.accessory;
    default: return nullptr;
  }
}

std::string BonusLines(const GameItemDetail& piece) {
  std::string lines;
  for (const auto& [text, percent] : {std::pair{kHealthText, piece.hpPercent},
                                      {kAttackText, piece.attackPercent},
                                      {kAttackSpeedText, piece.attackSpeedPercent}}) {
    if (percent <= 0) continue;
    if (!lines.empty()) lines += "<br>";
    lines += Format("{}+{}%", GameLanguageManager::GetStringById(text), percent);
  }
  return lines;
}

// Puts the piece into its slot of the hero; the piece that held the slot returns to the board. False, with
// nothing changed, for a piece without a slot or a hero without a status.
bool Equip(DragBlock& piece, DragBlock& hero) {
  const GameItemDetail* detail = StaticItemData::GetItem(piece.ItemKey());
  GameItemStatus* status = UserProfile::GetHeroStatus(hero.ItemKey());
  int* slot = detail && status ? SlotOf(*status, detail->equipSlot) : nullptr;
  if (!slot) return false;

  hero.SetEnabled(true);
  if (hero.animator) hero.animator->SetTrigger("Show");
  MapEffectUtils::PlayDragUpgradeItem(hero.object());
  const int previous = std::exchange(*slot, piece.ItemKey());
  if (ItemKeys::CheckIfHeroItem(previous)) {
    if (const Ref<GameMaster> master = GameMaster::instance) {
      master->DoFlyOutRes(static_cast<ItemType>(previous), 1, hero.object());
    } else {
      UserProfile::AddTempLootMap(previous, 1);
    }
  }
  DragBlockManager::RemoveFromIslandAndMemory(piece);
  DragBlockManager::RemoveHighlight();
  KYUpgradeHero2::OnEndDragAll(nullptr);
  if (UI_HeroDetails::CheckInstance()) UI_HeroDetails::Refresh();
  if (const std::string lines = BonusLines(*detail); !lines.empty()) {
    KY_MapFlyText::FlyText(lines, hero.transform().position(),
                           resources().FindColor("text.green").value_or(kWhite));
  }
  PlaySound("Merge/Item_Get_Heart", 1);
  // The hero's new piece and the board without it are kept together.
  SaveDataManager::SaveUserProfile_Locally_Schedule();
  return true;
}

// Whether the building's upgrade took the item, which then still stands on the board.
bool FeedBuilding(DragBlock& item, DragBlock& building) {
  Ref<DragBlock> fed;
  if (!TileMoves::TutorialOver()) {
    // The tutorial's bars exist once its lesson has shown them.
    const Ref<KYBuildingManager> bars = KYBuildingManager::instance;
    int amount = 0;
    if (!bars || !bars->CheckIfCanUseForUpgrade(item, fed, amount, true) || fed.get() != &building)
      return false;
    bars->FillUpgradeResource(building, item, amount);
    return true;
  }
  const Ref<KYBuildingManager3> panel = KYBuildingManager3::FindInstance();
  if (!panel || !panel->CheckIfCanUseForUpgrade(item, fed, true) || fed.get() != &building) return false;
  panel->FillUpgradeResource(building, item);
  return true;
}

bool FeedHero(DragBlock& soul, DragBlock& hero) {
  if (TileMoves::TutorialOver()) {
    const Ref<KYUpgradeHero2> panel = KYUpgradeHero2::GetTargetPanel(hero);
    if (!panel || !panel->CheckIfCanNeedFill()) return false;
    KYUpgradeHero2::OnEndDragAll(panel.get());
    panel->FillUpgradeResource(soul);
    return true;
  }
  const Ref<KYUpgradeHero> tutorial = KYUpgradeHero::instance;
  KYUpgradeHero2::HeroList heroes;
  if (!tutorial || !tutorial->CheckIfCanUseForUpgrade(soul, heroes, false) || heroes.empty() ||
      !heroes.front())
    return false;
  tutorial->FillUpgradeResource(*heroes.front(), soul);
  if (GX_TutorHand::instance) GX_TutorHand::instance->SetActive(false);
  if (TutorFlags::Tutor_TeachUpgradeHero) GX_TutorHand::TeachUpgradeToDrag(std::array{70001, 70002});
  return true;
}

// The item has gone into the building or the hero: it leaves the board, which is saved with the fill. The
// panel's rows end its drag state once they have run to the new value.
void Fed(DragBlockManager& manager, DragBlock& item, DragBlock& target) {
  DragBlockManager::RemoveFromIslandAndMemory(item);
  MapEffectUtils::PlayDragUpgradeItem(target.object());
  target.SetEnabled(true);
  if (target.animator) target.animator->SetTrigger("Show");
  manager.hasStickToPosition = true;
  DragBlockManager::RemoveHighlight();
  PlaySound("Merge/Item_Get_Heart", 1);
  SaveDataManager::SaveUserProfile_Locally_Schedule();
}

void Drop(DragBlockManager& manager, DragBlock& item) {
  const int key = ItemKeys::ConvertVectorToPositionKey(&item.object());
  if (key != manager.positionKey) {
    const Ref<IslandBlock> under = manager.islandGrid.Get(key);
    if (under && GroundDistance(TileMoves::SurfaceOf(*under), item.transform().position()) <
                     manager.THRESHOLD_DISTANCE_FLY_TO_BLOCK) {
      manager.hasStickToPosition = true;
      manager.positionKey = key;
    } else if (!under && manager.hasStickToPosition) {
      manager.hasStickToPosition = false;
      manager.positionKey = key;
    }
  }
  const Ref<IslandBlock> to =
      manager.hasStickToPosition ? manager.islandGrid.Get(manager.positionKey) : nullptr;
  const Ref<IslandBlock> from = manager.islandGrid.Get(item.originalPositionKey);
  if (!to || !from) return SendBack(manager, item);
  if (item.isBuilding) {
    // The ship is moored at its berth, where every start of the board puts it again: moved elsewhere, its
    // saved tile would be taken by the next item that lands there, and the ship lost.
    if (to == from || !to->IsFree() || item.itemType == ItemType::Ship) return SendBack(manager, item);
    return MoveBuilding(manager, item, *from, *to);
  }
  // Its own tile, and a box's tile, leave the board as it was. A wall links up again once it is back.
  if (to == from || to->dropBoxItem) return SendBack(manager, item);
  const Ref<DragBlock> onTile = to->dragItem;
  if (!onTile) return MoveOnto(manager, item, *from, *to);
  // What flies in or has yet to show takes nothing, lest it land elsewhere than its tile says.
  if (!TileMoves::Settled(*onTile)) return SendBack(manager, item);
  if (ItemKeys::CheckIfBuilding(onTile->itemType)) {
    // The building's panel decides; a building never swaps.
    if (FeedBuilding(item, *onTile)) return Fed(manager, item, *onTile);
    SendBack(manager, item);
    if (UserProfile::GetTempLootCount() > 0 && GameMaster::instance) GameMaster::instance->ShowLootDrop();
    return;
  }
  if (item.itemType == ItemType::Soul && ItemKeys::CheckIfHero(onTile->ItemKey()) &&
      FeedHero(item, *onTile)) {
    return Fed(manager, item, *onTile);
  }
  if (ItemKeys::CheckIfHeroItem(item.ItemKey()) && ItemKeys::CheckIfHero(onTile->ItemKey())) {
    if (!Equip(item, *onTile)) SendBack(manager, item);
    return;
  }
  // A soul that its hero cannot take swaps with it.
  if (manager.MergeFunction(item, *onTile)) return;
  manager.SwapItems(item, *onTile);
}

}  // namespace

void DragBlockManager::OnFrame(float /*dt*/) {
  if (DeveloperKeyPressed(Key{'c'})) AutoMergeAllItemByType(ItemType::Wood);
  MoveCamWhenDrag();
}

void DragBlockManager::OnPickableTransformSelected(Object& pickableTransform) {
  if (BoardPicking::isStopDragItemGlobally()) return;
  if (onDragCallback) std::exchange(onDragCallback, nullptr)();
  targetBlock = startDragBlock = pickableTransform.GetComponent<DragBlock>();
  if (!targetBlock) return;
  // A glide back or aside must not pull the item away from the finger.
  CancelTweens(&pickableTransform);
  ShowTaken(*this, *targetBlock, true);
  PlaySound("Map/Touch_Mushroom_Small", 0.5f);
  GX_TutorManager::OnStartDragging(*targetBlock);
}

void DragBlockManager::OnPickableMoving(Object& target) {
  if (!isStartDrag) {
    DoStartDragFunction();
    isStartDrag = true;
    cannotAutoMerge = true;
  }
  // A drag that begins while a tap holds another item sends that one home; the drag's own start comes with
  // its next move.
  if (movingTransform && movingTransform.get() != &target) {
    RemoveHighlight();
    if (const Ref<DragBlock> held = movingTransform->GetComponent<DragBlock>()) {
      held->FallbackToOriginalPosition();
      ShowTaken(*this, *held, false);
      const Ref<DropItemManager> drops = DropItemManager::Instance;
      if (drops && ItemKeys::CheckIfResource(held->itemType)) drops->OnDisableResValueTextFunction.Emit();
    }
    movingTransform = nullptr;
    isStartDrag = false;
    return;
  }
  movingTransform = target;
  moveDragBlock = target.GetComponent<DragBlock>();
  if (const Ref<KYBuildingManager> bars = KYBuildingManager::instance; bars && moveDragBlock)
    bars->HideIndicator(*moveDragBlock);
  if (!targetBlock) return;
  TriggerHighlightChain(*targetBlock);

  const int key = ItemKeys::ConvertVectorToPositionKey(&targetBlock->object());
  if (key == positionKey) return;
  if (const Ref<IslandBlock> tile = islandGrid.Get(key)) {
    const Vec3 surface = TileMoves::SurfaceOf(*tile);
    if (GroundDistance(surface, target.transform().position()) >= THRESHOLD_DISTANCE_FLY_TO_BLOCK) return;
    hasStickToPosition = true;
    positionKey = key;
    targetBlock->MoveVisualToIsland(surface.y);
    const Ref<DragBlock> onTile = tile->dragItem;
    const bool merges = onTile && onTile != startDragBlock && TileMoves::Settled(*onTile) &&
                        MergeRuleEngine::CheckIfMergeOK(*targetBlock, *onTile);
    ActivateMovingHighlight(!merges, surface);
    ActivateMovingHighlight_Green(merges, surface);
    return;
  }
  if (!hasStickToPosition) return;
  hasStickToPosition = false;
  positionKey = key;
  targetBlock->FallbackVisualToZero(false);
  ActivateMovingHighlight(false, Vec3(0));
  ActivateMovingHighlight_Green(false, Vec3(0));
}

void DragBlockManager::OnPickableTransformDeSelected(Vec3 /*endPosition*/, Object& pickableTransform) {
  isStartDrag = false;
  cannotAutoMerge = false;
  const Ref<DropItemManager> drops = DropItemManager::Instance;
  if (drops && TileMoves::TutorialOver()) {
    drops->SetButtonVisible(true);
    if (drops->SellButton) drops->SellButton->object().SetActive(false);
  }
  if (startDragBlock) startDragBlock->object().SetLayerWithChildren(TileMoves::kBoardItemLayer);

  const Ref<DragBlock> released = pickableTransform.GetComponent<DragBlock>();
  endDragBlock = released;
  if (released) ShowTaken(*this, *released, false);
  if (released && drops && ItemKeys::CheckIfResource(released->itemType))
    drops->OnDisableResValueTextFunction.Emit();
  ActivateMovingHighlight(false, Vec3(0));
  ActivateMovingHighlight_Green(false, Vec3(0));
  if (movingTransform.get() == &pickableTransform) movingTransform = nullptr;
  if (endDragBlock == startDragBlock) {
    movingTransform = nullptr;
    startDragBlock = moveDragBlock = endDragBlock = nullptr;
  }

  // An item that has left the board meanwhile, sold or merged away, is only let go.
  const Ref<IslandBlock> home = released ? islandGrid.Get(released->originalPositionKey) : nullptr;
  if (!released || !released->object().activeInHierarchy() || (home && home->dragItem != released)) {
    RemoveHighlight();
    return DeDragMapAction();
  }
  Drop(*this, *released);
}

void DragBlockManager::TriggerHighlightChain(DragBlock& block) {
  if (hasHighlighted || block.isBuilding) return;
  hasHighlighted = true;
  const auto highlightAll = [this, &block](int itemKey, int level) {
    const auto* levels = dragItemMap.Find(itemKey);
    const auto* items = levels ? levels->Find(level) : nullptr;
    if (!items) return;
    for (const Ref<DragBlock>& item : *items) {
      if (item && item.get() != &block && TileMoves::Settled(*item)) EnableHighlightInternal(*item, true);
    }
  };
  if (MergeRuleEngine::CheckIfArmyType(block)) {
    if (const auto* partners = MergeRuleEngine::tables().mergeRuleMap.Find(block.itemType)) {
      for (const auto& [partner, result] : *partners) highlightAll(partner, 1);
    }
  }
  if (!MergeRuleEngine::ReachMaxLevel(block)) highlightAll(block.ItemKey(), block.level);

  const bool tutorial = !TileMoves::TutorialOver();
  if (UserProfile::GetIntroStep() > 2) {
    Ref<DragBlock> building;
    if (tutorial) {
      int amount = 0;
      const Ref<KYBuildingManager> bars = KYBuildingManager::instance;
      if (bars && bars->CheckIfCanUseForUpgrade(block, building, amount, false) && building)
        EnableHighlightInternal(*building, false);
    } else if (const Ref<KYBuildingManager3> panel = KYBuildingManager3::FindInstance()) {
      // The panel also shows, in its compact state, the row that the item would fill.
      if (panel->CheckIfCanUseForUpgrade(block, building, false) && building)
        EnableHighlightInternal(*building, false);
    }
  }
  if (block.itemType == ItemType::Soul) {
    KYUpgradeHero2::HeroList heroes;
    if (tutorial) {
      const Ref<KYUpgradeHero> lesson = KYUpgradeHero::instance;
      if (lesson && lesson->CheckIfCanUseForUpgrade(block, heroes, false) && !heroes.empty() &&
          heroes.front())
        EnableHighlightInternal(*heroes.front(), false);
    } else if (KYUpgradeHero2::CheckIfCanUseForUpgrade(block, heroes, false)) {
      for (const Ref<DragBlock>& hero : heroes) {
        if (hero) EnableHighlightInternal(*hero, false);
      }
    }
  }
  if (ItemKeys::CheckIfHeroItem(block.ItemKey())) {
    KYUpgradeHero2::HighlightAllHero();
    KYUpgradeHero2::ShowItemAllHero();
  }
}

void DragBlockManager::EnableHighlightInternal(DragBlock& item, bool hasAnimation) {
  if (const Ref<IslandBlock> tile = islandGrid.Get(item.originalPositionKey)) GetHighlight(*tile);
  if (hasAnimation) item.TriggerHighAnimation(true);
  listOfHighlightBlocks.insert(&item);
}

Ref<Object> DragBlockManager::GetHighlight(IslandBlock& tile) {
  Ref<Object> marker;
  while (!marker && !highlightQueue.empty()) {
    marker = highlightQueue.front();
    highlightQueue.pop_front();
  }
  // A board without markers, as some tests build, plays all the same.
  if (!marker && !highlightRef) return nullptr;
  if (!marker) marker = Instantiate(*highlightRef, &object());
  marker->transform().SetPosition(TileMoves::SurfaceOf(tile));
  listOfHighlights.push_back(marker);
  marker->SetActive(true);
  return marker;
}

void DragBlockManager::AssignBuildingHighlight(DragBlock& item) {
  if (!instance) return;
  DragBlockManager& manager = *instance;
  const Ref<IslandBlock> tile = manager.islandGrid.Get(item.originalPositionKey);
  if (!tile) return;
  if (manager.buildingHightlight) manager.buildingHightlight->SetActive(false);
  manager.buildingHightlight = manager.GetHighlight(*tile);
}

void DragBlockManager::RemoveHighlight() {
  if (!instance) return;
  DragBlockManager& manager = *instance;
  for (const Ref<Object>& marker : manager.listOfHighlights) {
    if (!marker) continue;
    marker->SetActive(false);
    manager.highlightQueue.push_back(marker);
  }
  manager.listOfHighlights.clear();
  for (const Ref<DragBlock>& block : manager.listOfHighlightBlocks) {
    if (block) block->TriggerHighAnimation(false);
  }
  manager.listOfHighlightBlocks.clear();
  // Its marker has gone back to the queue, where another may take it.
  manager.buildingHightlight = nullptr;
  manager.hasHighlighted = false;
}

void DragBlockManager::ActivateMovingHighlight(bool isActive, Vec3 position) {
  if (!dragMovingHighlight) return;
  dragMovingHighlight->SetActive(isActive);
  if (isActive) dragMovingHighlight->transform().SetPosition(position);
}

void DragBlockManager::ActivateMovingHighlight_Green(bool isActive, Vec3 position) {
  if (!dragMovingHighlight_Green) return;
  dragMovingHighlight_Green->SetActive(isActive);
  if (isActive) dragMovingHighlight_Green->transform().SetPosition(position);
}

void DragBlockManager::DoStartDragFunction() {
  if (BoardPicking::isStopDragItemGlobally() || !startDragBlock) return;
  const Ref<DropItemManager> drops = DropItemManager::Instance;
  if (drops && ItemKeys::CheckIfResource(startDragBlock->itemType))
    drops->OnEnableResValueTextFunction.Emit();
  if (ItemKeys::CheckIfTower(startDragBlock->itemType)) startDragBlock->ClearLinkWall();
}

void DragBlockManager::DeDragMapAction() {
  if (TileMoves::TutorialOver()) {
    if (const Ref<KYBuildingManager3> panel = KYBuildingManager3::FindInstance()) panel->OnEndDrag();
    KYUpgradeHero2::OnEndDragAll(nullptr);
  } else if (const Ref<KYBuildingManager> bars = KYBuildingManager::instance) {
    bars->DeDragResume();
  }
}

void DragBlockManager::MoveCamWhenDrag() {
  const Ref<MainCamera> holder = MainCamera::instance;
  const Ref<TouchCamera> touchCamera = TouchCamera::instance;
  if (!isStartDrag || !holder || (touchCamera && touchCamera->isStopGlobalCameraMove)) return;
  const Vec2 size = screen().size();
  const Vec2 pointer = input().pointerPosition();
  const int edges = (pointer.x < size.x * kEdgeBand) + (pointer.x > size.x * (1 - kEdgeBand)) +
                    (pointer.y < size.y * kEdgeBand) + (pointer.y > size.y * (1 - kEdgeBand));
  if (edges == 0) return;
  const Vec2 way = glm::normalize(pointer - size / 2.0f) * (kEdgeStep * static_cast<float>(edges));
  Transform& rig = holder->transform();
  rig.SetLocalPosition(rig.localPosition() + Vec3(way.x, 0, way.y));
  // The scroll keeps to the camera's boundaries, which a finger could only stretch.
  if (touchCamera && &touchCamera->object() == &holder->object())
    rig.SetPosition(touchCamera->ClampToBoundaries(rig.position()));
}
