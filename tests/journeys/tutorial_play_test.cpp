// New games played through the tutorial by the autoplay's player: by touch alone, doing what the hand, the
// story and the panels show, spending no gem and watching no video.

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

class TutorialPlayTest : public testing::TestWithParam<NewGame> {
 protected:
  ~TutorialPlayTest() override { EXPECT_EQ(LoggedErrorCount(), errorsBefore_); }

  TemporaryFolder home;

 private:
  int errorsBefore_ = LoggedErrorCount();
};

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
                         testing::Values(NewGame{"Cat", 0, 70002, false}, NewGame{"Fox", 1, 70001, false},
                                         NewGame{"CatWithMissteps", 0, 70002, true, kWithMissteps},
                                         NewGame{"FoxWithMissteps", 1, 70001, true, kWithMissteps}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
