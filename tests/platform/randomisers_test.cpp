/*
 * Spawns components that draw at random, many copies or enablings at a time, and judges the spread
 * of the results, since a single draw proves little. Bounds are checked on each draw, while sets
 * collect the distinct values to show that the results vary or that each allowed outcome turns up.
 * One test seeds SceneryRandom and compares two whole runs. The last two tests turn to the game's
 * own scenery and to the faults that the content check reports for these components.
 */
#include "platform/kit/randomisers.h"

#include "app/game_components.h"
#include "engine/content_check.h"
#include "engine/ui/button.h"
#include "services/texts/game_language_manager.h"
#include "support/engine_test.h"

namespace {

using namespace engine;
using testing::HasSubstr;

class RandomisersTest : public EngineTest {
 protected:
  RandomisersTest() { RegisterGameComponents(); }

  static float Yaw(const Object& object) { return object.transform().localEulerAngles().y; }
  // Allows for float error: 30.004 counts as whole, 30.02 does not.
  static bool Whole(float degrees) { return std::abs(degrees - std::round(degrees)) < 1e-2f; }
};

TEST_F(RandomisersTest, AChanceShowsItsObjectThatOftenInAHundred) {
  struct Case {
    int chance;
    int least, most;  // shown of 100
  };
  // The chances 0 and 100 must hold exactly. For 30 the standard deviation over 100 copies is
  // about 4.6, so 15 to 45 leaves more than three of them on either side.
  for (const auto& [chance, least, most] : {Case{0, 0, 0}, Case{100, 100, 100}, Case{30, 15, 45}}) {
    int shown = 0;
    for (int copy = 0; copy < 100; ++copy) {
      // Prop is spawned active, so a miss means that the component has to switch it off.
      const Ref<Object> root =
          Spawn(Format("  SuperAwakeEnableByChance chance={} objectHere=Prop\n  object Prop", chance));
      shown += root->Find("Prop")->activeSelf() ? 1 : 0;
    }
    EXPECT_GE(shown, least) << chance;
    EXPECT_LE(shown, most) << chance;
  }
  // Without an object there is nothing to draw for.
  EXPECT_TRUE(Spawn("  SuperAwakeEnableByChance chance=0"));
}

TEST_F(RandomisersTest, TurnsAndSizesStayWithinTheirRangesVaryAndRepeatForASeed) {
  // Packs the crown's yaw, the trunk's yaw and the leaves' size of each copy into one vector, so
  // that two runs can be compared as whole lists.
  const auto draw = [this] {
    std::vector<Vec3> seen;
    for (int copy = 0; copy < 12; ++copy) {
      const Ref<Object> tree = Spawn(R"(
  object Crown rotation=0,45,0
    SuperRandomRotate_90Degree
  object Trunk rotation=0,30,0
    SuperRandomRotate
  object Leaves
    SuperRandomScale angle1=.8 angle2=1.2)");
      seen.emplace_back(Yaw(*tree->Find("Crown")), Yaw(*tree->Find("Trunk")),
                        tree->Find("Leaves")->transform().localScale().x);
      // One size is drawn for all three axes, so the whole scale must equal its own x.
      EXPECT_THAT(tree->Find("Leaves")->transform().localScale(), IsNear(Vec3(seen.back().z)));
    }
    return seen;
  };
  // The components draw while the copies are spawned, so the seed has to come before the first of
  // them. The second run repeats the first only because it spawns the same content in the same
  // order.
  SceneryRandom().Seed(7);
  const std::vector<Vec3> first = draw();
  std::set<float> crowns, trunks, sizes;
  for (const Vec3& drawn : first) {
    const float crown = drawn.x, trunk = drawn.y, size = drawn.z;
    // A quarter turn from where the model stood, a whole degree from where the trunk stood.
    EXPECT_NEAR(std::fmod(crown - 45 + 360, 90), 0, 1e-2f) << crown;
    EXPECT_TRUE(Whole(trunk - 30)) << trunk;
    EXPECT_GE(size, .8f);
    EXPECT_LE(size, 1.2f);
    // Rounded so that float noise does not turn one angle into two entries.
    crowns.insert(std::round(crown));
    trunks.insert(std::round(trunk));
    sizes.insert(size);
  }
  // Quarter turns allow just four crown angles, so two different ones are enough, while the trunk
  // and the leaves have far more to draw from.
  EXPECT_GT(crowns.size(), 1u);
  EXPECT_GT(trunks.size(), 4u);
  EXPECT_GT(sizes.size(), 4u);

  SceneryRandom().Seed(7);
  EXPECT_EQ(draw(), first);
}

// Both SuperAwakeRandomRotate and SuperOnEnableRandomRotate are held to a fresh turn at each
// enabling. The first round reads the turn made at the spawn, and the later ones read what the
// enabling at the end of the round before has drawn.
TEST_F(RandomisersTest, TheRangedTurnIsDrawnOnEveryEnablingAndResetsWithoutARange) {
  struct Case {
    std::string_view line;
    int from, to;  // the yaws allowed, the second excluded; equal for exactly one
    bool onChild;
  };
  const Case cases[] = {
      {"SuperAwakeRandomRotate", 0, 0, false},
      {"SuperAwakeRandomRotate range1=30 range2=60", 0, 0, false},  // no custom range: the range is void
      {"SuperOnEnableRandomRotate customRange=true range1=30 range2=40", 30, 40, false},
      {"SuperOnEnableRandomRotate customRange=true range1=15 range2=15", 15, 15, false},
      {"SuperAwakeRandomRotate customRange=true range1=200 range2=260 obj=Child", 200, 260, true},
  };
  for (const Case& test : cases) {
    const Ref<Object> root = Spawn(Format("  {}\n  object Child rotation=5,6,7", test.line));
    const Ref<Object> turned = test.onChild ? root->Find("Child") : root;
    for (int enabling = 0; enabling < 6; ++enabling) {
      const Vec3 angles = turned->transform().localEulerAngles();
      const float yaw = std::round(angles.y);
      // The whole rotation is replaced, not the yaw alone: the child's own 5 and 7 about x and z
      // must be gone too.
      EXPECT_THAT(Vec3(angles.x, 0, angles.z), IsNear(Vec3(0))) << test.line;
      EXPECT_TRUE(Whole(angles.y)) << test.line;
      EXPECT_GE(yaw, static_cast<float>(test.from)) << test.line;
      // The upper end is excluded, so 30 to 40 allows at most 39. With equal ends max steps in: 15
      // to 15 gives max(15, 14) = 15.
      EXPECT_LE(yaw, static_cast<float>(std::max(test.from, test.to - 1))) << test.line;
      // Spoils all three angles, so that the next round passes only if the enabling has written
      // each of them again.
      turned->transform().SetLocalEulerAngles({10, 20, 30});
      root->SetActive(false);
      root->SetActive(true);
    }
    // With obj set, the component turns that object instead of its own.
    if (test.onChild) {
      EXPECT_THAT(root->transform().localEulerAngles(), IsNear(Vec3(0)));
    }
  }
}

TEST_F(RandomisersTest, FlipsMirrorOnceOrOnEveryEnabling) {
  std::set<float> xs, zs;
  for (int copy = 0; copy < 16; ++copy) {
    const Ref<Object> once = Spawn("  SuperAwakeRandomFlipX\n  scale 2 3 4");
    const Ref<Object> every = Spawn("  SuperOnEnableRandomFlipZ\n  scale 2 3 4");
    const float x = once->transform().localScale().x;
    EXPECT_THAT(std::abs(x), 2);
    // A second draw here could change the sign, so the same x afterwards shows that the first flip
    // is kept.
    once->SetActive(false);
    once->SetActive(true);
    EXPECT_EQ(once->transform().localScale().x, x);
    EXPECT_THAT(once->transform().localScale(), IsNear(Vec3(x, 3, 4)));
    xs.insert(x);
    // Four readings on each of 16 copies give 64 chances to see both signs. The size stays 4
    // throughout, so repeated flips change the sign and nothing else.
    for (int enabling = 0; enabling < 4; ++enabling) {
      const float z = every->transform().localScale().z;
      EXPECT_EQ(std::abs(z), 4);
      zs.insert(z);
      every->SetActive(false);
      every->SetActive(true);
    }
  }
  EXPECT_THAT(xs, testing::ElementsAre(-2, 2));
  EXPECT_THAT(zs, testing::ElementsAre(-4, 4));
}

TEST_F(RandomisersTest, ASubsetShowsDistinctObjectsOrNothingWhenItCannotBeMet) {
  struct Case {
    int minCount, maxCount;
    std::set<int> counts;  // of the three, shown after the draw
  };
  // In the row 1 to 4 the upper count is more than the three objects there are. Draws of 1, 2 or 3
  // show that many, and a draw of 4 cannot be met and shows none, which is where the 0 comes from.
  const Case cases[] = {{2, 2, {2}}, {1, 3, {1, 2, 3}}, {1, 4, {0, 1, 2, 3}}, {0, 0, {0}}};
  for (const auto& [minCount, maxCount, counts] : cases) {
    std::set<int> seen;
    for (int copy = 0; copy < 60; ++copy) {
      const Ref<Object> root = Spawn(Format(R"(
  SuperRandomEnableObject minCount={} maxCount={} inputObjectsHere=A,B,C
  object A active=false
  object B active=false
  object C active=false)",
                                            minCount, maxCount));
      int shown = 0;
      for (const auto& child : root->children()) shown += child->activeSelf() ? 1 : 0;
      const auto picker = root->GetComponent<SuperRandomEnableObject>();
      EXPECT_EQ(static_cast<int>(picker->listNumbers.size()), shown);
      // Turning the list into a set drops repeats, so equal sizes mean that no object was picked
      // twice.
      EXPECT_EQ(std::set(picker->listNumbers.begin(), picker->listNumbers.end()).size(),
                picker->listNumbers.size());
      seen.insert(shown);
    }
    // The sets must match exactly, so each allowed count has to turn up among the 60 copies and no
    // other may.
    EXPECT_EQ(seen, counts) << minCount << ".." << maxCount;
  }
}

TEST_F(RandomisersTest, TheReverseSubsetHidesThePartnersOfWhatItShowsAndLeavesTheRest) {
  for (int copy = 0; copy < 20; ++copy) {
    const Ref<Object> root = Spawn(R"(
  SuperRandomEnableObjectAndReverseDisable minCount=1 maxCount=2
    inputEnableObjectsHere New0,New1,New2
    inputDisableObjectsHere Old0,Old1,Old2
  object New0 active=false
  object New1 active=false
  object New2
  object Old0
  object Old1
  object Old2 active=false)");
    const auto picker = root->GetComponent<SuperRandomEnableObjectAndReverseDisable>();
    ASSERT_THAT(picker->listNumbers.size(), testing::AllOf(testing::Ge(1u), testing::Le(2u)));
    const std::set<int> picked(picker->listNumbers.begin(), picker->listNumbers.end());
    // Pair 2 starts the other way round, with New2 on and Old2 off, so it looks the same whether
    // it is picked or not. This shows that an unpicked object is left as it was and not hidden:
    // with only 0 picked, New0 goes on and Old0 off, New1 stays off and Old1 on.
    for (int i = 0; i < 3; ++i) {
      const bool chosen = picked.contains(i);
      EXPECT_EQ(root->Find(Format("New{}", i))->activeSelf(), chosen || i == 2) << i;
      EXPECT_EQ(root->Find(Format("Old{}", i))->activeSelf(), !chosen && i != 2) << i;
    }
  }
  // Without a second list it draws nothing at all.
  const Ref<Object> bare =
      Spawn("  SuperRandomEnableObjectAndReverseDisable inputEnableObjectsHere=A\n  object A active=false");
  EXPECT_FALSE(bare->Find("A")->activeSelf());
}

TEST_F(RandomisersTest, ATextIsDrawnOnEveryEnablingAndASkinShowsOnePart) {
  MountGameAssets();
  const Ref<Object> root = Spawn(R"(
  SuperRandomText textHere=Label textNumber=137,139,144
  SuperSkinGenerator skinParts=Hat,Hood,Cap
  Button
    onClick
      item GenSkinPart,1
  object Label
    FontPro
  object Hat
  object Hood active=false
  object Cap)");
  std::set<std::string> shown;
  for (int enabling = 0; enabling < 12; ++enabling) {
    // Read before the restart, so the first text collected is the one drawn at the spawn.
    shown.insert(root->Find("Label")->GetComponent<FontPro>()->text());
    root->SetActive(false);
    root->SetActive(true);
  }
  EXPECT_EQ(shown, (std::set{GameLanguageManager::GetStringById(137), GameLanguageManager::GetStringById(139),
                             GameLanguageManager::GetStringById(144)}));

  // The click passes the 1 written in the content to GenSkinPart. Parts count from 0, so Hood goes
  // on, and Hat and Cap, which started on, go off.
  root->GetComponent<Button>()->onClick.Emit();
  const auto parts = [&root] {
    std::string on;
    for (const char* name : {"Hat", "Hood", "Cap"}) on += root->Find(name)->activeSelf() ? '1' : '0';
    return on;
  };
  EXPECT_EQ(parts(), "010");
  // A part that is not there changes nothing.
  root->GetComponent<SuperSkinGenerator>()->GenSkinPart(3);
  root->GetComponent<SuperSkinGenerator>()->GenSkinPart(-1);
  EXPECT_EQ(parts(), "010");
}

TEST_F(RandomisersTest, TheGamesSceneryVariesFromCopyToCopyWithinItsSpread) {
  MountGameAssets();
  struct Case {
    const char* path;
    const char* part;
    float yawFrom, yawTo;  // the turns allowed, the first of them included
    float sizeFrom, sizeTo;
  };
  // Equal sizes mean a fixed size. The torch's 270 to 271 leaves 270 as its one whole degree, as
  // the upper end is excluded.
  const Case cases[] = {
      {"Scenery/Pine", "Visual", 0, 360, 1.08f, 1.32f},
      {"Battle/Scenery/Tree", "Visual", 0, 360, 1.035f, 1.265f},
      {"Battle/Scenery/Crates", "Visual", 250, 290, 1.1f, 1.1f},
      {"Battle/Scenery/Torch", "Visual", 270, 271, 1.2f, 1.2f},
      {"Battle/10011", "Loot", 240, 300, .85f, .85f},
  };
  for (const Case& test : cases) {
    std::set<int> yaws;
    std::set<float> sizes;
    for (int copy = 0; copy < 12; ++copy) {
      const Ref<Object> thing = Instantiate(test.path);
      const Transform& part = thing->Find(test.part)->transform();
      const float yaw = part.localEulerAngles().y;
      EXPECT_GE(yaw, test.yawFrom - 1e-2f) << test.path;
      EXPECT_LT(yaw, test.yawTo) << test.path;
      EXPECT_GE(part.localScale().x, test.sizeFrom - 1e-4f) << test.path;
      EXPECT_LE(part.localScale().x, test.sizeTo + 1e-4f) << test.path;
      yaws.insert(RoundToInt(yaw));
      sizes.insert(part.localScale().x);
      Destroy(thing);
    }
    // Comparing the two answers works both ways: a wide range must vary and a fixed one must not.
    // For the torch 271 - 270 is not more than 1, so all its copies must share one yaw.
    EXPECT_EQ(yaws.size() > 1, test.yawTo - test.yawFrom > 1) << test.path;
    EXPECT_EQ(sizes.size() > 1, test.sizeTo > test.sizeFrom) << test.path;
  }
}

TEST_F(RandomisersTest, TheContentCheckFindsWhatIsMissingOrCannotBeMet) {
  MountGameAssets();
  AddContent(R"(
template KitCheck/Child
  SuperRandomRotate_Child
template KitCheck/Counts
  SuperRandomEnableObject minCount=2 maxCount=4 inputObjectsHere=A,B,C
  object A
  object B
  object C
template KitCheck/Empty
  SuperRandomEnableObject
template KitCheck/Lengths
  SuperRandomEnableObjectAndReverseDisable inputEnableObjectsHere=A,B inputDisableObjectsHere=A
  object A
  object B
template KitCheck/Text
  SuperRandomText textHere=. textNumber=137,99999999
  FontPro
template KitCheck/Skins
  SuperSkinGenerator skinParts=A,none
  object A
)");
  std::vector<std::string> ours;
  for (const std::string& fault : CheckContent()) {
    // The mounted game assets are checked as well, so only the faults reported against the text
    // added above are kept.
    if (fault.starts_with("test.hf")) ours.push_back(fault);
  }
  // Six templates, one fault each. A range of 2 to 4 over three objects is reported even though
  // draws of 2 and 3 could be met, and of the two text numbers only 99999999 is named.
  EXPECT_THAT(ours, testing::UnorderedElementsAre(
                        HasSubstr("`rotateObject` must be set"), HasSubstr("2 to 4 do not fit a list of 3"),
                        HasSubstr("`inputObjectsHere` is empty"), HasSubstr("of one length"),
                        HasSubstr("no text 99999999"), HasSubstr("every entry of `skinParts`")));
}

}  // namespace
