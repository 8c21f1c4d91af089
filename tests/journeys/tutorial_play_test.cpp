// New games played through the tutorial by the autoplay's player: by touch alone, doing what the hand, the
// story and the panels show, spending no gem and watching no video; and one played on past the tutorial
// through the upgrade sequence, quitting and starting again now and then.

#include <gtest/gtest.h>

#include "common/temporary_folder.h"
#include "common/tutorial_play.h"
#include "data/save/save_data_manager.h"
#include "engine/core/log.h"
#include "engine/host/scripted_host.h"

namespace {

using namespace engine;

// The end of the tutorial.
constexpr int kLastStep = 25;
// Under the sanitizers the games stop where the lessons begin to wait for the tools of the shop: the
// gathering for them is thousands of touches more, which the release build plays to the end.
#ifdef __SANITIZE_ADDRESS__
constexpr int kUntil = 22;
#else
constexpr int kUntil = kLastStep;
#endif
// With wrong touches and restarts, up to the lesson of the castle's second level: each of their restarts
// boots the game again, which the sanitizers make slow, and the games without them play on to the end.
constexpr int kWithMissteps = 16;

struct NewGame {
  const char* name;
  int second;  // seconds after the default start, on which the clock, and so the first draw, rolls
  int hero;    // the first hero that it draws
  bool missteps;
  int until = kUntil;
};
void PrintTo(const NewGame& run, std::ostream* out) { *out << run.name; }

class GamePlayTest : public testing::Test {
 protected:
  ~GamePlayTest() override { EXPECT_EQ(LoggedErrorCount(), errorsBefore_); }

  TemporaryFolder home;

 private:
  int errorsBefore_ = LoggedErrorCount();
};

class TutorialPlayTest : public GamePlayTest, public testing::WithParamInterface<NewGame> {};

TEST_P(TutorialPlayTest, ANewGameReachesTheEndOfTheLessonsByTouchAlone) {
  const NewGame& run = GetParam();
  int hero = 0;
  const TutorialPlayResult result = PlayTutorial({
      .run = {.home = home.path(), .now = ScriptedHost::DefaultStart() + run.second * kTicksPerSecond},
      .untilStep = run.until,
      .seed = static_cast<std::uint64_t>(run.second + 1),
      .wrongTouches = run.missteps,
      .restartWithin = run.missteps ? 25 : 0,
      .log =
          [&hero](const std::string&) {
            if (hero == 0) hero = SaveDataManager::GetProfile().initialCharacter;
          },
  });
  EXPECT_EQ(result.stuck, "");
  EXPECT_EQ(result.step, run.until);
  EXPECT_EQ(hero, run.hero) << "the first draw";
  EXPECT_EQ(result.gemsSpent, 0);
  EXPECT_EQ(result.videos, 0);
  EXPECT_GE(result.raids, 1) << "the lesson's raid";
  if (run.missteps) {
    EXPECT_GT(result.wrongTouches, 0);
    EXPECT_GT(result.restarts, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EachHero, TutorialPlayTest,
                         testing::Values(NewGame{"Cat", 0, 70002, false}, NewGame{"Fox", 2, 70001, false},
                                         NewGame{"CatWithMissteps", 0, 70002, true, kWithMissteps},
                                         NewGame{"FoxWithMissteps", 1, 70001, true, kWithMissteps}),
                         [](const auto& info) { return std::string(info.param.name); });

// Past the tutorial, until the castle stands at level 5, which the sequence's step 24 gives it: the castle's
// levels each need a scroll merged up from the first level, as do the buildings in between. Each restart of a
// sanitized build boots slowly, and the tutorial alone plays there.
constexpr int kCastleAtFive = 25;
constexpr int kQuitEvery = 700;

TEST_F(GamePlayTest, APlayerGoesOnPastTheTutorialAndARestartKeepsWhatItHadMade) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "played in the release build";
#endif
  const TutorialPlayResult result = PlayTutorial({
      .run = {.home = home.path()},
      .untilUpgrade = kCastleAtFive,
      .quitEvery = kQuitEvery,
      .spendGivenGems = true,
      .actionLimit = 20000,
  });
  EXPECT_EQ(result.stuck, "");
  EXPECT_EQ(result.step, kLastStep);
  EXPECT_EQ(result.upgradeStep, kCastleAtFive);
  EXPECT_GE(result.quits, result.actions / kQuitEvery - 1);
  EXPECT_EQ(result.profileChanged, std::vector<std::string>{}) << "a restart lost or changed what was made";
  EXPECT_EQ(result.videos, 0);
  EXPECT_GT(result.rewards, 0) << "the login calendar, the pass and the adviser";
  // One record a castle level, in order from the first that a new game has, each of some play but the last,
  // which the upgrade that reaches it ends.
  ASSERT_EQ(result.castleLevels.size(), 5u);
  int actions = 0;
  for (std::size_t i = 0; i < result.castleLevels.size(); ++i) {
    const CastleLevelPlay& played = result.castleLevels[i];
    EXPECT_EQ(played.level, static_cast<int>(i) + 1);
    if (i + 1 < result.castleLevels.size()) {
      EXPECT_GT(played.playedSeconds, 0) << "castle level " << i + 1;
    }
    actions += played.actions;
  }
  EXPECT_EQ(actions, result.actions) << "every action falls to one castle level";
}

}  // namespace
