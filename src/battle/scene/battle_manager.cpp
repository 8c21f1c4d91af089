#include "battle/scene/battle_manager.h"

#include "battle/arena/arena_manager.h"
#include "battle/defence/defence_manager.h"
#include "battle/deploy/deploy_bar.h"
#include "battle/feedback/combat_feedback.h"
#include "battle/field/field_pieces.h"
#include "battle/field/loot_container.h"
#include "battle/overlay/camera_canvas.h"
#include "battle/prepare/ready_go.h"
#include "battle/result/finish.h"
#include "battle/ship/ship_point.h"
#include "battle/spells/spells.h"
#include "battle/units/battle_unit.h"
#include "board/effects/map_effects.h"
#include "board/input/board_touch.h"
#include "board/items/drag_block.h"
#include "data/profile/tutor_flags.h"
#include "data/save/save_data_manager.h"
#include "engine/animation/tween.h"
#include "engine/core/frame_time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "hud/bars/counter_bars.h"
#include "hud/tutorial/tutor_manager.h"
#include "services/common_util.h"
#include "services/game_signals.h"
#include "services/sound/sound_handler.h"

using namespace engine;

namespace {

// Own units and buildings, landing points, enemies and piles.
constexpr LayerMask kTapLayers = MaskOf(6) | MaskOf(7) | MaskOf(8) | MaskOf(10);
constexpr float kTapLength = 999999;
constexpr int kShipItem = 806;
constexpr int kShipTemplateBase = 8060;
constexpr int kFallbackShip = 8061;
constexpr float kSweepStep = 0.1f;

void SetStopCameraMove(bool stop) {
  if (const Ref<TouchCamera> camera = TouchCamera::instance) camera->isStopGlobalCameraMove = stop;
}

Ref<KY_ShipPoint> ScenesShipPoint() {
  const Ref<QN_WorldSpaceCanvas> anchors = QN_WorldSpaceCanvas::instance;
  return anchors ? anchors->shipPoint : nullptr;
}

void ShowHandHint(KY_SpawnPoint& point, bool show) {
  if (!point.Finger) return;
  point.Finger->SetActive(false);
  if (show) point.Finger->SetActive(true);
}

}  // namespace

void KY_BattleManager::Describe(Type<KY_BattleManager>& type) {
  type.Field("battleObj", &KY_BattleManager::battleObj)
      .Field("isDefenceMode", &KY_BattleManager::isDefenceMode)
      .Field("TimeLimitBySec", &KY_BattleManager::TimeLimitBySec)
      .Field("ship", &KY_BattleManager::ship)
      .Field("storyDialog", &KY_BattleManager::storyDialog)
      .Operation("DoBattleTut", &KY_BattleManager::DoBattleTut)
      .Operation("RefreshBattleLeftTop", &KY_BattleManager::RefreshBattleLeftTop)
      .Operation("BattleEndGame", &KY_BattleManager::BattleEndGame);
}

void KY_BattleManager::OnCreate() {
  instance = this;
  if (battleObj) Instantiate(*battleObj);
}

void KY_BattleManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
  // Leaving in the middle of a doubled battle must not carry the speed home.
  frameTime().scale = 1;
}

void KY_BattleManager::OnStart() {
  isEnd = false;
  if (CheckHasTut()) {
    isPause = true;
    DoBattleTut();
  }
  ApplySideTypes();
  if (const Ref<KY_MagicSkillManager> spells = KY_MagicSkillManager::instance) spells->SetSkill(true);
  DelayedCall(this, 1, [this] {
    BuildResourceBars();
    if (const Ref<SoundHandler> sound = SoundHandler::instance) {
      const bool cave = KY_ReadyGoBattleManager::startFrom == ItemType::MineCave;
      sound->PlayBackground(cave ? "minecave_bgm" : "battle_bgm", 0.5f);
    }
  });
  CreateShip();

  // The ship's arrival: everything waits for it.
  if (const Ref<QN_WorldSpaceCanvas> anchors = QN_WorldSpaceCanvas::instance;
      anchors && anchors->PlayerSpawnPt)
    anchors->PlayerSpawnPt->SetActive(false);
  ShowLootContainers(false);
  SetStopCameraMove(true);
  isPause = true;
  if (const Ref<KY_CameraCanvas> overlay = KY_CameraCanvas::instance) overlay->object().SetActive(false);
  const Ref<KY_BattleManager> self = this;
  if (const Ref<KY_ShipPoint> shipPoint = ScenesShipPoint()) {
    shipPoint->ShipEnter_Battle(
        [self] {
          if (self) self->OnShipArrived();
        },
        [self] {
          if (self) self->OnShipReady();
        });
  } else {
    // Without a ship point nothing sails in, and the battle must not wait for it.
    OnShipArrived();
    OnShipReady();
  }
}

void KY_BattleManager::ApplySideTypes() {
  for (const Ref<KY_BattleSuperBase>& enemy : allEnemies) {
    const auto* unit = enemy.As<KY_AStarBase>().get();
    if (unit) enemy->myType = unit->myId <= 1000 ? MyTypeEnum::EnemyBuilding : MyTypeEnum::Enemy;
  }
  for (const Ref<KY_BattleResources>& pile : allResources) {
    if (pile) pile->myType = MyTypeEnum::EnemyRes;
  }
}

void KY_BattleManager::ShowLootContainers(bool show) {
  for (const Ref<KY_BattleItem>& loot : allBattleItems) {
    if (loot) loot->object().SetActive(show);
  }
}

void KY_BattleManager::CreateShip() {
  const Ref<KY_ShipPoint> shipPoint = ScenesShipPoint();
  if (!shipPoint) return;
  if (!shipPoint->noShip) {
    // Level 0 has no ship of its own, only the site where one will be built.
    const int level = UserProfile::GetBuildingLevel(kShipItem);
    Ref<Object> model = level > 0 ? LoadTemplate(Format("DragItem/{}", kShipTemplateBase + level)) : nullptr;
    if (!model) model = LoadTemplate(Format("DragItem/{}", kFallbackShip));
    if (model) {
      const Ref<Object> parent =
          shipPoint->parentHere ? shipPoint->parentHere : Ref<Object>(shipPoint->object());
      const Ref<Object> clone = Instantiate(*model, parent);
      clone->transform().SetLocalPosition(Vec3(0));
      clone->transform().SetLocalEulerAngles(Vec3(0, 180, 0));
      clone->transform().SetLocalScale(Vec3(1));
      ship = clone->GetComponent<DragBlock>();
      if (ship) ship->SetEnabled(false);
    } else {
      LogError("There is no ship to sail into battle");
    }
  }
  // The coins that fall from buildings fly to where the loot goes.
  if (ship) {
    KY_Drop::shipGoal = &ship->object();
  } else {
    KY_Drop::shipGoal = shipPoint->parentHere ? shipPoint->parentHere : Ref<Object>(shipPoint->object());
  }
}

void KY_BattleManager::OnShipArrived() {
  shipArrived_ = true;
  ShowLootContainers(true);
  if (const Ref<KY_CameraCanvas> overlay = KY_CameraCanvas::instance) {
    overlay->object().SetActive(true);
    overlay->FadeIn();
  }
}

void KY_BattleManager::OnShipReady() {
  if (const Ref<QN_WorldSpaceCanvas> anchors = QN_WorldSpaceCanvas::instance;
      anchors && anchors->PlayerSpawnPt)
    anchors->PlayerSpawnPt->SetActive(true);
  SetStopCameraMove(false);
  if (!CheckHasTut() && !ending_) isPause = false;
}

Vec3 KY_BattleManager::ShipPosition() const {
  if (ship) return ship->transform().position();
  const Ref<KY_ShipPoint> shipPoint = ScenesShipPoint();
  if (!shipPoint) return Vec3(0);
  return shipPoint->parentHere ? shipPoint->parentHere->transform().position()
                               : shipPoint->transform().position();
}

void KY_BattleManager::BuildResourceBars() {
  const Ref<QN_CanvasLeftTop> bars = QN_CanvasLeftTop::instance;
  for (const Ref<KY_BattleItem>& loot : allBattleItems) {
    if (loot) totalStar += loot->Star;
  }
  if (!bars) return;
  bars->battleItems[ItemType::Star] = 0;
  for (const Ref<KY_BattleItem>& loot : allBattleItems) {
    if (!loot) continue;
    for (const ItemPair& pair : loot->Res)
      bars->battleItems[pair.itemType] += CommonUtil::CalItemValueByTypeAndLv(pair.itemType, pair.itemLv);
  }
  for (const Ref<KY_BattleResources>& pile : allResources) {
    if (pile)
      bars->battleItems[pile->res_type] += CommonUtil::CalItemValueByTypeAndLv(pile->res_type, pile->res_lv);
  }
  bars->battleItems[ItemType::Star] = totalStar;
  bars->SetItemBar();
}

void KY_BattleManager::RefreshBattleLeftTop() {
  const Ref<QN_CanvasLeftTop> bars = QN_CanvasLeftTop::instance;
  if (!bars) return;
  OrderedMap<ItemType, int> sums;
  for (const auto& [key, count] : tempItemMap) {
    const ItemPair pair = CommonUtil::ConvertPrefabKeyToItemPair(key);
    sums[pair.itemType] += count * CommonUtil::CalItemValueByTypeAndLv(pair.itemType, pair.itemLv);
  }
  for (const auto& [item, sum] : sums) {
    if (item == ItemType::Soul) continue;
    if (const auto bar = bars->itemTypeBar.find(item); bar != bars->itemTypeBar.end() && bar->second)
      bar->second->RefreshValue(sum, true, true);
  }
}

void KY_BattleManager::AddItemToTempItem(int itemType, int itemLv, int addValue) {
  tempItemMap[CommonUtil::GeneratePrefabKey(itemType, itemLv)] += addValue;
  // One wood item's worth, however many the entry adds. What the duel gathers counts towards no objective.
  if (itemType == ItemType::Wood && !KY_PvpManager::pvpInstance) {
    gameSignals().objectiveProgressed.Emit(PassType::LootWood,
                                           CommonUtil::CalItemValueByTypeAndLv(ItemType::Wood, itemLv));
  }
}

void KY_BattleManager::AddItemToLostItem(int itemType, int itemLv, int addValue) {
  lostMap[CommonUtil::GeneratePrefabKey(itemType, itemLv)] += addValue;
}

void KY_BattleManager::OnFrame(float /*dt*/) {
  if (std::exchange(firstFrame_, false)) {
    ApplySideTypes();
    if (!shipArrived_) ShowLootContainers(false);
  }
  HandleTaps();
}

void KY_BattleManager::HandleTaps() {
  const Touch* touch = input().primary();
  if (!touch) return;
  if (touch->phase == TouchPhase::Began) {
    pressingTouch_ = touch->id;
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    // Our own units answer no tap, but one standing on a landing point must not keep the press from it. What
    // else lies behind one of ours is not what the finger meant.
    std::optional<RayHit> hit;
    bool pastOurOwn = false;
    for (const RayHit& each : RaycastAll(camera->ScreenRay(touch->position), kTapLength, kTapLayers)) {
      if (!each.collider) continue;
      if (each.collider->object().tag == "Player") {
        pastOurOwn = true;
        continue;
      }
      if (!pastOurOwn || each.collider->object().tag == "GameController") hit = each;
      break;
    }
    if (!hit || CommonUtil::IsPointerOverUIObject()) return;
    if (const Ref<KY_MagicSkillManager> spells = KY_MagicSkillManager::instance;
        spells && spells->isUsingSkill)
      return;
    Object& tapped = hit->collider->object();
    if (tapped.tag == "Lock" || tapped.tag == "Enemy" || tapped.tag == "Res") {
      const Ref<KY_BattleSuperBase> picked = tapped.GetComponentInParent<KY_BattleSuperBase>();
      if (!picked) return;
      if (forceTarget && forceTarget == picked) {
        // A second tap lifts it.
        if (ForceTarget::exists()) Destroy(&ForceTarget::instance()->object());
        forceTarget = nullptr;
      } else {
        forceTarget = picked;
        ForceTarget::Create(*picked);
      }
    } else if (tapped.tag == "GameController") {
      hitedSpawnPt = tapped.GetComponentInParent<KY_SpawnPoint>();
      if (hitedSpawnPt) hitedSpawnPt->Press();
    }
    return;
  }
  if (!touch->lifted() || touch->id != pressingTouch_) return;
  pressingTouch_ = -1;
  LetGoOfLandingPoint(*touch);
}

void KY_BattleManager::LetGoOfLandingPoint(const Touch& touch) {
  const Ref<KY_SpawnPoint> pressed = std::exchange(hitedSpawnPt, nullptr);
  if (!pressed) return;
  // Off and on again, so that every point drops its pressed look.
  if (const Ref<QN_WorldSpaceCanvas> anchors = QN_WorldSpaceCanvas::instance;
      anchors && anchors->PlayerSpawnPt) {
    anchors->PlayerSpawnPt->SetActive(false);
    anchors->PlayerSpawnPt->SetActive(true);
  }
  // A touch that the system took away lands nothing, but it lets go of the point all the same: a point left
  // pressed would keep every later tap away.
  if (touch.phase != TouchPhase::Ended) pressed->doed = false;
  pressed->SpawnJumpFromWater();
}

bool KY_BattleManager::CheckHasTut() const {
  // The story dialog's own instance, once it exists, stands for the dialog that the scene names.
  return storyDialog && UserProfile::GetIntroStep() < TutorFlags::FinishTutorialStep;
}

void KY_BattleManager::DoBattleTut() {
  if (!CheckHasTut()) return;
  SetStopCameraMove(true);
  const auto point = [this](std::size_t index) -> KY_SpawnPoint* {
    return index < allSpawnPt.size() ? allSpawnPt[index].get() : nullptr;
  };
  const auto show = [&](std::size_t index, bool visible) {
    if (KY_SpawnPoint* spawn = point(index)) {
      spawn->object().SetActive(visible);
      if (visible) ShowHandHint(*spawn, true);
    }
  };
  // With fewer than three units aboard, the last to land ends the lesson: no other landing could.
  if (tutStep == 2 || tutStep == 3) {
    if (tutStep - 1 >= static_cast<int>(KY_SpawnHeroManager::battleHeros.size())) tutStep = 4;
  }
  switch (tutStep) {
    case 1:
      for (std::size_t i = 0; i < allSpawnPt.size(); ++i) show(i, false);
      isPause = true;
      show(0, true);
      break;
    case 2:
    case 3:
      isPause = true;
      show(tutStep - 2, false);
      show(tutStep - 1, true);
      break;
    case 4:
      // A landing after the end must not set the field going again.
      if (!ending_) isPause = false;
      for (std::size_t i = 0; i < allSpawnPt.size(); ++i) {
        if (KY_SpawnPoint* spawn = point(i)) {
          spawn->object().SetActive(false);
          ShowHandHint(*spawn, false);
        }
      }
      SaveDataManager::GetProfile().battleIntoStep = 1;
      SetStopCameraMove(false);
      break;
    default: break;
  }
  ++tutStep;
}

void KY_AStarBase::CheckEndGame() {
  const Ref<KY_BattleManager> manager = KY_BattleManager::instance;
  if (!manager || manager->isEnd) return;
  if (manager->isDefenceMode) {
    // Each raider that falls brings the end of the wave nearer; the defence holds once none is left to beat.
    if (const Ref<KY_DefenceManager> defence = manager.As<KY_DefenceManager>()) {
      if (myType == MyTypeEnum::Enemy) defence->OnEnemyDefeated();
      if (defence->enemyNum <= 0) manager->DefenceEndGame(true);
    }
    if (isMainTarget) manager->DefenceEndGame(false);
    return;
  }
  // A summoned unit stands in for none of the picked ones, so its death brings no defeat nearer.
  const auto dead = std::ranges::count_if(manager->allHeros, [](const Ref<KY_BattleSuperBase>& entry) {
    const auto* unit = entry.As<KY_AStarBase>().get();
    return unit && !unit->isSpawn && unit->isDead();
  });
  if (dead > 0 && dead >= static_cast<std::ptrdiff_t>(KY_SpawnHeroManager::battleHeros.size()))
    manager->BattleEndGame(false, false);
  if (isMainTarget && !manager->ended()) {
    manager->isEnd = true;
    manager->BattleEndGame(true, false);
  }
}

void KY_BattleManager::BattleEndGame(bool isWin, bool instant) {
  if (ending_) return;
  ending_ = true;
  frameTime().scale = 1;
  isPause = true;
  StartRoutine(*this, EndSweep(isWin, instant));
}

Routine KY_BattleManager::EndSweep(bool isWin, bool instant) {
  co_await NextFrame();
  int swept = 0;
  if (isWin) {
    // By index, and each entry looked up again after every wait: a death may add to the lists.
    for (std::size_t i = 0; i < allEnemies.size(); ++i) {
      const Ref<KY_AStarBase> enemy = allEnemies[i].As<KY_AStarBase>();
      if (!enemy || enemy->isDead()) continue;
      enemy->SetDie();
      co_await WaitSeconds(kSweepStep);
      ++swept;
    }
    for (std::size_t i = 0; i < allResources.size(); ++i) {
      const Ref<KY_BattleResources> pile = allResources[i];
      if (!pile || pile->isDead()) continue;
      pile->SetDie();
      co_await WaitSeconds(kSweepStep);
      ++swept;
    }
  }
  // Won or lost, what was gathered goes aboard. The cave's lesson ends with the trip, in the same save: begun
  // again, it would send down the mine once more, without those whom this trip has cost.
  for (const auto& [key, count] : tempItemMap) UserProfile::AddTempLootMap(key, count);
  if (TutorFlags::Tutor_IntroduceCave) GX_TutorManager::OnFinishMining();
  SaveDataManager::SaveUserProfile_Locally();
  if (!instant) co_await WaitSeconds(isWin ? 2 + 0.22f * static_cast<float>(swept) : 2);
  ShowResult(isWin);
}

void KY_BattleManager::DefenceEndGame(bool isWin) {
  if (ending_) return;
  ending_ = true;
  frameTime().scale = 1;
  isPause = true;
  // The souls of the fallen defenders go aboard as in any battle: the panel lists them as gained, and the
  // panel's save keeps them.
  for (const auto& [key, count] : tempItemMap) UserProfile::AddTempLootMap(key, count);
  ShowResult(isWin);
}

void KY_BattleManager::ShowResult(bool isWin) {
  if (KY_Finish::_instance || LoadTemplate("Prefabs/KY_Finish")) {
    KY_Finish::instance()->Setup(isWin);
  } else {
    LogWarning("The battle has ended, but there is no result panel to show it");
  }
}
