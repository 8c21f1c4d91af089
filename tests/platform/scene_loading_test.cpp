/*
 * Checks scene loading after a delay, the step-by-step reveal of a list of objects, the removal of
 * authoring objects and the opening of links. Each test spawns objects from content text, moves
 * the clock on with Frames or Seconds, and reads the result from the world or from the scripted
 * platform. The fixture registers the components first, as the content names them.
 */
#include "platform/kit/scene_loading.h"

#include "app/game_components.h"
#include "engine/scene/world.h"
#include "support/engine_test.h"

namespace {

using namespace engine;

// Counts the loads of the scene it stands in.
class LoadCounter : public Component {
 public:
  void OnCreate() override { ++loads; }
  static inline int loads = 0;
};

class SceneLoadingTest : public EngineTest {
 protected:
  SceneLoadingTest() {
    RegisterGameComponents();
    RegisterComponents<LoadCounter>();
  }
};

TEST_F(SceneLoadingTest, EachEnablingOfTheHopLoadsTheSceneOnceAQuarterSecondLater) {
  AddContent(
      "scene Next\n  LoadCounter\nscene Boot\n  object Hop\n    SuperOnEnableLoadScene sceneName=Next");
  world().LoadScene("Boot");
  Frames();
  Seconds(.2f);
  EXPECT_EQ(LoadCounter::loads, 0);
  Seconds(.1f);
  EXPECT_EQ(LoadCounter::loads, 1);
  EXPECT_EQ(world().sceneName(), "Next");

  // The first load replaces the hop, whose second enabling loads the scene again all the same.
  const Ref<Object> hop = Spawn("  SuperOnEnableLoadScene sceneName=Next");
  // This hop's two enablings are 0.1 seconds apart, so their loads fall at about 0.25 and 0.35. At
  // 0.3 the first has come although the hop was switched off meanwhile, and at 0.4 the second
  // comes although the hop is gone.
  Seconds(.1f);
  hop->SetActive(false);
  hop->SetActive(true);
  Seconds(.2f);
  EXPECT_EQ(LoadCounter::loads, 2);
  EXPECT_FALSE(hop);
  Seconds(.1f);
  EXPECT_EQ(LoadCounter::loads, 3);
}

TEST_F(SceneLoadingTest, TheRevealCountsAndIsFasterWithMoreMemory) {
  struct Case {
    int megabytes;
    float interval;
  };
  const Case cases[] = {{8192, .25f}, {6144, 1 / 3.0f}, {4096, .5f}, {4000, 1}};
  for (const auto& [megabytes, interval] : cases) {
    scripted->facts.memoryMegabytes = megabytes;
    const Ref<Object> root = Spawn(R"(
  SuperEnableByTime_GameStart obj=A,B,C,D percent=Percent percent2=Count
  object Percent
    FontPro
  object Count
    FontPro
  object A active=false
  object B active=false
  object C active=false
  object D active=false)");
    const auto reveal = root->GetComponent<SuperEnableByTime_GameStart>();
    EXPECT_FLOAT_EQ(reveal->timeBetween, interval) << megabytes;
    std::string seen;
    for (int step = 0; step < 4; ++step) {
      // Read before the wait, since the first object is already counted on spawning: one of four
      // gives 1 and 25%.
      seen += reveal->percent2->text() + ' ' + reveal->percent->text() + ' ';
      Seconds(interval);
    }
    EXPECT_EQ(seen, "1 25% 2 50% 3 75% 4 100% ") << megabytes;
    EXPECT_TRUE(root->Find("D")->activeSelf());
  }
  const Ref<Object> three = Spawn(
      "  SuperEnableByTime_GameStart obj=A,B,C percent=.\n  FontPro\n"
      "  object A\n  object B\n  object C");
  std::string percents;
  // Memory is still at the last case's 4000, so one object follows each second. Two of three is
  // 66.7%, shown rounded as 67%.
  for (int step = 0; step < 3; ++step, Seconds(1)) percents += three->GetComponent<FontPro>()->text() + ' ';
  EXPECT_EQ(percents, "33% 67% 100% ");
}

TEST_F(SceneLoadingTest, AuthoringObjectsGoAndLinksOpen) {
  const Ref<Object> aid = Spawn("  SuperIfNotEditorDestroy");
  const Ref<Object> link = Spawn("  SuperExternalLink linkHere=https://example.org/harborfold");
  link->GetComponent<SuperExternalLink>()->OnClickSuperExternalLink();
  Frames();
  EXPECT_FALSE(aid);
  EXPECT_THAT(scripted->openedLinks, testing::ElementsAre("https://example.org/harborfold"));
}

}  // namespace
