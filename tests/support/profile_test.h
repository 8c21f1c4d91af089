// The fixture of tests that need a saved game: a save manager with a new game's profile.
#pragma once

#include "data/profile/tutor_flags.h"
#include "data/save/save_data_manager.h"
#include "support/engine_test.h"

class ProfileTest : public EngineTest {
 protected:
  ProfileTest() { StartUp(); }
  ~ProfileTest() override { TutorFlags::Tutorial_LockSaveInternal = TutorFlags::LockMoveUpgradeRes = false; }

  static UserProfile& profile() { return SaveDataManager::GetProfile(); }
  // What the save file holds.
  static std::optional<UserProfile> saved() {
    return SaveDataManager::LoadUserProfile_Locally_Password(ProductSettings::kSavePassword);
  }

  // Loads the save file, or begins a new game, as the game does at launch. Call it again after Restart.
  void StartUp() {
    engine::RegisterComponents<SaveDataManager>();
    Spawn("  SaveDataManager\n");
    SaveDataManager::LoadUserProfile_Locally();
    if (!SaveDataManager::HasProfile())
      SaveDataManager::UpdateUserProfile(SaveDataManager::CreateNewProfile());
  }
};
