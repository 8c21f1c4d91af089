// Every battle map, played without drawing by the party that its level brings: the units land by touch, and
// the battle ends before its time is up, with no unit of ours held fast where it wanted to walk.

#include "battle/scene/battle_manager.h"
#include "common/autoplay.h"
#include "support/journey_test.h"

namespace {

class BattleMapsJourneyTest : public JourneyTest, public testing::WithParamInterface<std::string> {};

TEST_P(BattleMapsJourneyTest, ATypicalPartyLandsAndTheBattleEndsInTimeWithNoUnitStuck) {
  Start();
  const std::string& map = GetParam();
  const AutoplayParty party = PartyFor(map);
  const AutoplayResult result = PlayBattle(*pilot, map, party, 1);
  EXPECT_EQ(result.landed, static_cast<int>(party.units.size()));
  EXPECT_TRUE(result.ended);
  EXPECT_FALSE(result.timedOut) << "after " << result.seconds << " s";
  EXPECT_THAT(result.stuck, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Maps, BattleMapsJourneyTest, testing::ValuesIn(AllBattleMaps()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
