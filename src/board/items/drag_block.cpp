/*
 * Binds a board item to its place and looks after what depends on that place: the number label,
 * the floating hint, the wall links and the sale. Init comes first: it fixes the original position
 * and key, indexes the item, sets up its label, runs the checks for its type and last registers it
 * on the tile. Drag and merge then move the visual or the transform, while originalPosition stays
 * the place to fall back to until AssignIslandPositionKey changes it. Hints for farm, lumber and
 * dead hero share the single slot showTopObj, and a link between two walls is held by both.
 */
#include "board/items/drag_block.h"

#include "board/boxes/drop_boxes.h"
#include "board/effects/map_effects.h"
#include "board/grid/drag_block_manager.h"
#include "board/islands/island_block.h"
#include "data/profile/user_profile.h"
#include "data/save/save_data_manager.h"
#include "data/tables/equipment_table.h"
#include "engine/animation/tween.h"
#include "engine/scene/world.h"
#include "services/clock/game_clock.h"
#include "services/common_util.h"
#include "services/formulas/formula_util.h"

using namespace engine;

namespace {

// CheckHeroDead adds this to the current time and stores the sum as the end of the hero's rest.
constexpr Ticks kHeroRestTime = 30 * kTicksPerMinute;

// A wall's four neighbours, as the directions are named: the offset of the neighbour's tile, where the link
// stands from this item, and how it is turned.
struct Side {
  // Pointers to members, so that one loop can serve four directions: these two name the slots of
  // the item that looks for a neighbour.
  Ref<DragBlock> DragBlock::*link;
  Ref<SuperBase> DragBlock::*linkObject;
  // The slots in the neighbour that point back; a link is written to and cleared from both ends.
  Ref<DragBlock> DragBlock::*opposite;
  Ref<SuperBase> DragBlock::*oppositeObject;
  int dx, dz;
  Vec3 offset;
  float yaw;
};

// A wall at x 3, z 5 finds its linked_up neighbour on tile 4, 5 and puts the link at x 3.5,
// halfway between them; links along z are turned by 90 degrees.
const Side kSides[] = {
    {&DragBlock::linked_up,
     &DragBlock::linked_up_Obj,
     &DragBlock::linked_down,
     &DragBlock::linked_down_Obj,
     1,
     0,
     {0.5f, 0, 0},
     0},
    {&DragBlock::linked_down,
     &DragBlock::linked_down_Obj,
     &DragBlock::linked_up,
     &DragBlock::linked_up_Obj,
     -1,
     0,
     {-0.5f, 0, 0},
     0},
    {&DragBlock::linked_right,
     &DragBlock::linked_right_Obj,
     &DragBlock::linked_left,
     &DragBlock::linked_left_Obj,
     0,
     -1,
     {0, 0, -0.5f},
     90},
    {&DragBlock::linked_left,
     &DragBlock::linked_left_Obj,
     &DragBlock::linked_right,
     &DragBlock::linked_right_Obj,
     0,
     1,
     {0, 0, 0.5f},
     90},
};

// The numbers are those of DragBlock::Labels, passed as int because that enum is private. The
// signal that shows labels comes first and the one that hides them second, and JoinLabelLists
// unpacks them in that order.
std::array<Signal<>*, 2> ListsOf(DropItemManager& manager, int kind) {
  switch (kind) {
    case 1: return {&manager.OnEnableBuildingValueTextFunction, &manager.OnDisableBuildingValueTextFunction};
    case 2: return {&manager.OnEnableHeroValueTextFunction, &manager.OnDisableHeroValueTextFunction};
    default: return {&manager.OnEnableResValueTextFunction, &manager.OnDisableResValueTextFunction};
  }
}

}  // namespace

void DragBlock::Describe(Type<DragBlock>& type) {
  type.Field("itemType", &DragBlock::itemType)
      .Field("level", &DragBlock::level)
      .Field("isBuilding", &DragBlock::isBuilding)
      .Field("SellPriceValue", &DragBlock::SellPriceValue)
      .Field("LvValue", &DragBlock::LvValue)
      .Field("heroItemParticleHolder", &DragBlock::heroItemParticleHolder)
      .Field("itemKey", &DragBlock::itemKey)
      .Field("visualContent", &DragBlock::visualContent)
      .Field("animator", &DragBlock::animator)
      .Field("heroAnimator", &DragBlock::heroAnimator)
      .Field("animations", &DragBlock::animations)
      .Operation("PlayPopEffect", &DragBlock::PlayPopEffect);
}

// The methods that move the visual use visualContent without a test, so an item lacking it is
// refused here.
void DragBlock::Validate() const {
  if (!visualContent) throw std::invalid_argument("a board item needs its visualContent");
}

void DragBlock::OnCreate() {
  if (LvValue) LvValue->SetText("");
  // The rarity picks the template: rarity 3 loads Icons/HeroItemRarity_03. Without a holder of its
  // own, the particle hangs on the item itself.
  if (ItemKeys::CheckIfHeroItem(itemType) && !heroItemParticle) {
    if (const GameItemDetail* detail = StaticItemData::GetItem(ItemKey())) {
      Ref<Object> holder = heroItemParticleHolder ? heroItemParticleHolder : Ref<Object>(object());
      heroItemParticle = Instantiate(Format("Icons/HeroItemRarity_0{}", detail->rarity), holder);
      heroItemParticle->transform().SetLocalPosition(Vec3(0));
    }
  }
}

void DragBlock::OnDestroy() {
  // The signals hold callbacks into this item, so it leaves them before it goes.
  LeaveLabelLists();
  // The label may live outside the item, as the ship's does.
  if (LvValue && !LvValue->object().IsWithin(object())) Destroy(&LvValue->object());
}

void DragBlock::Init(Ref<IslandBlock> attachedIsland) {
  // Called for its side effect: an itemKey still at -1 is replaced by the item type.
  ItemKey();
  if (attachedIsland) {
    const Vec3 surface = attachedIsland->movable->transform().position();
    // The height comes from unlockedHeight and not from the surface, so a tile that currently
    // stands lower does not pass its height on to the item.
    originalPosition = {surface.x, attachedIsland->unlockedHeight, surface.z};
    myIsland = attachedIsland;
    originalPositionKey = attachedIsland->PositionKey;
  } else {
    originalPosition = transform().position();
    originalPositionKey = ItemKeys::ConvertVectorToPositionKey(&object());
  }
  if (!isBuilding) DragBlockManager::AddToIndex(*this);

  // The label starts hidden. Buildings above level 0 and heroes show it at once, while a resource
  // only gets its text and waits for the show signal. A building at level 0 joins no list, so
  // those signals cannot reveal its label.
  if (LvValue) {
    LvValue->object().SetActive(false);
    if (ItemKeys::CheckIfBuilding(itemType)) {
      const int buildingLevel = UserProfile::GetBuildingLevel(itemType);
      if (buildingLevel > 0) {
        ShowLevel(buildingLevel);
        JoinLabelLists(Labels::Building);
      }
    } else if (ItemKeys::CheckIfHero(itemType)) {
      ShowLevel(UserProfile::GetHeroLevel(ItemKey()));
      JoinLabelLists(Labels::Hero);
    } else if (ItemKeys::CheckIfResource(itemType)) {
      LvValue->SetText(std::to_string(CommonUtil::CalItemValueByTypeAndLv(itemType, level)));
      JoinLabelLists(Labels::Resource);
    }
  }
  if (SellPriceValue) {
    SellPriceValue->SetText(std::to_string(FormulaUtil::SellDragBlock(ItemKey(), level)));
    SellPriceValue->object().SetActive(false);
  }
  // Must follow the position set above, because walls look for their neighbours from
  // originalPosition.
  CheckBuildingFunction();
  DragBlockManager::RegisterItemToIsland(*this);
}

void DragBlock::ShowLevel(int shownLevel) {
  LvValue->SetText(std::to_string(shownLevel));
  LvValue->object().SetActive(true);
}

// An item is in one pair of lists at most, since it leaves the former pair before it joins the
// next. The item is also the key under which LeaveLabelLists removes the callbacks.
void DragBlock::JoinLabelLists(Labels kind) {
  const Ref<DropItemManager> manager = DropItemManager::Instance;
  if (!manager) return;
  LeaveLabelLists();
  labels_ = kind;
  const auto [show, hide] = ListsOf(*manager, static_cast<int>(kind));
  const Ref<DragBlock> self = this;
  show->Add(self, [self] { self->EnableValueText(); });
  hide->Add(self, [self] { self->DisableValueText(); });
}

void DragBlock::LeaveLabelLists() {
  const Ref<DropItemManager> manager = DropItemManager::Instance;
  if (labels_ == Labels::None || !manager) return;
  for (Signal<>* list : ListsOf(*manager, static_cast<int>(labels_))) list->Remove(this);
  labels_ = Labels::None;
}

void DragBlock::EnableValueText() {
  if (LvValue) LvValue->object().SetActive(true);
}

void DragBlock::DisableValueText() {
  if (LvValue) LvValue->object().SetActive(false);
}

void DragBlock::CheckBuildingFunction() {
  if (itemType == ItemType::Lumber && UserProfile::GetBuildingLevel(itemType) > 0) CheckLumberFlowHint();
  if (itemType == ItemType::Farm && UserProfile::GetBuildingLevel(itemType) > 0) CheckFarmFlowHint();
  if (ItemKeys::CheckIfHero(itemType)) CheckHeroDead();
  if (ItemKeys::CheckIfTower(itemType)) {
    if (const Ref<DragBlockManager> manager = DragBlockManager::instance)
      manager->listOfTower.push_back(this);
    LinkTowerWall();
  }
}

// Below 10 to collect the hint goes, from 10 on it is there: 9 removes it, 10 makes it. An
// existing hint is kept, so repeated calls do not stack them. CheckLumberFlowHint works the same
// way.
void DragBlock::CheckFarmFlowHint() {
  if (FormulaUtil::CalGetBuildingCollectItem(ItemType::Farm) < 10) return DestroyFlowHint();
  if (!showTopObj) showTopObj = Instantiate("Flying/Building_FloatingCoin", &object());
}

void DragBlock::CheckLumberFlowHint() {
  if (FormulaUtil::CalGetBuildingCollectItem(ItemType::Lumber) < 10) return DestroyFlowHint();
  if (!showTopObj) showTopObj = Instantiate("Flying/Building_FloatingWood", &object());
}

void DragBlock::DestroyFlowHint() {
  if (!showTopObj) return;
  showTopObj->SetActive(false);
  Destroy(showTopObj);
  // Cleared so that a later check finds the slot empty and can make a new hint.
  showTopObj = nullptr;
}

// Does nothing for a living hero or one without a status; taking the hint away again is left to
// RestoreHero.
void DragBlock::CheckHeroDead() {
  const GameItemStatus* status = UserProfile::GetHeroStatus(ItemKey());
  if (!status || !status->isDeath) return;
  if (heroAnimator) heroAnimator->SetBool("Dead", true);
  if (!showTopObj) {
    showTopObj = Instantiate("Flying/Building_FloatingHeal", &object());
    // A countdown already stored is kept, so loading the board again does not restart the rest. A
    // hero whose rest ends at 12:30 still has ten minutes left when the board loads at 12:20.
    if (!SaveDataManager::GetProfile().userCountDown.contains(ItemKey())) {
      CommonUtil::SetCountDownValue(ItemKey(), QN_TimeUtils::GetTimeNow() + kHeroRestTime);
    }
  }
  if (const Ref<KY_BuildingFloat_DeadHero> timer =
          showTopObj->GetComponentInChildren<KY_BuildingFloat_DeadHero>()) {
    // The item may be gone by the time the timer ends, so the callback tests its reference before
    // using it.
    const Ref<DragBlock> self = this;
    timer->SetTimer(CommonUtil::GetCountDownValue(ItemKey()), [self] {
      if (self) self->RestoreHero();
    });
  }
}

// Returns early while the stored end still lies in the future, so an early call neither revives
// the hero nor saves.
void DragBlock::RestoreHero() {
  if (CommonUtil::GetCountDownValue(ItemKey()) > QN_TimeUtils::GetTimeNow()) return;
  if (heroAnimator) heroAnimator->SetBool("Dead", false);
  if (GameItemStatus* status = UserProfile::GetHeroStatus(ItemKey())) status->isDeath = false;
  if (LvValue) ShowLevel(UserProfile::GetHeroLevel(ItemKey()));
  // CheckHeroDead starts a countdown only where none is stored; if this entry stayed, the next
  // death would reuse the expired time.
  SaveDataManager::GetProfile().userCountDown.erase(ItemKey());
  if (showTopObj) Destroy(showTopObj);
  showTopObj = nullptr;
  SaveDataManager::SaveUserProfile_Locally();
}

// Links this wall with neighbours of the same item type. Both sides are written, so the wall
// placed second completes the link for the first as well. The neighbours are found from
// originalPosition, but the link object is placed from the transform, so the item should already
// stand on its tile.
void DragBlock::LinkTowerWall() {
  const Ref<DragBlockManager> manager = DragBlockManager::instance;
  if (!manager) return;
  const int x = static_cast<int>(originalPosition.x);
  const int z = static_cast<int>(originalPosition.z);
  for (const Side& side : kSides) {
    const Ref<IslandBlock> tile = DragBlockManager::GetIslandByPosition(x + side.dx, z + side.dz);
    if (!tile || !tile->dragItem || tile->dragItem->itemType != itemType || tile->dragItem.get() == this)
      continue;
    DragBlock& neighbour = *tile->dragItem;
    this->*side.link = &neighbour;
    neighbour.*side.opposite = this;
    // One object serves both walls; if either side already has it, a repeated call makes no second
    // one.
    if (this->*side.linkObject || neighbour.*side.oppositeObject) continue;
    const Vec3 at = transform().position() + side.offset;
    const Ref<Object> link = Instantiate(*LoadTemplate("Battle/LinkWallObj"), at, Euler({0, side.yaw, 0}));
    const Ref<SuperBase> ends = link->GetComponent<SuperBase>();
    if (!ends) throw std::logic_error("Battle/LinkWallObj needs a SuperBase with its two ends");
    this->*side.linkObject = ends;
    neighbour.*side.oppositeObject = ends;
    // The two ends are pinned to the two walls; at() throws if the template supplies fewer than
    // two.
    ends->myObj.at(0)->transform().SetPosition(transform().position());
    ends->myObj.at(1)->transform().SetPosition(neighbour.transform().position());
  }
}

// Call it before the wall leaves its place. The neighbour's slots are emptied too: an object left
// in them would make LinkTowerWall skip a new link.
void DragBlock::ClearLinkWall() {
  for (const Side& side : kSides) {
    const Ref<DragBlock> neighbour = this->*side.link;
    if (!neighbour) continue;
    if (const Ref<SuperBase> link = this->*side.linkObject) Destroy(&link->object());
    this->*side.link = nullptr;
    this->*side.linkObject = nullptr;
    (*neighbour).*side.opposite = nullptr;
    (*neighbour).*side.oppositeObject = nullptr;
  }
}

void DragBlock::DoSellMe() {
  object().SetActive(false);
  // A sold wall takes its links along; they stand apart from it, between it and its neighbours.
  ClearLinkWall();
  const int coins = FormulaUtil::SellDragBlock(ItemKey(), level);
  // The number given to the effect is held between 1 and 10, whereas AddCoin pays the full price:
  // a price of 250 passes 10 here and still pays 250.
  CommonUtil::FlyObj_Exp(ItemType::Coin, std::clamp(coins, 1, 10), object(), true);
  CommonUtil::AddCoin(coins);
  if (const Ref<DropItemManager> manager = DropItemManager::Instance) manager->ResetSellButton();
  // The item leaves the board before the save, so that a restart cannot find both it and its price.
  DragBlockManager::RemoveFromIndex(*this);
  UserProfile::RemoveGridItem(*this);
  // The tile is emptied only if it still holds this very item, so that another item standing there
  // is not removed.
  if (myIsland && myIsland->dragItem.get() == this) myIsland->RemoveItem();
  DragBlockManager::allTroopBlocks.erase(this);
  SaveDataManager::SaveUserProfile_Locally();
}

void DragBlock::CreateDefenceFlag() {
  // An existing flag is shown again rather than doubled.
  if (flag) return flag->SetActive(true);
  flag = Instantiate("Prefabs/DefenceFlag", &object());
  flag->transform().SetLocalPosition({0.2f, 0, 0});
}

void DragBlock::RemoveDefenceFlag() {
  if (!flag) return;
  flag->SetActive(false);
  Destroy(flag);
  flag = nullptr;
}

void DragBlock::TriggerHighAnimation(bool isPlay) {
  if (!animator) return;
  animator->SetEnabled(true);
  if (isPlay) return animator->SetTrigger("Highlight");
  animator->SetTrigger("Idle");
  // Puts the visual back at the item's origin, undoing any offset it was left with.
  if (visualContent) visualContent->transform().SetLocalPosition(Vec3(0));
}

void DragBlock::MergeFly(bool isDraggingTarget) {
  if (!animator) return;
  animator->SetEnabled(true);
  animator->SetTrigger(isDraggingTarget ? "TriggerDragDisappear" : "TriggerOnBlock");
}

void DragBlock::PlayMergeResult() {
  if (!animator) return;
  animator->SetEnabled(true);
  animator->SetTrigger("MergeResult");
}

void DragBlock::MoveVisualToIsland(float y) {
  // An earlier move of the visual must end first, or two tweens would pull it to different
  // heights.
  CancelTweens(visualContent);
  tween::MoveY(visualContent, y, TIME_VISUAL_FLY_TO_BLOCK);
}

// Undoes DetachVisual: the visual becomes a child of the item again and sits at its origin. The
// change is immediate whatever the argument says.
void DragBlock::FallbackVisualToZero(bool /*isInstant*/) {
  CancelTweens(visualContent);
  visualContent->SetParent(&object(), Keep::LocalPose);
  visualContent->transform().SetLocalPosition(Vec3(0));
}

void DragBlock::FallbackToOriginalPosition() {
  CancelTweens(&object());
  FallbackVisualToZero(false);
  const Ref<DragBlock> self = this;
  // Walls link only once the move is complete, because LinkTowerWall places the link objects from
  // the current transform; linking earlier would put them somewhere along the way.
  tween::Move(self, originalPosition, 0.08f).OnComplete([self] {
    if (self && ItemKeys::CheckIfTower(self->itemType)) self->LinkTowerWall();
  });
}

// Changes the item's own record only; the transform, the board index and the tile's dragItem are
// left as they are. Unlike Init, it takes the height from where the surface stands now.
void DragBlock::AssignIslandPositionKey(IslandBlock& island) {
  originalPosition = island.movable->transform().position();
  myIsland = island;
  originalPositionKey = island.PositionKey;
}

void DragBlock::PlayPopEffect() {
  if (animations) animations->Restart("PopBuildingBlock");
}

// Makes the visual a sibling of the item, so that it no longer follows the item's transform until
// FallbackVisualToZero takes it back.
void DragBlock::DetachVisual() { visualContent->SetParent(object().parent()); }
