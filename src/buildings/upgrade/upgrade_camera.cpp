/*
 * Flies a second camera from the board camera's pose to a close-up and back again. GetInstance
 * makes or finds the one UpgradeCamera and stores the follow-up, a zoom-in hides the board's marks
 * and swaps the cameras, and ZoomOut undoes this and ends by destroying the object. The way back
 * is not started here: the title overlay calls ZoomOut when it fades. mainCamera, hiddenMarks_ and
 * postCallBack carry the state from one half to the other.
 */
#include "buildings/upgrade/upgrade_camera.h"

#include "board/boxes/drop_boxes.h"
#include "board/grid/drag_block_manager.h"
#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/islands/merge_score.h"
#include "board/items/drag_block.h"
#include "buildings/heroes/hero_upgrade_panel.h"
#include "engine/animation/tween.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "platform/screen/main_camera.h"
#include "services/sound/sound_handler.h"

using namespace engine;

namespace {

constexpr std::string_view kTemplate = "Prefabs/UpgradeCamera";
constexpr std::string_view kDrum = "Merge/BigMap_Unlocking_Drum_SRC";
// StartZoomIn subtracts this from the zoom time: with time at 1 the drum starts at 0.64 s. A zoom
// shorter than 0.36 s starts it at once.
constexpr float kDrumHit = 0.36f;  // seconds into the drum, where its roll ends on a beat

// The board's camera: the touch camera's, else the holder's.
Ref<Camera> BoardCamera() {
  // A touch camera whose object has no Camera component falls through to MainCamera, and the
  // result may be null, which both zooms allow for.
  if (const Ref<TouchCamera> touch = TouchCamera::instance) {
    if (const Ref<Camera> camera = touch->object().GetComponent<Camera>()) return camera;
  }
  return MainCamera::instance ? MainCamera::instance->mainCamera : nullptr;
}

// Takes a pointer to the member so that one helper serves every signal of the manager. Without a
// manager or without listeners nothing happens.
void Raise(Signal<> DropItemManager::*event) {
  if (const Ref<DropItemManager> manager = DropItemManager::Instance) {
    Signal<>& signal = manager.get()->*event;
    if (!signal.empty()) signal.Emit();
  }
}

// A hero's figure cheers while it is zoomed onto, where its machine knows how.
void SetUpgrading(DragBlock& hero, bool upgrading) {
  const Ref<Animator> animator = hero.heroAnimator;
  if (animator && animator->HasParameter("Upgrade")) animator->SetBool("Upgrade", upgrading);
}

}  // namespace

void UpgradeCamera::Describe(Type<UpgradeCamera>& type) {
  type.Field("cameraHere", &UpgradeCamera::cameraHere).Field("time", &UpgradeCamera::time);
}

void UpgradeCamera::OnCreate() {
  instance = this;
  // Must be read here, since StartZoomIn overwrites the lens's field of view with the board
  // camera's. The template's value is the one the zoom-in ends at.
  if (cameraHere) originalFov = cameraHere->fieldOfView;
}

void UpgradeCamera::OnDestroy() {
  // Another camera may have registered itself since, and its entry must stay.
  if (instance.get() == this) instance = nullptr;
  tempTarget = nullptr;
  // A ceremony cut short, as by a scene change, gives the board its camera back.
  if (mainCamera && !mainCamera->object().activeSelf() && !zoomedOut_) mainCamera->object().SetActive(true);
  mainCamera = nullptr;
}

UpgradeCamera& UpgradeCamera::GetInstance(Action action) {
  // OnCreate sets instance, so it has to have run by the time Instantiate returns: the next line
  // dereferences it.
  if (!instance) Instantiate<UpgradeCamera>(kTemplate);
  instance->postCallBack = std::move(action);
  return *instance;
}

void UpgradeCamera::ZoomIn(DragBlock& oldBuilding, Action callback) {
  StartZoomIn(oldBuilding, std::move(callback));
}

void UpgradeCamera::ZoomInHero(DragBlock& heroBlock, int targetLevel) {
  tempTarget = heroBlock;
  SetUpgrading(heroBlock, true);
  // The lambda holds a Ref, not the reference, so that the end of the zoom can test whether the
  // hero still exists.
  const Ref<DragBlock> hero = heroBlock;
  StartZoomIn(heroBlock, [hero, targetLevel] {
    if (hero) KYUpgradeHero::ShowAndUpgradeHero(*hero, targetLevel);
  });
}

void UpgradeCamera::StartZoomIn(DragBlock& target, Action callback) {
  Raise(&DropItemManager::OnDisableResValueTextFunction);
  Raise(&DropItemManager::OnDisableHeroValueTextFunction);
  Raise(&DropItemManager::OnDisableBuildingValueTextFunction);
  DragBlockManager::SetVisibleAllItems(&target, false);
  MergeScoreManager::HideNextTarget();
  // The heroes and buildings stay in the close-up, but their panels and the hints that bob over them would
  // stand over the title.
  const auto hide = [this](const Ref<Object>& shown) {
    if (!shown || !shown->activeSelf()) return;
    // Only what was showing is noted, so the way back does not reveal marks that were already off.
    // An object met twice is inactive the second time and is listed once.
    hiddenMarks_.push_back(shown);
    shown->SetActive(false);
  };
  for (const auto& [hero, panel] : KYUpgradeHero2::heroUpgradePanels)
    hide(panel ? &panel->object() : nullptr);
  if (const Ref<DragBlockManager> board = DragBlockManager::instance) {
    for (const auto& [key, tile] : board->islandGrid) {
      if (tile && tile->dragItem) hide(tile->dragItem->showTopObj);
    }
  }

  mainCamera = BoardCamera();
  // Tested before the board camera is switched off, so the throw leaves that camera on.
  if (!cameraHere) throw std::logic_error("the upgrade camera has no camera");
  Transform& lens = cameraHere->transform();
  if (mainCamera) {
    mainCamera->object().SetActive(false);
    // The lens starts with the board camera's position, rotation and field of view, so the picture
    // does not jump at the swap.
    lens.SetPosition(mainCamera->transform().position());
    lens.SetRotation(mainCamera->transform().rotation());
    cameraHere->fieldOfView = mainCamera->fieldOfView;
  }
  zoomedOut_ = false;

  Camera& camera = *cameraHere;
  tween::Member(camera, &Camera::fieldOfView, originalFov, time).SetEase(Ease::OutQuad);
  // Local zero is the pose of the lens's parent, so moving that parent moves the close-up.
  tween::MoveLocal(camera, Vec3(0), time).SetEase(Ease::OutQuad);
  // The three tweens last equally long, and only this one carries the callback, so it runs once.
  tween::RotateLocal(camera, Vec3(0), time).SetEase(Ease::InOutSine).OnComplete([callback] {
    if (callback) callback();
  });
  // The roll's last beat falls when the lens arrives, as the new model rises.
  DelayedCall(this, std::max(0.0f, time - kDrumHit), [] {
    if (const Ref<SoundHandler> sound = SoundHandler::instance) sound->PlayEffectSound(kDrum, 0.5f);
  });
}

void UpgradeCamera::ZoomOut() {
  if (zoomingOut_) return;  // the way back is flown once
  zoomingOut_ = true;
  Raise(&DropItemManager::OnEnableHeroValueTextFunction);
  Raise(&DropItemManager::OnEnableBuildingValueTextFunction);
  DragBlockManager::SetVisibleAllItems(nullptr, true);

  if (!cameraHere) throw std::logic_error("the upgrade camera has no camera");
  Camera& camera = *cameraHere;
  // A zoom-in still under way would drive the same position, rotation and field of view as the
  // tweens below.
  CancelTweens(camera.object());
  const auto finish = [this] {
    // Set before the follow-up and Destroy: from here on OnDestroy leaves the board camera as it
    // finds it, even if the follow-up has switched it off.
    zoomedOut_ = true;
    if (mainCamera) mainCamera->object().SetActive(true);
    for (const Ref<Object>& shown : std::exchange(hiddenMarks_, {}))
      if (shown) shown->SetActive(true);
    // Moved out of the member before it is called, and run after the board camera and the marks
    // are back, so the follow-up meets the normal board.
    if (Action callback = std::exchange(postCallBack, nullptr)) callback();
    if (const Ref<MergeScoreManager> score = MergeScoreManager::instance) score->RefreshNextUnlock();
    Destroy(&object());
  };
  if (mainCamera) {
    const Transform& home = mainCamera->transform();
    tween::Member(camera, &Camera::fieldOfView, mainCamera->fieldOfView, time).SetEase(Ease::InQuad);
    tween::Move(camera, home.position(), time).SetEase(Ease::InQuad);
    tween::Rotate(camera, home.eulerAngles(), time).SetEase(Ease::InOutSine).OnComplete(finish);
  } else {
    // With no board camera to fly to, the same time still passes before the follow-up.
    DelayedCall(this, time, finish);
  }

  // Runs as the flight starts, not at its end. For a building tempTarget is null and there is no
  // cheer to stop.
  if (tempTarget) SetUpgrading(*tempTarget, false);
  tempTarget = nullptr;
}
