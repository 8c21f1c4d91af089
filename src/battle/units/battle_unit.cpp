/*
 * Turns table rows and level formulas into a unit's or building's battle values, then steps it
 * through a fight frame by frame. On start an object joins the battle manager's target list and
 * takes its tag; SetupData then sorts it into the hero or enemy list, prepares loot and calls
 * FillData, which sets the current values. From then on OnFrame reads status and moves between
 * idling, walking and fighting, and a changed status is acted on in the next frame. Blows come
 * from the attack clip, whose event the relay at the end passes to the unit.
 */
#include "battle/units/battle_unit.h"

#include "battle/arena/arena_manager.h"
#include "battle/feedback/combat_feedback.h"
#include "battle/field/loot_container.h"
#include "battle/scene/battle_manager.h"
#include "data/profile/user_profile.h"
#include "data/tables/army_table.h"
#include "data/tables/building_table.h"
#include "engine/scene/world.h"
#include "services/common_util.h"
#include "services/formulas/battle_stats.h"

using namespace engine;

namespace {

// Enemies wait for their foes to come close; everything else sees the whole field.
constexpr float kEnemyDetectRange = 2.5f;
constexpr float kFieldDetectRange = 999;
// In the arena buildings reach farther, and a unit that strikes from close by sees no farther than this.
constexpr float kArenaBuildingRange = 4;
constexpr float kArenaShortSight = 2;
// Multiplies the result of the level formula, so a building worth 200 hit points has 1000 in the
// arena.
constexpr int kArenaBuildingHpFactor = 5;

// The arena manager's presence decides hit points, ranges and loot while a unit is set up, so it
// must exist before SetupData runs; the values are not worked out again by themselves.
bool InArena() { return static_cast<bool>(KY_PvpManager::pvpInstance); }

// Both ends belong to the range. Hit points, attack and armor use this test, while CalSpeed and
// CalAttackRange ask CommonUtil::CheckIfBuilding, so a new building id has to satisfy both.
bool IsBuildingId(int id) { return id >= 800 && id <= 899; }

// An unknown id is logged and gives null; the Cal functions turn that into 0 instead of stopping
// the battle.
const GameArmy* ArmyRow(int id) {
  const GameArmy* army = StaticArmyData::armyMap.Find(id);
  if (!army) LogError("No Army Map : {}", id);
  return army;
}

const GameBuilding* BuildingRow(int id) {
  const GameBuilding* building = StaticBuildingData::buildingMap.Find(id);
  if (!building) LogError("No Building Map : {}", id);
  return building;
}

}  // namespace

void KY_BattleSuperBase::Describe(Type<KY_BattleSuperBase>& type) {
  type.Field("myType", &KY_BattleSuperBase::myType)
      .Field("attackType", &KY_BattleSuperBase::attackType)
      .Field("isMainTarget", &KY_BattleSuperBase::isMainTarget)
      .Field("myCollider", &KY_BattleSuperBase::myCollider);
}

// Every kind of object enters allTargetList, but one that is neither on a side nor a pile keeps
// the tag it came with. Without a battle manager nothing is registered or tagged.
void KY_BattleSuperBase::OnStart() {
  const Ref<KY_BattleManager> manager = KY_BattleManager::instance;
  if (!manager) return;
  manager->allTargetList.emplace_back(this);
  if (OwnSide()) {
    object().tag = "Player";
  } else if (EnemySide()) {
    object().tag = "Enemy";
  } else if (IsPile()) {
    object().tag = "Res";
  }
}

// Static, so that a null pointer can be passed; null counts as not alive.
bool KY_BattleSuperBase::CheckIsNotNullAndDead(const KY_BattleSuperBase* target) {
  return target && !target->isDead();
}

bool KY_BattleSuperBase::OwnSide() const {
  return myType == MyTypeEnum::MyArmy || myType == MyTypeEnum::MyBuilding || myType == MyTypeEnum::MyHero;
}

bool KY_BattleSuperBase::EnemySide() const {
  return myType == MyTypeEnum::Enemy || myType == MyTypeEnum::EnemyBuilding;
}

// Found on first use and kept. While none is found each call searches again, and the result may be
// null, so callers test it.
Animator* KY_BattleSuperBase::anim() {
  if (!anim_) anim_ = object().GetComponentInChildren<Animator>(Inactive::Include);
  return anim_.get();
}

void KY_AStarBase::Describe(Type<KY_AStarBase>& type) {
  type.Base<KY_BattleSuperBase>()
      .Field("specialSkill", &KY_AStarBase::specialSkill)
      .Field("myId", &KY_AStarBase::myId)
      .Field("myStar", &KY_AStarBase::myStar)
      .Field("myLevel", &KY_AStarBase::myLevel)
      .Field("isSpawn", &KY_AStarBase::isSpawn)
      .Field("bullet", &KY_AStarBase::bullet)
      .Field("shootPt", &KY_AStarBase::shootPt)
      .Field("hpBarPoint", &KY_AStarBase::hpBarPoint)
      .Field("hpBar", &KY_AStarBase::hpBar)
      .Field("myItems", &KY_AStarBase::myItems)
      .Operation("AnimationEvent_EnableAttack", &KY_AStarBase::AnimationEvent_EnableAttack)
      .Operation("SetDie", &KY_AStarBase::SetDie);
}

// References already set by the template are kept; only empty ones are looked up. The collider
// must sit on this very object, whereas the item may be on an inactive child.
void KY_AStarBase::OnCreate() {
  if (!myCollider) myCollider = GetComponent<Collider>();
  if (!myItems) myItems = object().GetComponentInChildren<KY_BattleItem>(Inactive::Include);
  if (myItems) myItems->owner = this;
}

void KY_AStarBase::OnStart() {
  anim();
  // Registration comes before the arena check, so an arena base is already in allTargetList while
  // its values still wait for the arena's own call to SetupData.
  KY_BattleSuperBase::OnStart();
  // The arena's start sets its bases up itself, once.
  if (const Ref<KY_PvpManager> arena = KY_PvpManager::pvpInstance; arena && arena->IsBase(this)) return;
  SetupData();
}

void KY_AStarBase::Enlist(std::vector<Ref<KY_BattleSuperBase>>& list) {
  // The flag is set and its old value tested in one step, so a repeated SetupData adds no
  // duplicate. One flag serves both lists: a unit stays in the list it joined first, even if
  // myType changes later.
  if (std::exchange(enlisted_, true)) return;
  list.emplace_back(this);
}

void KY_AStarBase::SetupData() {
  status = StatusType::Idle;
  const Ref<KY_BattleManager> manager = KY_BattleManager::instance;
  switch (myType) {
    // Only the player's heroes take star and level from the profile; the other kinds use the
    // values already in their fields.
    case MyTypeEnum::MyHero:
      myStar = UserProfile::GetHeroStar(myId);
      myLevel = UserProfile::GetHeroLevel(myId);
      if (manager) Enlist(manager->allHeros);
      break;
    case MyTypeEnum::MyArmy:
    case MyTypeEnum::MyBuilding:
      if (manager) Enlist(manager->allHeros);
      break;
    case MyTypeEnum::Enemy:
      if (manager) Enlist(manager->allEnemies);
      break;
    case MyTypeEnum::EnemyBuilding: {
      if (manager) Enlist(manager->allEnemies);
      const ::Table<BuildingUpgrade>* rows = StaticBuildingData::upgradeRequipment.Find(myId);
      // The arena's bases hold no loot.
      if (!rows || InArena()) break;
      // Reached only if neither the template nor OnCreate supplied an item, so a second setup
      // reuses the one made here.
      if (!myItems) {
        myItems = Instantiate("Prefabs/KY_BattleItem", &object())->GetComponent<KY_BattleItem>();
        myItems->transform().SetLocalPosition(Vec3(0));
        myItems->owner = this;
      }
      const ItemPair coins(ItemType::Coin, BattleUitls::CalLootCoin(myId, myStar));
      // Assigned afresh rather than appended, so repeated setup does not pile up loot.
      myItems->Res = {coins};
      myItems->Star = isMainTarget ? 1 : 0;
      if (!isMainTarget) {
        // A level whose upgrade needs no tool, or that has no row, yields its coins alone: a tool of key -1
        // would reach the ship as a thing that does not exist.
        const BuildingUpgrade* row = rows->Find(myStar);
        // With requireItem 5 the loot is the coins and one item 5; with -1 it is the coins alone.
        if (row && row->requireItem > 0) myItems->Res.emplace_back(row->requireItem, 1);
      }
      myItems->Setup();
      break;
    }
    default: break;
  }
  // The player's equipment is the player's alone: a hero of the duel's opponent does not wear it.
  const GameItemStatus* heroStatus = CommonUtil::CheckIfHero(myId) && myType != MyTypeEnum::Enemy
                                         ? UserProfile::GetHeroStatus(myId)
                                         : nullptr;
  FillData(myId, myStar, myLevel, myType, heroStatus);
}

// Calling this again refills hit points and armor and overwrites every current value with the base
// one, so any change made during battle is lost.
void KY_AStarBase::FillData(int id, int star, int level, MyTypeEnum type, const GameItemStatus* heroStatus) {
  myId = id;
  myStar = star;
  myLevel = level;
  CharacterDataClass data;
  data.maxHp = data.hp = CalHp(id, star, level, heroStatus);
  data.atk = CalAtk(id, star, level, heroStatus);
  data.atkspd = BattleUitls::CalAttackSpeed(heroStatus);
  data.def = 0;
  data.armor = data.maxArmor = CalArmor(id, star, level);
  data.dodge = 0;
  const bool building = type == MyTypeEnum::MyBuilding || type == MyTypeEnum::EnemyBuilding;
  data.moveSpd = building ? 0 : CalSpeed(id);
  data.atkRange = CalAttackRange(id, level);
  if (InArena()) {
    if (building) data.atkRange = kArenaBuildingRange;
    // Sight follows reach here: an attack range of 1 gives a sight of 2, a range of 3.5 gives 3.5,
    // and a building gets 4.
    data.detectRange = data.atkRange <= 1 ? kArenaShortSight : data.atkRange;
  } else {
    data.detectRange = type == MyTypeEnum::Enemy ? kEnemyDetectRange : kFieldDetectRange;
  }
  // The unmodified starting values stay here, while the _current fields below are the ones that
  // battle changes work on.
  myBasicData = data;

  // Until its first walk the agent keeps the speed of before, which holds a new unit in place.
  if (PathAgent* agent = aip()) agent->maxSpeed = currentMoveSpd();

  _currentMaxHp = data.maxHp;
  _currentHp = data.hp;
  _currentArmor = data.armor;
  _currentMaxArmor = data.maxArmor;
  _currentAtk = data.atk;
  _currentAtkspd = data.atkspd;
  _currentDef = data.def;
  _currentMoveSpd = data.moveSpd;
  _currentAtkRange = data.atkRange;
  _currentDetectRange = data.detectRange;
  _currentDodge = data.dodge;

  // A bar is made only where there is a point to hang it on and none exists yet. The bars read the
  // unit itself, so they are refreshed after the current values are set.
  if (hpBarPoint && !hpBar) {
    const Ref<Object> bar = Instantiate("Prefabs/HpBar_Player", hpBarPoint);
    bar->transform().SetLocalPosition(Vec3(0));
    bar->transform().SetLocalScale(Vec3(1));
    hpBar = bar->GetComponentInChildren<QN_HPBar>(Inactive::Include);
  }
  for (const Ref<QN_HPBar>& bar : {hpBar, hpBar_Icon}) {
    if (!bar) continue;
    bar->RefreshHp(*this);
    bar->RefreshArmor(*this, false);
  }
}

int KY_AStarBase::CalHp(int id, int star, int level, const GameItemStatus* heroStatus) {
  if (IsBuildingId(id)) {
    const GameBuilding* building = BuildingRow(id);
    const int hp = building ? BattleUitls::CalHpBuilding(level, *building) : 0;
    return InArena() ? hp * kArenaBuildingHpFactor : hp;
  }
  const GameArmy* army = ArmyRow(id);
  return army ? BattleUitls::CalHpArmy(level, star, *army, heroStatus) : 0;
}

int KY_AStarBase::CalAtk(int id, int star, int level, const GameItemStatus* heroStatus) {
  if (IsBuildingId(id)) {
    const GameBuilding* building = BuildingRow(id);
    return building ? BattleUitls::CalAttackBuilding(level, *building) : 0;
  }
  const GameArmy* army = ArmyRow(id);
  return army ? BattleUitls::CalAttackArmy(level, star, *army, heroStatus) : 0;
}

int KY_AStarBase::CalArmor(int id, int star, int level) {
  if (IsBuildingId(id)) return 0;
  const GameArmy* army = ArmyRow(id);
  return army ? BattleUitls::CalArmorArmy(level, star, *army) : 0;
}

// A walkSpeed of 60 in the table becomes 2. Buildings and ids without a row stand still.
float KY_AStarBase::CalSpeed(int id) {
  if (CommonUtil::CheckIfBuilding(id)) return 0;
  const GameArmy* army = ArmyRow(id);
  return army ? army->walkSpeed / 30 : 0;
}

// A building reaches 2 only if its attack at this level is above 0. Armies get half a unit on top
// of the table, so a range of 1 becomes 1.5.
float KY_AStarBase::CalAttackRange(int id, int level) {
  if (CommonUtil::CheckIfBuilding(id)) {
    const GameBuilding* building = BuildingRow(id);
    return building && BattleUitls::CalAttackBuilding(level, *building) > 0 ? 2 : 0;
  }
  const GameArmy* army = ArmyRow(id);
  return army ? army->range + 0.5f : 0;
}

float KY_AStarBase::currentDetectRange() const {
  return std::max(_currentDetectRange + static_cast<float>(supportData.extraDetectRange), currentAtkRange());
}

PathAgent* KY_AStarBase::aip() {
  if (!aip_) aip_ = GetComponent<PathAgent>();
  return aip_.get();
}

// Changes pose and agent speed but not status, so a paused unit keeps its place in the state
// machine. Clip speed returns to 1 because a fight may have altered it.
void KY_AStarBase::ShowIdle() {
  if (Animator* animator = anim()) {
    animator->speed = 1;
    animator->SetBool("Idle", true);
    animator->SetBool("Run", false);
    animator->SetBool("Attack", false);
  }
  // Standing still: an agent left at speed would slide the idle figure along its last path.
  if (PathAgent* agent = aip()) agent->maxSpeed = 0;
}

void KY_AStarBase::OnFrame(float /*dt*/) {
  const Ref<KY_BattleManager> manager = KY_BattleManager::instance;
  const Ref<KY_PvpManager> arena = KY_PvpManager::pvpInstance;
  // The battle also holds before the arena's start signal. Dead units are left out so that the
  // idle pose does not replace theirs.
  if (!manager || manager->isPause || manager->isEnd || (arena && !arena->startBattle)) {
    if (!isDead()) ShowIdle();
    return;
  }
  switch (status) {
    case StatusType::Idle:
      Thinking();
      // Comes after Thinking, so the unit ends this frame standing even if Thinking has just
      // changed its status.
      ShowIdle();
      break;
    case StatusType::ReadyWalkToTarget: {
      KY_BattleSuperBase* target = myTarget();
      // The target may have become unavailable since it was chosen, so each state that relies on
      // it checks again before acting.
      if (!CheckIsAvailableTarget(target)) {
        status = StatusType::Idle;
      } else if (CheckIsOnPath()) {
        GiveUpBlockedTarget();
      } else {
        if (Animator* animator = anim()) {
          animator->speed = 1;
          animator->SetBool("Attack", false);
          animator->SetBool("Idle", false);
          animator->SetBool("Run", true);
        }
        status = StatusType::Walking;
      }
      break;
    }
    case StatusType::Walking: WalkingToTarget(); break;
    // Runs once per engagement: it stops the agent, starts the attack pose and sets the clip's
    // speed. That speed has a floor of 0.25, since a clip at 0 would never reach its blow; an
    // attack speed of 1.5 is used as it is.
    case StatusType::ReadyFight: {
      KY_BattleSuperBase* target = myTarget();
      if (!CheckIsAvailableTarget(target)) {
        status = StatusType::Idle;
        break;
      }
      if (PathAgent* agent = aip()) agent->maxSpeed = 0;
      if (Animator* animator = anim()) {
        animator->SetBool("Idle", false);
        animator->SetBool("Run", false);
        animator->SetBool("Attack", true);
      }
      // Null if the target is not a KY_AStarBase; Fighting makes the same cast and returns such a
      // unit to Idle in the next frame.
      readyFightTarget = dynamic_cast<KY_AStarBase*>(target);
      // The attack clip times the blows, so the attack speed of a hero's equipment quickens the clip.
      if (Animator* animator = anim()) animator->speed = std::max(0.25f, currentAtkspd());
      status = StatusType::Fighting;
      break;
    }
    // Deals no damage itself; it only checks that the fight can go on, holds the pose and keeps
    // the unit facing its target.
    case StatusType::Fighting: {
      KY_BattleSuperBase* target = myTarget();
      if (!dynamic_cast<KY_AStarBase*>(target) || !CheckIsAvailableTarget(target)) {
        status = StatusType::Idle;
        break;
      }
      // A target that has moved out of reach is kept and followed, not dropped for a new choice.
      if (!InAttackRange(target)) {
        status = StatusType::ReadyWalkToTarget;
        break;
      }
      // A pause showed the idle pose; the strikes, which the attack clip times, resume with it.
      if (Animator* animator = anim()) {
        animator->SetBool("Idle", false);
        animator->SetBool("Run", false);
        animator->SetBool("Attack", true);
      }
      // Wall pieces stand square in their line, as buildings do.
      const bool turns =
          (myType == MyTypeEnum::MyArmy || myType == MyTypeEnum::MyHero || myType == MyTypeEnum::Enemy) &&
          !CommonUtil::CheckIfWall(myId);
      if (turns) {
        Vec3 look = target->transform().position();
        // Looking at the target's point on the unit's own height keeps the figure upright; the
        // distance test below skips a target at the same spot, which gives no direction.
        look.y = transform().position().y;
        if (Distance(look, transform().position()) > 1e-4f) transform().LookAt(look);
      }
      break;
    }
    default: break;
  }
}

void KY_CharacterAnimatorSuper::Describe(Type<KY_CharacterAnimatorSuper>& type) {
  type.Field("asb", &KY_CharacterAnimatorSuper::asb)
      .Operation("AnimationEvent_EnableAttack", &KY_CharacterAnimatorSuper::AnimationEvent_EnableAttack);
}

void KY_CharacterAnimatorSuper::OnCreate() {
  if (!asb) asb = object().GetComponentInParent<KY_AStarBase>();
}

// Relays the clip's event from the animated object to the unit, which may sit higher in the
// hierarchy; without a unit the event is ignored.
void KY_CharacterAnimatorSuper::AnimationEvent_EnableAttack() {
  if (asb) asb->AnimationEvent_EnableAttack();
}
