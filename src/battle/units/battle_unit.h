// Everything that takes part in a battle, and the units among them that fight: their sides, stats, the state
// machine of a frame, targets and paths (targeting.cpp), and blows, wounds and death (combat.cpp).
#pragma once

#include <vector>

#include "data/vocabulary/named_enum.h"
#include "data/vocabulary/records.h"
#include "engine/animation/animator.h"
#include "engine/navigation/path_agent.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"

class KY_BattleItem;
class ProjectileMover;
class QN_HPBar;
class KY_PvpSpawnHeroSlot;
struct GameItemStatus;

// Side and kind of a battle object. The own side is {0, 1, 3}, the enemy side {4, 5}, piles {2, 6}.
NAMED_ENUM(MyTypeEnum, MyArmy = 0, MyBuilding = 1, MyRes = 2, MyHero = 3, Enemy = 4, EnemyBuilding = 5,
           EnemyRes = 6, None = 999);
// How a unit strikes. Magic deals nothing: casters shoot a projectile of their own.
NAMED_ENUM(AttackType, None = 0, Shoot = 1, Melee = 2, Heal = 3, Magic = 4);
// Extra targets of every shot: Shootx2 hits one more, Shootx5 four more.
NAMED_ENUM(CharacterSpecialSkill, None = 0, Shootx2 = 1, Shootx3 = 2, Shootx4 = 3, Shootx5 = 4);
NAMED_ENUM(StatusType, Idle = 0, ReadyWalkToTarget = 1, Walking = 2, ReadyFight = 3, Fighting = 4, Dead = 5);

// Every battle object: units, buildings, walls and piles. It joins the battle's pool of targets when it
// starts.
class KY_BattleSuperBase : public engine::Component {
 public:
  static void Describe(engine::Type<KY_BattleSuperBase>& type);
  void OnStart() override;

  virtual bool isDead() const { return false; }

  // The target exists and is alive.
  static bool CheckIsNotNullAndDead(const KY_BattleSuperBase* target);
  // Whether this object may take `target` as its target (targeting.cpp).
  bool CheckIsAvailableTarget(const KY_BattleSuperBase* target) const;

  bool OwnSide() const;
  bool EnemySide() const;
  bool IsPile() const { return myType == MyTypeEnum::MyRes || myType == MyTypeEnum::EnemyRes; }
  bool IsBuilding() const { return myType == MyTypeEnum::MyBuilding || myType == MyTypeEnum::EnemyBuilding; }

  engine::Animator* anim();

  MyTypeEnum myType = MyTypeEnum::None;
  AttackType attackType = AttackType::None;
  bool isMainTarget = false;
  engine::Ref<engine::Collider> myCollider;
  int posKey = 0;  // the board tile that a landed own unit came from

 protected:
  engine::Ref<engine::Animator> anim_;
};

// A unit that fights: troops, heroes, enemies, buildings and walls.
class KY_AStarBase : public KY_BattleSuperBase {
 public:
  static void Describe(engine::Type<KY_AStarBase>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;

  bool isDead() const override { return _currentHp <= 0; }
  virtual void SetDie();

  // Stats.
  void SetupData();
  void FillData(int id, int star, int level, MyTypeEnum type, const GameItemStatus* heroStatus);
  static int CalHp(int id, int star, int level, const GameItemStatus* heroStatus);
  static int CalAtk(int id, int star, int level, const GameItemStatus* heroStatus);
  static int CalArmor(int id, int star, int level);
  static float CalSpeed(int id);
  static float CalAttackRange(int id, int level);

  int currentMaxHp() const { return _currentMaxHp + supportData.extraMaxHp; }
  int currentMaxArmor() const { return _currentMaxArmor + supportData.extraMaxArmor; }
  int currentAtk() const { return _currentAtk + supportData.extraAtk; }
  float currentAtkspd() const { return _currentAtkspd + static_cast<float>(supportData.extraAtkSpd); }
  int currentDef() const { return _currentDef + supportData.extraDef; }
  float currentMoveSpd() const { return _currentMoveSpd + static_cast<float>(supportData.extraMoveSpd); }
  float currentAtkRange() const { return _currentAtkRange + static_cast<float>(supportData.extraAtkRange); }
  float currentDodge() const { return _currentDodge + static_cast<float>(supportData.extraAtkDodge); }
  float currentDetectRange() const;
  int currentHp() const { return _currentHp; }
  int currentArmor() const { return _currentArmor; }

  // Targets and movement (targeting.cpp).
  KY_BattleSuperBase* myTarget();
  void SetTarget(KY_BattleSuperBase* target) { _myTarget = target; }
  // Imposes a target, as the decoy does; none lifts it.
  void SetMyTarget(KY_BattleSuperBase* target);
  bool InAttackRange(const KY_BattleSuperBase* target) const;
  bool InDetectRange(const KY_BattleSuperBase* target) const;
  // The gap between the two colliders, and the distance to the candidate's collider.
  float Gap(const KY_BattleSuperBase& target) const;
  float Reach(const KY_BattleSuperBase& candidate) const;
  KY_BattleSuperBase* FoundNearstTarget(const std::vector<engine::Ref<KY_BattleSuperBase>>& list) const;
  void FindTarget();
  void Thinking();
  void NormalMode();
  void WalkingToTarget();
  void NormalWalkToTarget();
  bool CheckIsOnPath();
  void AStarMovement(engine::Vec3 pos);
  void OnPathComplete(std::span<const engine::Vec3> path);

  // Blows, wounds and death (combat.cpp).
  void AnimationEvent_EnableAttack();
  void AttackFunction(KY_BattleSuperBase* target);
  // The units of `list` that this one could strike now, in list order.
  std::vector<engine::Ref<KY_BattleSuperBase>> FoundNearestCanAttackTargets(
      const std::vector<engine::Ref<KY_BattleSuperBase>>& list) const;
  void Shoot(KY_AStarBase& target);
  void GetHit(int dmg, KY_AStarBase* attacker);
  void HealHp(int value);
  void DropItem();
  // Ends the battle when this death decides it (the battle controller's rule).
  void CheckEndGame();
  // The arena's rules for thinking and walking: every unit heads for the other side's base.
  void PvpMode();
  void PvpWalkToTarget();

  engine::PathAgent* aip();

  CharacterDataClass myBasicData;
  SupportDataClass supportData;
  CharacterSpecialSkill specialSkill = CharacterSpecialSkill::None;
  int myId = 0;
  int myStar = 0;
  int myLevel = 1;

  int _currentMaxHp = 0, _currentHp = 0, _currentArmor = 0, _currentMaxArmor = 0, _currentAtk = 0;
  float _currentAtkspd = 0;
  int _currentDef = 0;
  float _currentMoveSpd = 0, _currentAtkRange = 0, _currentDetectRange = 0, _currentDodge = 0;

  std::vector<engine::Ref<KY_BattleSuperBase>> _manyTargets;
  engine::Ref<KY_BattleSuperBase> _MustGoTarget;
  engine::Ref<KY_BattleSuperBase> _myTarget;
  engine::Ref<engine::Object> hpBarPoint;
  engine::Ref<QN_HPBar> hpBar;
  engine::Ref<QN_HPBar> hpBar_Icon;
  engine::Ref<engine::Object> bullet;  // a template with a ProjectileMover
  engine::Ref<engine::Object> shootPt;
  bool isSpawn = false;  // summoned: its death gives no souls and books no loss
  StatusType status = StatusType::Idle;
  engine::Ref<KY_BattleItem> myItems;
  engine::Ref<KY_PvpSpawnHeroSlot> pvpSlot;
  bool canSplit = true;
  void SetSplit(bool split) { canSplit = split; }
  bool GetSplit() const { return canSplit; }
  engine::Ref<KY_AStarBase> readyFightTarget;
  engine::Vec3 closestPoint{0};

 private:
  void ShowIdle();
  // Joins a list of the controller once, however often the unit is set up.
  void Enlist(std::vector<engine::Ref<KY_BattleSuperBase>>& list);
  bool enlisted_ = false;
  static bool IsForced(const KY_BattleSuperBase* target);
  // The blocked-path rule: search again; on the way to the forced target, hold what was found until it falls.
  void GiveUpBlockedTarget();
  engine::Ref<engine::PathAgent> aip_;
  // Met on the way to the forced target `inTheWayOf_`, which could not be reached past it.
  engine::Ref<KY_BattleSuperBase> inTheWay_;
  engine::Ref<KY_BattleSuperBase> inTheWayOf_;
  bool hasPath_ = false;                     // a path has completed, so `closestPoint` is the end of one
  engine::Ref<KY_BattleSuperBase> pathFor_;  // the target that the last completed blocked-path test went for
};

class KY_Enemy : public KY_AStarBase {
 public:
  static void Describe(engine::Type<KY_Enemy>& type) { type.Base<KY_AStarBase>(); }
};

class KY_Hero_Attack : public KY_AStarBase {
 public:
  static void Describe(engine::Type<KY_Hero_Attack>& type) { type.Base<KY_AStarBase>(); }
};

// On a unit's model: the attack clip's hit frame calls AnimationEvent_EnableAttack, which reaches the unit.
class KY_CharacterAnimatorSuper : public engine::Component {
 public:
  static void Describe(engine::Type<KY_CharacterAnimatorSuper>& type);
  void OnCreate() override;
  void AnimationEvent_EnableAttack();

  engine::Ref<KY_AStarBase> asb;
};

// Marks the templates of enemies.
class KY_EnemyBattleItemHelper : public engine::Component {
 public:
  static void Describe(engine::Type<KY_EnemyBattleItemHelper>&) {}
};
