// The duel's scene as it runs: the start, the bases, the ends that may meet, what the end card grants, and
// which objectives the duel feeds.
#include "battle/arena/arena_cards.h"
#include "battle/arena/arena_manager.h"
#include "battle/deploy/deploy_bar.h"
#include "battle/feedback/combat_feedback.h"
#include "battle/result/finish.h"
#include "battle/units/battle_unit.h"
#include "data/tables/building_table.h"
#include "engine/core/frame_time.h"
#include "engine/scene/world.h"
#include "journeys/town_journey.h"
#include "meta/ranking/sim_ladder.h"
#include "services/formulas/battle_stats.h"
#include "services/game_signals.h"
#include "services/wallet/item_values.h"

namespace {

using namespace engine;

// Plays the duel in its real scene. Each test calls Enter first, then lets time pass through the
// pilot and reads the scene's static instances.
class ArenaDuelTest : public TownJourneyTest {
 protected:
  ~ArenaDuelTest() override {
    // The card list and the time scale outlive the scene, so they would carry over into the next
    // test.
    KY_PvpSpawnHeroManager::battleHeros.clear();
    frameTime().scale = 1;
  }

  // The scene as the pre-battle screen leaves it: two troops of ours on the cards, a ladder with a rank.
  void Enter() {
    Start({.profile = Json::Parse(R"({"introStep": 25, "userLevel": 3, "playerName": "Mira"})")});
    // The ladder as its screen leaves it, the player at rank 30.
    SimLadder::LoadData();
    profile().mySimRanking.currentRank = 30;
    profile().mySimRanking.score = 12;
    // Two cards of different price: the level 1 troop costs 2 water, the level 2 troop 5. The
    // tests rely on this order of the slots.
    KY_PvpSpawnHeroManager::battleHeros = {ItemPair(1250, 1, 10001000), ItemPair(1251, 2, 10001001)};
    // The list is static and still holds what an earlier test collected.
    objectives.clear();
    gameSignals().objectiveProgressed.Add([](PassType type, int) { objectives.push_back(type); });
    world().LoadScene("qq_attack");
    pilot->Frames(2);
    ASSERT_TRUE(KY_PvpManager::pvpInstance);
  }
  static KY_PvpManager& arena() { return *KY_PvpManager::pvpInstance; }
  static KY_PvpEndUI& endCard() { return *KY_PvpBattleUI::instance->pvpEndtUI; }
  // Compares by address; with nullptr it counts the entries whose object is gone.
  static int Count(const std::vector<Ref<KY_BattleSuperBase>>& list, const KY_BattleSuperBase* member) {
    return static_cast<int>(std::ranges::count(list, member, [](const auto& entry) { return entry.get(); }));
  }

  // Tests the condition before each step of 0.1 seconds, so one that already holds costs no time,
  // and gives up with false once the limit is reached.
  bool WaitUntil(const std::function<bool()>& done, double seconds) {
    for (double waited = 0; !done(); waited += 0.1) {
      if (waited >= seconds) return false;
      pilot->Wait(0.1);
    }
    return true;
  }

  // Static, so that the listener captures nothing of a fixture that may be gone before it.
  static inline std::vector<PassType> objectives;
};

TEST_F(ArenaDuelTest, TheBasesAreSetUpOnceAndTheCardsWaitForTheVersusCard) {
  Enter();
  KY_AStarBase& mine = *arena().myBuilding;
  KY_AStarBase& theirs = *arena().enemyBuilding;
  pilot->Wait(1);
  // Exactly one: a base that registers twice fails here just as one that is missing.
  EXPECT_EQ(Count(arena().allHeros, &mine), 1);
  EXPECT_EQ(Count(arena().allEnemies, &theirs), 1);
  EXPECT_EQ(Count(arena().allTargetList, &mine), 1);
  EXPECT_EQ(Count(arena().allTargetList, &theirs), 1);
  EXPECT_EQ(mine.currentMaxHp(),
            5 * BattleUitls::CalHpBuilding(mine.myLevel, *StaticBuildingData::buildingMap.Find(801)))
      << "five-fold in the arena";
  EXPECT_EQ(mine.currentAtkRange(), 4);
  EXPECT_FALSE(theirs.myItems) << "no loot in a duel";
  for (const KY_AStarBase* base : {&mine, &theirs}) {
    ASSERT_TRUE(base->hpBar);
    EXPECT_TRUE(base->hpBar->object().activeInHierarchy()) << "both bases' bars show before either is hit";
  }

  // Three seconds of versus card and one more: the water does not fill, nothing can be played.
  KY_PvpSpawnHeroManager& bar = *KY_PvpSpawnHeroManager::instance;
  EXPECT_FALSE(arena().startBattle);
  // 3.5 seconds have passed after this wait and 4.7 after the next, on either side of the start at
  // about four.
  pilot->Wait(2.5);
  EXPECT_FALSE(arena().startBattle);
  EXPECT_EQ(bar.currentWater, 0);
  pilot->Wait(1.2);
  EXPECT_TRUE(arena().startBattle);
  EXPECT_GE(arena().enemyAI->currentWater, 3) << "the opponent's water fills from the start";

  // Two seconds of water buy the cheap card and no more: the second card is refused, and with every card
  // cooling down the selection stays on the last one played.
  pilot->Wait(2.05);
  ASSERT_EQ(bar.currentWater, 2);
  KY_PvpSpawnHeroSlot& cheap = *bar.heroSlots[0];
  KY_PvpSpawnHeroSlot& dear = *bar.heroSlots[1];
  EXPECT_FALSE(bar.heroSlots[2]->object().activeSelf()) << "a card for each unit, no more";
  // No card was clicked: the first one is selected from the start, and playing it moves the
  // selection to the second.
  bar.SpawnHero(arena().allSpawnPt[0]->transform().position());
  EXPECT_EQ(bar.currentWater, 0);
  EXPECT_TRUE(cheap.spawned);
  EXPECT_EQ(bar.currentSlot.get(), &dear);
  bar.SpawnHero(arena().allSpawnPt[0]->transform().position());
  EXPECT_FALSE(dear.spawned) << "five water, none held";
  // The cheap card is still cooling and the water is spent, so this call must play nothing and
  // leave the selection alone.
  bar.OnClickSlot(cheap);
  bar.SpawnHero(arena().allSpawnPt[0]->transform().position());
  EXPECT_EQ(bar.currentSlot.get(), &cheap);
  pilot->Wait(2.1);
  // No entry may point to a unit that is gone, or the size checked next would mean nothing.
  EXPECT_EQ(Count(arena().allHeros, nullptr), 0);
  EXPECT_EQ(static_cast<int>(arena().allHeros.size()), 2) << "the base and the one unit played";
  EXPECT_FALSE(cheap.spawned) << "two seconds of cooling for a level 1 troop";
}

TEST_F(ArenaDuelTest, APadThatShowsDoublesAUnitOfItsSideOnceAndNoOther) {
  Enter();
  ASSERT_TRUE(WaitUntil([] { return arena().startBattle; }, 6));
  std::vector<Ref<KY_PvpDoubleCube>> pads = world().FindAll<KY_PvpDoubleCube>();
  ASSERT_FALSE(pads.empty());
  KY_PvpDoubleCube& pad = *pads.front();
  ASSERT_EQ(pad.tagT, "Player") << "the pads reward the player who times a card to them";
  // The pad shows for good while the test looks, and is moved under a unit, as if the unit stepped on it.
  pad.showTime = pad.showCD = 1000;
  pad.main->SetActive(true);
  // The pad first goes far away for two frames, so that an earlier contact ends and the next one
  // counts as a new step onto it.
  const auto stepOn = [&](KY_AStarBase& unit) {
    pad.transform().SetPosition(Vec3(-40, 0, -40));
    pilot->Frames(2);
    pad.transform().SetPosition(unit.transform().position());
    pilot->Wait(0.3);
  };

  KY_PvpSpawnHeroManager& bar = *KY_PvpSpawnHeroManager::instance;
  // Water is set by hand, so that the test need not wait for it to fill.
  bar.currentWater = 10;
  bar.SpawnHero(arena().allSpawnPt[0]->transform().position());
  // A played unit joins the list only after a delay.
  pilot->Wait(1.2);
  ASSERT_EQ(arena().allHeros.size(), 2u) << "the base and the unit played";
  // Index 0 is the base; units follow in the order they appear, the twin after its original.
  KY_AStarBase& unit = dynamic_cast<KY_AStarBase&>(*arena().allHeros[1]);
  stepOn(unit);
  ASSERT_EQ(arena().allHeros.size(), 3u) << "a twin";
  auto& twin = dynamic_cast<KY_AStarBase&>(*arena().allHeros[2]);
  EXPECT_EQ(twin.myId, unit.myId);
  EXPECT_FALSE(unit.canSplit);
  EXPECT_FALSE(twin.canSplit);
  // Both are tried, since the twin could otherwise be doubled in turn.
  stepOn(unit);
  stepOn(twin);
  EXPECT_EQ(arena().allHeros.size(), 3u) << "a unit is doubled once, and its twin never";

  // The opponent's units pass; so does the player's while the pad is hidden.
  KY_PvpAI& opponent = *arena().enemyAI;
  opponent.currentWater = 10;
  // A new card starts with its full cooling time, which would keep the opponent from playing it.
  for (PvpSpawnDetail& card : opponent.enemySpawnList) card.countCD = 0;
  ASSERT_TRUE(opponent.EnemyCreateArmy(0));
  // Taken after the unit has joined, so only a twin could change it.
  const std::size_t enemies = arena().allEnemies.size();
  stepOn(dynamic_cast<KY_AStarBase&>(*arena().allEnemies.back()));
  EXPECT_EQ(arena().allEnemies.size(), enemies);
  bar.currentWater = 10;
  // A fresh unit that has not been doubled yet, so that only the hidden pad can explain why it
  // stays single. The second card costs 5 of the 10 water.
  bar.OnClickSlot(*bar.heroSlots[1]);
  bar.SpawnHero(arena().allSpawnPt[0]->transform().position());
  pilot->Wait(1.2);
  ASSERT_EQ(arena().allHeros.size(), 4u);
  pad.main->SetActive(false);
  stepOn(dynamic_cast<KY_AStarBase&>(*arena().allHeros[3]));
  EXPECT_EQ(arena().allHeros.size(), 4u);
}

TEST_F(ArenaDuelTest, AFallenBaseDecidesOnceAndTheClockBehindTheEndCardEndsNothing) {
  Enter();
  // Long enough for the versus card to go and the fight to start.
  pilot->Wait(5);
  // One of the opponent's units falls first: the adviser's kill task counts it, the season pass does not.
  profile().currentTaskId = static_cast<int>(PassType::KillEnemy);
  // More than the one kill to come, so the task stays open and its progress can be read as 1.
  profile().currentTaskRequire = 5;
  profile().currentTaskProgress = 0;
  KY_PvpAI& opponent = *arena().enemyAI;
  opponent.currentWater = 10;
  for (PvpSpawnDetail& card : opponent.enemySpawnList) card.countCD = 0;
  ASSERT_TRUE(opponent.EnemyCreateArmy(0));
  // The unit must fall before the base does, while the duel still counts kills.
  dynamic_cast<KY_AStarBase&>(*arena().allEnemies.back()).GetHit(999999, nullptr);
  arena().enemyBuilding->GetHit(999999, nullptr);
  arena().myBuilding->GetHit(999999, nullptr);  // a base that falls after the duel is decided
  // The end card comes up with a delay after the duel is decided.
  pilot->Wait(3.5);
  ASSERT_TRUE(endCard().object().activeInHierarchy());
  EXPECT_TRUE(pilot->Shows("Victory!"));
  // The rank difference plus 15 for a win: against rank 25 the score becomes 12 + 5 + 15 = 32. An
  // opponent stands at most ten ranks below, so a win adds at least 5 and the floor of 0 plays no
  // part.
  EXPECT_EQ(profile().mySimRanking.score, 12 + 30 - arena().enemyAI->enemyData.currentRank + 15);
  const int score = profile().mySimRanking.score;

  // Puts the clock half a second before its limit, so the wait that follows carries it well past
  // the end.
  arena().TimerBySec = static_cast<float>(arena().TimeLimitBySec) - 0.5f;
  pilot->Wait(6);
  EXPECT_FALSE(arena().ended()) << "the duel was over: the time runs out on nothing";
  EXPECT_FALSE(KY_Finish::_instance);
  EXPECT_EQ(profile().mySimRanking.score, score);
  EXPECT_EQ(profile().currentTaskProgress, 1) << "the adviser's task counts a kill in the duel";
  // Covers the whole duel, the kill and the victory included, since the list was emptied on
  // entering.
  EXPECT_TRUE(objectives.empty()) << "the season pass counts nothing of the duel";
}

TEST_F(ArenaDuelTest, ATimeOutWithTheWeakerBaseIsTheOrdinaryDefeatWithoutALadderChange) {
  Enter();
  pilot->Wait(5);
  // A little damage makes the player's base the weaker one, which turns the time-out into a
  // defeat.
  arena().myBuilding->GetHit(10, nullptr);
  arena().TimerBySec = static_cast<float>(arena().TimeLimitBySec) - 0.5f;
  ASSERT_TRUE(WaitUntil(
      [] { return KY_Finish::_instance && KY_Finish::_instance->object().activeInHierarchy(); }, 5));
  // A base that falls behind the defeat panel decides nothing more.
  arena().enemyBuilding->GetHit(999999, nullptr);
  // Longer than the end card's delay, so a late victory would have shown by now.
  pilot->Wait(4);
  EXPECT_FALSE(endCard().object().activeInHierarchy());
  EXPECT_EQ(profile().mySimRanking.score, 12);
  EXPECT_FALSE(KY_Finish::_instance->isWinThisTime);
}

TEST_F(ArenaDuelTest, DoubleThenClaimGrantsTwiceTheWholeAmountsAndASecondTapDoesNothing) {
  Enter();
  pilot->Wait(5);
  // Decides the duel directly, without felling a base.
  arena().CheckPvpEnd(true);
  pilot->Wait(3.5);
  KY_PvpEndUI& card = endCard();
  ASSERT_TRUE(card.shown);
  // Fixed amounts replace the drawn ones. The halves show when the fraction is dropped: 8.5 rock
  // doubles to 17 and 14.5 coins to 29, where rounding down first would give 16 and 28.
  card.getWood = 12;
  card.getRock = 8.5f;
  card.getSoul = 6;
  card.getCoin = 14.5f;
  // Taken after the victory and before the claim, so that the differences hold the claim alone.
  const int coins = profile().userCoin;
  const UserProfile::IntMap loot = profile().templootMap;
  card.OnClickAdDouble();
  card.OnClickAdDouble();
  card.OnClickClaim();
  card.OnClickClaim();
  card.OnClickAdDouble();
  EXPECT_EQ(profile().userCoin - coins, 29);
  // Adds up base units rather than items, so the result does not depend on how the split chose its
  // levels: 24 wood arrives as 15 + 7 + 1 + 1.
  const auto worth = [&](ItemType type) {
    int sum = 0;
    for (const auto& [key, count] : profile().templootMap) {
      const ItemPair item = ItemKeys::ConvertPrefabKeyToItemPair(key);
      const int value = ItemValues::CalItemValueByTypeAndLv(type, item.itemLv);
      if (item.itemId == type) sum += (count - loot.Get(key)) * value;
    }
    return sum;
  };
  EXPECT_EQ(worth(ItemType::Wood), 24);
  EXPECT_EQ(worth(ItemType::Rock), 17);
  EXPECT_EQ(worth(ItemType::Soul), 12);
  EXPECT_EQ(saved()->userCoin, profile().userCoin) << "saved at the claim";
}

TEST_F(ArenaDuelTest, ClaimAloneGrantsTheWholeParts) {
  Enter();
  pilot->Wait(5);
  arena().CheckPvpEnd(false);
  pilot->Wait(3.5);
  KY_PvpEndUI& card = endCard();
  card.getWood = 12;
  card.getRock = 8.5f;
  card.getSoul = 6;
  card.getCoin = 14.5f;
  const int coins = profile().userCoin;
  card.OnClickClaim();
  // Without doubling, the half coin is lost: 14.5 gives 14.
  EXPECT_EQ(profile().userCoin - coins, 14);
  // Counts all the rock on the ship with nothing subtracted, so the profile must start without
  // any. The 8 units arrive as one item of level 3 (7) and one of level 1.
  int rock = 0;
  for (const auto& [key, count] : profile().templootMap) {
    const ItemPair item = ItemKeys::ConvertPrefabKeyToItemPair(key);
    if (item.itemId == ItemType::Rock)
      rock += count * ItemValues::CalItemValueByTypeAndLv(ItemType::Rock, item.itemLv);
  }
  EXPECT_EQ(rock, 8);
  // A defeat needs the floor: against rank 40 the sum is 12 - 10 - 15 = -13, and the score becomes
  // 0.
  EXPECT_EQ(profile().mySimRanking.score, std::max(0, 12 + 30 - arena().enemyAI->enemyData.currentRank - 15));
}

}  // namespace
