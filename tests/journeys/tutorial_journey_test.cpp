// The tutorial played as a new player would: doing only what the pointing hand and the story show.

#include "data/save/save_data_manager.h"
#include "engine/core/date_time.h"
#include "engine/core/format.h"
#include "engine/host/scripted_host.h"
#include "engine/scene/world.h"
#include "journeys/tutorial_hands.h"

namespace {

using namespace engine;
using tutorial_hands::At;
using tutorial_hands::Shape;

// The first draw is a roll on a random stream that the game seeds with the clock: these starts draw
// each of the two first heroes.
struct FirstHero {
  const char* name;
  int second;
  int hero;
};
void PrintTo(const FirstHero& start, std::ostream* out) { *out << start.name; }

class TutorialJourneyTest : public tutorial_hands::HandTest,
                            public testing::WithParamInterface<std::tuple<Shape, FirstHero>> {};

TEST_P(TutorialJourneyTest, ANewGameIsPlayedToTheEndOfTheLessonsByWhatTheHandTheStoryAndThePanelsShow) {
  const auto& [shape, first] = GetParam();
  Start({.width = shape.width,
         .height = shape.height,
         .now = ScriptedHost::DefaultStart() + first.second * kTicksPerSecond});
  pilot->Tap("Draw");
  pilot->Wait(2);
  ASSERT_EQ(SaveDataManager::GetProfile().initialCharacter, first.hero);
  pilot->Tap("Confirm");
  pilot->Wait(3);
  for (int action = 0; action < 40 && Step() < 10; ++action) ASSERT_TRUE(Follow()) << "at step " << Step();
  EXPECT_EQ(Step(), 10) << "the boxes and the merges";

  // The raid: the hand on the raid button and on Go; ashore, the landing points as the lesson lights them.
  for (int action = 0; action < 10 && world().sceneName() == "MainGame"; ++action) {
    ASSERT_TRUE(Follow()) << "before the raid";
    pilot->Wait(2);
  }
  ASSERT_TRUE(WaitFor([] { return world().sceneName() == "tut02"; }, 15));
  pilot->Wait(8);
  for (int landing = 0; landing < 20 && !pilot->CanTap("HomeButton"); ++landing) {
    const Json field = pilot->Execute("field");
    for (const Json& point : field.at("landing").array()) {
      if (point.at("at").isNull()) continue;
      pilot->Execute(Format("tap-at {}", At(point.at("at"))));
      break;
    }
    pilot->Wait(2);
  }
  ASSERT_TRUE(WaitFor([this] { return pilot->CanTap("HomeButton"); }, 120)) << "the raid ends";
  pilot->Wait(2);
  pilot->Tap("HomeButton");
  ASSERT_TRUE(WaitFor([] { return world().sceneName() == "MainGame"; }, 10));
  pilot->Wait(3);
  EXPECT_EQ(Step(), 11) << "home from the raid";

  // The souls, the hero's upgrade and its title; then the gift, named and claimed.
  for (int action = 0; action < 40 && Step() < 13; ++action) {
    for (const char* button : {"NextButton", "Submit", "OKButton"}) {
      if (!pilot->CanTap(button)) continue;
      pilot->Tap(button);
      pilot->Wait(2);
    }
    if (Step() >= 13) break;
    Follow();
  }
  EXPECT_EQ(Step(), 13) << "the tutorial's lessons are over";
}

INSTANTIATE_TEST_SUITE_P(EachShapeAndHero, TutorialJourneyTest,
                         testing::Combine(testing::ValuesIn(tutorial_hands::kShapes),
                                          testing::Values(FirstHero{"Cat", 0, 70002},
                                                          FirstHero{"Fox", 1, 70001})),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

}  // namespace
