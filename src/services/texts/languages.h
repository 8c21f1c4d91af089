// The languages of the catalogue: their files, their names, and the devices that select them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/vocabulary/enums.h"

// GameLanguageManager offers the same operations.
struct Languages {
  // The code that ends the names of a language's files; "EN" for what is no language.
  static std::string GetLanguagePostFix(LanguageType language);
  static std::optional<LanguageType> FromPostFix(std::string_view code);
  static std::string GetLanguagePath(LanguageType language);
  static std::string GetNotificationPath(LanguageType language);
  // In the language itself.
  static std::string getLanuageName(LanguageType language);
  // Every language of the game, English first.
  static std::vector<LanguageType> All();

  // A tag such as "pt" or "zh-Hant"; "en" for what is no language.
  static std::string_view TagOf(LanguageType language);
  // English for a language that the game lacks, and for Persian, which only the player selects.
  static LanguageType FromDeviceTag(std::string_view tag);

  static constexpr std::string_view ProjectTextAsset = "QuarrowText";
};
