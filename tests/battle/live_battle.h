// The fixture of battle tests that let the battle run: a flat field of ground with its path grid, a battle
// controller, a camera looking straight down, and small unit templates placed by code.
#pragma once

#include "battle/deploy/deploy_bar.h"
#include "battle/feedback/combat_feedback.h"
#include "battle/field/field_pieces.h"
#include "battle/field/loot_container.h"
#include "battle/result/finish.h"
#include "battle/scene/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "support/profile_test.h"

class LiveBattleTest : public ProfileTest {
 protected:
  LiveBattleTest() {
    MountGameAssets();
    // The game registers these too; a test may run before all of them are listed there.
    engine::RegisterComponents<KY_BattleResources, KY_Wall, KY_SpawnPoint, QN_WorldSpaceCanvas, KY_BattleItem,
                               QN_HPBar, KY_Finish>();
    AddContent(R"(
statemachine Test/BattleUnit
  bool Idle Run Attack Dead
  trigger GetHit Jump Landing
  int hp
  any
    to Fallen if Dead
  state Standing
    to Striking if Attack
  state Striking Test/Strike
    to Standing if not Attack
  state Fallen

clip Test/Strike loop=true length=0.5
  event 0.25 AnimationEvent_EnableAttack

template Test/Unit
  CapsuleCollider radius=0.25 height=1 center=0,0.5,0
  PathAgent radius=0.2
  Animator machine=Test/BattleUnit
template Test/Troop : Test/Unit
  layer 6
  KY_Hero_Attack myType=MyArmy attackType=Melee myId=1201 myStar=1
template Test/Hero : Test/Unit
  layer 6
  KY_Hero_Attack myType=MyHero attackType=Shoot myId=70001 myStar=1
template Test/Medic : Test/Unit
  layer 6
  KY_Hero_Attack myType=MyArmy attackType=Heal myId=1208 myStar=1
template Test/Enemy : Test/Unit
  layer 8
  KY_Enemy myType=Enemy attackType=Melee myId=1250 myStar=1
template Test/Building
  layer 8
  BoxCollider size=0.96,1,0.96 center=0,0.5,0
  NavCut
  KY_AStarBase myType=EnemyBuilding attackType=None myId=810 myStar=1
template Test/Wall
  layer 8
  BoxCollider size=1,1,1 center=0,0.5,0
  NavCut
  KY_Wall myType=Enemy attackType=None myId=1300 myStar=1
template Test/Pile
  layer 10
  BoxCollider size=0.4,0.4,0.4 center=0,0.2,0
  KY_BattleResources myType=EnemyRes res_type=Wood res_lv=2
)");
  }

  // The field, `half` tiles either way from the middle, and the controller; `extra` lines go into the
  // controller's scene, as the scene base has them.
  void BuildField(float half = 8, std::string_view extra = "") {
    field = Spawn(engine::Format(R"(
  object Ground
    BoxCollider size={0},1,{0} center=0,-0.5,0
    NavGrid groundLayers=0 obstacleLayers=12
  object Eye tag=MainCamera position=0,40,0 rotation=90,0,0
    Camera fieldOfView=30
  object Battle
    KY_BattleManager
{1})",
                                 half * 2, extra));
    manager = KY_BattleManager::instance;
    Frames();
  }

  static engine::Ref<KY_AStarBase> Put(const char* path, float x, float z) {
    return engine::Instantiate(*engine::LoadTemplate(path), engine::Vec3(x, 0, z), engine::Quat(1, 0, 0, 0))
        ->GetComponent<KY_AStarBase>();
  }
  static engine::Ref<KY_BattleResources> PutPile(float x, float z) {
    return engine::Instantiate(*engine::LoadTemplate("Test/Pile"), engine::Vec3(x, 0, z),
                               engine::Quat(1, 0, 0, 0))
        ->GetComponent<KY_BattleResources>();
  }
  // Where the object is on the screen.
  static engine::Vec2 OnScreen(const engine::Component& thing) {
    return engine::Vec2(
        engine::Camera::Main()->WorldToScreen(thing.transform().position() + engine::Vec3(0, 0.5f, 0)));
  }
  static float Flat(const engine::Component& a, const engine::Component& b) {
    const engine::Vec3 d = a.transform().position() - b.transform().position();
    return std::hypot(d.x, d.z);
  }
  // Kills a unit as a blow would, without the blow.
  static void Kill(KY_AStarBase& unit) { unit.GetHit(999999, nullptr); }

  engine::Ref<engine::Object> field;
  engine::Ref<KY_BattleManager> manager;
};
