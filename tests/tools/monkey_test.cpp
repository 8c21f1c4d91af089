// A short stretch of the monkey from a new game and from games under way: random touches, pauses, resizes,
// clock jumps and restarts, after each of which the game must hold together.

#include <gtest/gtest.h>

#include "common/monkey.h"
#include "common/temporary_folder.h"

namespace {

struct Stretch {
  const char* profile;
  std::uint64_t seed;
  int touches;
};
void PrintTo(const Stretch& stretch, std::ostream* out) { *out << stretch.profile << " " << stretch.seed; }

class MonkeyTest : public testing::TestWithParam<Stretch> {};

TEST_P(MonkeyTest, TouchesAtRandomLeaveTheGameWhole) {
  const Stretch& stretch = GetParam();
  const MonkeyProfile start = LoadMonkeyProfile(stretch.profile);
  const TemporaryFolder home;
  const MonkeyResult result = RunMonkey(
      {.run = {.home = home.path(),
               .seed = stretch.seed,
               .now = start.now + static_cast<engine::Ticks>(stretch.seed) * engine::kTicksPerSecond,
               .profile = start.members},
       .seed = stretch.seed,
       .touches = stretch.touches});
  EXPECT_EQ(result.touches, stretch.touches);
  for (const std::string& fault : result.faults) ADD_FAILURE() << fault;
  // The stretch went through every kind of upset, and found its way home after each burst.
  EXPECT_GT(result.pauses, 0);
  EXPECT_GT(result.resizes, 0);
  EXPECT_GT(result.clockJumps, 0);
  EXPECT_GE(result.walksHome, stretch.touches / 60);
}

INSTANTIATE_TEST_SUITE_P(Profiles, MonkeyTest,
                         testing::Values(Stretch{"new", 3, 600}, Stretch{"middle", 1, 600},
                                         Stretch{"late", 1, 600}),
                         [](const testing::TestParamInfo<Stretch>& info) {
                           return std::string(info.param.profile);
                         });

}  // namespace
