// The fixture of tests that need a saved game: a save manager with a new game's profile.
#pragma once

#include "data/profile/tutor_flags.h"
#include "data/save/save_data_manager.h"
#include "services/clock/game_clock.h"
#include "support/engine_test.h"

class ProfileTest : public EngineTest {
 protected:
  // The tutorial's flags as a new process has them: a game played before in this process may have left a
  // lesson's save lock on.
  ProfileTest() {
    TutorFlags::Reset();
    StartUp();
  }
  ~ProfileTest() override { TutorFlags::Tutorial_LockSaveInternal = TutorFlags::LockMoveUpgradeRes = false; }

  static UserProfile& profile() { return SaveDataManager::GetProfile(); }
  // What the save file holds.
  static std::optional<UserProfile> saved() {
    return SaveDataManager::LoadUserProfile_Locally_Password(ProductSettings::kSavePassword);
  }

  // Sets the device's clock and the game clock.
  void SetTime(const engine::CalendarTime& time) {
    scripted->SetUtcNow(engine::FromCalendar(time));
    QN_TimeUtils::AdjustTime();
  }

  // Loads the save file, or begins a new game, as the game does at launch. Call it again after Restart.
  void StartUp() {
    QN_TimeUtils::AdjustTime();
    engine::RegisterComponents<SaveDataManager>();
    Spawn("  SaveDataManager\n");
    SaveDataManager::LoadUserProfile_Locally();
    if (!SaveDataManager::HasProfile())
      SaveDataManager::UpdateUserProfile(SaveDataManager::CreateNewProfile());
  }
};
