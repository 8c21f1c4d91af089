/*
 * Spawns placeholders from a line of fields and checks the clone each one makes of its template.
 * The clone is there as soon as the placeholder is spawned, as its first child, so most tests look
 * at it without running a frame. Flags choose the kind, which decides the clone's type and when it
 * is posed a second time. Only the pose test lets time pass; the last test covers templates that
 * are missing or of the wrong kind.
 */
#include "battle/maps/island_placeholder.h"

#include "battle/field/field_pieces.h"
#include "board/islands/island_block.h"
#include "engine/navigation/path_agent.h"
#include "platform/quality/super_constant.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// A tile, a pile, a unit that walks, a building and a plain thing; each template stands a little off its
// origin, as a template may, so that the pose is seen to win.
class IslandPlaceholderTest : public EngineTest {
 protected:
  IslandPlaceholderTest() {
    RegisterComponents<SuperOnAwakeBattleIslandBlock, IslandBlock, KY_BattleResources, KY_AStarBase>();
    AddContent(R"(
template Test/Tile
  IslandBlock movable=Movable seaBedShadow=SeaBed waterShadow=Wash currentUnlockStep=5
  object SeaBed
  object Wash
  object Movable
template Test/Pile position=3,0,3
  KY_BattleResources
template Test/Unit position=0,0,2
  KY_AStarBase myId=1201 myStar=1
  PathAgent
template Test/Building position=5,0,5
  KY_AStarBase myId=810 myStar=1
template Test/Thing
  object Child
)");
  }

  Ref<Object> Place(std::string_view fields) {
    return Spawn(Format("  SuperOnAwakeBattleIslandBlock {}", fields), holder_);
  }
  // Null means that the placeholder made nothing, which some tests expect, so check the result
  // before using it where a clone is required.
  static Ref<Object> Clone(const Ref<Object>& placeholder) {
    return placeholder->children().empty() ? nullptr : Ref<Object>(*placeholder->children()[0]);
  }

  Ref<Object> holder_ = CreateObject("Map");
};

TEST_F(IslandPlaceholderTest, MakesNothingWithoutATemplateWhateverItsKind) {
  for (const char* flags :
       {"", "isIslandBlock=true", "isRes=true isEnemy=true", "isBuilding=true layer=12"}) {
    EXPECT_EQ(Clone(Place(flags)), nullptr) << flags;
  }
}

TEST_F(IslandPlaceholderTest, TheFirstKindThatIsSetWins) {
  // All three flags are set and the pile wins; below, the unit wins over the building. The order
  // is therefore isRes, isEnemy, isBuilding.
  const Ref<Object> pile = Clone(Place("prefabName=Test/Pile isRes=true isEnemy=true isBuilding=true"));
  ASSERT_TRUE(pile);
  EXPECT_EQ(pile->GetComponent<KY_BattleResources>()->myType, MyTypeEnum::EnemyRes);

  const Ref<Object> unit = Clone(Place("prefabName=Test/Unit isEnemy=true isBuilding=true"));
  EXPECT_EQ(unit->GetComponent<KY_AStarBase>()->myType, MyTypeEnum::Enemy);
  // Unit and building both carry KY_AStarBase and neither template sets `myType`, so the two
  // different types come from the flags.
  const Ref<Object> building = Clone(Place("prefabName=Test/Building isBuilding=true"));
  EXPECT_EQ(building->GetComponent<KY_AStarBase>()->myType, MyTypeEnum::EnemyBuilding);
}

TEST_F(IslandPlaceholderTest, TilesShowTheirWaterShadowFromTierTwo) {
  for (const int tier : {0, 1, 2, 5}) {
    // The tier has to be set before the placeholder is spawned, because the shadow is checked on
    // the fresh clone.
    SuperConstant::QualitySettingNum = tier;
    const Ref<Object> tile = Clone(Place("prefabName=Test/Tile isIslandBlock=true moveY=.3 scaler=1,2,1"));
    const IslandBlock& block = *tile->GetComponent<IslandBlock>();
    EXPECT_EQ(block.waterShadow->activeSelf(), tier > 1) << tier;
    EXPECT_TRUE(block.seaBedShadow->activeSelf()) << tier;
    EXPECT_FALSE(block.enabled()) << "no board logic in battle";
    // `moveY` lifts the movable part in the tile's own space: scaled by 2, it stands .6 high in
    // the world, but its local height is still .3.
    EXPECT_THAT(block.movable->transform().localPosition(), IsNear(Vec3(0, .3f, 0)));
    EXPECT_THAT(tile->transform().localScale(), IsNear(Vec3(1, 2, 1)));
  }
}

// Piles and buildings are posed again 0.1 s later, units 1 s later, when they may walk.
TEST_F(IslandPlaceholderTest, PosesTheCloneAtOnceAndAgainOnceItHasSettled) {
  const char* pose = "localPos=.5,0,-.5 localRot=0,90,0 scaler=2,2,2";
  const Ref<Object> pile = Clone(Place(Format("prefabName=Test/Pile isRes=true {}", pose)));
  const Ref<Object> unit = Clone(Place(Format("prefabName=Test/Unit isEnemy=true {}", pose)));
  const Ref<Object> building = Clone(Place(Format("prefabName=Test/Building isBuilding=true {}", pose)));
  const Ref<PathAgent> agent = unit->GetComponent<PathAgent>();
  EXPECT_FALSE(agent->enabled());
  EXPECT_EQ(building->parent()->parent(), holder_);

  for (const Ref<Object>& clone : {pile, unit, building}) {
    EXPECT_THAT(clone->transform().localPosition(), IsNear(Vec3(.5f, 0, -.5f))) << clone->name;
    // Pushing the clones away to (9, 9, 9) makes the second pose visible; left in place, they
    // would pass without it.
    clone->transform().SetLocalPosition(Vec3(9));
  }
  // 0.2 s is past the 0.1 s of piles and buildings but short of the 1 s of units, so the unit must
  // still be where it was pushed, with its agent off.
  Seconds(0.2f);
  EXPECT_THAT(pile->transform().localPosition(), IsNear(Vec3(.5f, 0, -.5f)));
  EXPECT_THAT(building->transform().localPosition(), IsNear(Vec3(.5f, 0, -.5f)));
  EXPECT_THAT(unit->transform().localPosition(), IsNear(Vec3(9)));
  EXPECT_FALSE(agent->enabled());
  // This brings the total to 1.2 s, past the unit's second pose, and the agent is on from then.
  Seconds(1);
  EXPECT_THAT(unit->transform().localPosition(), IsNear(Vec3(.5f, 0, -.5f)));
  EXPECT_THAT(unit->transform().localEulerAngles(), IsNear(Vec3(0, 90, 0), .01f));
  EXPECT_THAT(unit->transform().localScale(), IsNear(Vec3(2)));
  EXPECT_TRUE(agent->enabled());
}

TEST_F(IslandPlaceholderTest, APlainThingTakesTheLayerAloneAndItsChildrenKeepTheirs) {
  const Ref<Object> thing = Clone(Place("prefabName=Test/Thing layer=12 localPos=0,1,0"));
  EXPECT_EQ(thing->layer, 12);
  EXPECT_EQ(thing->Find("Child")->layer, 0);
  // `localPos` can be compared with the world position here because the holder and the placeholder
  // both stand at the origin.
  EXPECT_THAT(thing->transform().position(), IsNear(Vec3(0, 1, 0)));
  EXPECT_EQ(Clone(Place("prefabName=Test/Thing"))->layer, 0);
}

TEST_F(IslandPlaceholderTest, AMissingTemplateIsAContentFault) {
  const Ref<Object> placeholder = Spawn("  SuperOnAwakeBattleIslandBlock prefabName=Test/Nothing");
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Test/Nothing")));
  EXPECT_THAT(ErrorOf([&] { placeholder->GetComponent<SuperOnAwakeBattleIslandBlock>()->Validate(); }),
              testing::HasSubstr("no template `Test/Nothing`"));
  // This template exists but has no KY_BattleResources, so `isRes` doesn't fit it. Errors from
  // spawning are taken unchecked on the next line, and the test rests on what Validate says.
  const Ref<Object> wrong = Spawn("  SuperOnAwakeBattleIslandBlock prefabName=Test/Thing isRes=true");
  TakeErrors();
  EXPECT_THAT(ErrorOf([&] { wrong->GetComponent<SuperOnAwakeBattleIslandBlock>()->Validate(); }),
              testing::HasSubstr("is no resource pile"));
}

}  // namespace
