/*
 * Starts the game: one persistent object for the run, then the clock, the profile, the settings,
 * the language and the daily checks. Two flags in the run's state keep the persistent object and
 * the shared preparation from being made again when the start scene opens again.
 */
#include "board/startup/start_up.h"

#include "data/profile/game_data.h"
#include "data/save/save_data_manager.h"
#include "engine/animation/tween.h"
#include "engine/host/host.h"
#include "engine/scene/world.h"
#include "hud/settings/game_settings.h"
#include "meta/ranking/sim_ladder.h"
#include "platform/notifications/local_notifications.h"
#include "services/clock/daily_reset.h"
#include "services/clock/game_clock.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

namespace {

struct Launch {
  bool hasInit = false;
  bool hasPrepareAllFile = false;
};

}  // namespace

void SystemMasterStart::OnCreate() {
  if (std::exchange(RunState<Launch>().hasInit, true)) return;
  Instantiate(*dontDestroyRef)->name = "DontDestroy(MasterClone)";
}

void DontDestroyManager::OnCreate() { world().KeepAcrossScenes(object()); }

void GameStartUpManager::OnCreate() {
  instance = this;
  QN_TimeUtils::AdjustTime();
}

// The profile comes first, loaded or newly created, so that nothing below runs without one.
void GameStartUpManager::OnStart() {
  SaveDataManager::LoadUserProfile_Locally();
  if (!SaveDataManager::HasProfile()) SaveDataManager::UpdateUserProfile(SaveDataManager::CreateNewProfile());
  ReserveTweens(1200);
  PrepareAllFile(false);
  host().KeepScreenAwake(true);
  KY_Setting::Presetup();
  languageType = GameData::localGameLanguage();
  if (languageType == LanguageType::NoSetting) {
    GameLanguageManager::DetectAndSetupLanguage();
  } else {
    GameData::SetLocalGameLanguage(languageType);
  }
  QN_DailyReset::CheckChangeDay();
}

void GameStartUpManager::OnQuit() { MyMobileLocalNotification::SendNotification_5M(); }

void GameStartUpManager::PrepareAllFile(bool forceLoadAll) {
  // A forced call sets the flag too, so a later plain call returns at once.
  if (std::exchange(RunState<Launch>().hasPrepareAllFile, true) && !forceLoadAll) return;
  SimLadder::InitReward();
  QN_DailyReset::CheckAllReset();
}
