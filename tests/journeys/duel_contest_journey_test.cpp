// The duel is a contest against an opponent of like power: played by touch over a handful of seeds, a
// sensible player wins more duels than it loses, by its base, and an idle one loses every one.

#include "common/autoplay.h"
#include "support/journey_test.h"

namespace {

constexpr int kSeeds = 10;

class DuelContestJourneyTest : public JourneyTest, public testing::WithParamInterface<int> {};

TEST_P(DuelContestJourneyTest, ASensiblePlayerWinsMostDuelsAndAnIdleOneLosesThemAll) {
  Start();
  const int level = GetParam();
  int won = 0;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    const DuelResult sensible =
        PlayDuel(*pilot, level, DuelStyle::Sensible, static_cast<std::uint64_t>(seed));
    EXPECT_FALSE(sensible.timedOut) << "seed " << seed << ": a base falls";
    EXPECT_GT(sensible.played, 0);
    won += sensible.won;
    const DuelResult idle = PlayDuel(*pilot, level, DuelStyle::Idle, static_cast<std::uint64_t>(seed));
    EXPECT_FALSE(idle.won) << "seed " << seed;
    EXPECT_LE(idle.ownBaseHp, 0) << "seed " << seed << ": the opponent takes the base";
  }
  EXPECT_GT(won, kSeeds - won) << won << " of " << kSeeds << " won";
}

INSTANTIATE_TEST_SUITE_P(Levels, DuelContestJourneyTest, testing::Values(3, 5, 8),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

}  // namespace
