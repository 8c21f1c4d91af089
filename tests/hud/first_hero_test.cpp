/*
 * Plays the choice of the first hero from a new game, by the free draw and by the picker, up to
 * the hero standing on the start tile. The pilot taps and waits, then the tests compare three
 * places that must agree: the profile in memory, the save read back from storage and the board.
 * The hero is settled when the reveal or the choice is confirmed, so the checks before and after
 * that tap differ on purpose.
 */
#include "hud/tutorial/first_hero.h"

#include "board/grid/drag_block_manager.h"
#include "data/save/save_data_manager.h"
#include "meta/draws/buy_chest.h"
#include "support/journey_test.h"

namespace {

using namespace engine;

class FirstHeroTest : public JourneyTest {
 protected:
  FirstHeroTest() { Start({.profile = Json::Parse(R"({"introStep": 0})")}); }

  static UserProfile& profile() { return SaveDataManager::GetProfile(); }
  // Loads the stored game anew at each call, so it tells what was really written and not what
  // memory holds. It is empty when no save can be loaded.
  static std::optional<UserProfile> saved() {
    return SaveDataManager::LoadUserProfile_Locally_Password(ProductSettings::kSavePassword);
  }
  int ItemOnTheStartTile() const {
    // Held in a variable so that the array outlives the loop over it. A free tile gives 0, a board
    // without that tile -1.
    const Json board = pilot->Board();
    for (const Json& tile : board.array())
      if (tile.at("x").integer() == 5 && tile.at("z").integer() == 1)
        return static_cast<int>(tile.at("item").integer());
    return -1;
  }
};

TEST_F(FirstHeroTest, TheRollSplitsTheTwoHeroesEvenly) {
  // The values on both sides of the border: 0 to 499 give one hero and 500 to 999 the other, 500
  // rolls each.
  EXPECT_EQ(GX_FreeFirstDraw::HeroForRoll(0), 70001);
  EXPECT_EQ(GX_FreeFirstDraw::HeroForRoll(499), 70001);
  EXPECT_EQ(GX_FreeFirstDraw::HeroForRoll(500), 70002);
  EXPECT_EQ(GX_FreeFirstDraw::HeroForRoll(999), 70002);
}

TEST_F(FirstHeroTest, TheFreeDrawRevealsOneHeroWhoStandsOnTheStartTileOnceTheRevealCloses) {
  ASSERT_EQ(ItemOnTheStartTile(), 0) << "the tile is free in a new game";
  const Ref<GX_FreeFirstDraw> popup = GX_FreeFirstDraw::InitAndPlay();
  pilot->Wait(0.5);
  pilot->Tap("Draw");
  // A second click right after the tap, as from a fast finger; it must not draw again.
  popup->OnClickDraw();
  pilot->Wait(1.5);
  ASSERT_TRUE(KY_BuyChest::instance);
  ASSERT_EQ(KY_BuyChest::lastDrawItems.size(), 1u) << "one draw however fast it is tapped";
  const int hero = KY_BuyChest::lastDrawItems[0].itemId;
  EXPECT_TRUE(hero == 70001 || hero == 70002);
  EXPECT_EQ(profile().initialCharacter, hero);
  EXPECT_FALSE(pilot->CanTap("Draw")) << "the popup has gone";
  EXPECT_EQ(profile().introStep, 0) << "nothing is settled before the reveal closes";

  pilot->Tap("Confirm");
  pilot->Wait(2);
  EXPECT_EQ(ItemOnTheStartTile(), hero);
  ASSERT_TRUE(saved());
  EXPECT_EQ(saved()->introStep, 1);
  EXPECT_EQ(saved()->initialCharacter, hero);
  EXPECT_TRUE(saved()->heroStatusMap.Find(hero));
  EXPECT_EQ(saved()->templootMap.Get(hero), 0) << "placed at once, not delivered again";
}

TEST_F(FirstHeroTest, AHeroDrawnAgainOnTheRevealIsTheOneThatComes) {
  pilot->Wait(1);
  pilot->Tap("Draw");
  pilot->Wait(1.5);
  const int first = profile().initialCharacter;
  // Draws again until the other hero comes, at most 12 times. At an even chance the same hero
  // would come 12 times running once in 4096 runs.
  for (int again = 0; again < 12 && profile().initialCharacter == first; ++again) {
    pilot->Tap("Video");
    pilot->Wait(1.5);
  }
  const int drawn = profile().initialCharacter;
  ASSERT_NE(drawn, first) << "the other hero came in a draw again";
  pilot->Tap("Confirm");
  pilot->Wait(2);
  // The hero of the last draw must be placed, not the one that was revealed first.
  EXPECT_EQ(ItemOnTheStartTile(), drawn);
  ASSERT_TRUE(saved());
  EXPECT_TRUE(saved()->heroStatusMap.Find(drawn));
}

TEST_F(FirstHeroTest, TheChoiceShowsOneHerosPageAtATimeAndConfirmsThatHero) {
  GX_ChooseCharacter::InitAndPlay();
  pilot->Wait(0.6);
  // Looks at the cat first and goes back, so that the end shows that the page open at the
  // confirmation decides, not the first one visited.
  pilot->Tap("Cat");
  pilot->Wait(0.5);
  EXPECT_TRUE(pilot->Shows("Mira the Cat"));
  EXPECT_FALSE(pilot->CanTap("Fox")) << "the hero buttons step aside";
  pilot->Tap("Back");
  pilot->Wait(0.5);
  ASSERT_TRUE(pilot->CanTap("Fox"));
  pilot->Tap("Fox");
  pilot->Wait(0.5);
  EXPECT_TRUE(pilot->Shows("Rowan the Fox"));
  pilot->Tap("Choose");
  pilot->Wait(2);
  EXPECT_FALSE(pilot->CanTap("Choose"));
  EXPECT_EQ(ItemOnTheStartTile(), 70001);
  EXPECT_EQ(saved()->initialCharacter, 70001);
  EXPECT_EQ(saved()->introStep, 1);
}

}  // namespace
