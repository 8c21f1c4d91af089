/*
 * Tests the components that create objects from templates, on enabling or when a binding calls
 * them, and those that destroy or disable objects. Content text sets up a spawner with its flags;
 * the tests then find what was made through the Made component that the templates carry, or
 * through the spawner's temp, and compare parent, pose, layer or tag. Made::count tells creations
 * and does not fall when an object goes. Destruction shows after Frames(), so the loops over
 * placements destroy their objects and run a frame before the next case.
 */
#include "platform/kit/spawners.h"

#include "app/game_components.h"
#include "engine/content_check.h"
#include "engine/ui/button.h"
#include "platform/kit/randomisers.h"
#include "support/engine_test.h"

namespace {

using namespace engine;
using testing::HasSubstr;

// Marks what the spawners make, and counts them.
class Made : public Component {
 public:
  void OnCreate() override { ++count; }
  static inline int count = 0;
};

class SpawnersTest : public EngineTest {
 protected:
  SpawnersTest() {
    RegisterGameComponents();
    RegisterComponents<Made>();
    // Static, so it would carry over from the test before.
    Made::count = 0;
    // The poses differ from those of the spawners in the tests, which shows whose pose an object
    // got. A name is looked up below a folder that depends on the component, such as Summon for
    // Kit_Bird; a reference with @ gives the whole path.
    AddContent(R"(
template Prefabs/Effects/Kit_Spark
  Made
template Particle/Kit_Ring tag=ring
  Made
template Summon/Kit_Bird position=5,5,5 rotation=0,45,0 scale=3
  Made
  object Wing layer=3
template Prefabs/Kit_Page position=1,2,0
  Made
)");
  }

  // Looks at direct children only, in child order, so it also tells where an object was attached.
  static std::vector<Ref<Object>> MadeBelow(const Object& parent) {
    std::vector<Ref<Object>> found;
    for (const auto& child : parent.children()) {
      if (child->GetComponent<Made>()) found.emplace_back(*child);
    }
    return found;
  }
  static std::vector<Ref<Object>> MadeAnywhere() {
    std::vector<Ref<Object>> found;
    for (const Ref<Made>& made : world().FindAll<Made>()) found.emplace_back(made->object());
    return found;
  }
};

TEST_F(SpawnersTest, AnEffectOnEnablingStandsWhereItsFlagsPutIt) {
  struct Case {
    std::string_view flags;
    const char* parent;  // the name of the effect's parent, or "" for none
    Vec3 position;
    Vec3 angles;  // in the world
  };
  // The spawner stands at 1,2,3 turned by 30 degrees. A custom rotation adds to that when local,
  // 30 + 90 = 120, while translateY replaces the height, 2 becoming -1. Under Other, which has a
  // pose of its own, the effect still keeps the spawner's place in the world. The last case gives
  // both a name and a reference, and the reference wins.
  const Case cases[] = {
      {"particleName=Kit_Spark", "", {1, 2, 3}, {0, 30, 0}},
      {"particleName=Kit_Spark isWorldSpaceRot=true isCustomTranslateY=true translateY=-1",
       "",
       {1, -1, 3},
       {0, 0, 0}},
      {"particleName=Kit_Spark isLocal=true", "Spawner", {1, 2, 3}, {0, 30, 0}},
      {"particleName=Kit_Spark isLocal=true parentOther=Other", "Other", {1, 2, 3}, {0, 30, 0}},
      {"particleName=Kit_Spark isLocal=true isCustomRotation=true CustomRotation=0,90,0",
       "Spawner",
       {1, 2, 3},
       {0, 120, 0}},
      {"particlePrefab=@Particle/Kit_Ring particleName=Kit_Spark", "", {1, 2, 3}, {0, 30, 0}},
  };
  for (const Case& test : cases) {
    const Ref<Object> root = Spawn(Format(R"(
  object Other position=-5,0,0 rotation=0,10,0
  object Spawner position=1,2,3 rotation=0,30,0
    SuperOnEnableParticleEmitter {})",
                                          test.flags));
    const std::vector<Ref<Object>> made = MadeAnywhere();
    ASSERT_EQ(made.size(), 1u) << test.flags;
    const Object& effect = *made[0];
    EXPECT_EQ(effect.parent() ? effect.parent()->name : "", test.parent) << test.flags;
    EXPECT_THAT(effect.transform().position(), IsNear(test.position)) << test.flags;
    EXPECT_THAT(effect.transform().eulerAngles(), IsNear(test.angles, 1e-2f)) << test.flags;
    EXPECT_EQ(effect.tag, test.flags.starts_with("particlePrefab") ? "ring" : "") << test.flags;
    // An effect without a parent does not go with the root, so it is destroyed too; one left over
    // would break the next case's count of one.
    Destroy(root);
    Destroy(made[0]);
    Frames();
  }
  // Every enabling makes another; a name without a template makes nothing.
  const Ref<Object> twice = Spawn("  SuperOnEnableParticleEmitter particleName=Kit_Spark");
  twice->SetActive(false);
  twice->SetActive(true);
  EXPECT_EQ(MadeBelow(world().sceneRoot()).size(), 2u);
  Spawn("  SuperOnEnableParticleEmitter particleName=Kit_Nothing");
  // Six from the cases and two from the enablings of twice; the unknown name adds none.
  EXPECT_EQ(Made::count, 8);
}

TEST_F(SpawnersTest, ASummonerPlacesItsObjectAndMakesOneAtATimeWhenAsked) {
  struct Case {
    std::string_view flags;
    Vec3 position, angles, scale;  // in the world
    int wingLayer;
  };
  // The bird's template has scale 3 and the spawner scale 2. Without isLocal the bird keeps its 3;
  // with isLocal and reset000111 its own scale becomes 1, giving 2 in the world, and a custom
  // 1,2,3 gives 2,4,6. The custom turn of 10 degrees adds to the spawner's 30. The template's own
  // position and rotation show in none of the cases.
  const Case cases[] = {
      {"", {1, 2, 3}, {0, 30, 0}, Vec3(3), 3},
      {"isLocal=true reset000111=true", {1, 2, 3}, {0, 30, 0}, Vec3(2), 3},
      {"isLocal=true reset000111=true isWorldSpaceRot=true", {1, 2, 3}, {0, 0, 0}, Vec3(2), 3},
      {"isLocal=true isCustomRot=true CustomRot=0,10,0 isCustomScale=true CustomScale=1,2,3",
       {1, 2, 3},
       {0, 40, 0},
       {2, 4, 6},
       3},
      {"isCustomTranslateY=true translateY=7 isSetLayer=true layerNumber=9",
       {1, 7, 3},
       {0, 30, 0},
       Vec3(3),
       3},
  };
  for (const Case& test : cases) {
    const Ref<Object> root =
        Spawn(Format("  object Spawner position=1,2,3 rotation=0,30,0 scale=2\n    "
                     "SuperOnEnablePrefabGenerator prefabName=Kit_Bird {}",
                     test.flags));
    const auto summoner = root->Find("Spawner")->GetComponent<SuperOnEnablePrefabGenerator>();
    const Ref<Object> bird = summoner->temp;
    ASSERT_TRUE(bird) << test.flags;
    EXPECT_THAT(bird->transform().position(), IsNear(test.position)) << test.flags;
    EXPECT_THAT(bird->transform().eulerAngles(), IsNear(test.angles, 1e-2f)) << test.flags;
    EXPECT_THAT(bird->transform().worldScale(), IsNear(test.scale)) << test.flags;
    // The layer is set on the bird alone: Wing keeps the 3 from its template.
    EXPECT_EQ(bird->layer, test.flags.find("isSetLayer") != std::string_view::npos ? 9 : 0) << test.flags;
    EXPECT_EQ(bird->Find("Wing")->layer, test.wingLayer) << test.flags;
    Destroy(root);
    Destroy(bird);
    Frames();
  }

  // Once only while the last one is there.
  Made::count = 0;
  const Ref<Object> once = Spawn("  SuperOnEnablePrefabGenerator prefabName=Kit_Bird genOnceOnly=true");
  once->SetActive(false);
  once->SetActive(true);
  EXPECT_EQ(Made::count, 1);
  // The bird in temp is what holds back a second one; once it is gone, the next enabling makes one
  // again.
  Destroy(once->GetComponent<SuperOnEnablePrefabGenerator>()->temp);
  Frames();
  once->SetActive(false);
  once->SetActive(true);
  EXPECT_EQ(Made::count, 2);
  // A reference comes before the name.
  const Ref<Object> referenced =
      Spawn("  SuperOnEnablePrefabGenerator prefabName=Kit_Bird prefabPrefab=@Particle/Kit_Ring");
  EXPECT_EQ(referenced->GetComponent<SuperOnEnablePrefabGenerator>()->temp->tag, "ring");
}

TEST_F(SpawnersTest, AChanceSummonsAtTheFirstEnablingOnly) {
  struct Case {
    float percent;
    int made;  // of twenty, each enabled three times
  };
  for (const auto& [percent, made] : {Case{100, 20}, Case{0, 0}}) {
    Made::count = 0;
    for (int copy = 0; copy < 20; ++copy) {
      const Ref<Object> root = Spawn(
          Format("  SuperOnEnableRandomPrefabGenerator prefabName=Kit_Bird onEnablePercent={}", percent));
      const auto summoner = root->GetComponent<SuperOnEnableRandomPrefabGenerator>();
      // With the bird gone, only the memory of the first try can stop the later enablings, so 100
      // percent gives 20 birds and not 60.
      if (summoner->temp) Destroy(summoner->temp);
      Frames();
      for (int enabling = 0; enabling < 2; ++enabling) {
        root->SetActive(false);
        root->SetActive(true);
      }
      // The try counts even if it made nothing, as at 0 percent.
      EXPECT_EQ(summoner->count, 1);
    }
    EXPECT_EQ(Made::count, made) << percent;
  }
  // Half the time, and again the same for the same seed.
  const auto tries = [this] {
    std::string seen;
    for (int copy = 0; copy < 40; ++copy) {
      const Ref<Object> root = Spawn(
          "  SuperOnEnableRandomPrefabGenerator prefabName=Kit_Bird onEnablePercent=50 isLocal=true "
          "reset000111=true");
      seen += root->GetComponent<SuperOnEnableRandomPrefabGenerator>()->temp ? '1' : '0';
    }
    return seen;
  };
  // Seeding again restarts the sequence, so the second forty draws must match the first one by
  // one. At 50 percent about 20 of 40 are expected; the bounds allow 11 to 29.
  SceneryRandom().Seed(3);
  const std::string first = tries();
  EXPECT_THAT(std::ranges::count(first, '1'), testing::AllOf(testing::Gt(10), testing::Lt(30)));
  SceneryRandom().Seed(3);
  EXPECT_EQ(tries(), first);
}

TEST_F(SpawnersTest, PagesAndEffectsAreCreatedWhenABindingAsks) {
  const Ref<Object> root = Spawn(R"(
  SuperCreater prefabName=Kit_Page targetParent=Holder
  SuperParticleEmitter particlePoint=Point
  Button onClick=CreatePrefab
  another Button onClick=CreatePrefabUnderParent
  another Button onClick=__SuperParticleEmitter,Kit_Spark
  object Holder position=10,0,0
  object Point position=0,4,0 rotation=0,0,20)");
  const auto buttons = root->GetComponents<Button>();
  for (const auto& button : buttons) button->onClick.Emit();
  const std::vector<Ref<Object>> top = MadeBelow(world().sceneRoot());
  // The page made by CreatePrefab and the spark; the page made by CreatePrefabUnderParent is below
  // Holder.
  ASSERT_EQ(top.size(), 2u);
  EXPECT_THAT(top[0]->transform().position(), IsNear(Vec3(1, 2, 0)));  // the page's own pose
  EXPECT_THAT(top[1]->transform().position(), IsNear(Vec3(0, 4, 0)));
  EXPECT_THAT(top[1]->transform().eulerAngles(), IsNear(Vec3(0, 0, 20), 1e-2f));
  const std::vector<Ref<Object>> held = MadeBelow(*root->Find("Holder"));
  ASSERT_EQ(held.size(), 1u);
  // Holder stands at 10,0,0, yet the page is at 1,2,0 in the world: the parent does not shift it.
  EXPECT_THAT(held[0]->transform().position(), IsNear(Vec3(1, 2, 0)));

  // A path that names no template creates nothing.
  root->GetComponent<SuperParticleEmitter>()->__SuperParticleEmitter("Kit_Nothing");
  EXPECT_EQ(Made::count, 3);
}

TEST_F(SpawnersTest, DestroyersTakeWhatTheyNameOnceWhenToldSo) {
  const Ref<Object> root = Spawn(R"(
  object Box
    SuperDestroyer target=.
    another SuperDestroyer target=Crate
    object Crate
      object A
      object B
      object C
  object Once
    SelfDestroyer here=Target once=true
    object Target
  object Twice
    SelfDestroyer here=Target
    object Target
  object Self
    SelfDestroyer once=true
  object Hider
    SelfDisabler
    another SelfDisabler here=Child
    object Child)");
  // In the order of the content: the first targets Box itself, the second Crate.
  const auto destroyers = root->Find("Box")->GetComponents<SuperDestroyer>();
  destroyers[1]->DestroyUnderChild();
  Frames();
  EXPECT_TRUE(root->Find("Box/Crate"));
  EXPECT_TRUE(root->Find("Box/Crate")->children().empty());

  const Ref<Object> once = root->Find("Once");
  // Two calls in one frame: with once=true the second is ignored, so a stays 1 and Once itself is
  // not taken in place of its target.
  once->GetComponent<SelfDestroyer>()->DestroyMe();
  once->GetComponent<SelfDestroyer>()->DestroyMe();
  Frames();
  EXPECT_TRUE(once);
  EXPECT_FALSE(once->Find("Target"));
  EXPECT_EQ(once->GetComponent<SelfDestroyer>()->a, 1);
  // A named object that has gone is not replaced by the destroyer's own.
  const Ref<Object> twice = root->Find("Twice");
  twice->GetComponent<SelfDestroyer>()->DestroyMe();
  Frames();
  twice->GetComponent<SelfDestroyer>()->DestroyMe();
  Frames();
  EXPECT_TRUE(twice);
  // Without once the second call is accepted too and raises a to 2, though there is nothing left
  // to destroy.
  EXPECT_EQ(twice->GetComponent<SelfDestroyer>()->a, 2);
  const Ref<Object> self = root->Find("Self");
  // Without here the destroyer takes its own object.
  self->GetComponent<SelfDestroyer>()->DestroyMe();
  Frames();
  EXPECT_FALSE(self);

  const Ref<Object> hider = root->Find("Hider");
  // The one with a named child goes first, while Hider is still on, to show that only the child is
  // switched off.
  hider->GetComponents<SelfDisabler>()[1]->DisableMe();
  EXPECT_FALSE(hider->Find("Child")->activeSelf());
  EXPECT_TRUE(hider->activeSelf());
  hider->GetComponents<SelfDisabler>()[0]->DisableMe();
  EXPECT_FALSE(hider->activeSelf());

  // Comes last because it takes Box with everything below it, which the checks above still needed.
  destroyers[0]->DestroyThis();
  Frames();
  EXPECT_FALSE(root->Find("Box"));
}

TEST_F(SpawnersTest, TheContentCheckFindsMissingTemplatesAndPoints) {
  AddContent(R"(
template Kit/Page
  SuperCreater
template Kit/Point
  SuperParticleEmitter
template Kit/Effect
  SuperOnEnableParticleEmitter particleName=Kit_Nothing
template Kit/Summon
  SuperOnEnablePrefabGenerator prefabName=Kit_Nobody
template Kit/Chance
  SuperOnEnableRandomPrefabGenerator prefabName=Kit_Nobody2
template Kit/Fine
  SuperCreater prefabName=Kit_Page
  SuperOnEnableParticleEmitter particlePrefab=@Particle/Kit_Ring
  SuperOnEnablePrefabGenerator prefabName=Kit_Bird
)");
  // Each of the first five templates brings exactly one finding, and the matcher allows no more,
  // so Kit/Fine must bring none. A SuperCreater without a prefabName falls back to a dummy page,
  // and a particlePrefab makes up for a missing particleName.
  EXPECT_THAT(CheckContent(),
              testing::UnorderedElementsAre(HasSubstr("no template `Prefabs/UIHelpPage/DummyPage`"),
                                            HasSubstr("`particlePoint` must be set"),
                                            HasSubstr("no template `Prefabs/Effects/Kit_Nothing`"),
                                            HasSubstr("no template `Summon/Kit_Nobody`"),
                                            HasSubstr("no template `Summon/Kit_Nobody2`")));
}

}  // namespace
