/*
 * Drives the battle's controller through whole raids and checks what it leaves behind. The tests
 * build a small field from scene text, place units and piles on it, tap or kill them, let game
 * time pass and then read the manager's flags, the profile in memory and the saved copy. The
 * picked units, the result screen and the ship's goal are static, so a test sets the picks it
 * needs before its field is built. Many waits sit just before and just after a moment, so a
 * changed delay in the battle shows up here as a failed expectation.
 */
#include "battle/scene/battle_manager.h"

#include "battle/live_battle.h"
#include "battle/ship/ship_point.h"
#include "battle/spells/spells.h"
#include "board/effects/map_effects.h"
#include "board/items/drag_block.h"
#include "engine/core/frame_time.h"
#include "hud/bars/counter_bars.h"
#include "services/common_util.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::Pair;

constexpr int kWood2 = 10032;  // the template key of wood of level 2
constexpr int kCoins = 31;
constexpr int kSouls = 10061;

class BattleManagerTest : public LiveBattleTest {
 protected:
  // Two picked units are the base of the defeat tests: the battle is lost when both have died, not
  // when the field happens to be empty. The list is static, so assign() also wipes whatever an
  // earlier test left in it.
  BattleManagerTest() {
    profile().introStep = 25;
    KY_SpawnHeroManager::battleHeros.assign(2, ItemPair(ItemType::Warrior, 1));
  }
  static bool ResultShown() { return static_cast<bool>(KY_Finish::_instance); }
  // A field with the spells and one landing point at (-3, -3).
  const KY_SpawnPoint& BuildLandingPoint() {
    BuildField(8, R"(
  object Spells
    KY_MagicSkillManager
  object Field
    QN_WorldSpaceCanvas PlayerSpawnPt=LandingPoints
    object LandingPoints
      object Point : Prefabs/LandingPoint position=-3,0,-3)");
    // The reference points into the field, so it is good only until the field is destroyed.
    return *field->Find("Field/LandingPoints/Point")->GetComponent<KY_SpawnPoint>();
  }
};

TEST_F(BattleManagerTest, TheShipOfTheSavedLevelSailsInAndTheBattleWaitsForIt) {
  const std::string scene = R"(
  object Field
    QN_WorldSpaceCanvas PlayerSpawnPt=LandingPoints shipPoint=ShipPoint
    object LandingPoints
    object ShipPoint
      KY_ShipPoint parentHere=Mooring
      object Mooring position=0,0,-6)";
  // Level 0 has only a building site, and no level has a ship past the last.
  const std::pair<int, int> ships[] = {{3, 3}, {0, 1}, {9, 1}};
  for (const auto& [level, shown] : ships) {
    profile().itemStatusMap[ItemType::Ship] = GameItemStatus(level, ItemType::Ship);
    BuildField(8, scene);
    ASSERT_TRUE(manager->ship) << level;
    EXPECT_EQ(manager->ship->level, shown) << level;
    EXPECT_EQ(manager->ship->ItemKey(), ItemType::Ship);
    EXPECT_FALSE(manager->ship->enabled());
    const Object& mooring = *field->Find("Field/ShipPoint/Mooring");
    EXPECT_EQ(manager->ship->object().parent().get(), &mooring);
    EXPECT_THAT(manager->ShipPosition(), IsNear(Vec3(0, 0, -6)));
    EXPECT_EQ(KY_Drop::shipGoal.get(), &manager->ship->object()) << "the coins of buildings fly to it";
    // The old field must be gone before the next pass builds its own manager and ship.
    Destroy(field);
    Frames();
  }

  // The saved level is still 9 from the last pass of the loop, so the ship that sails in here is
  // the one of level 1.
  BuildField(8, scene);
  const Object& landing = *field->Find("Field/LandingPoints");
  EXPECT_TRUE(manager->isPause);
  EXPECT_FALSE(landing.activeSelf());
  Seconds(1);
  EXPECT_TRUE(manager->isPause) << "the ship is still on its way";
  // That makes 2.5 s since the field was built. The pause has to end between 1 s and this point,
  // and the landing points appear with it.
  Seconds(1.5f);
  EXPECT_FALSE(manager->isPause);
  EXPECT_TRUE(landing.activeSelf());
}

TEST_F(BattleManagerTest, EnemiesAndPilesTakeTheirSidesAtTheStart) {
  // The scene gives all three a side that does not fit them, so the expectations hold only if the
  // start of the battle overwrites it: the KY_Enemy goes from EnemyBuilding to Enemy, the plain
  // KY_AStarBase from Enemy to EnemyBuilding and the pile from MyRes to EnemyRes.
  BuildField(8, R"(
  object Monster : Test/Enemy
    position 2,0,0
    KY_Enemy myType=EnemyBuilding
  object Tower : Test/Building
    position -2,0,3
    KY_AStarBase myType=Enemy
  object Wood : Test/Pile
    KY_BattleResources myType=MyRes)");
  EXPECT_EQ(field->Find("Monster")->GetComponent<KY_AStarBase>()->myType, MyTypeEnum::Enemy);
  EXPECT_EQ(field->Find("Tower")->GetComponent<KY_AStarBase>()->myType, MyTypeEnum::EnemyBuilding);
  EXPECT_EQ(field->Find("Wood")->GetComponent<KY_BattleResources>()->myType, MyTypeEnum::EnemyRes);
}

TEST_F(BattleManagerTest, ATapForcesATargetASecondTapLiftsItAndATapElsewhereMovesIt) {
  BuildField();
  const Ref<KY_AStarBase> first = Put("Test/Enemy", 3, 2);
  const Ref<KY_AStarBase> second = Put("Test/Enemy", -3, 2);
  const Ref<KY_AStarBase> troop = Put("Test/Troop", 0, -4);
  Frames();

  Tap(OnScreen(*first));
  EXPECT_EQ(manager->forceTarget.get(), first.get());
  EXPECT_TRUE(ForceTarget::exists());
  Tap(OnScreen(*troop));
  EXPECT_EQ(manager->forceTarget.get(), first.get()) << "own units cannot be forced";
  // A tap on another enemy moves the choice in one step. The first target need not be lifted
  // before.
  Tap(OnScreen(*second));
  EXPECT_EQ(manager->forceTarget.get(), second.get());
  Tap(OnScreen(*second));
  Frames();
  EXPECT_FALSE(manager->forceTarget);
  EXPECT_FALSE(ForceTarget::exists());
  // These are screen pixels, a spot near the corner that is well away from the three units.
  Tap(Vec2(5, 5));
  EXPECT_FALSE(manager->forceTarget) << "the ground is no target";
}

TEST_F(BattleManagerTest, ASummonedUnitsDeathBringsNoDefeatNearer) {
  BuildField();
  const Ref<KY_AStarBase> first = Put("Test/Troop", -3, 0);
  const Ref<KY_AStarBase> decoy = Put("Test/Troop", -3, 2);
  // The mark must be set before the unit dies, because it is what keeps this death out of the
  // count of picked units.
  decoy->isSpawn = true;
  Frames();
  Kill(*decoy);
  Kill(*first);
  // Three seconds outlast the two that a defeat waits before its result, so a defeat wrongly begun
  // would have shown by now.
  Seconds(3);
  EXPECT_FALSE(manager->ended()) << "one of the two picked units has yet to land";

  const Ref<KY_AStarBase> second = Put("Test/Troop", -3, -2);
  Frames();
  Kill(*second);
  // ended() becomes true however the battle goes, while isEnd becomes true only on a win. Code
  // that asks isEnd whether the battle is over would miss each defeat.
  EXPECT_TRUE(manager->ended());
  EXPECT_TRUE(manager->isPause);
  EXPECT_FALSE(manager->isEnd) << "a defeat";
  // The result of a defeat is due 2 s after the last death: it is absent at 1.9 s and there at 2.1
  // s.
  Seconds(1.9f);
  EXPECT_FALSE(ResultShown());
  Seconds(0.2f);
  ASSERT_TRUE(ResultShown());
  EXPECT_FALSE(KY_Finish::_instance->isWinThisTime);
}

TEST_F(BattleManagerTest, AWinSweepsTheFieldATenthApartAndShowsTheResultAfterItsPause) {
  BuildField();
  const Ref<KY_AStarBase> castle = Put("Test/Building", 6, 6);
  // The death of a main target is what wins the battle. Without this mark, killing the castle
  // would not start the sweep.
  castle->isMainTarget = true;
  std::vector<Ref<KY_AStarBase>> enemies;
  for (int i = 0; i < 3; ++i) enemies.push_back(Put("Test/Enemy", 5, static_cast<float>(i)));
  PutPile(-5, 5);
  PutPile(-5, 6);
  const Ref<KY_BattleResources> collected = PutPile(-6, 6);
  Frames();
  // This pile is gone before the win. Its wood still counts as loot, but the sweep finds only the
  // other two piles, which matters for the length of the pause below.
  collected->SetDie();
  manager->AddItemToTempItem(ItemType::Coin, 1, 25);
  // A doubled speed would halve the waits below. The win has to set it back to 1, and the timings
  // that follow rely on that.
  frameTime().scale = 2;

  Kill(*castle);
  EXPECT_TRUE(manager->isEnd);
  EXPECT_EQ(frameTime().scale, 1);
  // The sweep takes the enemies in order, a tenth of a second apart: the first falls at once, the
  // second about 0.1 s later, and the third is surely down by half a second.
  Frames(2);
  EXPECT_TRUE(enemies[0]->isDead());
  EXPECT_FALSE(enemies[1]->isDead());
  Seconds(0.1f);
  EXPECT_TRUE(enemies[1]->isDead());
  Seconds(0.4f);
  EXPECT_TRUE(enemies[2]->isDead());
  // The swept enemies went through their whole deaths, souls and all.
  EXPECT_THAT(profile().templootMap, ElementsAre(Pair(kWood2, 3), Pair(kCoins, 25), Pair(kSouls, 3)));
  // The loot is already saved while the result is still to come, so leaving the game during the
  // pause loses nothing.
  EXPECT_EQ(saved()->templootMap, profile().templootMap);

  // Three enemies and two piles: 2 + 0.22 × 5 seconds.
  Seconds(3.05f);
  // The 3.1 s run from the end of the sweep, and five things a tenth apart take about 0.5 s, so
  // the result is due near 3.6 s. Here 0.5 + 3.05 = 3.55 s and two frames have passed, and the
  // next tenth goes over the mark.
  EXPECT_FALSE(ResultShown());
  Seconds(0.1f);
  ASSERT_TRUE(ResultShown());
  EXPECT_TRUE(KY_Finish::_instance->isWinThisTime);
}

TEST_F(BattleManagerTest, TheEndIsEnteredOnceAndADefeatStillTakesTheLootHome) {
  BuildField();
  const Ref<KY_AStarBase> castle = Put("Test/Building", 6, 6);
  castle->isMainTarget = true;
  const Ref<KY_AStarBase> first = Put("Test/Troop", -3, 0);
  const Ref<KY_AStarBase> second = Put("Test/Troop", -3, 2);
  Frames();
  manager->AddItemToTempItem(ItemType::Soul, 1, 4);
  manager->AddItemToTempItem(ItemType::Wood, 2, 1);
  // Loot from before the battle has to be added to, not replaced: 2 + 1 gathered gives the 3
  // expected below.
  profile().templootMap[kWood2] = 2;

  // With true as the second argument the result is up within two frames, without the two seconds
  // that follow the death of the last unit.
  manager->BattleEndGame(false, true);
  Frames(2);
  EXPECT_THAT(profile().templootMap, ElementsAre(Pair(kWood2, 3), Pair(kSouls, 4)));
  EXPECT_EQ(saved()->templootMap, profile().templootMap);
  ASSERT_TRUE(ResultShown());

  // The gems serve as a tracer. They change only in memory, so they would turn up in the saved
  // copy if one of the endings below saved the profile again.
  profile().userGem = 77;
  // From here on the test tries the other ways to an end: a direct win, the death of both picked
  // units, the death of the main target and the end of a defence. None may turn the defeat into a
  // win or add the loot a second time.
  manager->BattleEndGame(true, true);
  Kill(*first);
  Kill(*second);
  Kill(*castle);
  manager->DefenceEndGame(true);
  Seconds(4);
  EXPECT_FALSE(manager->isEnd);
  EXPECT_FALSE(KY_Finish::_instance->isWinThisTime);
  EXPECT_THAT(profile().templootMap, ElementsAre(Pair(kWood2, 3), Pair(kSouls, 4)));
  EXPECT_NE(saved()->userGem, 77) << "saved once";
}

TEST_F(BattleManagerTest, TheResourceBarsOfferWhatTheFieldHoldsAndCountWhatWasGathered) {
  BuildField(8, R"(
  object Bars : Prefabs/QN_CanvasLeftTop)");
  PutPile(-5, 5);
  PutPile(-5, 6);
  const Ref<KY_BattleItem> loot = CreateObject("Loot")->AddComponent<KY_BattleItem>();
  // The item is added only if the manager does not list it yet. Listed twice, its 12 coins would
  // be offered as 24.
  if (std::ranges::find(manager->allBattleItems, loot) == manager->allBattleItems.end())
    manager->allBattleItems.push_back(loot);
  loot->Star = 1;
  loot->Res = {ItemPair(ItemType::Coin, 12), ItemPair(ItemType::Hammer, 1)};
  Seconds(1);
  const Ref<QN_CanvasLeftTop> bars = QN_CanvasLeftTop::instance;
  // Wood is counted in units of level 1. The two piles offer 6, so each holds 3, which is the
  // worth of one wood of level 2.
  EXPECT_THAT(bars->battleItems, ElementsAre(Pair(ItemType::Star, 1), Pair(ItemType::Coin, 12),
                                             Pair(ItemType::Hammer, 1), Pair(ItemType::Wood, 6)));
  EXPECT_EQ(manager->totalStar, 1);

  manager->AddItemToTempItem(ItemType::Wood, 2, 1);
  manager->AddItemToTempItem(ItemType::Wood, 1, 2);
  manager->AddItemToTempItem(ItemType::Soul, 1, 3);
  manager->RefreshBattleLeftTop();
  Seconds(0.6f);
  // One wood of level 2 counts 3 and two of level 1 count 2, which makes 5. Coins are on offer but
  // none were gathered, so their bar stays at 0.
  EXPECT_EQ(bars->itemTypeBar.at(ItemType::Wood)->myValue, 5);
  EXPECT_EQ(bars->itemTypeBar.at(ItemType::Coin)->myValue, 0);
}

TEST_F(BattleManagerTest, APressOnALandingPointThatTheSystemTakesAwayLeavesTheFieldFreeForTheNextTap) {
  const KY_SpawnPoint& point = BuildLandingPoint();
  const Ref<KY_AStarBase> enemy = Put("Test/Enemy", 3, 2);
  const KY_MagicSkillManager& spells = *KY_MagicSkillManager::instance;
  Frames();

  Press(OnScreen(point));
  ASSERT_TRUE(point.isPressing);
  // No release is ever sent. The loss of focus has to end the press by itself, or the point would
  // keep waiting for a finger that is gone.
  run->SetFocused(false);
  Frames(2);
  run->SetFocused(true);
  Seconds(1);
  EXPECT_FALSE(point.isPressing);
  EXPECT_FALSE(spells.isUsingSkill);
  // A target can be forced only if neither the point nor the spells still hold the field, so this
  // tap proves that the press left nothing behind.
  Tap(OnScreen(*enemy));
  EXPECT_EQ(manager->forceTarget.get(), enemy.get());
}

TEST_F(BattleManagerTest, AnOwnUnitStandingOnALandingPointLetsThePressThrough) {
  const KY_SpawnPoint& point = BuildLandingPoint();
  // The troop stands exactly on the landing point, so the finger meets both at the same place on
  // the screen.
  Put("Test/Troop", -3, -3);
  Frames();

  Press(OnScreen(point));
  EXPECT_TRUE(point.isPressing);
}

class BattleTutorialTest : public BattleManagerTest {
 protected:
  void Build(int introStep, int picked = 3) {
    // The picks and the step are set before the field is built, because the battle's start reads
    // them.
    KY_SpawnHeroManager::battleHeros.assign(picked, ItemPair(ItemType::Warrior, 1));
    profile().introStep = introStep;
    BuildField(8, R"(
  object Dialog
  edit Battle
    KY_BattleManager storyDialog=Dialog
  object Points
    for i in 0..2
      object Point{i}
        KY_SpawnPoint Finger=Hand
        object Hand)");
    // This puts a battleIntoStep of 0 into the saved copy, against which a test can tell a step
    // counted in memory from one that was saved.
    SaveDataManager::SaveUserProfile_Locally();
  }
  // Which landing points show, with their hands.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
      const Object& point = *field->Find(Format("Points/Point{}", i));
      // A hidden point is reported as "-" before its hand is looked at, since the hand keeps its
      // own active flag even under a hidden parent.
      shown.push_back(!point.activeSelf() ? "-" : point.Find("Hand")->activeSelf() ? "hand" : "point");
    }
    return shown;
  }
};

TEST_F(BattleTutorialTest, TheBattleWaitsForEachOfThreeLandingsInTurn) {
  Build(10);
  Seconds(3);
  EXPECT_TRUE(manager->isPause) << "the ship is in, but the first landing is still to come";
  EXPECT_THAT(Shown(), ElementsAre("hand", "-", "-"));
  manager->DoBattleTut();
  EXPECT_TRUE(manager->isPause);
  EXPECT_THAT(Shown(), ElementsAre("-", "hand", "-"));
  manager->DoBattleTut();
  EXPECT_TRUE(manager->isPause);
  EXPECT_THAT(Shown(), ElementsAre("-", "-", "hand"));
  manager->DoBattleTut();
  EXPECT_FALSE(manager->isPause);
  EXPECT_THAT(Shown(), ElementsAre("-", "-", "-"));
  EXPECT_EQ(profile().battleIntoStep, 1);
  EXPECT_EQ(saved()->battleIntoStep, 0) << "the end of the battle saves it";

  // The pause is set by hand here. If the finished lesson still reacted to a landing, this call
  // would lift it again.
  manager->isPause = true;
  manager->DoBattleTut();
  EXPECT_TRUE(manager->isPause) << "a later landing changes nothing";
}

TEST_F(BattleTutorialTest, TheLastUnitAboardEndsTheLessonAndALandingAfterTheEndSetsNothingGoing) {
  // With only two units aboard, the second landing has to release the battle, although the lesson
  // has three points.
  Build(10, 2);
  Seconds(3);
  manager->DoBattleTut();
  EXPECT_TRUE(manager->isPause);
  manager->DoBattleTut();
  EXPECT_FALSE(manager->isPause) << "no third unit could ever land";
  EXPECT_THAT(Shown(), ElementsAre("-", "-", "-"));
  Destroy(field);
  Frames();

  Build(10);
  Seconds(3);
  manager->DoBattleTut();
  manager->DoBattleTut();
  manager->BattleEndGame(false, true);
  // This would be the third landing, the one that normally lifts the pause. After the end of the
  // battle it must not.
  manager->DoBattleTut();
  EXPECT_TRUE(manager->isPause);
}

TEST_F(BattleTutorialTest, PastTheTutorialLandingsRunNoLesson) {
  Build(TutorFlags::FinishTutorialStep);
  Frames();
  EXPECT_FALSE(manager->isPause);
  // The test does not care which points show at this step, only that a landing leaves them as they
  // were.
  const std::vector<std::string> before = Shown();
  manager->DoBattleTut();
  EXPECT_EQ(Shown(), before);
  EXPECT_FALSE(manager->isPause);
}

}  // namespace
