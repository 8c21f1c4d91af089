// A flat battlefield without a map: the controller, a pool of floating numbers, and a few units of each side
// made from small templates. The battle stays paused, so units do only what a test makes them do.
#pragma once

#include "battle/feedback/combat_feedback.h"
#include "battle/scene/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "engine/scene/template.h"
#include "services/common_util.h"
#include "support/profile_test.h"

class CombatFieldTest : public ProfileTest {
 protected:
  static constexpr std::string_view kUnits = R"(
statemachine Test/BattleMachine
  bool Idle Run Attack Dead
  trigger GetHit Jump Landing
  int hp
  state Stand
define test.unit component type id attack
  {component} myType={type} attackType={attack} myId={id} myStar=2 myLevel=1
  CapsuleCollider radius=.2 height=.8 center=0,.4,0
  PathAgent maxSpeed=0 radius=.18
  object Model
    Animator machine=Test/BattleMachine
template Test/Troop
  use test.unit KY_Hero_Attack MyArmy 1250 Melee
template Test/Hero
  use test.unit KY_Hero_Attack MyHero 70001 Melee
template Test/Enemy
  use test.unit KY_Enemy Enemy 1201 Melee
define test.building type id
  KY_AStarBase myType={type} attackType=None myId={id} myStar=2 myLevel=2
  BoxCollider size=.8,.8,.8 center=0,.4,0
  NavCut size=1,1
  object Model
    Animator machine=Test/BattleMachine
# A building that the upgrade table does not know, so that no loot comes with it.
template Test/Building
  use test.building EnemyBuilding 810
template Test/OwnFarm
  use test.building MyBuilding 802
)";

  CombatFieldTest() {
    MountGameAssets();
    // The game registers these too; a test may run before all of them are listed there.
    engine::RegisterComponents<KY_BattleManager, KY_AStarBase, KY_Hero_Attack, KY_Enemy, QN_ValueDisplay3D,
                               QN_ValueDisplayLabel>();
    AddContent(kUnits);
    // Past the tutorial, whose rules for heroes and souls have tests of their own.
    profile().introStep = 13;
    Spawn(R"(
  object Battle
    KY_BattleManager
  object Numbers
    QN_ValueDisplay3D labels=N0,N1,N2,N3,N4,N5,N6,N7
    for n in 0..7
      object N{n}
        QN_ValueDisplayLabel label=. fontProlabel=.
        Label
  object Units)");
    Frames();
    units = engine::world().Find("Units");
  }

  static KY_BattleManager& battle() { return *KY_BattleManager::instance; }

  // A battle object that has started.
  template <class T>
  engine::Ref<T> Make(std::string_view templatePath, engine::Vec3 at) {
    const engine::Ref<engine::Object> made =
        engine::Instantiate(*engine::LoadTemplate(templatePath), at, engine::Quat(1, 0, 0, 0), units);
    Run(1);
    return made->GetComponent<T>();
  }
  // A unit with plain stats that the test can reason about.
  template <class T = KY_AStarBase>
  engine::Ref<T> Put(std::string_view templatePath, engine::Vec3 at, int hp = 100, int armour = 0,
                     int atk = 10) {
    const engine::Ref<T> unit = Make<T>(templatePath, at);
    unit->_currentMaxHp = unit->_currentHp = hp;
    unit->_currentMaxArmor = unit->_currentArmor = armour;
    unit->_currentAtk = atk;
    unit->_currentDef = 0;
    unit->_currentDodge = 0;
    unit->_currentAtkRange = 3;
    return unit;
  }

  // Frames of a battle that stays paused.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      battle().isPause = true;
      Frames();
    }
  }
  void RunSeconds(float seconds) { Run(engine::RoundToInt(seconds / kStep)); }

  // The numbers that float now, as text and colour, in the order they were shown.
  std::vector<std::pair<std::string, engine::Color>> Numbers() const {
    std::vector<std::pair<std::string, engine::Color>> shown;
    for (const engine::Ref<QN_ValueDisplayLabel>& label : QN_ValueDisplay3D::instance->labels) {
      if (!label->object().activeSelf()) continue;
      const engine::Ref<engine::Label> text = label->object().GetComponent<engine::Label>();
      shown.emplace_back(text->text(), text->color);
    }
    return shown;
  }
  void ClearNumbers() {
    for (const engine::Ref<QN_ValueDisplayLabel>& label : QN_ValueDisplay3D::instance->labels) {
      if (label->object().activeSelf()) label->Callback_EndLabel();
    }
  }

  static int Temp(int item, int level) {
    return battle().tempItemMap.Get(CommonUtil::GeneratePrefabKey(item, level));
  }
  static int Lost(int item, int level) {
    return battle().lostMap.Get(CommonUtil::GeneratePrefabKey(item, level));
  }

  engine::Ref<engine::Object> units;
};
