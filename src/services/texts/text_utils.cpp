/*
 * Turns game values such as a week, a rarity or an objective into text ids and looks them up in
 * the loaded catalogue. TextInputHelper works on the given strings alone: one method checks a
 * name, another replaces letter forms.
 */
#include "services/texts/text_utils.h"

#include "engine/text/unicode.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

namespace {

constexpr const char* kNoText = "NO_TEXT";
constexpr int kEventWeekTexts = 220001;
constexpr int kObjectiveTexts = 250000;
constexpr int kLevelTagText = 908805;

}  // namespace

std::string GetTextUtils::GetText(int id) { return GameLanguageManager::languageMap().Get(id, kNoText); }

std::string GetTextUtils::GetItemName(int id) { return GameLanguageManager::GetText(id); }

std::string GetTextUtils::GetRareName(RarityType rarity) { return GameLanguageManager::GetText(rarity); }

std::string GetTextUtils::GetFestName(int week) {
  // Week 0 has id 220001, week 3 has 220004.
  return GameLanguageManager::GetText(kEventWeekTexts + week);
}

std::string GetTextUtils::GetObjectiveDesc(PassType type) {
  if (type < PassType::KillEnemy || type > PassType::MergeTroop) return kNoText;
  return GameLanguageManager::GetText(kObjectiveTexts + type);
}

std::string GetTextUtils::LevelTag(int level) {
  return ReplaceAll(GameLanguageManager::GetText(kLevelTagText), "<LEVEL>", std::to_string(level));
}

bool TextInputHelper::CheckIfNameOK(std::string_view name) {
  // As a label would show it: an invisible character must not hide a word.
  const std::string shown = ToUpper(RemoveInvisible(name));
  // The words and the name are both in capitals here, which makes the search ignore case; a new
  // word has to be added in capitals too.
  for (const char* word : {"FUCK", "SHIT", "DAMN", "ASSHOLE", "BITCH"}) {
    if (shown.find(word) != std::string::npos) return false;
  }
  return true;
}

std::string TextInputHelper::replaceSomething(std::string text) {
  constexpr std::pair<const char*, const char*> kForms[] = {
      {"\uFED9", "\u06A9"}, {"\uFEDA", "\uFB8F"}, {"\uFEF1", "\u06CC"}, {"\uFEF2", "\uFBFD"}};
  // The keys are isolated and final presentation forms, not the base letters. No replacement is
  // itself a key, so the order of the pairs does not matter.
  for (const auto& [arabic, persian] : kForms) text = ReplaceAll(std::move(text), arabic, persian);
  return text;
}
