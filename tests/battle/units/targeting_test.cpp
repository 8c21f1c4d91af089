/*
 * Checks whom a unit may target, whom it picks, and how it gets there. CheckIsAvailableTarget
 * judges a single pair, FoundNearstTarget searches a list, and myTarget gives the resulting
 * choice, in which a target set on the unit or forced through the manager can take precedence.
 * Later tests let time run so that walls, breaches and crowding affect the outcome. Where a test
 * needs fixed positions or health, it pauses the manager before the first frame.
 */
#include "battle/live_battle.h"
#include "engine/navigation/path_agent.h"
#include "services/common_util.h"

namespace {

using namespace engine;

class TargetingTest : public LiveBattleTest {
 protected:
  TargetingTest() {
    profile().introStep = 25;
    BuildField();
  }
};

TEST_F(TargetingTest, TheTargetRuleKeepsToTheSidesAndHealersToTheWounded) {
  const Ref<KY_AStarBase> troop = Put("Test/Troop", -3, 0);
  const Ref<KY_AStarBase> wounded = Put("Test/Troop", -3, 2);
  const Ref<KY_AStarBase> medic = Put("Test/Medic", -3, -2);
  const Ref<KY_AStarBase> enemy = Put("Test/Enemy", 3, 0);
  const Ref<KY_AStarBase> enemyMedic = Put("Test/Medic", 3, 2);
  const Ref<KY_AStarBase> building = Put("Test/Building", 3, -3);
  const Ref<KY_BattleResources> pile = PutPile(0, 4);
  // The side is set by hand after placing, because the same medic template serves both sides here.
  enemyMedic->myType = MyTypeEnum::Enemy;
  // Paused so that nobody walks, strikes or heals while the pairs are judged; health changes only
  // by the two lines below.
  manager->isPause = true;
  Frames();
  wounded->_currentHp -= 10;
  // The building is wounded too, which lets the enemy medic accept it. The plain enemy must still
  // refuse it, since a wound matters only to healers.
  building->_currentHp -= 10;

  struct Case {
    const char* what;
    Ref<KY_AStarBase> from;
    // A plain pointer, so that the last row can pass null, which must be refused and not crash.
    KY_BattleSuperBase* to;
    bool allowed;
  };
  const Case cases[] = {
      {"an enemy", troop, enemy.get(), true},
      {"an enemy building", troop, building.get(), true},
      {"an enemy pile", troop, pile.get(), true},
      {"its own side", troop, wounded.get(), false},
      {"an own troop", enemy, troop.get(), true},
      {"its own side", enemy, building.get(), false},
      {"a pile", enemy, pile.get(), false},
      {"a wounded friend", medic, wounded.get(), true},
      {"a friend at full health", medic, troop.get(), false},
      {"a foe", medic, enemy.get(), false},
      {"an enemy's wounded building", enemyMedic, building.get(), true},
      {"a wounded foe", enemyMedic, wounded.get(), false},
      {"nothing", troop, nullptr, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.from->CheckIsAvailableTarget(c.to), c.allowed) << c.what;

  // The table allowed this same pair a moment ago, so the refusal can only come from the death.
  Kill(*enemy);
  EXPECT_FALSE(troop->CheckIsAvailableTarget(enemy.get())) << "the dead";
  // A healer may raise its friend above the friend's maximum, which then ends the healing.
  wounded->_currentHp = wounded->currentMaxHp() + 5;
  // At 5 above the maximum, a test for health that merely differs from the maximum would still
  // accept the friend.
  EXPECT_FALSE(medic->CheckIsAvailableTarget(wounded.get()));
}

TEST_F(TargetingTest, TheNearestSearchTakesTheEarlierOfEqualReachesAndOnlyWhatItDetects) {
  const Ref<KY_AStarBase> enemy = Put("Test/Enemy", 0, 0);
  // Left and right both stand 1.5 away, inside the enemy's 2.5, while the last troop at distance 4
  // lies outside it.
  const Ref<KY_AStarBase> left = Put("Test/Troop", -1.5f, 0);
  const Ref<KY_AStarBase> right = Put("Test/Troop", 1.5f, 0);
  const Ref<KY_AStarBase> far = Put("Test/Troop", 0, 4);
  manager->isPause = true;
  Frames();
  EXPECT_EQ(enemy->FoundNearstTarget(manager->allHeros), left.get());
  // The same units in reverse order: the tie now goes to the right one, so list order decides and
  // not the position on the field.
  std::vector<Ref<KY_BattleSuperBase>> reversed(manager->allHeros.rbegin(), manager->allHeros.rend());
  EXPECT_EQ(enemy->FoundNearstTarget(reversed), right.get());

  Kill(*left);
  Kill(*right);
  EXPECT_EQ(enemy->FoundNearstTarget(manager->allHeros), nullptr) << "an enemy watches only 2.5 around it";
  EXPECT_EQ(far->FoundNearstTarget(manager->allEnemies), enemy.get()) << "a troop sees the whole field";
}

TEST_F(TargetingTest, AForcedTargetDrawsEveryoneForWhomItIsValidAndAnImposedOneWinsOverIt) {
  const Ref<KY_AStarBase> troop = Put("Test/Troop", -2, 0);
  const Ref<KY_AStarBase> near = Put("Test/Enemy", -0.8f, 0);
  const Ref<KY_AStarBase> building = Put("Test/Building", 5, 4);
  near->attackType = AttackType::None;  // it stands and takes it
  Frames(2);
  ASSERT_EQ(troop->myTarget(), near.get());

  manager->forceTarget = building;
  // No frame runs between the assignment and this read, so the forced target counts as soon as it
  // is set.
  EXPECT_EQ(troop->myTarget(), building.get());
  EXPECT_FALSE(near->CheckIsAvailableTarget(building.get())) << "enemies cannot take an enemy";
  Seconds(6);
  EXPECT_EQ(troop->status, StatusType::Fighting);
  EXPECT_LE(troop->Gap(*building), troop->currentAtkRange()) << "it walked past the nearer enemy";

  troop->SetMyTarget(near.get());
  EXPECT_EQ(troop->myTarget(), near.get());
  // Null lifts the imposed target, and the forced one, which was still set, shows again.
  troop->SetMyTarget(nullptr);
  EXPECT_EQ(troop->myTarget(), building.get());

  // A forced pile draws the troops, but never an own building.
  const Ref<KY_BattleResources> pile = PutPile(-4, 3);
  const Ref<KY_AStarBase> tower = Put("Test/Building", -6, -6);
  tower->myType = MyTypeEnum::MyBuilding;
  Frames();
  manager->forceTarget = pile;
  EXPECT_EQ(troop->myTarget(), pile.get());
  // The pile passes the tower's target rule, yet the tower does not take it. The rule alone
  // therefore does not decide whether a forced target is followed.
  EXPECT_TRUE(tower->CheckIsAvailableTarget(pile.get()));
  EXPECT_NE(tower->myTarget(), pile.get());
}

TEST_F(TargetingTest, ATroopCollectsAPileOnceAndTurnsToAnEnemyThatComesNearer) {
  const Ref<KY_AStarBase> troop = Put("Test/Troop", -4, 0);
  const Ref<KY_BattleResources> pile = PutPile(-2, 0);
  // The building is 10 away from the troop and the pile only 2, so the pile comes first.
  const Ref<KY_AStarBase> building = Put("Test/Building", 6, 0);
  Frames(2);
  ASSERT_EQ(troop->myTarget(), pile.get());
  Seconds(3);
  // A collected pile may already be destroyed, which empties the reference, so that is tested
  // before isDead is called.
  EXPECT_TRUE(!pile || pile->isDead());
  // A count of 1 shows that the pile was credited once, although the troop went on for seconds
  // afterwards.
  EXPECT_EQ(manager->tempItemMap.at(CommonUtil::GeneratePrefabKey(ItemType::Wood, 2)), 1);
  EXPECT_EQ(troop->myTarget(), building.get());

  // On its way to a second pile it meets an enemy that is nearer than the pile.
  const Ref<KY_BattleResources> second = PutPile(troop->transform().position().x, 5);
  // With the troop near z 0, the enemy is about 1.8 away and the pile about 5.
  const Ref<KY_AStarBase> enemy = Put("Test/Enemy", troop->transform().position().x + 1, 1.5f);
  manager->forceTarget = second;
  Frames(3);
  ASSERT_EQ(troop->myTarget(), second.get());
  // The forced pick only starts the troop towards the pile; clearing it leaves the troop free to
  // choose the nearer enemy.
  manager->forceTarget = nullptr;
  Frames(3);
  EXPECT_EQ(troop->myTarget(), enemy.get());
}

TEST_F(TargetingTest, AUnitWhosePathEndsAtAWallTakesTheWall) {
  // A line of wall from shore to shore, with the building that the troop went for behind it.
  for (int z = -8; z <= 8; ++z) Put("Test/Wall", 0, static_cast<float>(z));
  const Ref<KY_AStarBase> troop = Put("Test/Troop", -4, 0.2f);
  const Ref<KY_AStarBase> building = Put("Test/Building", 3, 0);
  manager->isPause = true;
  Frames();
  // Given during the pause, so the troop already has the building as its target when it starts to
  // walk.
  troop->SetTarget(building.get());
  manager->isPause = false;
  Frames(2);
  ASSERT_EQ(troop->status, StatusType::Walking);
  Seconds(5);
  EXPECT_EQ(troop->status, StatusType::Fighting);
  // The cast gives null both for no target and for a target of another kind, so the assertion
  // below catches either.
  const auto* wall = dynamic_cast<KY_Wall*>(troop->myTarget());
  ASSERT_NE(wall, nullptr);
  EXPECT_LE(troop->Gap(*wall), troop->currentAtkRange());
  // The wall stands at x 0, so a negative x means the troop is still on its own side.
  EXPECT_LT(troop->transform().position().x, 0);
}

TEST_F(TargetingTest, AForcedTargetBehindAWallIsReachedByBreakingTheWallFirst) {
  for (int z = -8; z <= 8; ++z) Put("Test/Wall", 0, static_cast<float>(z));
  const Ref<KY_AStarBase> troop = Put("Test/Troop", -4, 0.2f);
  const Ref<KY_AStarBase> building = Put("Test/Building", 3, 0);
  // Sets the forced target anew, gives the troop five seconds to reach the wall, and returns what
  // it then fights. The result is a reference, not a plain pointer, because wall pieces are
  // destroyed later in the test.
  const auto heldByAWall = [&] {
    manager->forceTarget = building;
    Seconds(5);
    EXPECT_EQ(troop->status, StatusType::Fighting);
    return Ref<KY_BattleSuperBase>(troop->myTarget());
  };
  const Ref<KY_BattleSuperBase> wall = heldByAWall();
  ASSERT_TRUE(dynamic_cast<KY_Wall*>(wall.get()))
      << "the wall in the way, not the forced target held for good";

  // A new pick is taken up at once.
  const Ref<KY_AStarBase> near = Put("Test/Building", -7, 4);
  manager->forceTarget = near;
  Frames();
  EXPECT_EQ(troop->myTarget(), near.get());

  const Ref<KY_BattleSuperBase> again = heldByAWall();
  ASSERT_TRUE(dynamic_cast<KY_Wall*>(again.get()));
  // Wall after wall falls, until the breach is wide enough for the troop; then it goes through.
  for (int fallen = 0; fallen < 3 && dynamic_cast<KY_Wall*>(troop->myTarget()); ++fallen) {
    static_cast<KY_Wall*>(troop->myTarget())->GetHit(999999, nullptr);
    // Gives the troop time to choose again, either the next piece or the building behind.
    Seconds(1);
  }
  EXPECT_EQ(troop->myTarget(), building.get()) << "through the breach to the forced target";
  Seconds(4);
  EXPECT_EQ(troop->status, StatusType::Fighting);
  EXPECT_GT(troop->transform().position().x, 0) << "beyond the wall";
}

TEST_F(TargetingTest, AWallPieceThatShootsFightsWithoutAPathWhereverItStands) {
  const Ref<KY_AStarBase> tower = Put("Test/Wall", 0, 0);  // at the field's middle, where paths begin
  tower->attackType = AttackType::Shoot;
  tower->myId = ItemType::BowWall;
  const Ref<KY_AStarBase> troop = Put("Test/Troop", -2.5f, 0);
  // Without an attack the troop does not start the fight, so the tower has to find its target
  // itself.
  troop->attackType = AttackType::None;
  Frames(5);
  EXPECT_EQ(tower->myTarget(), troop.get());
  EXPECT_EQ(tower->status, StatusType::Fighting);
}

TEST_F(TargetingTest, UnitsThatShareATargetSpreadRoundIt) {
  const Ref<KY_AStarBase> building = Put("Test/Building", 0, 0);
  std::vector<Ref<KY_AStarBase>> troops;
  // The troops start one apart, at z -1.5, -0.5, 0.5 and 1.5, all heading for the same building.
  for (int i = 0; i < 4; ++i) troops.push_back(Put("Test/Troop", -5, -1.5f + static_cast<float>(i)));
  Frames();
  for (const Ref<KY_AStarBase>& troop : troops) troop->_currentAtk = 0;  // the building must stand
  Seconds(8);
  for (const Ref<KY_AStarBase>& troop : troops) {
    EXPECT_EQ(troop->status, StatusType::Fighting);
    EXPECT_LE(troop->Gap(*building), troop->currentAtkRange());
  }
  // The inner loop starts after i, so each of the six pairs is measured once and no troop against
  // itself.
  for (std::size_t i = 0; i < troops.size(); ++i) {
    for (std::size_t j = i + 1; j < troops.size(); ++j) EXPECT_GT(Flat(*troops[i], *troops[j]), 0.3f);
  }
}

}  // namespace
