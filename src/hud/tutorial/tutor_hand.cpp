/*
 * Shows the tutorial's pointing hand, in the world or on a control, and finds the tiles for its
 * demonstrations. The searches go through the profile's grid for given keys, turn the matches into
 * board tiles and pass two points to LoopDrag, which presses, carries, lets go and starts itself
 * again until its motion is cancelled. SetActive cancels motion even when it shows the hand, so it
 * has to be called before a movement is started, not after. The world hand and the UI hand are the
 * same component, held in separate static references and created on first use.
 */
#include "hud/tutorial/tutor_hand.h"

#include "board/grid/drag_block_manager.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "data/save/save_data_manager.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/pointer.h"

using namespace engine;

namespace {

constexpr std::string_view kHand3D = "Prefabs/GX_TutorHand";
constexpr std::string_view kHand2D = "Prefabs/GX_TutorHand2D";
// A state of the hand's machine, restarted for every repeated press.
constexpr std::string_view kPressRepeat = "HandAnimation_Press_Repeat";
// A press settles before the carry starts, and the hand rests a moment after letting go.
constexpr float kPressAfter = 0.1f;
constexpr float kCarryAfter = 0.35f;
constexpr float kCarryShorterBy = 0.8f;
constexpr float kRestAfter = 0.35f;
// Searched in this order: the first key with a usable tile on the board supplies the soul.
constexpr int kSouls[] = {10061, 10062, 10063, 10064, 10065, 10066, 10067, 10068};

// An item on an island is pointed at through its tile, so that both ends of a drag are measured
// alike; one without an island uses its own position.
Vec3 ItemPoint(const DragBlock& item) {
  if (item.myIsland) return GX_TutorHand::TilePoint(*item.myIsland);
  return item.transform().position();
}

Ref<IslandBlock> FirstTile(const std::vector<Ref<IslandBlock>>& tiles) {
  return tiles.empty() ? nullptr : tiles.front();
}

// Shows the hand looping a drag between two tiles, or nothing when either is missing.
void DemonstrateDrag(const Ref<IslandBlock>& from, const Ref<IslandBlock>& to) {
  if (!from || !to) return;
  const Ref<GX_TutorHand> hand = GX_TutorHand::GetHand();
  hand->SetActive(true);
  hand->LoopDrag(GX_TutorHand::TilePoint(*from), GX_TutorHand::TilePoint(*to), GX_TutorHand::kDemoTime);
}

}  // namespace

void GX_TutorHand::Describe(Type<GX_TutorHand>& type) {
  type.Field("animatorHere", &GX_TutorHand::animatorHere)
      .Field("selectRing", &GX_TutorHand::selectRing)
      .Field("picture", &GX_TutorHand::picture)
      .Field("scale", &GX_TutorHand::scale);
}

void GX_TutorHand::OnLateFrame(float /*dt*/) {
  if (picture) KeepPictureOnScreen();
}

// Mirrors the picture about the fingertip when it would leave the screen at the right or the
// bottom. Unturned, it is taken to extend right and down from the tip. The test runs again every
// late frame, because the hand moves and its control may too.
void GX_TutorHand::KeepPictureOnScreen() {
  const std::optional<Vec2> tip = ScreenPoint(object());
  const Rect seen = ScreenRect(*picture);
  if (!tip || !animatorHere || seen.size() == Vec2(0)) return;
  // The presses and the fading scale the picture about the fingertip.
  float animated = 1;
  // Multiplies the scales of the objects strictly between the picture and the animator, so that
  // the animation can be divided out of the measured size.
  for (Ref<Object> above = picture->parent(); above && above.get() != &animatorHere->object();
       above = above->parent()) {
    animated *= std::abs(above->transform().localScale().x);
  }
  // Near zero the division would blow the reach up, so a picture this small keeps the side it had.
  if (animated < 0.1f) return;
  // Where the picture would reach unturned and at full size, in pixels from the bottom left.
  const Vec2 reach = (glm::abs(seen.center() - *tip) + seen.size() / 2.0f) / animated;
  // The reach is built from absolute distances, so a picture already turned measures the same as
  // an unturned one and does not flip back on the next frame.
  const Vec2 size = screen().size();
  // It turns only towards the side with more room. On a width of 1000 with the tip at 900 and a
  // reach of 200, 1100 passes the edge and 900 > 100, so it turns. With the tip at 400 and a reach
  // of 700 the edge is passed too, but 400 > 600 fails and it stays.
  const bool cutRight = tip->x + reach.x > size.x && tip->x > size.x - tip->x;
  const bool cutBelow = tip->y - reach.y < 0 && size.y - tip->y > tip->y;
  const Vec2 turn(cutRight ? -1 : 1, cutBelow ? -1 : 1);
  // The unturned position is remembered once and each pose is computed from it, so repeated turns
  // never add up.
  if (!pictureAt_) pictureAt_ = picture->transform().localPosition();
  Transform& pose = picture->transform();
  pose.SetLocalPosition(Vec3(pictureAt_->x * turn.x, pictureAt_->y * turn.y, pictureAt_->z));
  // The sign is removed before the turn is applied; otherwise a picture already mirrored would be
  // mirrored back.
  const Vec3 scale = glm::abs(pose.localScale());
  pose.SetLocalScale(Vec3(scale.x * turn.x, scale.y * turn.y, scale.z));
}

// Either reference may hold this component, so both are checked. Clearing them lets the next
// GetHand create a new hand.
void GX_TutorHand::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
  if (GX_TutorHand2D::instance.get() == this) GX_TutorHand2D::instance = nullptr;
}

Ref<GX_TutorHand> GX_TutorHand::GetHand() {
  if (!instance) {
    instance = Instantiate<GX_TutorHand>(kHand3D);
    isShowing = true;
  }
  return instance;
}

// With a null parent an existing hand stays where it was last attached, with its size unchanged.
Ref<GX_TutorHand> GX_TutorHand2D::GetHand(Ref<Object> parent, float defaultScale) {
  if (!instance) {
    instance = Instantiate<GX_TutorHand>(kHand2D);
  }
  if (parent) {
    instance->object().SetParent(parent, Keep::LocalPose);
    instance->transform().SetLocalPosition(Vec3(parent->transform().rect().center(), 0));
    instance->scale = defaultScale;
    instance->RefreshSize();
    instance->transform().SetLocalScale(Vec3(kUiScale));
  }
  return instance;
}

void GX_TutorHand2D::PressOn(const Ref<Object>& control, float defaultScale) {
  if (!control) return;
  // Held at the middle in the control's own terms, which a layout or a pop of the control later in the frame
  // keeps: a point of the world taken now would not be.
  const Ref<GX_TutorHand> hand = GetHand(control, defaultScale);
  hand->SetActive(true);
  hand->pointedAt = hand->transform().position();
  hand->DoPress(true);
}

// Stops a drag loop at whichever stage it is: move_ is the carry, and the delayed steps between
// the carries belong to the object.
void GX_TutorHand::CancelMotion() {
  move_.Cancel();
  CancelTweens(object());
}

void GX_TutorHand::SetActive(bool isActive) {
  CancelMotion();
  dragFrom = dragTo = std::nullopt;
  object().SetActive(isActive);
  if (animatorHere) animatorHere->SetEnabled(isActive);
}

GX_TutorHand& GX_TutorHand::PointToPosition(Vec3 target, float time) {
  SetActive(true);
  // Holds the destination at once, even while the hand is still travelling there.
  pointedAt = target;
  if (time <= 0) {
    transform().SetPosition(target);
  } else {
    move_ = tween::Move(object(), target, time);
  }
  return *this;
}

GX_TutorHand& GX_TutorHand::DoPress(bool isRepeat) {
  if (!animatorHere) return *this;
  animatorHere->SetBool("Press", true);
  animatorHere->SetBool("Repeat", isRepeat);
  // The flags alone would not restart a press that is already repeating; playing the state does.
  if (isRepeat) animatorHere->Play(kPressRepeat);
  return *this;
}

void GX_TutorHand::DoUnpress() {
  if (!animatorHere) return;
  animatorHere->SetBool("Press", false);
  animatorHere->SetBool("Repeat", false);
}

void GX_TutorHand::DoFadeIn() {
  if (animatorHere) animatorHere->SetBool("FadeOut", false);
}

void GX_TutorHand::DoFadeOut() {
  if (animatorHere) animatorHere->SetBool("FadeOut", true);
}

void GX_TutorHand::SetSelectRing(bool enable) {
  if (selectRing) selectRing->SetActive(enable);
}

// The size goes on the animator's object, which leaves the root's scale free for the UI factor set
// in GetHand.
void GX_TutorHand::RefreshSize() {
  if (animatorHere) animatorHere->transform().SetLocalScale(Vec3(scale));
}

// One round for a time of 2 seconds: the press at 0.1, the carry from 0.35 to 1.55, then a rest
// until 1.9, when the method calls itself. The time has to exceed kCarryShorterBy for the carry to
// have any length. Both points are fixed at the start, so tiles that move later are not followed.
void GX_TutorHand::LoopDrag(Vec3 startPos, Vec3 endPos, float time) {
  CancelMotion();
  pointedAt = startPos;
  dragFrom = startPos;
  dragTo = endPos;
  transform().SetPosition(startPos);
  DoFadeIn();
  DelayedCall(object(), kPressAfter, [hand = Ref<GX_TutorHand>(this)] {
    if (hand) hand->DoPress(false);
  });
  DelayedCall(object(), kCarryAfter, [hand = Ref<GX_TutorHand>(this), startPos, endPos, time] {
    if (!hand) return;
    hand->move_ = tween::Move(hand->object(), endPos, time - kCarryShorterBy)
                      .SetEase(Ease::InOutQuad)
                      .OnComplete([hand, startPos, endPos, time] {
                        if (!hand) return;
                        hand->DoUnpress();
                        hand->DoFadeOut();
                        DelayedCall(hand->object(), kRestAfter, [hand, startPos, endPos, time] {
                          if (hand) hand->LoopDrag(startPos, endPos, time);
                        });
                      });
  });
}

Vec3 GX_TutorHand::TilePoint(const IslandBlock& tile) {
  return tile.movable ? tile.movable->transform().position() : tile.transform().position();
}

// Tries the keys in order and returns all tiles of the first key that has at least requiredNumber,
// possibly more. Matches are not added up across keys: for 2 required, one tile of the first key
// and three of the second give those three. If no key has enough, the list is empty.
std::vector<Ref<IslandBlock>> GX_TutorHand::GetAllWithSameItem(int requiredNumber, bool checkEnable,
                                                               std::span<const int> prefabId) {
  std::vector<Ref<IslandBlock>> found;
  const Ref<DragBlockManager> board = DragBlockManager::instance;
  if (!board) return found;
  const UserProfile& profile = SaveDataManager::GetProfile();
  for (const int key : prefabId) {
    for (const auto& [position, templateKey] : profile.gridMap) {
      if (templateKey != key) continue;
      const auto tile = board->islandGrid.find(position);
      // The profile may list a position for which the board has no tile; such entries are passed
      // over.
      if (tile == board->islandGrid.end() || !tile->second) continue;
      const Ref<DragBlock> item = tile->second->dragItem;
      // Only an item selected for a raid is left out; a tile without an item still counts.
      if (checkEnable && item && item->selectedForRaid) continue;
      found.push_back(tile->second);
    }
    if (static_cast<int>(found.size()) >= requiredNumber) return found;
    found.clear();
  }
  return found;
}

std::vector<Ref<IslandBlock>> GX_TutorHand::TeachDragToMergeTwoItem(int requiredNumber, bool noUse,
                                                                    std::span<const int> prefabId) {
  std::vector<Ref<IslandBlock>> tiles = GetAllWithSameItem(requiredNumber, noUse, prefabId);
  // The second match is dragged onto the first. With fewer than two the hand stays as it was, and
  // the caller still gets the list.
  if (tiles.size() >= 2) DemonstrateDrag(tiles[1], tiles[0]);
  return tiles;
}

void GX_TutorHand::TeachUpgradeToDrag(std::span<const int> targetCharacter) {
  const Ref<IslandBlock> hero = FirstTile(GetAllWithSameItem(1, true, targetCharacter));
  const Ref<IslandBlock> soul = FirstTile(GetAllWithSameItem(1, true, kSouls));
  if (!soul || !hero) {
    // Goes through instance rather than GetHand, so that no hand is created just to be hidden.
    if (instance) instance->SetActive(false);
    return;
  }
  DemonstrateDrag(soul, hero);
}

void GX_TutorHand::TeachDragItemToHero(int targetItem, std::span<const int> targetCharacter) {
  const Ref<IslandBlock> hero = FirstTile(GetAllWithSameItem(1, true, targetCharacter));
  const Ref<DragBlock> item = DragBlockManager::FindHeroItemById(targetItem);
  if (!item) return LogWarning("No Item found : {}", targetItem);
  if (!hero) return;
  const Ref<GX_TutorHand> hand = GetHand();
  hand->SetActive(true);
  hand->LoopDrag(ItemPoint(*item), TilePoint(*hero), kDemoTime);
}

void GX_TutorHand::SearchResourcesForBuilding(int building, std::span<const int> resPrefabID) {
  // Passing false lets an item selected for a raid serve as the source as well.
  const Ref<IslandBlock> source = FirstTile(GetAllWithSameItem(1, false, resPrefabID));
  Ref<IslandBlock> target;
  if (const Ref<DragBlockManager> board = DragBlockManager::instance) {
    for (const auto& [position, tile] : board->islandGrid) {
      // The loop runs to the end, so among several matching buildings the last in the grid's order
      // becomes the target.
      if (tile && tile->dragItem && static_cast<int>(tile->dragItem->itemType) == building) target = tile;
    }
  }
  DemonstrateDrag(source, target);
}
