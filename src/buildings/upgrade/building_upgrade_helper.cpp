#include "buildings/upgrade/building_upgrade_helper.h"

#include <utility>

#include "battle/spells/spells.h"
#include "board/effects/map_effects.h"
#include "board/grid/drag_block_manager.h"
#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/islands/island_sets.h"
#include "board/islands/merge_score.h"
#include "board/items/drag_block.h"
#include "board/items/item_factory.h"
#include "board/items/merge_rules.h"
#include "buildings/barrack/barrack_wheel.h"
#include "buildings/details/building_indicator.h"
#include "buildings/panel/building_panel.h"
#include "buildings/tutorial/tutorial_upgrade_bars.h"
#include "buildings/upgrade/upgrade_camera.h"
#include "buildings/upgrade/upgrade_succeed_overlay.h"
#include "data/save/save_data_manager.h"
#include "data/tables/bonus_tables.h"
#include "engine/animation/tween.h"
#include "engine/core/log.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "hud/overlay/overlay_game_ui.h"
#include "hud/tutorial/tutor_manager.h"
#include "platform/screen/main_camera.h"
#include "services/clock/game_clock.h"
#include "services/common_util.h"
#include "services/formulas/formula_util.h"
#include "services/sound/sound_handler.h"

using namespace engine;

namespace {

constexpr int kHighestModel = 8;  // levels above it look like it
constexpr float kTileStagger = 0.15f;
constexpr float kOverlayAfter = 0.2f;
constexpr float kOldModelStays = 1;
constexpr float kFireworkStays = 1;
constexpr float kTargetGlide = 0.55f;
constexpr int kExpPerLevel = 10;
// A castle of level 8 earns 80 stars: the flight shows a handful of them, not a swarm over the board.
constexpr int kFlownStars = 8;
constexpr int kBossLessonStep = 23;
// Without the title, nothing would start the way back: the title's own time stands in for it.
constexpr float kCeremonyWithoutTitle = 1.2f;
constexpr std::string_view kFanfare = "UI/MilestoneGood";
constexpr std::string_view kCoinPaid = "Merge/Coin_Get";

UserProfile& Profile() { return SaveDataManager::GetProfile(); }

// Whether the last commit of the castle's level 4 began the boss's lessons, which its follow-up celebrates
// otherwise than a player who has had them.
bool bossLessonsBegun = false;

void ShowMainCamera(bool shown) {
  if (const Ref<MainCamera> holder = MainCamera::instance; holder && holder->mainCamera)
    holder->mainCamera->object().SetActive(shown);
}

void ShowHud(bool shown) {
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance; hud && hud->mainCanvas)
    hud->mainCanvas->object().SetActive(shown);
}

void StartAnimator(DragBlock& building) {
  if (!building.animator) return;
  building.animator->SetEnabled(true);
  building.animator->SetTrigger("Show");
}

// The panels of the step just done, discarded so that the next step builds its own: the shared one, and the
// building's own, which would otherwise bring its met rows and its spent upgrade button to the building's
// next step.
void DiscardPanel(int building) {
  if (const Ref<KYBuildingManager3> panel = KYBuildingManager3::manager2) panel->ClearAndDestroy();
  const auto found = KYBuildingManager3::buildingPanelMap.find(building);
  if (found == KYBuildingManager3::buildingPanelMap.end() || !found->second) return;
  const Ref<KYBuildingManager3> panel = found->second;
  panel->ClearAndDestroy();
  // The magic tower's holder makes its panel again, hidden until the tower's next step.
  panel->ResetAllStatus();
}

void RunTutorial() { GX_TutorManager::RunNextTutorial(); }

// The coins are heard leaving: the counter that shows it is hidden at once by the ceremony.
void PlayPayment() {
  if (const Ref<SoundHandler> sound = SoundHandler::instance) sound->PlayEffectSound(kCoinPaid, 1);
}

// Whether an earlier step of the sequence took the building to the level of the step just done, as the
// barrack's first level 6 does for its second: such a step opens nothing new.
bool ReachedBefore(const BuildingTarget& target) {
  const std::vector<int>* steps = StaticBuildingData::buildingLevelStep.Find(target.ItemKey);
  const int done = Profile().upgradeBuildingStep - 1;
  return steps && std::ranges::any_of(*steps, [&target, done](int step) {
           const BuildingTarget* earlier = StaticBuildingData::upgradeTarget.Find(step);
           return step < done && earlier && earlier->Level >= target.Level;
         });
}

}  // namespace

bool BuildingUpgradeHelper::ConfirmUpgradeBuilding(const BuildingTarget& target,
                                                   const BuildingUpgrade& upgradeRequirement,
                                                   TileList& unlockedIslandThisTime, Action action) {
  if (UpgradeCamera::instance) {
    // One ceremony at a time: a second commit would pay and climb the sequence twice.
    LogWarning("an upgrade was asked for while a ceremony runs");
    return false;
  }
  UserProfile& profile = Profile();
  const int introStepBefore = profile.introStep;
  GX_TutorManager::LockMoveUpgradeRes = true;
  profile.currentFillRock = profile.currentFillItem = profile.currentFillWood = 0;

  // A step of the sequence that names a lower level than the building has, as the magic tower's last one
  // does, is paid and passed but takes nothing away.
  int reached = target.Level;
  if (GameItemStatus* status = profile.itemStatusMap.Find(target.ItemKey)) {
    status->level = std::max(status->level, target.Level);
    reached = status->level;
  } else {
    profile.itemStatusMap.insert({target.ItemKey, GameItemStatus(1, target.ItemKey)});
    reached = 1;
  }

  // Only this commit's tiles: those of a castle whose ceremony never ended, as when the scene was left, are
  // long gone.
  unlockedIslandThisTime.clear();
  if (target.ItemKey == ItemType::Castle) {
    if (const GameCastleUnlocks* row = StaticBuildingData::castleLandUnlocks.Find(target.Level)) {
      const auto raiseNext = [&] {
        const Ref<IslandBlock> next = MergeScoreManager::GetNextUnlockIsland(0);
        if (!next) return false;  // every tile of the map is up
        unlockedIslandThisTime.push_back(next);
        ++profile.unlockedTiles;
        return true;
      };
      while (profile.unlockedTiles < row->totalTile - row->addTotal && raiseNext()) {
      }
      for (int i = 0; i < row->addIsland && raiseNext(); ++i) {
      }
    }
  }

  const int prefabKey = CommonUtil::GeneratePrefabKey(target.ItemKey, std::min(kHighestModel, reached));
  const Ref<DragBlock> building =
      DragBlockManager::GetTargetHeroOrBuilding(static_cast<ItemType>(target.ItemKey), 0);
  if (building) {
    ShowMainCamera(false);
    UpgradeCamera& camera = UpgradeCamera::GetInstance(std::move(action));
    camera.transform().SetPosition(building->transform().position());
    camera.ZoomIn(*building, [building, reached, prefabKey] {
      if (building) return ShowAndCreateNewBuilding(*building, reached, prefabKey);
      // Nothing is left to reveal: the way back still hands the board over and runs the follow-up.
      if (const Ref<UpgradeCamera> ceremony = UpgradeCamera::instance) ceremony->ZoomOut();
    });
    if (target.ItemKey != ItemType::MagicTower)
      UserProfile::RegisterGridItem(building->originalPositionKey, prefabKey);
  } else {
    // Nothing on the board to celebrate: the saved game changes all the same, and the follow-up runs next.
    LogWarning("the building {} of the upgrade is not on the board", target.ItemKey);
    if (action) DelayedCall(0, std::move(action));
  }

  for (const Ref<IslandBlock>& tile : unlockedIslandThisTime) {
    const int bonus = StaticIslandUnlock::GetUnlockBonus(tile->islandID);
    if (bonus != -1) UserProfile::RegisterGridItem(tile->PositionKey, bonus);
  }
  ++profile.upgradeBuildingStep;
  CommonUtil::AddCoin(-upgradeRequirement.requireCoin);
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->RefreshUICoin();
  if (upgradeRequirement.requireCoin > 0) PlayPayment();

  switch (introStepBefore) {
    case 3: UserProfile::UpdateIntroStepDirect(4); break;
    case 5: UserProfile::UpdateIntroStepDirect(6); break;
    case 8: UserProfile::UpdateIntroStepDirect(9); break;
    case 14:
      // The farm starts with an hour of coins waiting.
      CommonUtil::SetCountDownValue(KY_CountItem::Building_Farm_CollectCoin,
                                    QN_TimeUtils::GetTimeNow() - 3600 * kTicksPerSecond);
      UserProfile::UpdateIntroStepDirect(15);
      break;
    default: break;
  }
  if (target.ItemKey == ItemType::Castle && target.Level == 3 &&
      profile.introStep <= GX_TutorManager::FinishIntroShop)
    UserProfile::UpdateIntroStepDirect(GX_TutorManager::IntroRockCave);
  // The castle's lessons move on in this save too: a game killed in the ceremony, before the follow-up,
  // would come back to a step that waits for a level the castle already has.
  if (target.ItemKey == ItemType::Castle && target.Level == 2) UserProfile::UpdateIntroStep(16, 17);
  if (target.ItemKey == ItemType::Castle && target.Level == 4) {
    bossLessonsBegun = profile.introStep < kBossLessonStep;
    if (bossLessonsBegun) UserProfile::UpdateIntroStepDirect(kBossLessonStep);
  }

  if (building) ShowHud(false);
  // The first barrack's save waits for its card wheel, which its panel locked saving for.
  if (profile.introStep != GX_TutorManager::FinishTutorialStep) {
    GX_TutorManager::Tutorial_LockSaveInternal = false;
    SaveDataManager::SaveUserProfile_Locally();
  }
  try {
    DragBlockManager::RemoveHighlight();
  } catch (const std::exception&) {
    // Highlights of a board in change are of no account here.
  }
  return true;
}

bool BuildingUpgradeHelper::ConfirmUpgradeHero(DragBlock& targetHero, Action action) {
  if (UpgradeCamera::instance) {
    // The ceremony's camera takes one follow-up: a second would pay, and drop the first one's.
    LogWarning("a hero upgrade was asked for while a ceremony runs");
    return false;
  }
  GameItemStatus* status = UserProfile::GetHeroStatus(targetHero.ItemKey());
  if (!status) {
    LogError("the hero {} to upgrade has no status", targetHero.ItemKey());
    return false;
  }
  CommonUtil::AddCoin(-FormulaUtil::CalculateHeroCoin(status->level));
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->RefreshUICoin();
  PlayPayment();
  ++status->level;
  status->expForHero = 0;
  UserProfile::UpdateIntroStep(11, 12);

  ShowMainCamera(false);
  UpgradeCamera& camera = UpgradeCamera::GetInstance(std::move(action));
  camera.transform().SetPosition(targetHero.transform().position());
  camera.ZoomInHero(targetHero, status->level);
  ShowHud(false);
  GX_TutorManager::Tutorial_LockSaveInternal = false;
  SaveDataManager::SaveUserProfile_Locally();
  return true;
}

void BuildingUpgradeHelper::ShowAndCreateNewBuilding(DragBlock& oldBuilding, int targetLevel, int prefabID) {
  const int itemKey = oldBuilding.ItemKey();
  oldBuilding.object().SetActive(false);
  Ref<DragBlock> shown;

  if (itemKey == ItemType::MagicTower) {
    // The tower belongs to its sealed tile in the scene: it comes back up as the tower of its new level.
    shown = oldBuilding;
    SpecialBuilding::ShowTowerLevel(oldBuilding);
    oldBuilding.object().SetActive(true);
    StartAnimator(oldBuilding);
    if (oldBuilding.LvValue && oldBuilding.LvValue->object().activeSelf())
      oldBuilding.LvValue->SetText(std::to_string(UserProfile::GetBuildingLevel(itemKey)));
    // Its mark and what gates the mark are asked again.
    for (const Ref<BuildingIndicator>& marker :
         oldBuilding.object().GetComponentsInChildren<BuildingIndicator>())
      marker->CheckAndShow();
  } else if (const Ref<Object> found = LoadTemplate(Format("DragItem/{}", prefabID))) {
    Transform& old = oldBuilding.transform();
    const Ref<Object> made = Instantiate(*found, old.position(), Quat(1, 0, 0, 0));
    if (itemKey == ItemType::Ship) {
      made->SetParent(oldBuilding.object().parent());
      made->transform().SetRotation(old.rotation());
      made->transform().SetPosition(old.position());
    }
    shown = made->GetComponent<DragBlock>();
    if (!shown) throw std::logic_error(Format("DragItem/{} has no DragBlock", prefabID));
    shown->Init();
    // Its level shows again with the other labels, as the camera flies back.
    shown->DisableValueText();
    if (!shown->myIsland) shown->myIsland = oldBuilding.myIsland;
    if (itemKey == ItemType::Ship && shown->LvValue && oldBuilding.LvValue)
      shown->LvValue->object().SetParent(oldBuilding.LvValue->object().parent());
    StartAnimator(*shown);
    DestroyAfter(&oldBuilding.object(), kOldModelStays);
  } else {
    LogError("the new model DragItem/{} does not exist", prefabID);
    shown = oldBuilding;
    oldBuilding.object().SetActive(true);
  }

  if (const Ref<KYBuildingManager> bars = KYBuildingManager::instance) {
    bars->object().SetActive(false);
    const Ref<OverlayGameUI> hud = OverlayGameUI::Instance;
    bars->object().SetParent(hud ? hud->object().parent() : nullptr);
  }

  MapEffectUtils::PlayUpgradeZoomEffect(shown->object());
  MapEffectUtils::PlayFireWorkEffect(shown->object());

  const auto title = [itemKey, targetLevel] {
    if (const Ref<Overlay_UpgradeSucceed> overlay = Overlay_UpgradeSucceed::instance) {
      overlay->PlayShowSucceed(itemKey, targetLevel);
      if (const Ref<SoundHandler> sound = SoundHandler::instance) sound->PlayEffectSound(kFanfare, 1);
      return;
    }
    if (const Ref<UpgradeCamera> camera = UpgradeCamera::instance)
      DelayedCall(camera, kCeremonyWithoutTitle, [camera] { camera->ZoomOut(); });
  };
  if (const Ref<UpgradeCamera> camera = UpgradeCamera::instance) {
    DelayedCall(camera, kOverlayAfter, title);
  } else {
    DelayedCall(kOverlayAfter, title);
  }
}

void BuildingUpgradeHelper::SharedFollupAfterBuildingUpgrade(TileList& unlockedIslandThisTime,
                                                             Action followUp) {
  // A tile that has gone meanwhile rises no more, and the follow-up waits for the last one that does.
  std::erase_if(unlockedIslandThisTime, [](const Ref<IslandBlock>& tile) { return !tile; });
  const int count = static_cast<int>(unlockedIslandThisTime.size());
  for (int i = 0; i < count; ++i) {
    const Ref<IslandBlock> tile = unlockedIslandThisTime[i];
    tile->object().SetActive(true);
    DragBlockManager::AddAvailableIsland(*tile);
    const Ref<DragBlock> bonus = DragIslandHelper::UnlockIslandVisual(*tile);
    const bool last = i + 1 == count;
    DelayedCall(tile, static_cast<float>(i) * kTileStagger, [tile, bonus, last, followUp] {
      tile->AssignUnlockStep(5, false, false);
      if (bonus) bonus->object().SetActive(true);
      if (last && followUp) followUp();
    });
  }
  DelayedCall(kFireworkStays, [] { MapEffectUtils::ClearFirework(); });
  ShowHud(true);
  DragBlockFactory::RefreshRandomPool();
  if (count == 0) {
    if (const Ref<MergeScoreManager> score = MergeScoreManager::instance) score->RefreshNextUnlock();
    if (followUp) followUp();
  } else if (const Ref<MergeScoreManager> score = MergeScoreManager::instance) {
    DelayedCall(score, static_cast<float>(count) * kTileStagger, [score] { score->RefreshNextUnlock(); });
  }
  unlockedIslandThisTime.clear();
}

void BuildingUpgradeHelper::RunPanelFollowUp(const BuildingTarget& target) {
  if (const Ref<IslandBlock_Mother> islands = IslandBlock_Mother::instance) {
    islands->CheckAndDisplayMilestone(false);
    islands->CheckAndShowFreeIslands(false);
  }
  GX_TutorManager::LockMoveUpgradeRes = false;

  const bool barrack = target.ItemKey == ItemType::Barrack;
  if (barrack) {
    DiscardPanel(target.ItemKey);
    const int card =
        ReachedBefore(target)
            ? 0
            : BarrackManager::CardOpenedAtLevel(UserProfile::GetBuildingLevel(ItemType::Barrack));
    MergeRuleEngine::RefreshMergeMaps();
    BarrackManager::GetInstance().Init(card != 0, card);
  }

  UserProfile& profile = Profile();
  bool levelCheck = false;
  if (target.ItemKey == ItemType::Castle && target.Level == 4) {
    DiscardPanel(target.ItemKey);
    // The boss's lessons begin with the commit, or here, from wherever the tutorial stood; one who has had
    // them keeps his step, and his new player level is celebrated as after any other upgrade.
    const bool begunByTheCommit = std::exchange(bossLessonsBegun, false);
    levelCheck = profile.introStep >= kBossLessonStep && !begunByTheCommit;
    if (profile.introStep < kBossLessonStep) UserProfile::UpdateIntroStepDirect(kBossLessonStep);
    SaveDataManager::SaveUserProfile_Locally();
    RunTutorial();
  } else if (target.ItemKey == ItemType::Castle && target.Level == 2) {
    DiscardPanel(target.ItemKey);
    UserProfile::UpdateIntroStep(16, 17);
    SaveDataManager::SaveUserProfile_Locally();
    RunTutorial();
  } else if (target.ItemKey == ItemType::Farm && target.Level == 1) {
    DiscardPanel(target.ItemKey);
    UserProfile::UpdateIntroStep(14, 15);
    SaveDataManager::SaveUserProfile_Locally();
    RunTutorial();
  } else if (profile.introStep == GX_TutorManager::IntroRockCave) {
    DiscardPanel(target.ItemKey);
    RunTutorial();
  } else if (profile.introStep >= GX_TutorManager::FinishCastleLv2) {
    DiscardPanel(target.ItemKey);
    levelCheck = !barrack;
    if (StaticBuildingData::GetNextBuildingUpgradeTarget()) {
      const Ref<KYBuildingManager3> panel = KYBuildingManager3::GetInstance();
      if (const Ref<DragBlock> next = panel ? panel->ShowUpgradeTarget() : nullptr) {
        if (const Ref<TouchCamera> camera = TouchCamera::instance)
          camera->MoveToTarget(next->transform().position(), kTargetGlide);
      }
    }
    // The first tower brings the spell bar, which the islands hid while there was no tower.
    if (target.ItemKey == ItemType::MagicTower) {
      if (const Ref<KY_MagicSkillManager> spells = KY_MagicSkillManager::instance)
        spells->object().SetActive(true);
    }
  }

  try {
    const int stars = target.Level * kExpPerLevel;
    CommonUtil::AddExp(stars, levelCheck);
    if (const Ref<DragBlock> building =
            DragBlockManager::GetTargetHeroOrBuilding(static_cast<ItemType>(target.ItemKey), 0)) {
      const Ref<Object> from = &building->object();
      const auto fly = [from, stars] {
        if (from) CommonUtil::FlyObj_Exp(ItemType::Star, std::min(stars, kFlownStars), *from, true);
      };
      // The wheel covers the counter that the stars fly to: they fly once it has handed the board back.
      if (const Ref<BarrackManager> wheel = barrack ? BarrackManager::instance : nullptr) {
        wheel->afterClose = fly;
      } else {
        fly();
      }
    }
  } catch (const std::exception& failure) {
    LogError("the experience of an upgrade failed: {}", failure.what());
  }
}
