/*
 * Checks how reports of play become battle pass progress, how claimed rewards are kept, and which
 * events of a battle send a report. Progress travels by signal: objectiveProgressed carries a type
 * and an amount, and ListenForProgress must run first for a report to reach battlePassTier and
 * battlePassProgress in the profile. The first test emits reports itself and gains coins through
 * CommonUtil; the battle test fells pieces on a field and records what they send.
 */
#include <climits>

#include "battle/field/field_pieces.h"
#include "meta/pass/battle_pass.h"
#include "services/common_util.h"
#include "services/game_signals.h"
#include "support/battle/combat_field.h"
#include "support/profile_test.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::Pair;

using BattlePassTest = ProfileTest;

TEST_F(BattlePassTest, AReportOfTheCurrentObjectivePassesAtMostOneTierAndOthersAreIgnored) {
  // Listening twice must not count twice: the first case goes from 0 to 1, not to 2.
  KY_BattlePass::ListenForProgress();
  KY_BattlePass::ListenForProgress();  // heard once all the same
  const struct {
    int tier, progress;
    PassType type;
    int n;
    int tierAfter, progressAfter;
  } cases[] = {
      {1, 0, PassType::KillEnemy, 1, 1, 1},       {1, 2, PassType::KillEnemy, 1, 2, 0},
      {1, 0, PassType::KillCastle, 1, 1, 0},       // another objective
      {3, 0, PassType::LootCoin, 80, 4, 0},        // target 50: the rest is dropped
      {3, 49, PassType::LootCoin, INT_MAX, 4, 0},  // as large as a coin gain can be
      {6, 19, PassType::MergeItem, 1, 6, 19},      // merging troops is asked for
      {30, 199, PassType::KillEnemy, 1, 31, 0},    // the last tier done
      {31, 0, PassType::KillEnemy, 500, 31, 0},    // nothing more to count
      {0, 0, PassType::KillEnemy, 1, 0, 0},        // before the first season
  };
  // Meeting the target moves up one tier and sets progress to 0: on tier 1, 2 + 1 makes the three
  // kills and gives tier 2. The INT_MAX case starts from 49 because a plain int sum would overflow
  // there.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "tier " << c.tier << ", " << c.progress << " + " << c.n);
    profile().battlePassTier = c.tier;
    profile().battlePassProgress = c.progress;
    gameSignals().objectiveProgressed.Emit(c.type, c.n);
    EXPECT_EQ(profile().battlePassTier, c.tierAfter);
    EXPECT_EQ(profile().battlePassProgress, c.progressAfter);
  }

  // Three kills pass the first tier; the coins that the wallet gains count on the third.
  profile().battlePassTier = 1;
  profile().battlePassProgress = 0;
  for (int kill = 0; kill < 3; ++kill) gameSignals().objectiveProgressed.Emit(PassType::KillEnemy, 1);
  EXPECT_EQ(profile().battlePassTier, 2);
  profile().battlePassTier = 3;
  // Progress stands at 0 here. The 30 coins gained count, the 30 spent take nothing back, and 20
  // more reach the 50 of tier 3.
  CommonUtil::AddCoin(30);
  CommonUtil::AddCoin(-30);
  EXPECT_EQ(profile().battlePassProgress, 30);
  CommonUtil::AddCoin(20);
  EXPECT_EQ(profile().battlePassTier, 4);
  EXPECT_FALSE(saved()) << "the callers save";
}

TEST_F(BattlePassTest, EachTiersClaimIsOneFlagOfItsTracksWords) {
  // The masks fit thirty tiers to a word, filled from the high end: word tier / 30, bit 31 - tier
  // % 30. Tier 29 gives word 0 and bit 2, or 0x4; tier 30 gives word 1 and bit 31, which is
  // negative once cast to int.
  const struct {
    int tier;
    int word;  // from the track's first
    unsigned mask;
  } cases[] = {{1, 0, 0x40000000}, {2, 0, 0x20000000}, {29, 0, 0x00000004}, {30, 1, 0x80000000}};
  for (const auto& [tier, word, mask] : cases) {
    SCOPED_TRACE(tier);
    profile().userIntMap.clear();
    KY_BattlePass::AddNormalReward(tier);
    EXPECT_EQ(CommonUtil::GetIntMap(UserIntMapId::BattlePass_Norm_Reward + word), static_cast<int>(mask));
    EXPECT_TRUE(KY_BattlePass::HaveTakenNormalReward(tier));
    EXPECT_FALSE(KY_BattlePass::HaveTakenGoldReward(tier)) << "the tracks are apart";
    KY_BattlePass::AddGoldReward(tier);
    EXPECT_EQ(CommonUtil::GetIntMap(UserIntMapId::BattlePass_Gold_Reward + word), static_cast<int>(mask));
    for (const int other : {1, 2, 29, 30}) {
      EXPECT_EQ(KY_BattlePass::HaveTakenNormalReward(other), other == tier) << other;
    }
  }
}

class BattleReportsTest : public CombatFieldTest {
 protected:
  BattleReportsTest() {
    AddContent(R"(
template Test/Wall
  KY_Wall myType=Enemy attackType=None myId=1300 myStar=1
  BoxCollider size=.8,.8,.8 center=0,.4,0
  NavCut size=1,1
template Test/Pile
  KY_BattleResources myType=EnemyRes res_type=Wood res_lv=2
  BoxCollider size=.6,.4,.6)");
    KY_BattlePass::ListenForProgress();
    // Reports are kept in the order sent, so an extra or doubled one shows even where the pass
    // ignores its type.
    gameSignals().objectiveProgressed.Add([this](PassType type, int n) { reports.emplace_back(type, n); });
  }

  std::vector<std::pair<PassType, int>> reports;
};

TEST_F(BattleReportsTest, EachFallenEnemyTheCastleAndEachWoodPileReachThePassAndTheBattlesEndSavesThem) {
  profile().battlePassTier = 1;  // three kills
  const Ref<KY_AStarBase> enemy = Put("Test/Enemy", {0, 0, 0});
  const Ref<KY_AStarBase> other = Put("Test/Enemy", {1, 0, 0});
  const Ref<KY_Wall> wall = Put<KY_Wall>("Test/Wall", {3, 0, 0});
  const Ref<KY_AStarBase> building = Put("Test/Building", {-3, 0, 0});
  const Ref<KY_AStarBase> castle = Put("Test/Building", {-3, 0, 3});
  // Both buildings come from one template; isMainTarget alone makes this one the castle.
  castle->isMainTarget = true;
  const Ref<KY_BattleResources> pile = Make<KY_BattleResources>("Test/Pile", {2, 0, 3});

  enemy->GetHit(1000, nullptr);
  enemy->SetDie();
  wall->GetHit(1000, nullptr);
  building->GetHit(1000, nullptr);  // not the one whose fall wins
  pile->SetDie();
  pile->SetDie();
  // The repeated SetDie calls add nothing, and wood is not what tier 1 asks for. The fall of
  // `other` is the third kill and passes the tier, so the castle then starts tier 2 with 1.
  EXPECT_EQ(profile().battlePassProgress, 2);
  other->GetHit(1000, nullptr);
  castle->GetHit(1000, nullptr);
  // Level 2 is the res_lv of the pile's template.
  const int wood = CommonUtil::CalItemValueByTypeAndLv(ItemType::Wood, 2);
  EXPECT_THAT(reports, ElementsAre(Pair(PassType::KillEnemy, 1), Pair(PassType::KillEnemy, 1),
                                   Pair(PassType::LootWood, wood), Pair(PassType::KillEnemy, 1),
                                   Pair(PassType::KillCastle, 1)));
  EXPECT_EQ(profile().battlePassTier, 2);
  EXPECT_EQ(profile().battlePassProgress, 1) << "the castle counts on the second tier";

  // Time has to run on for the won battle to end and save.
  RunSeconds(1);
  const std::optional<UserProfile> stored = saved();
  ASSERT_TRUE(stored) << "the won battle's end saves";
  EXPECT_EQ(stored->battlePassTier, 2);
  EXPECT_EQ(stored->battlePassProgress, 1);
}

}  // namespace
