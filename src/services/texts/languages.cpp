/*
 * Answers questions about languages from one table that links each enum value to a file code, a
 * language tag and a name. Lookups go through Find; OrEnglish turns a failed one into the English
 * row, while FromPostFix and getLanuageName handle it themselves. FromDeviceTag goes the other
 * way, from a device's tag to a language, and treats Chinese and two older codes before it asks
 * the table.
 */
#include "services/texts/languages.h"

#include "engine/core/format.h"

using namespace engine;
using enum LanguageType;

namespace {

struct Language {
  LanguageType type;
  // Names the files and need not match the tag: German has "GE" here and "de" there, so the two
  // are not interchangeable.
  std::string_view code;
  std::string_view tag;
  std::string_view ownName;
};

// clang-format off
constexpr Language kLanguages[] = {
  {English,            "EN",  "en",      "English"},
  {ChineseTraditional, "HK",  "zh-Hant", "繁體中文"},
  {ChineseSimplified,  "CN",  "zh-Hans", "简体中文"},
  {Portuguese,         "PT",  "pt",      "Português"},
  {Russian,            "RU",  "ru",      "Pусский"},
  {French,             "FR",  "fr",      "Le Français"},
  {Spanish,            "SP",  "es",      "Español"},
  {Thai,               "TH",  "th",      "ไทย"},
  {Japanese,           "JP",  "ja",      "日本語"},
  {Korean,             "KR",  "ko",      "한국어"},
  {German,             "GE",  "de",      "Deutsch"},
  {Italian,            "IT",  "it",      "Italia"},
  {Vietnamese,         "VI",  "vi",      "Tiếng Việt"},
  {Indonesian,         "ID",  "id",      "Bahasa Indonesia"},
  {Filipino,           "FIL", "fil",     "Filipino"},
  {Persian,            "PE",  "fa",      "فارسی"},
};
// clang-format on

template <class Value>
const Language* Find(Value Language::*column, Value value) {
  // Compares the chosen column exactly, case included, so "en" does not match the code "EN".
  const Language* found = std::ranges::find(kLanguages, value, column);
  return found == std::end(kLanguages) ? nullptr : found;
}

// Takes the first row as English, so that row has to stay at the top of the table.
const Language& OrEnglish(const Language* language) { return language ? *language : kLanguages[0]; }

}  // namespace

std::string Languages::GetLanguagePostFix(LanguageType language) {
  return std::string(OrEnglish(Find(&Language::type, language)).code);
}

std::optional<LanguageType> Languages::FromPostFix(std::string_view code) {
  const Language* language = Find(&Language::code, code);
  return language ? std::optional(language->type) : std::nullopt;
}

std::string Languages::GetLanguagePath(LanguageType language) {
  return Format("{}/GameText_{}", ProjectTextAsset, GetLanguagePostFix(language));
}

std::string Languages::GetNotificationPath(LanguageType language) {
  return Format("{}/Notification_GameText_{}", ProjectTextAsset, GetLanguagePostFix(language));
}

std::string Languages::getLanuageName(LanguageType language) {
  const Language* known = Find(&Language::type, language);
  return known ? std::string(known->ownName) : NameOf(language);
}

std::vector<LanguageType> Languages::All() {
  std::vector<LanguageType> all;
  for (const Language& language : kLanguages) all.push_back(language.type);
  return all;
}

std::string_view Languages::TagOf(LanguageType language) {
  return OrEnglish(Find(&Language::type, language)).tag;
}

LanguageType Languages::FromDeviceTag(std::string_view tag) {
  // Without a hyphen, find returns npos and the whole tag is taken; "pt-BR" gives "pt".
  const std::string_view primary = tag.substr(0, tag.find('-'));
  // The table holds Chinese only with a script, as "zh-Hant" and "zh-Hans", which a bare "zh"
  // would never match. Here "zh-TW" gives traditional, "zh-Hans-HK" simplified, and plain "zh"
  // simplified.
  if (primary == "zh") {
    const auto has = [tag](std::string_view subtag) { return tag.find(subtag) != std::string_view::npos; };
    // A script says more than a region.
    const bool traditional = has("-Hant") || (!has("-Hans") && (has("-TW") || has("-HK") || has("-MO")));
    return traditional ? ChineseTraditional : ChineseSimplified;
  }
  // The older codes, which some systems still report.
  if (primary == "tl") return Filipino;
  if (primary == "in") return Indonesian;

  const LanguageType language = OrEnglish(Find(&Language::tag, primary)).type;
  return language == Persian ? English : language;
}
