// The fixture of the battle's screens: the real game, taken from the home islands to a small raid field with
// a camera, two landing points, a ship, the overlay and a controller that stands still (it is disabled, so
// that only what the test does moves the battle).
#pragma once

#include "battle/deploy/deploy_bar.h"
#include "battle/overlay/camera_canvas.h"
#include "battle/result/finish.h"
#include "battle/scene/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "data/save/save_data_manager.h"
#include "engine/content/resources.h"
#include "engine/core/json.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "support/engine_test.h"
#include "support/journey_test.h"

class BattleScreensTest : public JourneyTest {
 protected:
  // A troop whose template no game content uses; it fights as the rabbit warrior.
  static constexpr int kTroop = 1269;

  ~BattleScreensTest() override {
    KY_SpawnHeroManager::battleHeros.clear();
    KY_Finish::bossId = 0;
    KY_Finish::isBossMission = false;
  }

  // The game, at the tutorial's step, goes to the field with these units on the ship.
  void Begin(int introStep, std::vector<ItemPair> picked, int width = 540, int height = 960) {
    Start({.width = width,
           .height = height,
           .profile = engine::Json::Parse(engine::Format(R"({{"introStep": {}}})", introStep))});
    engine::resources().AddContent("battle_screens_test.hf", kField);
    KY_SpawnHeroManager::battleHeros = std::move(picked);
    engine::world().LoadScene("TestRaid");
    pilot->Frames(2);
  }
  static std::vector<ItemPair> Troops(int count) {
    std::vector<ItemPair> troops;
    for (int i = 0; i < count; ++i) troops.emplace_back(kTroop, 1, 10001000 + i);
    return troops;
  }

  static KY_BattleManager& battle() { return *KY_BattleManager::instance; }
  static KY_SpawnHeroManager& bar() { return *KY_SpawnHeroManager::instance; }
  static KY_CameraCanvas& overlay() { return *KY_CameraCanvas::instance; }
  static UserProfile& profile() { return SaveDataManager::GetProfile(); }
  static KY_SpawnPoint& Point(std::string_view name) {
    return *Field().Find(engine::Format("LandingPoints/{}", name))->GetComponent<KY_SpawnPoint>();
  }
  static engine::Object& Field() { return *engine::world().Find("Field"); }
  static engine::Object& Ship() { return *engine::world().Find("Ship"); }
  // The units that have come ashore or are on their way.
  static std::vector<engine::Ref<KY_AStarBase>> Landed() {
    return Field().Find("Units")->GetComponentsInChildren<KY_AStarBase>(engine::Inactive::Include);
  }

  // Where the world point is seen, in pixels from the bottom left.
  static engine::Vec2 Seen(engine::Vec3 point) {
    return engine::Vec2(engine::Camera::Main()->WorldToScreen(point));
  }
  void Touch(engine::TouchPhase phase, engine::Vec2 point) {
    engine::input().Push(engine::TouchEvent{0, phase, point});
    pilot->Frames();
  }
  // A press and release as the controller passes them on: the press reaches the point the finger is on, the
  // release the point first pressed.
  void Land(KY_SpawnPoint& pressed, std::vector<engine::Vec2> way) {
    Touch(engine::TouchPhase::Began, Seen(pressed.transform().position()));
    pressed.Press();
    for (const engine::Vec2& point : way) Touch(engine::TouchPhase::Held, point);
    Touch(engine::TouchPhase::Ended, way.empty() ? Seen(pressed.transform().position()) : way.back());
    pressed.SpawnJumpFromWater();
  }

  // Two units of ours already ashore, placed by the test.
  std::vector<engine::Ref<KY_AStarBase>> OwnUnits(int count) {
    std::vector<engine::Ref<KY_AStarBase>> units;
    for (int i = 0; i < count; ++i) {
      units.push_back(
          engine::Instantiate<KY_AStarBase>(engine::Format("Battle/{}1", kTroop), Field().Find("Units")));
    }
    pilot->Frames();
    return units;
  }

 private:
  static constexpr std::string_view kField = R"(
template Battle/12691
  KY_Hero_Attack myType=MyArmy myId=1250 myStar=1 hpBarPoint=HpBarPoint
  CapsuleCollider radius=0.3 height=1 center=0,0.5,0
  PathAgent maxSpeed=0 radius=0.3
  object HpBarPoint position=0,1.4,0

scene TestRaid
  object SceneServices : Prefabs/SceneServices
  object CameraRig rotation=0,45,0
    object MainCamera tag=MainCamera position=0,20,-20 rotation=45,0,0
      Camera fieldOfView=30 nearClip=1 farClip=200
  object Battle
    KY_BattleManager enabled=false ship=Ship
  object Ship position=-6,0,-6
    DragBlock enabled=false
  object Ground tag=PuzzleBuilding
    BoxCollider size=24,0.1,24 center=0,-0.05,0
  object Field
    QN_WorldSpaceCanvas group=Units PlayerSpawnPt=LandingPoints
    object Units
    object LandingPoints
      object Left : Prefabs/LandingPoint position=-2.5,0,0
      object Right : Prefabs/LandingPoint position=2.5,0,0
  object Overlay : Prefabs/BattleOverlay
)";
};
