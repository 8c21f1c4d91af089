#include "hud/tutorial/tutor_manager.h"

#include "data/save/save_data_manager.h"
#include "support/journey_test.h"

namespace {

using namespace engine;

// A game at a step past the lessons, with a lock left over from what came before.
class TutorialEndTest : public JourneyTest, public testing::WithParamInterface<int> {
 protected:
  TutorialEndTest() { Start({.profile = Json::Parse(Format(R"({{"introStep": {}}})", GetParam()))}); }
  ~TutorialEndTest() override {
    TutorFlags::LockMoveUpgradeRes = TutorFlags::Tutorial_LockSaveInternal = false;
  }
};

TEST_P(TutorialEndTest, PastTheLessonsNeitherSavingNorUpgradesAreHeldBack) {
  ASSERT_TRUE(GX_TutorManager::instance);
  TutorFlags::LockMoveUpgradeRes = TutorFlags::Tutorial_LockSaveInternal = true;
  GX_TutorManager::RunNextTutorial();
  EXPECT_FALSE(TutorFlags::Tutorial_LockSaveInternal);
  EXPECT_FALSE(TutorFlags::LockMoveUpgradeRes) << "nothing else would free the upgrades";
  EXPECT_EQ(SaveDataManager::GetProfile().introStep, GetParam());
}

// 25 is the last step, where every finished game stays; 26 to 99 and a negative step take the end branch.
INSTANTIATE_TEST_SUITE_P(EachEnd, TutorialEndTest, testing::Values(25, 26, 99, -1));

}  // namespace
