/*
 * Checks that a scene change loads the next scene, holds it back briefly and then swaps it in,
 * with one change running at a time.
 */
#include "board/master/scene_changer.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

class SceneChangerTest : public EngineTest {
 protected:
  SceneChangerTest() {
    RegisterComponents<RV_MapManager>();
    AddContent(R"(
scene Battle
  object Shore

scene MainGame
  object Islands
)");
    const Ref<Object> root = Spawn("  RV_MapManager\n");
    // Without this the swap would destroy the changer along with the old scene.
    world().KeepAcrossScenes(*root);
    changer = *root->GetComponent<RV_MapManager>();
  }

  Ref<RV_MapManager> changer;
};

TEST_F(SceneChangerTest, TheNextSceneReplacesThisOneAFifthOfASecondAfterItIsBuilt) {
  changer->ChangeScene("Battle");
  Frames(2);
  EXPECT_TRUE(changer->isChanging());
  EXPECT_EQ(world().sceneName(), "");
  // The two waits add up to 0.25 seconds, one ending before the 0.2 second hold is over and one
  // after it.
  Seconds(0.15f);
  EXPECT_EQ(world().sceneName(), "") << "built, and held back";
  Seconds(0.1f);
  EXPECT_EQ(world().sceneName(), "Battle");
  EXPECT_FALSE(changer->isChanging());
  EXPECT_EQ(RV_MapManager::instance, changer) << "it lives on across scenes";
}

TEST_F(SceneChangerTest, AChangeAskedForWhileOneLoadsIsIgnored) {
  changer->ChangeScene("Battle");
  Frames(3);
  // The request is dropped, not queued: a full second later the scene is still Battle.
  changer->ChangeScene("MainGame");
  Seconds(1);
  EXPECT_EQ(world().sceneName(), "Battle");
  changer->ChangeScene("MainGame");
  Seconds(1);
  EXPECT_EQ(world().sceneName(), "MainGame");

  changer->ChangeScene("Nowhere");
  Seconds(1);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Nowhere")));
  // If the flag stayed set, later changes would be ignored as well.
  EXPECT_FALSE(changer->isChanging()) << "a scene that cannot load ends the change";
  EXPECT_EQ(world().sceneName(), "MainGame");
}

}  // namespace
