// Owns the profile for the whole run and keeps it in the save file. It sits on the persistent root.
#pragma once

#include <optional>

#include "data/product_settings.h"
#include "data/profile/user_profile.h"
#include "data/save/save_file.h"
#include "engine/scene/component.h"

class SaveDataManager : public engine::Component {
 public:
  static constexpr std::string_view kFileName = "savedGames";

  static void Describe(engine::Type<SaveDataManager>& type);
  void OnCreate() override { instance = this; }
  void OnFrame(float dt) override;
  void OnPause(bool paused) override;
  void OnQuit() override { OnPause(true); }

  static engine::Ref<SaveDataManager> GetInstance() { return instance; }

  // Throws while start-up has not yet loaded or installed one. Without a manager it gives a default profile,
  // whose changes are lost.
  static UserProfile& GetProfile();
  static bool HasProfile() { return instance && instance->gameSaveProfile; }
  // Makes it the current profile.
  static void UpdateUserProfile(UserProfile profile) { instance->SetProfile(std::move(profile)); }
  // The profile of a new game. It is not installed.
  static UserProfile CreateNewProfile();
  // Starts the game over.
  static void DelProfile() { UpdateUserProfile(CreateNewProfile()); }

  // Leaves no profile when the file is missing or unreadable.
  static void LoadUserProfile_Locally();
  // Only looks: a file that this password does not open stays where it is.
  static std::optional<UserProfile> LoadUserProfile_Locally_Password(std::string_view password);
  // From the saved form, not encrypted; none when the bytes are something else.
  static std::optional<UserProfile> ByteArrayToUserProfile(std::string_view bytes);

  // Neither does anything while the tutorial holds the save lock.
  static void SaveUserProfile_Locally();
  // For frequent changes: at most one write in each interval, and one when the game pauses or quits.
  static void SaveUserProfile_Locally_Schedule();
  // For tools: writes a save file, with or without a manager. False when it failed.
  static bool WriteSaveFile(const UserProfile& profile);
  // The folder, ending in "/".
  static std::string SaveFilePath();

  // There are no accounts: these only write the preferences that have changed.
  static void SaveUserLogin();
  static void SaveSupportIdOnly() { SaveUserLogin(); }
  static void DeleteLogin() { SaveUserLogin(); }

  // This manager's own profile; null before start-up has given it one.
  UserProfile* GetProfileInternal() { return gameSaveProfile ? &*gameSaveProfile : nullptr; }
  void SetProfile(UserProfile profile) { gameSaveProfile = std::move(profile); }
  void UpdateProfileInternal(UserProfile profile) { SetProfile(std::move(profile)); }

  static inline engine::Ref<SaveDataManager> instance;

  std::optional<UserProfile> gameSaveProfile;
  float scheduledSaveInterval = 3;  // seconds

 private:
  void SaveNow();

  SaveFile file_{kFileName, ProductSettings::kSavePassword};
  bool requiredScheduleSave_ = false;
  float internalCounter_ = 0;  // seconds since the last scheduled save
  bool paused_ = false;
};
