// Which objects a unit may target, how far they are, the search for the nearest, and the walk to it.
#include "battle/arena/arena_manager.h"
#include "battle/field/field_pieces.h"
#include "battle/scene/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "engine/navigation/walk_map.h"

using namespace engine;

namespace {

// A unit this near the end of its path has got as far as the path goes.
constexpr float kAtPathEnd = 0.5f;
// A path that ends this far short of the target stops at something in the way.
constexpr float kShortOfTarget = 0.5f;
// Near enough to a pile's middle to pick it up.
constexpr float kPickUpDistance = 0.3f;

// The point of the object's collider nearest to `point`; its position when it has none.
Vec3 ClosestOn(const KY_BattleSuperBase& object, const Vec3& point) {
  const Collider* collider = object.myCollider.get();
  if (!collider) collider = object.GetComponent<Collider>().get();
  return collider ? collider->ClosestPoint(point) : object.transform().position();
}

}  // namespace

bool KY_BattleSuperBase::CheckIsAvailableTarget(const KY_BattleSuperBase* target) const {
  if (!CheckIsNotNullAndDead(target)) return false;
  const int type = target->myType;
  if (attackType != AttackType::Heal) {
    if (OwnSide()) return type > 3;
    if (EnemySide()) return type < 4 || type > 6;
    return true;
  }
  const bool ownKind =
      type == MyTypeEnum::MyArmy || type == MyTypeEnum::MyBuilding || type == MyTypeEnum::MyHero;
  const bool enemyKind = type == MyTypeEnum::Enemy || type == MyTypeEnum::EnemyBuilding;
  if (!(OwnSide() ? ownKind : EnemySide() ? enemyKind : false)) return false;
  const auto* unit = dynamic_cast<const KY_AStarBase*>(target);
  return unit && unit->currentMaxHp() > 0 &&
         static_cast<float>(unit->currentHp()) / static_cast<float>(unit->currentMaxHp()) < 1;
}

KY_BattleSuperBase* KY_AStarBase::myTarget() {
  if (_MustGoTarget) return _MustGoTarget.get();
  // What stopped the way to the forced target is struck down first; then the walk goes on. Only while that
  // target is still the one forced: a new pick, or none, is taken up at once.
  if (inTheWay_ && CheckIsAvailableTarget(inTheWay_.get()) && IsForced(inTheWayOf_.get()) &&
      CheckIsAvailableTarget(inTheWayOf_.get())) {
    _myTarget = inTheWay_;
    return _myTarget.get();
  }
  inTheWay_ = nullptr;
  inTheWayOf_ = nullptr;
  if (const Ref<KY_BattleManager> manager = KY_BattleManager::instance) {
    KY_BattleSuperBase* forced = manager->forceTarget.get();
    if (CheckIsAvailableTarget(forced) &&
        !(myType == MyTypeEnum::MyBuilding && forced->myType == MyTypeEnum::EnemyRes)) {
      _myTarget = forced;
    }
  }
  return _myTarget.get();
}

void KY_AStarBase::SetMyTarget(KY_BattleSuperBase* target) {
  _MustGoTarget = target;
  _myTarget = target;
}

float KY_AStarBase::Gap(const KY_BattleSuperBase& target) const {
  const Vec3 mine = ClosestOn(*this, target.transform().position());
  const Vec3 theirs = ClosestOn(target, transform().position());
  return Distance(mine, theirs);
}

float KY_AStarBase::Reach(const KY_BattleSuperBase& candidate) const {
  const Vec3 here = transform().position();
  return Distance(here, ClosestOn(candidate, here));
}

bool KY_AStarBase::InAttackRange(const KY_BattleSuperBase* target) const {
  return CheckIsAvailableTarget(target) && Gap(*target) <= currentAtkRange();
}

bool KY_AStarBase::InDetectRange(const KY_BattleSuperBase* target) const {
  return CheckIsAvailableTarget(target) && Gap(*target) <= currentDetectRange();
}

KY_BattleSuperBase* KY_AStarBase::FoundNearstTarget(const std::vector<Ref<KY_BattleSuperBase>>& list) const {
  KY_BattleSuperBase* best = nullptr;
  float bestReach = 0;
  // By index: the list is the controller's and may grow while a unit looks.
  for (std::size_t i = 0; i < list.size(); ++i) {
    KY_BattleSuperBase* candidate = list[i].get();
    if (!candidate || candidate->isDead() || !InDetectRange(candidate)) continue;
    const float reach = Reach(*candidate);
    if (!best || reach < bestReach) {
      best = candidate;
      bestReach = reach;
    }
  }
  return best;
}

void KY_AStarBase::FindTarget() {
  status = StatusType::Idle;
  const Ref<KY_BattleManager> manager = KY_BattleManager::instance;
  _myTarget = manager ? FoundNearstTarget(manager->allTargetList) : nullptr;
}

void KY_AStarBase::Thinking() {
  if (KY_PvpManager::pvpInstance) return PvpMode();
  NormalMode();
}

void KY_AStarBase::PvpMode() {
  const Ref<KY_PvpManager> arena = KY_PvpManager::pvpInstance;
  KY_AStarBase* otherBase =
      myType == MyTypeEnum::Enemy ? arena->myBuilding.get() : arena->enemyBuilding.get();
  if (_myTarget) {
    if (!CheckIsNotNullAndDead(_myTarget.get())) _myTarget = otherBase;
    status = StatusType::ReadyWalkToTarget;
    return;
  }
  if (IsBuilding()) {
    _myTarget = FoundNearstTarget(arena->allEnemies);
  } else {
    _myTarget = otherBase;
  }
}

void KY_AStarBase::NormalMode() {
  if (attackType == AttackType::None) {
    status = StatusType::Idle;
    return;
  }
  if (!CheckIsAvailableTarget(myTarget())) FindTarget();
  KY_BattleSuperBase* target = myTarget();
  if (!CheckIsAvailableTarget(target)) return;
  if (target->IsPile()) {
    status = StatusType::ReadyWalkToTarget;
  } else if (IsBuilding()) {
    if (InAttackRange(target)) status = StatusType::ReadyFight;
  } else if (InDetectRange(target)) {
    status = StatusType::ReadyWalkToTarget;
  }
}

bool KY_AStarBase::IsForced(const KY_BattleSuperBase* target) {
  const Ref<KY_BattleManager> manager = KY_BattleManager::instance;
  return target && manager && manager->forceTarget.get() == target;
}

void KY_AStarBase::WalkingToTarget() {
  if (KY_PvpManager::pvpInstance) return PvpWalkToTarget();
  NormalWalkToTarget();
}

void KY_AStarBase::PvpWalkToTarget() {
  const Ref<KY_PvpManager> arena = KY_PvpManager::pvpInstance;
  KY_BattleSuperBase* target = _myTarget.get();
  // A fallen target is none: thinking sends the unit on to the other base.
  if (!CheckIsNotNullAndDead(target)) {
    status = StatusType::Idle;
    return;
  }
  // Each side looks among the other's units, and falls back on the other's base. The own base is of the
  // own side: it looks among the opponent's units as the own troops do.
  const bool own = OwnSide();
  const std::vector<Ref<KY_BattleSuperBase>>& foes = own ? arena->allEnemies : arena->allHeros;
  KY_AStarBase* fallback = own ? arena->enemyBuilding.get() : arena->myBuilding.get();
  KY_BattleSuperBase* candidate = FoundNearstTarget(foes);
  if (target->IsBuilding() && !CheckIsNotNullAndDead(candidate)) candidate = fallback;
  if (candidate && Reach(*candidate) < Distance(transform().position(), target->transform().position())) {
    _myTarget = candidate;
    target = candidate;
    if (InAttackRange(target)) status = StatusType::ReadyFight;
  }
  AStarMovement(target->transform().position());
}

void KY_AStarBase::NormalWalkToTarget() {
  KY_BattleSuperBase* target = myTarget();
  if (!InDetectRange(target) && !_MustGoTarget) {
    status = StatusType::Idle;
    return;
  }
  if (!target) return;
  if (target->IsPile()) {
    const Vec3 pile = target->transform().position();
    AStarMovement(pile);
    // Across the ground: a pile that rests higher than the walker's feet is still within reach.
    if (Distance(Flat(transform().position()), Flat(pile)) <= kPickUpDistance) {
      if (auto* resource = dynamic_cast<KY_BattleResources*>(target)) resource->SetDie();
      status = StatusType::Idle;
    }
    const Ref<KY_BattleManager> manager = KY_BattleManager::instance;
    if (!manager || manager->forceTarget) return;
    KY_BattleSuperBase* nearer = FoundNearstTarget(manager->allEnemies);
    if (!nearer || Reach(*nearer) >= Distance(transform().position(), pile)) return;
    _myTarget = nearer;
  } else {
    AStarMovement(target->transform().position());
  }
  if (InAttackRange(myTarget())) status = StatusType::ReadyFight;
}

bool KY_AStarBase::CheckIsOnPath() {
  KY_BattleSuperBase* target = myTarget();
  if (!target) return false;
  const Vec3 here = transform().position();
  const Vec3 touch = ClosestOn(*target, here);
  const Ref<NavGrid> grid = NavGrid::Current();
  const Vec3 node = grid ? grid->NearestWalkable(touch) : touch;
  if (PathAgent* agent = aip()) {
    agent->RequestPath(node, [self = Ref<KY_AStarBase>(this),
                              to = Ref<KY_BattleSuperBase>(target)](std::span<const Vec3> path) {
      if (!self) return;
      self->OnPathComplete(path);
      self->pathFor_ = to;
    });
  }
  // Before its first path a unit has no end of one to stand at, and one without an agent never walks. The end
  // of a path to another target tells nothing of this one: a unit that has just broken through must not take
  // the end of its way to the wall for a blocked way beyond it.
  return hasPath_ && pathFor_.get() == target && Distance(here, closestPoint) < kAtPathEnd &&
         Distance(closestPoint, touch) > kShortOfTarget;
}

void KY_AStarBase::AStarMovement(Vec3 pos) {
  PathAgent* agent = aip();
  if (!agent) return;
  agent->maxSpeed = currentMoveSpd();
  const KY_BattleSuperBase* target = myTarget();
  if (target && target->IsPile()) {
    agent->RequestPath(pos, [self = Ref<KY_AStarBase>(this)](std::span<const Vec3> path) {
      if (self) self->OnPathComplete(path);
    });
  } else if (CheckIsOnPath()) {
    GiveUpBlockedTarget();
  }
}

void KY_AStarBase::GiveUpBlockedTarget() {
  KY_BattleSuperBase* target = myTarget();
  const Ref<KY_BattleSuperBase> forced = IsForced(target)
                                             ? Ref<KY_BattleSuperBase>(target)
                                             : (target == inTheWay_.get() ? inTheWayOf_ : nullptr);
  FindTarget();
  // A forced target that cannot be reached would otherwise be taken up again at once, and the unit would
  // stand at the end of its path for good. What blocks the way to what blocked it is taken in its place.
  inTheWay_ = nullptr;
  inTheWayOf_ = nullptr;
  if (forced && _myTarget && _myTarget != forced) {
    inTheWay_ = _myTarget;
    inTheWayOf_ = forced;
  }
}

void KY_AStarBase::OnPathComplete(std::span<const Vec3> path) {
  if (path.empty()) return;
  closestPoint = path.back();
  hasPath_ = true;
}
