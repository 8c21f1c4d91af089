/*
 * Passes the language to and from the stored preferences and tells the listeners, who are kept in
 * the run's state.
 */
#include "data/profile/game_data.h"

#include "data/profile/player_pref.h"
#include "engine/core/run_state.h"

using namespace engine;

namespace {

struct LanguageListeners : Signal<> {};

}  // namespace

LanguageType GameData::localGameLanguage() { return QN_PlayerPref::GetLanguage(); }

void GameData::SetLocalGameLanguage(LanguageType language) {
  // Stored before the signal goes out, so that a listener who reads the language gets the new one.
  QN_PlayerPref::SetLanguage(language);
  languageSelected().Emit();
}

Signal<>& GameData::languageSelected() { return RunState<LanguageListeners>(); }
