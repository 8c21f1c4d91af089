/*
 * Checks how units enter a battle and act in it: the lists and tags of their side, the figures
 * filled in from the tables, and the turn from walking to fighting. Each test places prefabs on a
 * field built by the fixture, steps it by frames or seconds, and then reads the units and the
 * manager they share. What is read thus depends on how much time has been stepped since the last
 * change.
 */
#include "battle/units/battle_unit.h"

#include "battle/live_battle.h"
#include "data/tables/army_table.h"
#include "services/formulas/battle_stats.h"

namespace {

using namespace engine;
using testing::ElementsAre;

class BattleUnitTest : public LiveBattleTest {
 protected:
  BattleUnitTest() {
    profile().introStep = 25;
    BuildField();
  }
  // Turns the references into plain pointers so that a matcher can compare them with get(). Order
  // and duplicates are kept, and the pointers own nothing.
  static std::vector<KY_BattleSuperBase*> Entries(const std::vector<Ref<KY_BattleSuperBase>>& list) {
    std::vector<KY_BattleSuperBase*> entries;
    for (const Ref<KY_BattleSuperBase>& entry : list) entries.push_back(entry.get());
    return entries;
  }
};

TEST_F(BattleUnitTest, UnitsJoinTheListsOfTheirSideWithTheTagOfTheirSide) {
  // Stored in the profile before the hero is placed; level 4 and star 3 are the figures expected
  // of the hero below.
  GameItemStatus archerFox(4, ItemType::ArcherFox);
  archerFox.star = 3;
  profile().heroStatusMap[ItemType::ArcherFox] = archerFox;
  const Ref<KY_AStarBase> troop = Put("Test/Troop", -2, 0);
  const Ref<KY_AStarBase> hero = Put("Test/Hero", -2, 1);
  const Ref<KY_AStarBase> enemy = Put("Test/Enemy", 2, 0);
  const Ref<KY_AStarBase> building = Put("Test/Building", 3, 3);
  const Ref<KY_BattleResources> pile = PutPile(0, 3);
  Frames();

  EXPECT_THAT(Entries(manager->allHeros), ElementsAre(troop.get(), hero.get()));
  EXPECT_THAT(Entries(manager->allEnemies), ElementsAre(enemy.get(), building.get()));
  // The joint list runs in the order of placing across both sides, and of these three lists it
  // alone holds the pile.
  EXPECT_THAT(Entries(manager->allTargetList),
              ElementsAre(troop.get(), hero.get(), enemy.get(), building.get(), pile.get()));
  EXPECT_EQ(troop->object().tag, "Player");
  EXPECT_EQ(hero->object().tag, "Player");
  EXPECT_EQ(enemy->object().tag, "Enemy");
  EXPECT_EQ(building->object().tag, "Enemy");
  EXPECT_EQ(pile->object().tag, "Res");

  // A hero fights at the star and level of the saved game, whatever its template says.
  EXPECT_EQ(hero->myStar, 3);
  EXPECT_EQ(hero->myLevel, 4);
  const GameArmy& fox = StaticArmyData::armyMap.at(ItemType::ArcherFox);
  EXPECT_EQ(hero->currentMaxHp(), BattleUitls::CalHpArmy(4, 3, fox, &archerFox));
  EXPECT_EQ(hero->currentHp(), hero->currentMaxHp());
}

TEST_F(BattleUnitTest, StatsComeFromTheTablesBuildingsStandAndEnemiesWaitForTheirFoes) {
  struct Case {
    int id;
    MyTypeEnum type;
    int level;
    float speed, range, detect;
  };
  // Detection depends on the side: the same warrior detects 999 as MyArmy but 2.5 as Enemy, with
  // speed and range unchanged.
  const Case cases[] = {
      {ItemType::Castle, MyTypeEnum::EnemyBuilding, 3, 0, 2, 999},  // a building with attack
      {ItemType::Farm, MyTypeEnum::EnemyBuilding, 3, 0, 0, 999},    // one without
      {ItemType::Warrior, MyTypeEnum::MyArmy, 1, 40.0f / 30, 0.5f, 999},
      {ItemType::Warrior, MyTypeEnum::Enemy, 1, 40.0f / 30, 0.5f, 2.5f},
      {ItemType::Crossbowman, MyTypeEnum::Enemy, 1, 50.0f / 30, 2.5f, 2.5f},
  };
  const Ref<KY_AStarBase> unit = Put("Test/Troop", 0, 0);
  Frames();
  for (const Case& c : cases) {
    unit->FillData(c.id, 1, c.level, c.type, nullptr);
    EXPECT_FLOAT_EQ(unit->currentMoveSpd(), c.speed) << c.id;
    EXPECT_FLOAT_EQ(unit->currentAtkRange(), c.range) << c.id;
    EXPECT_FLOAT_EQ(unit->currentDetectRange(), c.detect) << c.id;
  }
  // A longer reach than the enemies' watch widens the watch.
  unit->supportData.extraAtkRange = 3;
  // The unit is still the crossbowman of the last case, so its range is 2.5 + 3 = 5.5, which
  // exceeds the watch of 2.5.
  EXPECT_FLOAT_EQ(unit->currentDetectRange(), 5.5f);

  // An id without an army entry gives speed 0 and logs exactly one error.
  EXPECT_EQ(KY_AStarBase::CalSpeed(9999), 0);
  EXPECT_THAT(TakeErrors(), ElementsAre("No Army Map : 9999"));
}

TEST_F(BattleUnitTest, AUnitWalksUpStrikesAndHoldsStillWhileTheBattleIsPaused) {
  const Ref<KY_AStarBase> troop = Put("Test/Troop", -4, 0);
  const Ref<KY_AStarBase> building = Put("Test/Building", 3, 0);
  Frames(2);
  EXPECT_EQ(troop->status, StatusType::Walking);
  EXPECT_TRUE(troop->anim()->GetBool("Run"));
  EXPECT_EQ(troop->myTarget(), building.get());

  Seconds(1);
  manager->isPause = true;
  // Read before a paused frame has run, so the later comparison covers the whole pause.
  const Vec3 stopped = troop->transform().position();
  Seconds(1);
  EXPECT_EQ(troop->status, StatusType::Walking) << "the pause keeps the status";
  // The pause shows only in the animator flags: Idle replaces Run while the status stays Walking,
  // ready to go on.
  EXPECT_TRUE(troop->anim()->GetBool("Idle"));
  EXPECT_FALSE(troop->anim()->GetBool("Run"));
  EXPECT_THAT(troop->transform().position(), IsNear(stopped, 0.05f));

  manager->isPause = false;
  Seconds(6);
  EXPECT_EQ(troop->status, StatusType::Fighting);
  EXPECT_TRUE(troop->anim()->GetBool("Attack"));
  EXPECT_LE(troop->Gap(*building), troop->currentAtkRange());
  EXPECT_LT(building->currentHp(), building->currentMaxHp()) << "the strike clip's event lands the blows";
  EXPECT_THAT(troop->transform().forward(), IsNear(Vec3(1, 0, 0), 0.05f)) << "it faces what it strikes";
}

}  // namespace
