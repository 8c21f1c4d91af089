/*
 * Checks how the static methods of UserProfile, GameData and QN_PlayerPref change the current
 * profile and the stored preferences. A test makes its changes through these methods and then
 * reads the maps or the scripted preferences directly, so the stored form is checked along with
 * the getters.
 */
#include "support/profile_test.h"

#include "data/profile/bitwise.h"
#include "data/profile/game_data.h"
#include "data/profile/player_pref.h"

using testing::ElementsAre;
using testing::Pair;

namespace {

TEST_F(ProfileTest, LevelsGoToTheRightMapAndKeepTheRestOfTheStatus) {
  // The update returns a reference to the stored status, through which the weapon is set. The next
  // update, to level 3, must leave that weapon in place.
  UserProfile::UpdateBuildingOrHeroLevel(ItemType::FireBear, 2).weapon = ItemType::MoonBlade;
  UserProfile::UpdateBuildingOrHeroLevel(ItemType::FireBear, 3);
  UserProfile::UpdateBuildingOrHeroLevel(ItemType::Farm, 4);

  EXPECT_THAT(profile().itemStatusMap.keys(), ElementsAre(801, 808, 802));
  EXPECT_THAT(profile().heroStatusMap,
              ElementsAre(Pair(70003, testing::FieldsAre(70003, 0, 0, 80014, 0, 0, 3, 0, 0, false))));
  EXPECT_EQ(UserProfile::GetBuildingLevel(ItemType::Farm), 4);
  EXPECT_EQ(UserProfile::GetHeroLevel(ItemType::IceRabbit), 0);
}

TEST_F(ProfileTest, OneTimeChangesHappenOnce) {
  UserProfile::UpdateIntroStep(0, 11);
  UserProfile::UpdateIntroStep(0, 12);
  EXPECT_EQ(UserProfile::GetIntroStep(), 11);
  EXPECT_TRUE(UserProfile::CheckAndAddIslandBonus(10001000, ItemType::Wood));
  // Another item at the same key is still refused: the key alone decides.
  EXPECT_FALSE(UserProfile::CheckAndAddIslandBonus(10001000, ItemType::Rock));
}

TEST_F(ProfileTest, PendingLootNeitherOverflowsNorGoesNegative) {
  UserProfile::AddTempLootMap(10031, 2);
  UserProfile::AddTempLootMap(10051, INT_MAX);
  // The sum would pass INT_MAX, so the count stays there, and taking 1 leaves INT_MAX - 1. Taking
  // 3 from 2 drops the entry, and taking what was never held adds none.
  UserProfile::AddTempLootMap(10051, 5);
  UserProfile::RemoveTempLootMap(10051, 1);
  UserProfile::RemoveTempLootMap(10031, 3);
  UserProfile::RemoveTempLootMap(14001, 1);
  EXPECT_THAT(profile().templootMap, ElementsAre(Pair(10051, INT_MAX - 1)));
}

TEST_F(ProfileTest, ABoardItemIsRegisteredAtItsTile) {
  struct {
    int ItemKey() { return ItemType::Castle; }
    int level = 10;
    int originalPositionKey = 10050998;
  } castle;
  UserProfile::RegisterGridItem(castle, -1);
  // Level 10 is stored as 8, which turns 801 into 8018. The tile is the item's own
  // originalPositionKey, and no entry appears under -1.
  EXPECT_EQ(profile().gridMap.at(10050998), 8018);
  UserProfile::RemoveGridItem(castle);
  EXPECT_THAT(profile().gridMap, ElementsAre(Pair(10000998, 8081)));
}

TEST_F(ProfileTest, TheLanguageIsStoredBeforeItIsAnnounced) {
  EXPECT_EQ(GameData::localGameLanguage(), LanguageType::NoSetting);
  LanguageType heard = LanguageType::NoSetting;
  // The listener reads the setting during the announcement, so it would still hear NoSetting if
  // storing came second.
  GameData::languageSelected().Add([&] { heard = GameData::localGameLanguage(); });
  GameData::SetLocalGameLanguage(LanguageType::Persian);
  EXPECT_EQ(heard, LanguageType::Persian);
  Restart();
  EXPECT_EQ(scripted->preferences().Get("PP_Language"), 99);
}

TEST_F(ProfileTest, TheScreenIsRotatedOnlyByAStoredNumberAboveZero) {
  EXPECT_FALSE(QN_PlayerPref::GetScreenRotateOn());
  for (const int stored : {-1, 0, 2}) {
    scripted->preferences().Set("PP_ScreenRotate", stored);
    EXPECT_EQ(QN_PlayerPref::GetScreenRotateOn(), stored == 2);
  }
  QN_PlayerPref::SetScreenRotateOn(true);
  EXPECT_EQ(scripted->preferences().Get("PP_ScreenRotate"), 1);
}

TEST(Bitwise, FlagZeroIsTheSignBit) {
  EXPECT_EQ(Bitwise::SetTrue(0, 0), INT_MIN);
  // Flag n is bit 31 - n: flag 31 is bit 0, and 4 | 1 is 5. Flags 32 and -1 lie outside the number
  // and change nothing.
  EXPECT_EQ(Bitwise::SetTrue(std::array{31, 32, -1}, 4), 5);
  EXPECT_EQ(Bitwise::ToBool(INT_MIN | 1 << 29), (std::array<bool, 32>{true, false, true}));
}

}  // namespace
