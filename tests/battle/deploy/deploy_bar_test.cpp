/*
 * Plays the deploy bar of a battle: a card is tapped, a landing point is pressed, and the checks
 * follow the unit from the ship to the ground. Each case of DeployBarTest opens its battle with
 * Begin(20, Troops(n)) before it touches the bar or a point. The helpers read the cards from
 * bar().heroSlots, and the index there is also the number in a card's tapped name. Landings add up
 * within a case, so the expected counts do too. The last test needs no battle screen and spawns a
 * bare scene.
 */
#include "battle/deploy/deploy_bar.h"

#include "battle/feedback/combat_feedback.h"
#include "battle/prepare/ready_go_slot.h"
#include "battle/screens_test.h"
#include "engine/navigation/path_agent.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

class DeployBarTest : public BattleScreensTest {
 protected:
  // One entry for each card in slot order, so a comparison checks the number of cards too: three
  // picks still give six entries, eight picks give eight.
  std::vector<bool> CardsShown() const {
    std::vector<bool> shown;
    for (const Ref<KY_SpawnHeroSlot>& card : bar().heroSlots) shown.push_back(card->object().activeSelf());
    return shown;
  }
  // Gives the first card whose marker is lit, or -1 when none is.
  int Selected() const {
    int index = 0;
    for (const Ref<KY_SpawnHeroSlot>& card : bar().heroSlots) {
      if (card->selected->activeSelf()) return index;
      ++index;
    }
    return -1;
  }
  void TapCard(int index) { pilot->Tap(Format("Card{}", index)); }
  // Reads the parent that holds all the points, so it speaks for them together and not for a
  // single one.
  static bool PointsShown() { return Field().Find("LandingPoints")->activeSelf(); }
};

TEST_F(DeployBarTest, EachPickedUnitHasACardAndTheFirstIsSelected) {
  const std::pair<int, std::vector<bool>> cases[] = {
      {3, {true, true, true, false, false, false}},
      // More than the bar was made with: every one of them can still land.
      {8, std::vector<bool>(8, true)},
  };
  for (const auto& [picked, shown] : cases) {
    Begin(20, Troops(picked));
    EXPECT_EQ(CardsShown(), shown) << picked << " picked";
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(bar().currentSlot.get(), bar().heroSlots[0].get());
    // Ties card i to the i-th picked unit. The landing test below relies on it when it expects
    // card 2 to send 10001002.
    for (int i = 0; i < picked; ++i) EXPECT_EQ(bar().heroSlots[i]->myData.posKey, 10001000 + i);
    EXPECT_TRUE(bar().heroSlots[0]->iconSlot->starPart) << "the card shows the unit's stars";
    pilot.reset();
  }
}

TEST_F(DeployBarTest, ALandingSendsTheSelectedUnitFromTheShipAndStartsItSevenTenthsOfASecondLater) {
  Begin(20, Troops(3));
  TapCard(2);
  EXPECT_EQ(Selected(), 2);

  Land(Point("Right"), {});
  const std::vector<Ref<KY_AStarBase>> landed = Landed();
  ASSERT_EQ(landed.size(), 1u);
  KY_AStarBase& unit = *landed[0];
  EXPECT_LT(Distance(unit.transform().position(), Ship().transform().position()), 1.0f)
      << "it leaves the ship";
  EXPECT_FALSE(unit.enabled());
  EXPECT_FALSE(unit.GetComponent<PathAgent>()->enabled());
  EXPECT_EQ(unit.posKey, 10001002);
  ASSERT_TRUE(unit.hpBar) << "a bar over its head";
  EXPECT_EQ(unit.hpBar_Icon.get(), bar().heroSlots[2]->hpBar.get()) << "and one on its card";

  KY_SpawnHeroSlot& card = *bar().heroSlots[2];
  EXPECT_TRUE(card.spawned);
  EXPECT_TRUE(card.battlingSlot->activeSelf());
  EXPECT_FALSE(card.iconSlot->haveObj->activeSelf());
  EXPECT_EQ(Selected(), 0) << "the first card that has not landed";

  // 0.6 and then 0.15 more bracket the delay: a start at 0.5 would fail the first check, one at
  // 0.8 the second.
  pilot->Wait(0.6);
  EXPECT_FALSE(unit.enabled());
  pilot->Wait(0.15);
  EXPECT_TRUE(unit.enabled());
  EXPECT_TRUE(unit.GetComponent<PathAgent>()->enabled());
  pilot->Wait(0.5);
  EXPECT_THAT(unit.transform().position(), IsNear(Point("Right").transform().position(), 0.05f));

  // A landed card takes no taps, and a second landing from it sends no one.
  TapCard(2);
  EXPECT_EQ(Selected(), 0);
  // Calls the card directly, past the touch handling, so the refusal has to come from the card
  // itself.
  card.SpawnHero(Point("Left").transform().position());
  EXPECT_EQ(Landed().size(), 1u);
}

TEST_F(DeployBarTest, OnlyAReleaseOnThePointFirstPressedLands) {
  Begin(20, Troops(3));
  const Vec2 left = Seen(Point("Left").transform().position());
  const Vec2 right = Seen(Point("Right").transform().position());
  const Vec2 ground = Seen(Vec3(0, 0, -5));
  const Vec2 deployBar(left.x, 40);

  // Each row holds the places the finger visits after pressing Left, and how many units that
  // lands. The running total goes 0, 0, 1, 2, so three troops are enough.
  const std::pair<std::vector<Vec2>, int> ways[] = {
      {{ground}, 0},        // off the point, onto the ground
      {{deployBar}, 0},     // onto the interface
      {{ground, left}, 1},  // off and back again
      {{right}, 1},         // onto another point: the unit still lands on the first
  };
  int expected = 0;
  for (std::size_t i = 0; i < std::size(ways); ++i) {
    Land(Point("Left"), ways[i].first);
    expected += ways[i].second;
    EXPECT_EQ(Landed().size(), static_cast<std::size_t>(expected)) << "after way " << i;
    // Whether or not a unit landed, the release has to end the press and bring the point's waiting
    // clip back.
    EXPECT_FALSE(Point("Left").isPressing);
    EXPECT_TRUE(Point("Left").animationHere->IsPlaying("PlayerSpawnPt"));
  }
  pilot->Wait(1.2);
  for (const Ref<KY_AStarBase>& unit : Landed())
    EXPECT_THAT(unit->transform().position(), IsNear(Point("Left").transform().position(), 0.05f));
}

TEST_F(DeployBarTest, ThePointsHideOnceTheLastCardHasLanded) {
  Begin(20, Troops(2));
  Land(Point("Left"), {});
  EXPECT_TRUE(PointsShown());
  // No wait follows, so the points must hide with the landing itself and not when the unit
  // arrives.
  Land(Point("Right"), {});
  EXPECT_FALSE(PointsShown());
  EXPECT_EQ(Landed().size(), 2u);
  pilot->Wait(1);
  EXPECT_EQ(Landed().size(), 2u);
}

// However the scene orders them, the controller knows every landing point, once.
class LandingPointOrderTest : public EngineTest {};

TEST_F(LandingPointOrderTest, PointsMadeBeforeTheControllerStillJoinItsList) {
  MountGameAssets();
  // The points stand before the controller in the text, so they are made while it does not exist
  // yet.
  Spawn(R"(
  object LandingPoints
    object Left : Prefabs/LandingPoint
    object Right : Prefabs/LandingPoint
  object Battle
    KY_BattleManager enabled=false
)");
  Frames(2);
  ASSERT_TRUE(KY_BattleManager::instance);
  // Fewer than two would mean a point was missed, more that one had joined twice.
  EXPECT_EQ(KY_BattleManager::instance->allSpawnPt.size(), 2u);
}

}  // namespace
