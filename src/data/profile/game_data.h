// The selected language. It is a stored preference, so it outlives the profile.
#pragma once

#include "data/vocabulary/enums.h"
#include "engine/core/signal.h"

struct GameData {
  // NoSetting until one has been stored.
  static LanguageType localGameLanguage();
  static void SetLocalGameLanguage(LanguageType language);
  // Emitted after every SetLocalGameLanguage; the text catalogue reloads on it.
  static engine::Signal<>& languageSelected();
};
