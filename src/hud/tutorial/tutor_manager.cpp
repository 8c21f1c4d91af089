#include "hud/tutorial/tutor_manager.h"

#include "board/boxes/drop_boxes.h"
#include "board/effects/map_effects.h"
#include "board/grid/drag_block_manager.h"
#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/islands/island_sets.h"
#include "board/islands/merge_score.h"
#include "board/items/drag_block.h"
#include "buildings/details/building_indicator.h"
#include "buildings/panel/building_panel.h"
#include "data/save/save_data_manager.h"
#include "engine/animation/tween.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "hud/overlay/overlay_game_ui.h"
#include "platform/analytics/analytics.h"
#include "services/common_util.h"

using namespace engine;

namespace {

constexpr int kLastStep = 99;
constexpr int kFirstMilestoneStep = 21;
constexpr float kMilestoneGlide = 1;
constexpr float kMilestoneEffectAfter = 0.8f;
constexpr std::string_view kGiftHint = "Prefabs/GiftHint";

void ResumeHud() {
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->ResumeAllUI(false);
}

void HideHud() {
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->HideAllUI(false);
}

void CameraTo(Vec3 point, float seconds) {
  if (const Ref<TouchCamera> camera = TouchCamera::instance) camera->MoveToTarget(point, seconds);
}

// The panel of the current upgrade step over its building, and that building.
Ref<DragBlock> ShowTarget() {
  const Ref<KYBuildingManager3> panel = KYBuildingManager3::GetInstance();
  return panel ? panel->ShowUpgradeTarget() : nullptr;
}

void ShowTargetAndGlide() {
  if (const Ref<DragBlock> target = ShowTarget()) {
    const Vec3 at = target->transform().position();
    CameraTo({at.x, 0, at.z}, GX_TutorManager::kTargetGlide);
  }
}

}  // namespace

void GX_TutorManager::Describe(Type<GX_TutorManager>& /*type*/) {}

void GX_TutorManager::OnCreate() { instance = this; }

void GX_TutorManager::OnStart() {
  DelayedCall(this, kStartDelay, [] { RunNextTutorial(); });
}

void GX_TutorManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void GX_TutorManager::RunNextTutorial() {
  const int step = UserProfile::GetIntroStep();
  if (step > kLastStep) return;

  switch (step) {
    case 13:
    case 14: {
      LockMoveUpgradeRes = Tutorial_LockSaveInternal = Tutor_TeachMergeItemNow = Tutor_TeachRaid = false;
      if (const Ref<DropItemManager> boxes = DropItemManager::Instance) boxes->SwitchToTutor(false);
      ResumeHud();
      if (const Ref<TouchCamera> camera = TouchCamera::instance) camera->isStopGlobalCameraMove = false;
      if (const Ref<MergeScoreManager> score = MergeScoreManager::instance) score->RefreshNextUnlock();
      ShowTargetAndGlide();
      break;
    }
    case 16:
    case 17:
      LockMoveUpgradeRes = false;
      ResumeHud();
      if (step == 17) GenericHint();
      ShowTargetAndGlide();
      break;
    case 21: ShowTarget(); break;
    case 25:
      Tutorial_LockSaveInternal = false;
      ResumeHud();
      ShowTarget();
      break;
    default:
      if (step <= 25) {
        // The lessons of the other steps, from the first hero to the first boss, run and are reported here
        // once they exist.
        return;
      }
      // Past the tutorial. A milestone met after step 21 locks upgrade moves, and only a finished upgrade
      // would free them, yet no upgrade is offered while they are locked: so they are freed here too.
      Tutorial_LockSaveInternal = LockMoveUpgradeRes = false;
      ResumeHud();
      ShowTarget();
      break;
  }
  MyDataAnalytics::TallyfinData_SendRunTutoiral(step);
}

void GX_TutorManager::OnUnlockMilestoneIslands(IslandMilestone& milestone) {
  UserProfile::UpdateIntroStep(kFirstMilestoneStep, kFirstMilestoneStep + 1);
  SaveDataManager::SaveUserProfile_Locally();
  LockMoveUpgradeRes = true;
  HideHud();
  if (milestone.memberIslands.empty()) return OnFinishUnlockIsland();
  const Ref<IslandBlock> first = milestone.memberIslands.front();
  CameraTo(first->transform().position(), kMilestoneGlide);
  const Ref<IslandMilestone> group = milestone;
  DelayedCall(kMilestoneEffectAfter, [group] {
    if (group) group->ShowUnlockEffect();
  });
}

void GX_TutorManager::OnFinishUnlockIsland() {
  BuildingIndicator::RunShowOrHideIndicator();
  MapEffectUtils::ClearFirework();
  // The presentation hid the HUD and locked upgrade moves; the step that follows decides again.
  LockMoveUpgradeRes = false;
  ResumeHud();
  RunNextTutorial();
}

void GX_TutorManager::GenericHint() {
  if (CommonUtil::GetIntMap(UserIntMapId::Shop_First_Gift) != 0) return;
  const Ref<DragBlock> shop = DragBlockManager::GetTargetHeroOrBuilding(ItemType::Shop);
  const Ref<Object> found = LoadTemplate(kGiftHint);
  if (!shop || !found || shop->showTopObj) return;
  const Ref<Object> hint = Instantiate(*found, shop->object());
  hint->transform().SetLocalPosition(Vec3(0));
  shop->showTopObj = hint;
}
