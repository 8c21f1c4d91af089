// What each spell does once it is cast: the effect on the spell object's main object acts when that object
// is switched on, or a moment later where the template waits for its picture.
#include "battle/scene/battle_manager.h"
#include "battle/spells/spells.h"
#include "board/effects/map_effects.h"
#include "board/input/board_touch.h"
#include "board/items/drag_block.h"
#include "engine/animation/tween.h"
#include "engine/scene/world.h"
#include "services/common_util.h"

using namespace engine;

namespace {

// Beyond any unit's hit points and armour.
constexpr int kDecoyEnd = 99999;
constexpr float kDecoyFlight = 1;
constexpr float kDecoyHeight = 1;
constexpr float kSpellLingers = 1;
constexpr float kBurstShake = 0.25f;

}  // namespace

void KY_MagicEffect::Describe(Type<KY_MagicEffect>& type) {
  type.Field("magicBase", &KY_MagicEffect::magicBase)
      .Field("actAfter", &KY_MagicEffect::actAfter)
      .Operation("AnimationEvent_EnableAttack", &KY_MagicEffect::AnimationEvent_EnableAttack);
}

void KY_MagicEffect::OnCreate() {
  if (!magicBase) magicBase = object().GetComponentInParent<QN_MagicSkillBase>();
}

void KY_MagicEffect::OnEnable() {
  if (acted_) return;
  if (actAfter <= 0) {
    AnimationEvent_EnableAttack();
  } else {
    DelayedCall(this, actAfter, [this] { AnimationEvent_EnableAttack(); });
  }
}

void KY_MagicEffect::AnimationEvent_EnableAttack() {
  if (std::exchange(acted_, true)) return;
  Act();
}

std::vector<Ref<KY_AStarBase>> KY_MagicEffect::InRange(
    const std::vector<Ref<KY_BattleSuperBase>>& list) const {
  std::vector<Ref<KY_AStarBase>> found;
  const float radius = magicBase ? magicBase->detectDist : 0;
  const Vec3 here = transform().position();
  // By the units' own positions, not their colliders: a building is hit only when its middle is in range.
  for (const Ref<KY_BattleSuperBase>& entry : list) {
    const Ref<KY_AStarBase> unit = entry.As<KY_AStarBase>();
    if (unit && !unit->isDead() && Distance(unit->transform().position(), here) <= radius)
      found.push_back(unit);
  }
  return found;
}

void KY_MagicEffect::DestroySpellAfter(float seconds) {
  DestroyAfter(magicBase ? Ref<Entity>(magicBase->object()) : Ref<Entity>(object()), seconds);
}

void KY_MagicRangeDamage::Act() {
  if (const Ref<KY_BattleManager> battle = KY_BattleManager::instance) {
    const int damage = static_cast<int>(magicBase ? magicBase->damage : 0);
    // A copy: a blow may end the battle, whose sweep changes the lists.
    for (const Ref<KY_AStarBase>& enemy : InRange(battle->allEnemies)) {
      if (enemy) enemy->GetHit(damage, nullptr);
    }
  }
  TouchCamera::ShakeCameraElastic(kBurstShake);
  DestroySpellAfter(kSpellLingers);
}

void KY_MagicRangeAddHp::Act() {
  if (const Ref<KY_BattleManager> battle = KY_BattleManager::instance) {
    const int heal = static_cast<int>(magicBase ? magicBase->damage : 0);
    for (const Ref<KY_AStarBase>& unit : InRange(battle->allHeros)) {
      if (unit) unit->HealHp(heal);
    }
  }
  DestroySpellAfter(kSpellLingers);
}

void KY_MagicSpawnArmy::Describe(Type<KY_MagicSpawnArmy>& type) {
  type.Base<KY_MagicEffect>().Field("attracter", &KY_MagicSpawnArmy::attracter);
}

void KY_MagicSpawnArmy::Act() {
  const Ref<KY_BattleManager> battle = KY_BattleManager::instance;
  if (!attracter) {
    LogError("The decoy spell on {} has no decoy", object().path());
    DestroySpellAfter(kSpellLingers);
    return;
  }
  if (battle) lured_ = InRange(battle->allEnemies);
  const Vec3 castPoint = attracter->transform().position();
  // The dummy joins the battle when it lands, not before: until then nothing sees or strikes it.
  attracter->transform().SetPosition(battle ? battle->ShipPosition() : castPoint);
  attracter->SetEnabled(false);
  if (PathAgent* agent = attracter->aip()) agent->SetEnabled(false);
  const Ref<KY_MagicSpawnArmy> self = this;
  CommonUtil::Fly3DTo3DOnlyFly(
      attracter->object(), castPoint,
      [self] {
        if (self) self->OnLanded();
      },
      kDecoyFlight, kDecoyHeight);
  if (battle && battle->ship) MapEffectUtils::PlayStarExplosion(battle->ship->object());
}

void KY_MagicSpawnArmy::OnLanded() {
  if (!attracter) return;
  attracter->SetEnabled(true);
  if (PathAgent* agent = attracter->aip()) agent->SetEnabled(true);
  if (Animator* animator = attracter->anim()) animator->SetTrigger("Landing");
  for (const Ref<KY_AStarBase>& enemy : lured_) {
    if (!enemy || enemy->isDead()) continue;
    enemy->SetMyTarget(attracter.get());
    // Whatever walks goes for the dummy; what stands, a tower or a wall, strikes it if it can reach.
    if (enemy->aip()) enemy->status = StatusType::ReadyWalkToTarget;
  }
  DelayedCall(this, kLureSeconds, [this] { Release(); });
}

void KY_MagicSpawnArmy::Release() {
  if (attracter) attracter->GetHit(kDecoyEnd, nullptr);
  // Also when the dummy fell before its time: nobody goes on looking for it.
  for (const Ref<KY_AStarBase>& enemy : lured_) {
    if (!enemy || enemy->isDead()) continue;
    enemy->SetMyTarget(nullptr);
    enemy->status = StatusType::Idle;
  }
  lured_.clear();
  DestroySpellAfter(kSpellLingers);
}

void KY_MagicExit::Act() {
  if (const Ref<KY_BattleManager> battle = KY_BattleManager::instance) battle->BattleEndGame(false, false);
}
