#include "board/effects/map_effects.h"
#include "services/common_util.h"
#include "support/board/board_test.h"

using namespace engine;

namespace {

using DragBlockTest = BoardTest;

// A hero back from a lost battle rests half an hour under a heal icon, or what is left of its rest, and is
// well again at the end of it.
TEST_F(DragBlockTest, ADeadHeroRestsHalfAnHourOrWhatIsLeftAndThenStandsUpAgain) {
  RegisterComponents<KY_BuildingFloat_DeadHero>();
  AddContent(R"(
template Flying/Building_FloatingHeal
  KY_BuildingFloat_DeadHero
)");
  constexpr int kHero = 70001;
  struct Case {
    Ticks storedEnd;  // 0: none stored
    bool wellAfterAFrame;
  } cases[] = {{0, false}, {-kTicksPerSecond, true}, {5 * kTicksPerMinute, false}};
  for (int x = 0; x < std::ssize(cases); ++x) {
    const Case& c = cases[x];
    SCOPED_TRACE(c.storedEnd);
    Tile(x, 0);
    UserProfile::UpdateBuildingOrHeroLevel(kHero, 2).isDeath = true;
    profile().userCountDown.erase(kHero);
    const Ticks now = QN_TimeUtils::GetTimeNow();
    if (c.storedEnd != 0) CommonUtil::SetCountDownValue(kHero, now + c.storedEnd);
    DragBlock& hero = Put(kHero, x, 0);
    ASSERT_TRUE(hero.showTopObj) << "the heal icon";
    EXPECT_EQ(CommonUtil::GetCountDownValue(kHero),
              now + (c.storedEnd != 0 ? c.storedEnd : 30 * kTicksPerMinute));

    Frames(2);
    EXPECT_EQ(!UserProfile::GetHeroStatus(kHero)->isDeath, c.wellAfterAFrame);
    EXPECT_EQ(!hero.showTopObj, c.wellAfterAFrame);
    EXPECT_EQ(profile().userCountDown.contains(kHero), !c.wellAfterAFrame);
    if (c.wellAfterAFrame) {
      ASSERT_TRUE(saved());
      EXPECT_FALSE(saved()->heroStatusMap.at(kHero).isDeath) << "saved at once";
    }
    DragBlockManager::RemoveFromIslandAndMemory(hero);
  }
}

}  // namespace
