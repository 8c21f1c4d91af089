#include "board/input/board_touch.h"

#include "battle/defence/defence_picker.h"
#include "battle/prepare/ready_go.h"
#include "board/boxes/drop_boxes.h"
#include "board/grid/drag_block_manager.h"
#include "board/grid/tile_moves.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "buildings/details/building_details.h"
#include "buildings/heroes/hero_details.h"
#include "engine/animation/tween.h"
#include "engine/core/screen.h"
#include "engine/render/camera_effects.h"
#include "hud/overlay/overlay_game_ui.h"
#include "platform/quality/super_constant.h"
#include "services/common_util.h"
#include "services/sound/sound_handler.h"

using namespace engine;

namespace {

void PlaySound(std::string_view clip, float volume) {
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound(clip, volume);
}

// An item that the player may not take up: one marked so, or one that stands on no tile of the board, as the
// bonus items shown on an isle still to come do.
bool IsDragPickDisabled(const Object& object) {
  const Ref<BoardPickable> pickable = object.GetComponent<BoardPickable>();
  if (pickable && pickable->isDisableDragPick) return true;
  const Ref<DragBlock> item = object.GetComponent<DragBlock>();
  return item && (!item->myIsland || !item->myIsland->isAvailable);
}

}  // namespace

void BoardPickable::SetDisableDragPick(Object& object, bool disable) {
  if (const Ref<BoardPickable> pickable = object.GetComponent<BoardPickable>())
    pickable->isDisableDragPick = disable;
}

void TouchCamera::OnCreate() {
  MapCamera::OnCreate();
  instance = this;
}

void TouchCamera::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void TouchCamera::MoveToTarget(Vec3 targetV3, float time) {
  const Vec2 seen(camera().WorldToScreen(targetV3));
  const Vec2 centre(screen().width() / 2, screen().height() / 2);
  GlideTo(transform().position() - DragVector(seen, centre), time);
}

void TouchCamera::MoveToShow(Vec3 first, Vec3 second, float time) {
  // The share of the screen's width and height that the two may span: clear of the bands at the edges where
  // a carried item scrolls the board, and of the HUD's columns.
  constexpr float kShown = 0.6f;
  const Vec2 span = glm::abs(Vec2(camera().WorldToScreen(first)) - Vec2(camera().WorldToScreen(second)));
  const Vec2 room = screen().size() * kShown;
  const float factor = std::max(span.x / room.x, span.y / room.y);
  const Vec3 middle = (first + second) / 2.0f;
  const Vec2 centre = screen().size() / 2.0f;
  Vec3 goal = transform().position() - DragVector(Vec2(camera().WorldToScreen(middle)), centre);
  const Vec3 view = transform().forward();
  const float altitude = transform().position().y - groundHeight;
  if (factor > 1 && view.y < 0 && altitude > 0) {
    // Seen sizes shrink with the distance, which grows with the height along the line of sight.
    const float local = transform().localPosition().y;
    const float rise = std::clamp(altitude * (factor - 1), 0.0f, std::max(0.0f, maxHeight - local));
    goal += view * (rise / view.y);
  }
  GlideTo(goal, time);
}

void TouchCamera::GlideTo(Vec3 position, float time) {
  const Vec3 goal = ClampToBoundaries(position);
  Stop();
  isStopGlobalCameraMove = true;
  CancelTweens(&object());
  const Ref<TouchCamera> self = this;
  tween::Move(self, goal, time).OnComplete([self] {
    if (self) self->isStopGlobalCameraMove = false;
  });
}

void TouchCamera::ShakeCameraElastic(float inTime) {
  if (SuperConstant::On_CamShake) ShakeCameras(inTime);
}

// The locks are across the screen (x) and up it (z), as the boundaries are.
void TouchCamera::FixCamX(float x) { fixedX_ = x; }
void TouchCamera::ReleaseCamX(float /*x*/) { fixedX_.reset(); }
void TouchCamera::FixCamZ(float z) { fixedZ_ = z; }
void TouchCamera::ReleaseCamZ(float /*z*/) { fixedZ_.reset(); }

void TouchCamera::OnLateFrame(float /*dt*/) {
  if (!fixedX_ && !fixedZ_) return;
  Vec3 local = transform().localPosition();
  local.x = fixedX_.value_or(local.x);
  local.z = fixedZ_.value_or(local.z);
  transform().SetLocalPosition(local);
}

void BoardPicking::OnCreate() {
  PickingController::OnCreate();
  instance = this;
}

// The board manager of the scene has been created by now.
void BoardPicking::OnStart() {
  const Ref<DragBlockManager> manager = DragBlockManager::instance;
  if (!manager) return;
  moveEnded.Add(manager,
                [manager](Vec3 end, Object& item) { manager->OnPickableTransformDeSelected(end, item); });
  moved.Add(manager, [manager](Object& item) { manager->OnPickableMoving(item); });
  selected.Add(manager, [manager](Object& item) { manager->OnPickableTransformSelected(item); });
}

void BoardPicking::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void BoardPicking::Select(Pickable& pickable, TapKind kind) {
  if (isStopDragItemGlobally()) return;
  PickingController::Select(pickable, kind);
}

void BoardPicking::OnTap(Vec2 screenPoint, TapKind kind) {
  if (isStopClickDragItem || CommonUtil::IsPointerOverUIObject()) return;
  const Ref<Pickable> pickable = PickableAt(screenPoint);
  if (!pickable) return Release();
  Object& picked = pickable->object();
  if (picked.tag == "DropBox") {
    if (const Ref<DropBoxItem> box = picked.GetComponent<DropBoxItem>()) box->HandleOnTap(false);
    return Release();
  }
  const Ref<DragBlock> item = picked.tag == "DragItem" ? picked.GetComponent<DragBlock>() : nullptr;
  if (!item) return Release();

  // Only what stands on an open tile can go aboard or guard: the bonus waiting on a locked tile is not the
  // player's yet, and has no tile to come back to.
  const bool onBoard = item->myIsland && item->myIsland->isAvailable && item->myIsland->dragItem == item;
  // Picking units for a battle takes these taps first: a unit goes into a slot, a building is left alone.
  if (KY_ReadyGoBattleManager::isBattleSelectMode) {
    if (onBoard && !item->isBuilding && KY_ReadyGoBattleManager::exists())
      KY_ReadyGoBattleManager::_instance->FillInSelectedTroops(item.get());
    return Release();
  }
  // So does the picker of the home defenders; it takes troops only.
  if (KY_ReadyGoDefenceManager::isDefenseSelectMode) {
    if (onBoard && !item->isBuilding && KY_ReadyGoDefenceManager::exists())
      KY_ReadyGoDefenceManager::_instance->FillInSelectedTroops(*item);
    return Release();
  }
  if (OverlayGameUI::isSellMode) {
    const Ref<OverlayGameUI> overlay = OverlayGameUI::Instance;
    const bool sells = !item->isBuilding && DragBlockManager::CheckCanSell(item->ItemKey());
    // What cannot be sold says so, lest the tap seem lost.
    PlaySound(sells ? "Map/Touch_Mushroom_Small" : "Tune_Wrong", 0.5f);
    if (overlay && sells) overlay->Sell_SelectedTroops(*item);
    return Release();
  }
  if (item->isBuilding) {
    item->PlayPopEffect();
    if (item->itemType == ItemType::TreasureBox) {
      UI_BuildingDetails::ShowTreasureBox(*item);
    } else if (TileMoves::TutorialOver()) {
      UI_BuildingDetails::ShowDetail(item->itemType, item->level);
    }
    if (TileMoves::TutorialOver() && item->itemType != ItemType::Ship)
      DragBlockManager::AssignBuildingHighlight(*item);
    return;
  }
  const Ref<DragBlockManager> manager = DragBlockManager::instance;
  const Ref<Object> held = manager ? manager->movingTransform : nullptr;
  if (ItemKeys::CheckIfHero(item->ItemKey()) && !held) return UI_HeroDetails::OnClickHero(*item);
  // An item that flies in, or waits on a locked tile, can neither be held nor take the held one.
  if (!manager || isStopDragItemGlobally() || IsDragPickDisabled(picked)) return Release();

  if (!held) {
    DragBlockManager::AssignBuildingHighlight(*item);
    Select(*pickable, kind);
    manager->OnPickableMoving(picked);
    return;
  }
  // The held item drops onto the tapped one as a released drag would.
  held->transform().SetPosition(picked.transform().position());
  manager->OnPickableTransformDeSelected(Vec3(0), *held);
}

void BoardPicking::OnDragStart(Vec2 screenPoint, bool isLongPress) {
  const Ref<Pickable> pickable = PickableAt(screenPoint);
  if (!pickable) return;
  Object& picked = pickable->object();
  if (picked.tag == "DragItem") {
    if (!isStopDragItemGlobally() && !IsDragPickDisabled(picked)) BeginDrag(*pickable);
  } else if (picked.tag == "DropBox" && isLongPress && picked.GetComponent<DropBoxItem>()) {
    DropItemManager::TapAllBox();
  }
}

// Lets go of a held item where it stands, which is on its own tile.
void BoardPicking::Release() {
  const Ref<DragBlockManager> manager = DragBlockManager::instance;
  if (!manager) return;
  DragBlockManager::RemoveHighlight();
  if (const Ref<Object> held = manager->movingTransform)
    manager->OnPickableTransformDeSelected(Vec3(0), *held);
}

void BoardTouchInput::OnCreate() { instance = this; }

void BoardTouchInput::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

// In battle the sell button is the battle's to keep, once the battle exists. Dropping an item onto the sell
// button would sell it after this reset; that path stays unconnected.
void BoardTouchInput::OnFrame(float /*dt*/) {
  if (const Ref<DragBlockManager> manager = DragBlockManager::instance) manager->isTriggerSellButton = false;
  if (const Ref<DropItemManager> drops = DropItemManager::Instance) drops->ResetSellButton();
}

void BoardHold::Hold() {
  if (heldFrom_) return;
  const engine::Ref<TouchCamera> camera = TouchCamera::instance;
  const engine::Ref<BoardPicking> picking = BoardPicking::instance;
  const engine::Ref<BoardTouchInput> input = BoardTouchInput::instance;
  heldFrom_ = State{.cameraStopped = camera && camera->isStopGlobalCameraMove,
                    .dragStopped = BoardPicking::isStopDragItemGlobally(),
                    .tapStopped = BoardPicking::isStopClickDragItem,
                    .cameraOn = !camera || camera->enabled(),
                    .pickingOn = !picking || picking->enabled(),
                    .inputOn = !input || input->enabled()};
  BoardPicking::SetStopDragItemGlobally(true);
  BoardPicking::isStopClickDragItem = true;
  if (camera) {
    camera->isStopGlobalCameraMove = true;
    camera->SetEnabled(false);
  }
  if (picking) picking->SetEnabled(false);
  if (input) input->SetEnabled(false);
}

void BoardHold::Release() {
  if (!heldFrom_) return;
  const State before = *std::exchange(heldFrom_, std::nullopt);
  BoardPicking::SetStopDragItemGlobally(before.dragStopped);
  BoardPicking::isStopClickDragItem = before.tapStopped;
  if (const engine::Ref<TouchCamera> camera = TouchCamera::instance) {
    camera->isStopGlobalCameraMove = before.cameraStopped;
    camera->SetEnabled(before.cameraOn);
  }
  if (const engine::Ref<BoardPicking> picking = BoardPicking::instance) picking->SetEnabled(before.pickingOn);
  if (const engine::Ref<BoardTouchInput> input = BoardTouchInput::instance) input->SetEnabled(before.inputOn);
}
