/*
 * Drives the tutorial from one number, the intro step kept in the user profile. RunNextTutorial
 * reads it and StartStep sets the stage: locks, HUD, camera, story and the pointing hand. The game
 * then reports what the player does through the handlers further down, which count taps and
 * merges, move the hand on, and at the end of some lessons write the next step and save. Counters
 * and the dropped boxes live in the manager's instance, while the lesson flags and locks are
 * static, so they hold until a step or handler changes them.
 */
#include "hud/tutorial/tutor_manager.h"

#include <array>

#include "battle/field/field_pieces.h"
#include "battle/prepare/ready_go.h"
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
#include "buildings/tutorial/tutorial_upgrade_bars.h"
#include "data/save/save_data_manager.h"
#include "data/tables/bonus_tables.h"
#include "engine/animation/tween.h"
#include "engine/physics/collider.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "hud/overlay/overlay_game_ui.h"
#include "hud/tutorial/dialog_story.h"
#include "hud/tutorial/first_hero.h"
#include "hud/tutorial/tutor_hand.h"
#include "meta/draws/buy_chest.h"
#include "meta/gift/welcome_gift.h"
#include "platform/analytics/analytics.h"
#include "platform/screen/main_camera.h"
#include "services/common_util.h"
#include "services/flights/flights.h"
#include "services/formulas/formula_util.h"

using namespace engine;

namespace {

// Above this step RunNextTutorial does nothing at all. From 26 to 99 it still frees the locks,
// resumes the HUD and shows the upgrade target.
constexpr int kLastStep = 99;
constexpr int kFirstLessonStep = 9;
constexpr int kRaidLessonStep = 10;
constexpr int kSoulLessonStep = 11;
constexpr int kFarmStep = 15;
constexpr int kCaveStep = 19;
constexpr int kTreasureStep = 20;
constexpr int kFirstMilestoneStep = 21;
constexpr int kBossStep = 24;
constexpr int kLastTutorialStep = 25;

// One number serves as the stock put on the button, the clicks that end the dropping, the length
// of the scripted yield and the bursts that open the merge part, so these change together.
constexpr int kLessonBoxes = 6;
// What the first lesson's boxes burst into, in turn: each pair makes the recipe that the lesson teaches.
constexpr std::array<int, kLessonBoxes> kScriptedYield{11011, 12001, 11011, 12001, 11011, 12001};
// Handed out when no manager exists, outside the first lesson, and once the script below its six
// entries has run out.
constexpr int kAnyOtherBox = 10031;
constexpr int kRecipePart = 11011;
constexpr int kRecipeBase = 1200;
constexpr int kRecipeResult = 12501;
constexpr std::array<int, 3> kSouls{10061, 10062, 10063};
constexpr std::array<int, 2> kFirstHeroes{ItemType::ArcherFox, ItemType::MagicianCat};
constexpr int kRaidSoul = 10062;
// Stored among the unlocked relics as the sign that the equipment lesson has been given. It must
// stay apart from the ids of real relics, or owning one would suppress the lesson.
constexpr int kEquipmentLessonMarker = 555;
constexpr int kFirstTreasureBoxKey = 20001;
constexpr int kFirstBoss = 15001;
// This and the tile below are zero-based: the third milestone group and the eighth tile in it.
constexpr int kBossMilestone = 2;
constexpr int kBossMilestoneTile = 7;

constexpr float kGlideSeconds = 0.4f;
constexpr float kMilestoneGlide = 1;
// Shorter than kMilestoneGlide, so the unlock effect starts 0.2 seconds before the camera's glide
// is due to end.
constexpr float kMilestoneEffectAfter = 0.8f;
constexpr float kTreasureGlide = 0.6f;
constexpr float kBossGlide = 1;
constexpr float kCaveHandGlide = 0.2f;
constexpr std::string_view kGiftHint = "Prefabs/GiftHint";

// Story ids.
constexpr int kStoryFirstHero = 100000;
constexpr int kStoryRaid = 100620;
constexpr int kStorySouls = 100800;
constexpr int kStoryGift = 100900;
constexpr int kStoryFarm = 100910;
constexpr int kStoryCave = 100920;
constexpr int kStoryTreasure = 100930;
constexpr int kStoryMilestone = 100940;
constexpr int kStoryBossIsland = 100950;
constexpr int kStoryBossBeaten = 100960;
constexpr int kStoryEquipment = 100980;

using Action = std::function<void()>;

// A reference to the live profile: assigning normalBox through it changes the player's data
// directly.
UserProfile& Profile() { return SaveDataManager::GetProfile(); }

// Like the other small helpers here, it does nothing when its singleton is absent, so a step can
// run its remaining parts without the HUD or camera.
void ResumeHud() {
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->ResumeAllUI(false);
}

void HideHud() {
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->HideAllUI(false);
}

void CameraTo(Vec3 point, float seconds) {
  if (const Ref<TouchCamera> camera = TouchCamera::instance) camera->MoveToTarget(point, seconds);
}

// Stays in force across lessons. In StartStep only the case shared by FinishTutorialStep and
// FinishFirstBarrack lets the camera go again.
void Freeze() {
  if (const Ref<TouchCamera> camera = TouchCamera::instance) camera->isStopGlobalCameraMove = true;
}

// The two locks are released separately: the save lock is lifted around saves at the end of a
// lesson, the upgrade lock when a step lets the player upgrade.
void LessonLocks() {
  GX_TutorManager::LockMoveUpgradeRes = GX_TutorManager::Tutorial_LockSaveInternal = true;
}

// The story, then the follow-up; before the first lessons the follow-up runs at once (the dialog's rule).
void Story(int story, Action then) {
  // The dialog takes charge of calling the follow-up. Without a dialog it runs here at once, since
  // several steps finish their set-up or write their progress in it and would otherwise stall.
  if (const Ref<GX_DialogStory> dialog = GX_DialogStory::instance) return dialog->OnShowDialog(story, then);
  if (then) then();
}

// The main camera glides, in its rig, to a close view; the follow-up runs when it is there.
void GlideTo(Vec3 local, Action then) {
  const Ref<MainCamera> camera = MainCamera::instance;
  // With no camera there is no glide to wait for, so the follow-up runs now; the lessons put their
  // hand or button up in it.
  if (!camera) {
    if (then) then();
    return;
  }
  tween::MoveLocal(camera->object(), local, kGlideSeconds).OnComplete([then = std::move(then)] {
    if (then) then();
  });
}

// The panel of the current upgrade step over its building, and that building.
Ref<DragBlock> ShowTarget() {
  // Null means either that there is no panel or that the panel gave no target, so callers must
  // check before using it.
  const Ref<KYBuildingManager3> panel = KYBuildingManager3::GetInstance();
  return panel ? panel->ShowUpgradeTarget() : nullptr;
}

void ShowTargetAndGlide() {
  if (const Ref<DragBlock> target = ShowTarget()) {
    // The height is dropped: a building at (3, 2, 5) sends the camera to (3, 0, 5).
    const Vec3 at = target->transform().position();
    CameraTo({at.x, 0, at.z}, GX_TutorManager::kTargetGlide);
  }
}

// The hand in the world, placed on a point at once and pressing there again and again.
// Where a building is seen and touched: the middle of its collider, above the foot that an item standing in
// front of it hides.
Vec3 Body(const Object& building) {
  // A building without a collider, or with an empty one, is pointed at by its own position
  // instead.
  const Ref<Collider> collider = building.GetComponentInChildren<Collider>();
  return collider && !collider->bounds().empty() ? collider->bounds().center()
                                                 : building.transform().position();
}

void PointAndPress(Vec3 at) {
  if (const Ref<GX_TutorHand> hand = GX_TutorHand::GetHand()) hand->PointToPosition(at, 0).DoPress(true);
}

// The hand in the interface, on a control, pressing it again and again; as large on every button of the
// lessons.
void PressOnControl(const Ref<Object>& control) {
  GX_TutorHand2D::PressOn(control, GX_TutorHand2D::kButtonScale);
}

// The ground below a point: the camera glides to it.
Vec3 Ground(Vec3 at) { return {at.x, 0, at.z}; }

// A hero without a status counts as not full. Experience beyond the requirement still counts as
// full, so with 10 required both 10 and 12 pass.
bool FirstHeroBarFull() {
  const GameItemStatus* hero = UserProfile::GetHeroStatus(Profile().initialCharacter);
  return hero && hero->expForHero >= FormulaUtil::CalculateHeroReqExp(hero->level);
}

// Goes through the instances and not through GetHand, which would make a hand merely to hide it.
void HideHands() {
  if (GX_TutorHand::instance) GX_TutorHand::instance->SetActive(false);
  if (GX_TutorHand2D::instance) GX_TutorHand2D::instance->SetActive(false);
}

}  // namespace

void GX_TutorManager::Describe(Type<GX_TutorManager>& /*type*/) {}

void GX_TutorManager::OnCreate() { instance = this; }

void GX_TutorManager::OnStart() {
  DelayedCall(this, kStartDelay, [] { RunNextTutorial(); });
}

void GX_TutorManager::OnDestroy() {
  // Cleared only while it still points here: if another manager has been created since, its
  // registration must survive the end of this one.
  if (instance.get() == this) instance = nullptr;
}

// Works purely from the saved step, so the same call serves the scene's start and the end of a
// lesson. Calling it twice on one step stages that step twice.
void GX_TutorManager::RunNextTutorial() {
  int step = UserProfile::GetIntroStep();
  if (step > kLastStep) return;

  if (step >= 1 && step <= 8) {
    // A save of an earlier tutorial goes on from its first lesson, with the ship on the board.
    UserProfile::UpdateIntroStepDirect(kFirstLessonStep);
    if (const Ref<IslandBlock_Mother> islands = IslandBlock_Mother::instance) {
      if (const Ref<DragBlock> ship = islands->ShowShip()) UserProfile::RegisterGridItem(*ship, -1);
    }
    // The local copy has to follow the profile, because the collider check, the dispatch and the
    // analytics below all work on it.
    step = kFirstLessonStep;
  }
  // Nothing on the board answers until the first hero has come, and from then on the castle does again.
  if (const Ref<DragBlock> castle = DragBlockManager::GetTargetHeroOrBuilding(ItemType::Castle)) {
    if (const Ref<Collider> collider = castle->GetComponent<Collider>()) collider->SetEnabled(step > 0);
  }
  if (step <= 0) {
    if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance; hud && hud->mainCanvas) {
      // Alpha only makes the canvas invisible, so interaction is switched off with it; otherwise
      // unseen buttons could still take taps.
      hud->mainCanvas->alpha = 0;
      hud->mainCanvas->interactable = false;
    }
  }

  if (step >= 0 && step <= kLastTutorialStep) {
    // Only the home scene's machine performs a step: without it a lesson's locks must stay as they are.
    if (instance) instance->StartStep(step);
  } else {
    // Past the tutorial (or a save with a negative step). A milestone met after step 21 locks upgrade moves,
    // and only a finished upgrade would free them, yet no upgrade is offered while they are locked: so they
    // are freed here too.
    Tutorial_LockSaveInternal = LockMoveUpgradeRes = false;
    ResumeHud();
    ShowTarget();
  }
  // Sends the step after any correction, so a save on step 4 reports 9. It is sent even when no
  // manager was there to perform the step.
  MyDataAnalytics::TallyfinData_SendRunTutoiral(step);
}

// Leaves tapDropBox and touchedBoxToExplode alone; the first lesson, which counts with them,
// zeroes them itself.
void GX_TutorManager::ResetLesson() {
  dropBoxSet.clear();
  mergeTime = tap5Box = 0;
}

// The common start of the lessons after the first. The reset matters to the soul lesson: the first
// lesson ends with mergeTime at 4, and carried over, that would make the first soul merge look
// like the last.
void GX_TutorManager::BeginLesson() {
  ResetLesson();
  LessonLocks();
  DisableDropBoxButtonByTutorial();
  Freeze();
}

// Sets the stage for a step. Only kTreasureStep and kBossStep also write the next step directly
// here, in their story's follow-up. Flags that a case does not name keep their values from before.
void GX_TutorManager::StartStep(int step) {
  switch (step) {
    case 0:
      Freeze();
      HideHud();
      Story(kStoryFirstHero, [] { GX_FreeFirstDraw::InitAndPlay(); });
      break;

    case kFirstLessonStep:
      if (KYBuildingManager::instance) KYBuildingManager::instance->HideIndicatorAll();
      ResetLesson();
      LessonLocks();
      Tutor_TeachTapDropbox = true;
      Tutor_TeachMergeItemNow = false;
      Tutor_TouchBoxExplode = true;
      touchedBoxToExplode = tapDropBox = 0;
      // The stock is emptied for the length of the glide and filled with the six lesson boxes once
      // the camera has arrived.
      DisableDropBoxButtonByTutorial();
      Freeze();
      // Dragging stays off until the sixth box has burst, when NotifyTapOnBoxExplode allows it
      // again.
      BoardPicking::SetStopDragItemGlobally(true);
      GlideTo(IntroGameViewZoom_02, [] {
        // The stock is written before SetupButton, so that the button is set up for six boxes. It
        // then stays locked until the count begun in OnDropButtonShown is complete.
        Profile().normalBox = kLessonBoxes;
        if (const Ref<DropItemManager> boxes = DropItemManager::Instance) {
          boxes->SwitchToTutor(true);
          boxes->SetupButton();
          boxes->LockButton(true);
        }
        if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->ShowDropboxButtonOnly(true);
      });
      break;

    case kRaidLessonStep:
      BeginLesson();
      Tutor_TeachTapDropbox = Tutor_TeachMergeItemNow = Tutor_TouchBoxExplode = false;
      Tutor_TeachRaid = true;
      Story(kStoryRaid, [] {
        GlideTo(IntroGameViewZoom_02, [] {
          const Ref<RaidButton> raid = RaidButton::instance;
          if (!raid) return;
          raid->ShowButton();
          PressOnControl(raid->canvasGroup ? Ref<Object>(&raid->canvasGroup->object())
                                           : Ref<Object>(&raid->object()));
        });
      });
      break;

    case kSoulLessonStep:
      // Blocked from before the story until the hand is on its way: an automatic merge in between
      // could use up the two souls that the demonstration needs.
      OverlayGameUI::BlockAutoMerge(true);
      BeginLesson();
      Tutor_TeachMergeItemNow = true;
      Tutor_TeachRaid = false;
      Story(kStorySouls, [] {
        GlideTo(IntroGameUpgrade_01, [] {
          GX_TutorHand::TeachDragToMergeTwoItem(2, false, kSouls);
          OverlayGameUI::BlockAutoMerge(false);
        });
      });
      break;

    case 12:
      BeginLesson();
      Tutor_TeachMergeItemNow = true;
      Tutor_TeachRaid = false;
      Story(kStoryGift, [] {
        GlideTo(DefaultPosition, [] {
          // Both locks and the lesson flags fall together before the gift appears. The drop
          // button's tutor mode and the camera freeze remain, and the FinishTutorialStep case
          // undoes them.
          LockMoveUpgradeRes = Tutorial_LockSaveInternal = Tutor_TeachMergeItemNow = Tutor_TeachUpgradeHero =
              Tutor_TeachBuilding = Tutor_TeachTapDropbox = Tutor_TouchBoxExplode = Tutor_TouchBoxOnWater =
                  Tutor_TeachRaid = false;
          HideHands();
          if (const Ref<KY_GiftManager> gift = KY_GiftManager::GetInstance()) gift->Show();
        });
      });
      break;

    case FinishTutorialStep:
    case FinishFirstBarrack: {
      // Undoes what the lessons left behind, including the camera freeze and the stop on dragging.
      // Two steps share it, so a game loaded at either one gets the same free board.
      LockMoveUpgradeRes = Tutorial_LockSaveInternal = Tutor_TeachMergeItemNow = Tutor_TeachRaid = false;
      if (const Ref<DropItemManager> boxes = DropItemManager::Instance) boxes->SwitchToTutor(false);
      ResumeHud();
      if (const Ref<TouchCamera> camera = TouchCamera::instance) camera->isStopGlobalCameraMove = false;
      BoardPicking::SetStopDragItemGlobally(false);
      if (const Ref<MergeScoreManager> score = MergeScoreManager::instance) score->RefreshNextUnlock();
      ShowTargetAndGlide();
      break;
    }

    case kFarmStep:
      LockMoveUpgradeRes = false;
      ResumeHud();
      Story(kStoryFarm, [] {
        const Ref<DragBlock> farm = DragBlockManager::GetTargetHeroOrBuilding(ItemType::Farm);
        if (!farm) return;
        CameraTo(Ground(farm->transform().position()), kTargetGlide);
        farm->CheckBuildingFunction();
        PointAndPress(Body(farm->object()));
      });
      break;

    case 16:
    case FinishCastleLv2:
      LockMoveUpgradeRes = false;
      ResumeHud();
      if (step == FinishCastleLv2) GenericHint();
      ShowTargetAndGlide();
      break;

    // Stages nothing: locks, HUD and hand stay as they were, though RunNextTutorial still reports
    // the step.
    case FinishIntroShop: break;

    case kCaveStep: {
      LockMoveUpgradeRes = false;
      HideHud();
      // The cave handlers further down return at once without this flag, so it is raised before
      // the story and the panel. OnFinishMining lowers it.
      Tutor_IntroduceCave = true;
      if (const Ref<DragBlock> barrack = DragBlockManager::GetTargetHeroOrBuilding(ItemType::Barrack))
        CameraTo(Ground(barrack->transform().position()), kTargetGlide);
      UserProfile::UpdateBuildingOrHeroLevel(ItemType::MineCave, 1);
      Story(kStoryCave, [] {
        ShowTarget();
        if (const Ref<KYBuildingManager3> panel = KYBuildingManager3::GetInstance()) {
          panel->SwitchToIntroRock();
          PressOnControl(panel->clickStartButton);
        }
      });
      break;
    }

    case kTreasureStep: {
      if (const Ref<DragBlock> box =
              DragBlockManager::GetTargetHeroOrBuilding(ItemType::TreasureBox, kFirstTreasureBoxKey))
        CameraTo(Ground(box->transform().position()), kTargetGlide);
      Story(kStoryTreasure, [] {
        ShowTarget();
        // The step ends with its story: 21 is written and saved here but not started. A game
        // closed during the story comes back to step 20 and tells it again.
        UserProfile::UpdateIntroStep(kTreasureStep, kTreasureStep + 1);
        SaveDataManager::SaveUserProfile_Locally();
      });
      break;
    }

    // Its progress comes from OnUnlockMilestoneIslands, which moves the step from 21 to 22.
    case kFirstMilestoneStep: ShowTarget(); break;

    case 22: {
      ShowTarget();
      if (const Ref<IslandBlock_Mother> islands = IslandBlock_Mother::instance;
          islands && islands->firstTreasureBox)
        CameraTo(Ground(islands->firstTreasureBox->transform().position()), kTreasureGlide);
      Story(kStoryMilestone, [] {
        LockMoveUpgradeRes = false;
        ResumeHud();
      });
      break;
    }

    case 23:
    case kBossStep: {
      HideHud();
      ShowTarget();
      if (const Ref<IslandBlock_Mother> islands = IslandBlock_Mother::instance) {
        const auto& groups = islands->milestoneIslands;
        // Each size must exceed its index: group 2 needs at least three groups, tile 7 at least
        // eight tiles. Otherwise the camera stays put and the story still runs.
        if (groups.size() > kBossMilestone && groups[kBossMilestone] &&
            groups[kBossMilestone]->memberIslands.size() > kBossMilestoneTile) {
          if (const Ref<IslandBlock> tile = groups[kBossMilestone]->memberIslands[kBossMilestoneTile])
            CameraTo(Ground(tile->transform().position()), kBossGlide);
        }
        if (step == 23) islands->CheckAndDisplayMilestone(false);
      }
      // Step 23 ends inside this branch; what follows belongs to step 24 alone.
      if (step == 23) {
        Story(kStoryBossIsland, [] {
          LockMoveUpgradeRes = false;
          ResumeHud();
        });
        break;
      }
      Story(kStoryBossBeaten, [] {
        LockMoveUpgradeRes = false;
        ResumeHud();
        if (const Ref<BossTarget> boss = BossTarget::GetTarget(kFirstBoss)) {
          const Vec3 drop = boss->dropToDiePosition ? boss->dropToDiePosition->transform().position()
                                                    : boss->transform().position();
          const BossGift gift = StaticBossData::GetBossGem(kFirstBoss);
          // The gift flies from the boss's own object, so it is started before the kick that sends
          // the boss to its drop point. A gift of zero is skipped.
          if (gift.value > 0) CommonUtil::AddItemAndFlyFrom3D(boss->object(), gift.itemType, gift.value);
          MapEffectUtils::PlayKickToKillTarget(boss->object(), drop);
        }
        // Outside the boss check, so the tutorial ends even when the boss is not on the map.
        // Saving step 25 right after the gift keeps a reload from running this step again.
        UserProfile::UpdateIntroStep(kBossStep, kLastTutorialStep);
        SaveDataManager::SaveUserProfile_Locally();
        if (const Ref<KYBuildingManager3> tower =
                KYBuildingManager3::GetKYBuildingThreeItems(ItemType::MagicTower))
          tower->object().SetActive(true);
      });
      break;
    }

    case kLastTutorialStep:
      // Where every finished game rests: nothing is held back here, as past the tutorial.
      Tutorial_LockSaveInternal = LockMoveUpgradeRes = false;
      ResumeHud();
      ShowTarget();
      break;

    default: break;
  }
}

void GX_TutorManager::DisableDropBoxButtonByTutorial() {
  Profile().normalBox = 0;
  if (const Ref<DropItemManager> boxes = DropItemManager::Instance) {
    boxes->SwitchToTutor(true);
    boxes->SetupButton();
  }
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->ShowDropboxButtonOnly(false);
}

// The first lesson's boxes.

void GX_TutorManager::OnDropButtonShown() {
  const Ref<DropItemManager> boxes = DropItemManager::Instance;
  if (!boxes || !Tutor_TeachTapDropbox) return;
  // The count takes time, so the callback looks the manager up anew instead of relying on the one
  // found above. Only then does the hand appear and the button unlock.
  boxes->CountNormalBoxTo([] {
    const Ref<DropItemManager> manager = DropItemManager::Instance;
    if (!manager) return;
    PressOnControl(manager->dropBoxButton);
    manager->LockButton(false);
  });
}

void GX_TutorManager::OnClickDropBoxButton(DropBoxItem& box) {
  if (!instance || !Tutor_TeachTapDropbox) return;
  GX_TutorManager& self = *instance;
  ++self.tapDropBox;
  self.dropBoxSet.emplace_back(&box);
  // Clicks one to five keep the interface hand pressing the button. The sixth falls through, hides
  // that hand and moves the lesson to the boxes on the board.
  if (self.tapDropBox < kLessonBoxes) {
    if (GX_TutorHand2D::instance) GX_TutorHand2D::instance->DoPress(true);
    return;
  }
  if (GX_TutorHand2D::instance) GX_TutorHand2D::instance->SetActive(false);
  Tutor_TeachTapDropbox = false;
  Tutor_TouchBoxExplode = true;
  // When every dropped box has already burst there is nothing to point at, yet the flags and the
  // hint still move on.
  if (DropBoxItem* standing = self.GetFreeBox()) {
    standing->isEnableForTap = true;
    if (const Ref<GX_TutorHand> hand = GX_TutorHand::GetHand()) {
      hand->PointToPosition(standing->transform().position(), 0).DoPress(true);
      hand->SetSelectRing(true);
    }
  }
  if (const Ref<DropItemManager> boxes = DropItemManager::Instance) boxes->SetHint(true);
}

int GX_TutorManager::GetItemIDOnTapDropBox() {
  if (!instance) return kAnyOtherBox;
  // Counted before use, hence the minus one below: the first call reads entry 0 and gives 11011,
  // the sixth reads entry 5 and gives 12001, and the seventh gets 10031.
  const int handedOut = ++instance->tap5Box;
  if (UserProfile::GetIntroStep() == kFirstLessonStep && handedOut <= kLessonBoxes)
    return kScriptedYield[static_cast<std::size_t>(handedOut - 1)];
  return kAnyOtherBox;
}

void GX_TutorManager::NotifyTapOnBoxExplode() {
  if (!instance) return;
  GX_TutorManager& self = *instance;
  ++self.touchedBoxToExplode;
  if (GX_TutorHand::instance) GX_TutorHand::instance->SetSelectRing(false);
  // Tests for exactly the sixth burst, so that a later one does not start the merge part a second
  // time.
  if (UserProfile::GetIntroStep() != kFirstLessonStep || self.touchedBoxToExplode != kLessonBoxes) return;
  Tutor_TouchBoxExplode = false;
  Tutor_TeachMergeItemNow = true;
  if (const Ref<DropItemManager> boxes = DropItemManager::Instance) boxes->SetHint(false);
  BoardPicking::SetStopDragItemGlobally(false);
  GX_TutorHand::SearchResourcesForBuilding(kRecipeBase, std::array{kRecipePart});
}

void GX_TutorManager::NotifyTapOnWaterBox(DropBoxItem& /*box*/) {
  // Boxes float on the water only in a lesson that this tutorial does not give.
}

// Searches in the order the boxes were dropped, passing over those that are gone or burst, and
// gives null when none is left.
DropBoxItem* GX_TutorManager::GetFreeBox() const {
  for (const Ref<DropBoxItem>& box : dropBoxSet) {
    if (box && !box->isExplodeBox) return box.get();
  }
  return nullptr;
}

// The merge lessons.

void GX_TutorManager::OnMergeItem(bool skipIncreaseMergeTime) {
  if (!instance) return;
  GX_TutorManager& self = *instance;
  // With the skip set, the hand is aimed again at what the board now holds, without counting a
  // merge.
  if (!skipIncreaseMergeTime) ++self.mergeTime;
  const int step = UserProfile::GetIntroStep();
  if (step == kFirstLessonStep) {
    // Merges one and two point to the next pair, the third shows two results being merged, and the
    // fourth ends the lesson.
    if (self.mergeTime < 3) {
      GX_TutorHand::SearchResourcesForBuilding(kRecipeBase, std::array{kRecipePart});
    } else if (self.mergeTime == 3) {
      HideHands();
      GX_TutorHand::TeachDragToMergeTwoItem(2, true, std::array{kRecipeResult});
    } else {
      HideHands();
      UserProfile::UpdateIntroStep(kFirstLessonStep, kRaidLessonStep);
      // Lifted before the save; the raid lesson started just below sets it again through
      // BeginLesson.
      Tutorial_LockSaveInternal = false;
      SaveDataManager::SaveUserProfile_Locally();
      RunNextTutorial();
    }
  } else if (step == kSoulLessonStep) {
    // The first soul merge repeats the demonstration. From the second on, upgrading is unlocked
    // and the hand turns to the hero.
    if (self.mergeTime < 2) {
      GX_TutorHand::TeachDragToMergeTwoItem(2, false, kSouls);
    } else {
      LockMoveUpgradeRes = false;
      // Only the world's hand moves on: once the souls have filled the hero's bar, the hand on its coin is
      // the only way on, which a swap or a move on the board must not take away.
      if (GX_TutorHand::instance) GX_TutorHand::instance->SetActive(false);
      if (!FirstHeroBarFull()) GX_TutorHand::TeachUpgradeToDrag(kFirstHeroes);
    }
  }
}

// Returns home.

void GX_TutorManager::OnFinishRaid() {
  if (UserProfile::GetIntroStep() != kRaidLessonStep) return;
  UserProfile::UpdateIntroStep(kRaidLessonStep, kSoulLessonStep);
  // Added before the save, so that the soul and the move to step 11 are stored together. The lock
  // is lifted for that one save and then set again, as the lessons go on.
  UserProfile::AddTempLootMap(kRaidSoul, 1);
  Tutorial_LockSaveInternal = false;
  SaveDataManager::SaveUserProfile_Locally();
  Tutorial_LockSaveInternal = true;
}

void GX_TutorManager::OnFinishMining() {
  // Both the flag and the saved step must agree, so ordinary mining later on leaves the tutorial's
  // step alone.
  if (!Tutor_IntroduceCave || UserProfile::GetIntroStep() != kCaveStep) return;
  UserProfile::UpdateIntroStep(kCaveStep, kTreasureStep);
  // The introduction is over: the panels and the cave act as they always do.
  Tutor_IntroduceCave = false;
}

// The mine cave's introduction.

void GX_TutorManager::OnClickBuildingUpgradeMenu() {
  if (!Tutor_IntroduceCave) return;
  HideHands();
  const Ref<KYBuildingManager3> panel = KYBuildingManager3::GetInstance();
  if (!panel) return;
  // The rock row flashes, and the hand presses its button, which shows where rock comes from.
  if (panel->resGroup_2) panel->resGroup_2->SwitchToFlash(true);
  PressOnControl(panel->infoRockButton);
}

void GX_TutorManager::OnCloseBuildingUpgradeMenu() {
  // Puts the hand back on the start button, where the story's follow-up first placed it.
  if (!Tutor_IntroduceCave) return;
  if (const Ref<KYBuildingManager3> panel = KYBuildingManager3::GetInstance())
    PressOnControl(panel->clickStartButton);
}

void GX_TutorManager::ShowCaveInfo() {
  if (!Tutor_IntroduceCave) return;
  const Ref<DragBlock> cave = DragBlockManager::GetTargetHeroOrBuilding(ItemType::MineCave);
  if (!cave) return;
  CameraTo(Ground(cave->transform().position()), kTargetGlide);
  if (const Ref<GX_TutorHand> hand = GX_TutorHand::GetHand())
    hand->PointToPosition(Body(cave->object()), kCaveHandGlide).DoPress(true);
}

void GX_TutorManager::OnClickMineCave() {
  if (!Tutor_IntroduceCave) return;
  // The mine's screen has put its own hand on Go.
  if (GX_TutorHand::instance) GX_TutorHand::instance->SetActive(false);
  ResumeHud();
}

// Islands.

void GX_TutorManager::OnUnlockMilestoneIslands(IslandMilestone& milestone) {
  UserProfile::UpdateIntroStep(kFirstMilestoneStep, kFirstMilestoneStep + 1);
  SaveDataManager::SaveUserProfile_Locally();
  LockMoveUpgradeRes = true;
  HideHud();
  // A milestone without islands has no effect to wait for, so the finish is called directly;
  // otherwise the lock and the hidden HUD set just above would remain.
  if (milestone.memberIslands.empty()) return OnFinishUnlockIsland();
  const Ref<IslandBlock> first = milestone.memberIslands.front();
  CameraTo(first->transform().position(), kMilestoneGlide);
  // The callback runs 0.8 seconds later, so it holds its own Ref and checks it, rather than the
  // reference parameter, which might no longer be valid by then.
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
  // Must come last: steps such as 23 hide the HUD again, and resuming it afterwards would undo
  // that.
  RunNextTutorial();
}

// The equipment lesson.

void GX_TutorManager::OnDrawNewItem() {
  if (KY_BuyChest::lastDrawItems.empty() || UserProfile::CheckIfUnlockOrRelic(kEquipmentLessonMarker)) return;
  // Copied out before the story, because lastDrawItems is shared and could hold another draw by
  // the time the follow-up runs.
  const int first = KY_BuyChest::lastDrawItems.front().itemId;
  // Marked before the story starts, so a further draw while it is being told does not begin the
  // lesson again.
  UserProfile::AddUnlockedRelic(kEquipmentLessonMarker);
  isTeachingDragHeroItem = true;
  Story(kStoryEquipment, [first] {
    GX_TutorHand::TeachDragItemToHero(first, kFirstHeroes);
    // The piece comes ashore wherever the draw was, often far from the hero: the camera shows both.
    const Ref<GX_TutorHand> hand = GX_TutorHand::instance;
    const Ref<TouchCamera> camera = TouchCamera::instance;
    // Both ends exist only for a looping drag; without them the camera stays where it is.
    if (hand && camera && hand->dragFrom && hand->dragTo)
      camera->MoveToShow(*hand->dragFrom, *hand->dragTo, kTargetGlide);
  });
}

void GX_TutorManager::OnStartDragging(DragBlock& item) {
  // Any hero item ends the lesson, not just the one demonstrated, while dragging other things
  // leaves the hand in place.
  if (!isTeachingDragHeroItem || !ItemKeys::CheckIfHeroItem(item.ItemKey())) return;
  HideHands();
  isTeachingDragHeroItem = false;
}

void GX_TutorManager::OnClickFortPanel() {
  if (GX_TutorHand::instance) GX_TutorHand::instance->SetActive(false);
}

void GX_TutorManager::GenericHint() {
  if (CommonUtil::GetIntMap(UserIntMapId::Shop_First_Gift) != 0) return;
  const Ref<DragBlock> shop = DragBlockManager::GetTargetHeroOrBuilding(ItemType::Shop);
  const Ref<Object> found = LoadTemplate(kGiftHint);
  // A shop that already carries something on top keeps it, which also stops repeated calls from
  // stacking hints.
  if (!shop || !found || shop->showTopObj) return;
  const Ref<Object> hint = Instantiate(*found, shop->object());
  // As a child at local zero the hint sits on the shop's own origin and moves with it.
  hint->transform().SetLocalPosition(Vec3(0));
  shop->showTopObj = hint;
}
