/*
 * Holds the current profile in memory and writes it through one SaveFile, either at once or on a
 * timer. A scheduled request only sets requiredScheduleSave_; a later frame, a pause, or the
 * request itself while paused then reaches SaveNow, which clears the flag once a write succeeds.
 * The static functions work on the shared `instance`: reading the profile and asking for a save
 * tolerate its absence, but loading or installing a profile needs it.
 */
#include "data/save/save_data_manager.h"

#include <deque>

#include "data/game_now.h"
#include "data/profile/tutor_flags.h"
#include "data/save/profile_json.h"
#include "engine/core/run_state.h"
#include "engine/host/encrypted_storage.h"
#include "engine/host/host.h"

using namespace engine;

namespace {

// One that has been changed is replaced but kept, since its user may still hold a reference into it.
struct ThrowawayProfiles {
  // Compares the newest entry with the untouched one, so calls that change nothing share one
  // object and the deque grows only after a change.
  UserProfile& Fresh() {
    if (handedOut.empty() || handedOut.back() != untouched) handedOut.emplace_back();
    return handedOut.back();
  }

  const UserProfile untouched{};
  // A deque, because emplace_back leaves references to its existing elements valid, where a vector
  // could move them.
  std::deque<UserProfile> handedOut;
};

// Status is filed by building type and the grid by tile, so placing the same type twice would
// leave two tiles sharing one status.
void PlaceBuilding(UserProfile& profile, ItemType building, Vector2Int tile) {
  profile.itemStatusMap[building] = GameItemStatus(1, building);
  profile.gridMap[ItemKeys::ConvertVectorToPositionKey(tile)] = ItemKeys::GeneratePrefabKey(building, 1);
}

}  // namespace

void SaveDataManager::Describe(Type<SaveDataManager>& type) {
  type.Field("scheduledSaveInterval", &SaveDataManager::scheduledSaveInterval);
}

void SaveDataManager::OnFrame(float dt) {
  // Time adds up even while nothing is scheduled, so the first request after a quiet spell longer
  // than the interval is written on the next frame.
  internalCounter_ += dt;
  if (!requiredScheduleSave_ || internalCounter_ < scheduledSaveInterval) return;
  // Reset before the write, so a failed one waits a whole interval and is not repeated on every
  // frame.
  internalCounter_ = 0;
  if (TutorFlags::Tutorial_LockSaveInternal) {
    // Under the tutorial lock the request is dropped, not postponed: a later change has to
    // schedule a save again.
    requiredScheduleSave_ = false;
  } else {
    SaveNow();
  }
}

void SaveDataManager::OnPause(bool paused) {
  paused_ = paused;
  if (paused && requiredScheduleSave_ && !TutorFlags::Tutorial_LockSaveInternal) SaveNow();
}

UserProfile& SaveDataManager::GetProfile() {
  if (!instance) return RunState<ThrowawayProfiles>().Fresh();
  if (!instance->gameSaveProfile) throw std::logic_error("the profile is used before start-up has loaded it");
  return *instance->gameSaveProfile;
}

UserProfile SaveDataManager::CreateNewProfile() {
  UserProfile profile;
  profile.userGameID = 99999;
  profile.userCreateAccountTime = GameNow();
  profile.unlockedTiles = 32;
  profile.upgradeBuildingStep = 3;
  PlaceBuilding(profile, ItemType::Castle, GameParameters::Castle_Start_Position);
  PlaceBuilding(profile, ItemType::Pier, GameParameters::Pier_Start_Position);
  profile.userCountDown[KY_CountItem::Daily_LoginStart] = GameNow();
  // This saves the game that is being left; the new one reaches the file with its own first save.
  if (HasProfile()) SaveUserProfile_Locally();
  return profile;
}

void SaveDataManager::LoadUserProfile_Locally() {
  // Reset first, since the function below runs only when there is content; otherwise an earlier
  // profile would survive a failed load.
  instance->gameSaveProfile.reset();
  // The conversion runs inside the callback, so a JsonError it throws reaches SaveFile::Load,
  // which then treats the file as damaged.
  instance->file_.Load([](const Json& saved) { UpdateUserProfile(ProfileFromJson(saved)); });
}

std::optional<UserProfile> SaveDataManager::LoadUserProfile_Locally_Password(std::string_view password) {
  try {
    // Reads through EncryptedStorage directly, so file_ keeps its record of what its own Load
    // found.
    const std::optional<std::string> text = EncryptedStorage(password).Load(std::string(kFileName));
    return text ? ByteArrayToUserProfile(*text) : std::nullopt;
  } catch (const std::runtime_error& error) {
    LogWarning("{} could not be opened: {}", kFileName, error.what());
    return std::nullopt;
  }
}

std::optional<UserProfile> SaveDataManager::ByteArrayToUserProfile(std::string_view bytes) {
  try {
    return ProfileFromJson(Json::Parse(bytes));
  } catch (const JsonError& error) {
    LogWarning("that is no saved game: {}", error.what());
    return std::nullopt;
  }
}

void SaveDataManager::SaveUserProfile_Locally() {
  if (instance && !TutorFlags::Tutorial_LockSaveInternal) instance->SaveNow();
}

void SaveDataManager::SaveUserProfile_Locally_Schedule() {
  if (!instance || TutorFlags::Tutorial_LockSaveInternal) return;
  instance->requiredScheduleSave_ = true;
  // Others may hear of a pause or quit after the manager, and no frame need follow.
  if (instance->paused_) instance->SaveNow();
}

bool SaveDataManager::WriteSaveFile(const UserProfile& profile) {
  return SaveFile(kFileName, ProductSettings::kSavePassword).Save(ProfileToJson(profile));
}

std::string SaveDataManager::SaveFilePath() {
  const std::string folder = host().files().folder();
  return folder.ends_with('/') ? folder : folder + '/';
}

void SaveDataManager::SaveUserLogin() { host().preferences().Save(); }

// Does not look at the tutorial lock itself; its callers check that first. Without a profile the
// request stays set, so it is tried again later.
void SaveDataManager::SaveNow() {
  if (!gameSaveProfile) {
    LogWarning("there is no profile to save yet");
  } else {
    // A write that failed, as on a full disk, is tried again at the next interval and at a pause or quit.
    requiredScheduleSave_ = !file_.Save(ProfileToJson(*gameSaveProfile));
  }
}
