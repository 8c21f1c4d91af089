// The stored preferences whose keys are the names of QN_PlayerPType.
#pragma once

#include "data/vocabulary/enums.h"

struct QN_PlayerPref {
  // NoSetting until one has been stored.
  static LanguageType GetLanguage();
  // Only stores it: the game selects a language through GameData.
  static void SetLanguage(LanguageType language);

  // On means landscape.
  static bool GetScreenRotateOn();
  static void SetScreenRotateOn(bool on);
};
