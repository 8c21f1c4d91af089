// Blows, wounds and death: the hit frame of the attack clip, the styles of attack, armour and damage, the
// heal, and what a death books in the battle's ledgers and the saved game.
#include <algorithm>

#include "battle/arena/arena_manager.h"
#include "battle/feedback/combat_feedback.h"
#include "battle/feedback/value_display.h"
#include "battle/field/loot_container.h"
#include "battle/field/projectile.h"
#include "battle/scene/battle_manager.h"
#include "battle/ship/ship_point.h"
#include "battle/spells/spells.h"
#include "battle/units/battle_unit.h"
#include "data/save/save_data_manager.h"
#include "engine/animation/tween.h"
#include "engine/core/random.h"
#include "engine/navigation/nav_grid.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer.h"
#include "meta/adviser/adviser.h"
#include "services/common_util.h"
#include "services/formulas/formula_util.h"
#include "services/game_signals.h"
#include "services/images/image_manager.h"
#include "services/sound/sound_handler.h"

using namespace engine;

namespace {

constexpr Color kHitByOwnSide = kWhite;
constexpr Color kHitByEnemy = Color::FromBytes(0xFF, 0x5A, 0x4A);
constexpr Color kGain = Color::FromBytes(0x7C, 0xE8, 0x4A);
constexpr float kArenaWreckSeconds = 1.5f;
const Quat kNoTurn(1, 0, 0, 0);
// Up to this tutorial step a hero cannot fall: the lessons need it standing.
constexpr int kTutorialHeroFloorStep = 12;
constexpr int kTutorialSoulStep = 11;
constexpr int kTutorialSouls = 2;

bool OwnSideType(MyTypeEnum type) {
  return type == MyTypeEnum::MyArmy || type == MyTypeEnum::MyBuilding || type == MyTypeEnum::MyHero;
}

// Above the unit rather than at its feet, so that the number is not hidden by its own model.
Vec3 NumberPoint(const KY_AStarBase& unit) {
  Vec3 at = unit.transform().position();
  if (unit.myCollider) at.y = std::max(at.y, unit.myCollider->bounds().max.y);
  return at;
}

void ShowNumber(const KY_AStarBase& unit, int value, Color color) {
  if (const Ref<QN_ValueDisplay3D> numbers = QN_ValueDisplay3D::instance) {
    numbers->ShowValue(value, NumberPoint(unit), color);
  }
}

// Where souls fly: the ship, or its mooring when the battle has none.
Vec3 ShipGoal() {
  const Ref<KY_BattleManager> battle = KY_BattleManager::instance;
  return battle ? battle->ShipPosition() : Vec3(0);
}

Ref<KY_ShipPoint> BattleShipPoint() {
  const Ref<QN_WorldSpaceCanvas> anchors = QN_WorldSpaceCanvas::instance;
  return anchors ? anchors->shipPoint : nullptr;
}

void RefreshBar(const Ref<QN_HPBar>& bar, KY_AStarBase& unit) {
  if (!bar) return;
  bar->object().SetActive(true);
  bar->RefreshHp(unit);
  bar->RefreshArmor(unit, false);
}

void FlySoul(Vec3 from, Vec3 goal, int souls) {
  const Ref<Object> soul = Instantiate(*LoadTemplate("Flying/FlyingSoul"), from, kNoTurn);
  Instantiate(*LoadTemplate("Flying/FlyingSoul_Particle"), from, kNoTurn);
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound("Combat/Item_Get_Magnet", 1);
  const Vec3 landing = goal + Vec3(0, 0.5f, 0);
  CommonUtil::Fly3DTo3DOnlyFly(
      *soul, landing,
      [soul, landing, souls] {
        if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound("Combat/Item_Get_Heart", 1);
        Instantiate(*LoadTemplate("Flying/FlyingSoul_Particle"), landing, kNoTurn);
        Destroy(soul);
        if (const Ref<KY_ShipPoint> ship = BattleShipPoint()) {
          ship->ShipJumpSmall();
          ship->ShowShipRewardText(ItemType::Soul, souls, QN_ImageManager::GetItemImage(ItemType::Soul));
        }
      },
      1, 1);
}

}  // namespace

std::vector<Ref<KY_BattleSuperBase>> KY_AStarBase::FoundNearestCanAttackTargets(
    const std::vector<Ref<KY_BattleSuperBase>>& list) const {
  std::vector<Ref<KY_BattleSuperBase>> found;
  for (const Ref<KY_BattleSuperBase>& other : list) {
    // Piles cannot be struck, so they take no shot of a volley.
    if (!other || other->isDead() || !other.As<KY_AStarBase>()) continue;
    if (InAttackRange(other.get())) found.push_back(other);
  }
  return found;
}

void KY_AStarBase::AnimationEvent_EnableAttack() {
  KY_BattleSuperBase* const target = myTarget();
  if (CheckIsAvailableTarget(target) && readyFightTarget.get() == target) {
    AttackFunction(target);
    const int extra = static_cast<int>(specialSkill);
    const Ref<KY_BattleManager> battle = KY_BattleManager::instance;
    if (extra >= CharacterSpecialSkill::Shootx2 && extra <= CharacterSpecialSkill::Shootx5 && battle) {
      _manyTargets = FoundNearestCanAttackTargets(battle->allTargetList);
      std::erase(_manyTargets, Ref<KY_BattleSuperBase>(target));
      // A copy: a blow may end the battle, whose sweep then runs through the same lists.
      const std::vector<Ref<KY_BattleSuperBase>> struck = _manyTargets;
      for (std::size_t i = 0; i < std::min<std::size_t>(struck.size(), extra); ++i)
        AttackFunction(struck[i].get());
    }
  }
  // The first event after a change of target only arms the new one.
  if (auto* const unit = dynamic_cast<KY_AStarBase*>(target)) readyFightTarget = unit;
}

void KY_AStarBase::AttackFunction(KY_BattleSuperBase* target) {
  if (!CheckIsNotNullAndDead(target)) return;
  // Piles are collected on foot, never struck.
  auto* const unit = dynamic_cast<KY_AStarBase*>(target);
  switch (attackType) {
    case AttackType::None: status = StatusType::Idle; return;
    case AttackType::Shoot:
      if (bullet) {
        if (unit) Shoot(*unit);
        return;
      }
      [[fallthrough]];
    case AttackType::Melee:
      if (unit) unit->GetHit(currentAtk(), this);
      return;
    case AttackType::Heal: {
      if (!unit) return;
      // A healer may raise its target past its maximum, and the bar is left as it was.
      unit->_currentHp += currentAtk();
      const Vec3 at = unit->transform().position();
      if (const Ref<QN_ValueDisplay2D> numbers = QN_ValueDisplay2D::instance) {
        if (const Ref<Camera> eye = Camera::Main()) {
          const std::optional<Vec3> onScreen = ScreenToWorld(numbers->object(), Vec2(eye->WorldToScreen(at)));
          if (onScreen) numbers->ShowValue(false, std::abs(currentAtk()), *onScreen, kGain);
        }
      }
      Instantiate(*LoadTemplate("Prefabs/HealEffect"), at + Vec3(0, 0.5f, 0), kNoTurn);
      return;
    }
    case AttackType::Magic: return;
  }
}

void KY_AStarBase::Shoot(KY_AStarBase& target) {
  const Vec3 from = shootPt ? shootPt->transform().position() : transform().position();
  const Ref<Object> shot = Instantiate(*bullet, from, kNoTurn);
  const Ref<ProjectileMover> mover = shot->GetComponent<ProjectileMover>();
  if (!mover) {
    Destroy(shot);
    throw std::logic_error(Format("the projectile of {} has no ProjectileMover", object().name));
  }
  mover->myOwner = this;
  mover->target = &target;
  mover->SetStart();
}

void KY_AStarBase::GetHit(int dmg, KY_AStarBase* attacker) {
  // A wreck takes no more blows: no number, no flinch.
  if (status == StatusType::Dead) return;
  // Nothing gives dodge yet; the roll is left out then, so that the rules' draws are not disturbed.
  if (currentDodge() > 0 && currentDodge() > static_cast<float>(sharedRandom().Range(0, 100))) dmg = 0;
  const bool byEnemy = attacker && !OwnSideType(attacker->myType);
  const Color hitColor = byEnemy ? kHitByEnemy : kHitByOwnSide;
  Animator* const animator = anim();
  if (_currentArmor <= 0 || dmg <= 0) {
    const int wound = dmg - currentDef();
    _currentHp = std::clamp(_currentHp - wound, 0, std::max(currentMaxHp(), 0));
    if (wound > 0) {
      ShowNumber(*this, wound, hitColor);
      if (animator) animator->SetTrigger("GetHit");
    } else {
      ShowNumber(*this, -wound, kGain);
    }
  } else {
    // Armour takes the blow at four fifths; what it cannot hold goes through to the hit points. A blow never
    // mends armour, whatever the defence.
    const int blow = std::max(static_cast<int>(static_cast<float>(dmg) * 0.8f) - currentDef(), 0);
    ShowNumber(*this, blow, hitColor);
    const int armourBefore = _currentArmor;
    _currentArmor = std::max(0, _currentArmor - blow);
    const int overflow = std::max(0, blow - armourBefore);
    _currentHp = std::clamp(_currentHp - overflow, 0, std::max(currentMaxHp(), 0));
    if (overflow > 0 && animator) animator->SetTrigger("GetHit");
  }
  RefreshBar(hpBar, *this);
  RefreshBar(hpBar_Icon, *this);

  const Ref<KY_BattleManager> battle = KY_BattleManager::instance;
  // A forced target only holds units back while it stands.
  const bool forced = battle && CheckIsNotNullAndDead(battle->forceTarget.get());
  if (attackType != AttackType::None && status != StatusType::Fighting && !forced) _myTarget = attacker;
  // In the duel every blow is answered.
  if (KY_PvpManager::pvpInstance) _myTarget = attacker;

  if (IsBuilding() && animator) {
    if (_currentHp <= 0) {
      animator->SetInt("hp", 4);
    } else if (currentMaxHp() > 0) {
      const float share = static_cast<float>(_currentHp) / static_cast<float>(currentMaxHp());
      if (share < 0.25f) {
        animator->SetInt("hp", 3);
      } else if (share < 0.5f) {
        animator->SetInt("hp", 2);
      } else if (share < 0.75f) {
        animator->SetInt("hp", 1);
      }
    }
  }
  if (myType == MyTypeEnum::MyHero && UserProfile::GetIntroStep() <= kTutorialHeroFloorStep)
    _currentHp = std::max(_currentHp, 1);
  if (_currentHp <= 0) SetDie();
}

void KY_AStarBase::HealHp(int value) {
  if (status == StatusType::Dead) return;
  _currentHp = std::clamp(_currentHp + value, 0, std::max(currentMaxHp(), 0));
  ShowNumber(*this, std::abs(value), kGain);
  RefreshBar(hpBar, *this);
}

void KY_AStarBase::SetDie() {
  if (status == StatusType::Dead) return;
  if (Animator* const animator = anim()) {
    animator->SetBool("Run", false);
    animator->SetBool("Idle", false);
    animator->SetBool("Attack", false);
    animator->SetBool("Dead", true);
    animator->SetInt("hp", 4);
  }
  status = StatusType::Dead;
  if (myCollider) myCollider->SetEnabled(false);
  _currentHp = 0;
  _currentArmor = 0;
  if (SoundHandler::instance) {
    if (myType == MyTypeEnum::MyArmy || myType == MyTypeEnum::MyHero) SoundHandler::instance->PlayDie();
    if (myType == MyTypeEnum::Enemy) SoundHandler::instance->PlayEnemyDie();
  }
  const Ref<KY_PvpManager> arena = KY_PvpManager::pvpInstance;
  // A kill in the duel counts for the adviser's task, but not for the season pass.
  if (arena && myType == MyTypeEnum::Enemy) {
    KY_Adviser::OnIncreaseProgress(PassType::KillEnemy, 1);
  } else if (myType == MyTypeEnum::Enemy) {
    // A wall counts as an enemy, but stays as a wreck where it fell.
    gameSignals().objectiveProgressed.Emit(PassType::KillEnemy, 1);
    if (!CommonUtil::CheckIfWall(myId)) DelayedCall(this, 3, [this] { object().SetActive(false); });
  } else if (!arena && myType == MyTypeEnum::EnemyBuilding && isMainTarget) {
    gameSignals().objectiveProgressed.Emit(PassType::KillCastle, 1);
  }
  if (hpBar) hpBar->object().SetActive(false);
  // The wreck neither walks, nor is touched, nor blocks the paths of others.
  if (PathAgent* const agent = aip()) agent->SetEnabled(false);
  if (const Ref<NavCut> cut = GetComponent<NavCut>()) cut->SetEnabled(false);
  if (arena) {
    // A fallen base decides the duel; nothing that falls in the arena is lost from home.
    if (isMainTarget && IsBuilding()) arena->CheckPvpEnd(myType == MyTypeEnum::EnemyBuilding);
    DestroyAfter(Ref<Entity>(&object()), kArenaWreckSeconds);
  } else {
    DropItem();
    CheckEndGame();
  }

  if (const Ref<KY_BattleManager> battle = KY_BattleManager::instance) {
    if (battle->forceTarget.get() == this) {
      if (ForceTarget::exists()) Destroy(&ForceTarget::_instance->object());
      battle->forceTarget = nullptr;
    }
    if (battle->healTarget.get() == this && HealTarget::exists()) Destroy(&HealTarget::_instance->object());
  }
}

void KY_AStarBase::DropItem() {
  const Ref<KY_BattleManager> battle = KY_BattleManager::instance;
  if (myItems) myItems->DropTempItem();
  if (!battle) return;
  UserProfile& saved = SaveDataManager::GetProfile();
  bool soulsDue = false;
  if (UserProfile::GetIntroStep() > kTutorialSoulStep) {
    // Walls have no soul to give.
    soulsDue = myType == MyTypeEnum::MyArmy ||
               (!battle->isDefenceMode && myType == MyTypeEnum::Enemy && !CommonUtil::CheckIfWall(myId));
  } else {
    // The tutorial's raid always ends with the same two souls.
    battle->tempItemMap[CommonUtil::GeneratePrefabKey(ItemType::Soul, 1)] = kTutorialSouls;
  }
  if (soulsDue && !isSpawn) {
    if (myType == MyTypeEnum::MyArmy) {
      battle->AddItemToLostItem(myId, myStar, 1);
      saved.gridMap.erase(posKey);
      std::erase(saved.defencePosKeyMap, posKey);
    }
    const int souls = FormulaUtil::GetSoulFromTroops(myId, myStar);
    battle->AddItemToTempItem(ItemType::Soul, 1, souls);
    const Vec3 goal = ShipGoal();
    // A unit worth no soul sends none off: a soul flying to the ship with "+0" would promise what never
    // comes.
    DelayedCall(this, 1.5f, [this, goal, souls] {
      object().SetActive(false);
      if (souls > 0) FlySoul(transform().position(), goal, souls);
    });
  }
  if (myType == MyTypeEnum::MyHero) {
    battle->AddItemToLostItem(myId, myStar, 1);
    if (GameItemStatus* const status = UserProfile::GetHeroStatus(myId)) status->isDeath = true;
  }
  if (myType == MyTypeEnum::MyBuilding) {
    battle->AddItemToLostItem(myId, myStar, 1);
    if (GameItemStatus* const status = saved.itemStatusMap.Find(myId)) status->isDeath = true;
  }
}
