#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

using MainGameTest = EngineTest;

// The tutorial freezes the camera at these places, so the player cannot pan to what is missing.
TEST_F(MainGameTest, TheTutorialsCameraPositionsShowCastleHeroAndShipOnEveryScreen) {
  MountGameAssets();
  world().LoadScene("MainGame");
  Frames();
  const Ref<Camera> camera = Camera::Main();
  const Vec3 acrossTile = camera->transform().right() * 0.7f;
  for (const Vec2& size : {Vec2(540, 960), Vec2(540, 1260), Vec2(768, 1024)}) {
    screen().Resize(RoundToInt(size.x), RoundToInt(size.y));
    const Rect clearOfTheBars{{0, size.y * 0.15f}, {size.x, size.y * 0.85f}};
    for (const Vec3& at : {Vec3(2.52, 78, -77.95), Vec3(2, 59.46, -60.59), Vec3(1.9, 59.46, -58.3)}) {
      camera->transform().SetLocalPosition(at);
      // The tiles of the castle, the first hero and the pier, and the ship's mooring.
      for (const char* name : {"Tile_5_-2", "Tile_5_1", "Tile_0_-2", "ShipPoint"}) {
        const Vec3 middle = world().Find(name)->transform().position();
        for (const Vec3& edge : {middle - acrossTile, middle + acrossTile}) {
          EXPECT_TRUE(clearOfTheBars.Contains(Vec2(camera->WorldToScreen(edge))))
              << name << " from z = " << at.z << " on a screen " << size.y << " high";
        }
      }
    }
  }
}

}  // namespace
