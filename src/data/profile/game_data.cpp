#include "data/profile/game_data.h"

#include "engine/core/run_state.h"
#include "engine/host/host.h"

using namespace engine;

namespace {

struct LanguageListeners : Signal<> {};

}  // namespace

LanguageType GameData::localGameLanguage() {
  const int stored = host().preferences().Get(NameOf(QN_PlayerPType::PP_Language), LanguageType::NoSetting);
  return static_cast<LanguageType>(stored);
}

void GameData::SetLocalGameLanguage(LanguageType language) {
  host().preferences().Set(NameOf(QN_PlayerPType::PP_Language), language);
  languageSelected().Emit();
}

Signal<>& GameData::languageSelected() { return RunState<LanguageListeners>(); }
