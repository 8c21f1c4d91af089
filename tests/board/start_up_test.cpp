/*
 * Loads the Boot scene with the game's assets and checks the new profile, the save file, the
 * persistent root object and the choice of language.
 */
#include "board/startup/start_up.h"
#include "board/master/scene_changer.h"
#include "data/profile/game_data.h"
#include "data/profile/player_pref.h"
#include "data/save/save_data_manager.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

class StartUpTest : public EngineTest {
 protected:
  StartUpTest() { MountGameAssets(); }

  void Boot() {
    world().LoadScene("Boot");
    Frames(2);
  }
};

TEST_F(StartUpTest, AFirstLaunchBeginsANewGameThatReachesTheFileWithItsFirstSave) {
  Boot();
  const UserProfile& profile = SaveDataManager::GetProfile();
  EXPECT_EQ(profile.gridMap.size(), 2u) << "the castle and the pier";
  EXPECT_EQ(profile.userCoin, 10);
  EXPECT_EQ(profile.userLevel, 1);
  // The new game exists in memory alone until the first save, so loading from disk fails here and
  // succeeds after it.
  EXPECT_FALSE(SaveDataManager::LoadUserProfile_Locally_Password(ProductSettings::kSavePassword));
  EXPECT_TRUE(scripted->screenAwake);
  SaveDataManager::SaveUserProfile_Locally();
  EXPECT_TRUE(SaveDataManager::LoadUserProfile_Locally_Password(ProductSettings::kSavePassword));

  Seconds(1);
  EXPECT_EQ(world().sceneName(), "MainGame");
  Boot();
  // Inactive objects are included, so a second root that was merely switched off would be counted
  // too.
  EXPECT_EQ(world().FindAll<GameStartUpManager>(Inactive::Include).size(), 1u) << "one root for the run";
  EXPECT_TRUE(RV_MapManager::instance) << "the scene changer lives on the root";
}

TEST_F(StartUpTest, AStoredLanguageIsKeptAndWithoutOneTheDevicesIsTaken) {
  for (const LanguageType stored : {LanguageType::NoSetting, LanguageType::English}) {
    // Each pass needs a fresh start. The device's language and the stored one are set before Boot,
    // which reads them.
    Restart();
    MountGameAssets();
    scripted->facts.language = "pt-BR";
    QN_PlayerPref::SetLanguage(stored);
    Boot();
    // With nothing stored the setting stays NoSetting, and the Portuguese taken from "pt-BR"
    // appears in GameData alone.
    EXPECT_EQ(GameStartUpManager::instance->languageType, stored);
    EXPECT_EQ(GameData::localGameLanguage(),
              stored == LanguageType::NoSetting ? LanguageType::Portuguese : LanguageType::English);
  }
}

}  // namespace
