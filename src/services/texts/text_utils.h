// Small operations over the text catalogue, and on what the player types.
#pragma once

#include "data/helpers/extensions.h"
#include "data/vocabulary/enums.h"
#include "data/vocabulary/item_type.h"
#include "services/clock/time_texts.h"

namespace engine {
class FitText;
}

struct GetTextUtils : TimeTexts {
  // "NO_TEXT" for an id that is not there.
  static std::string GetText(int id);
  static std::string GetText_Item(int id) { return GetText(id); }

  // These four mark a missing text as GameLanguageManager::GetText does.
  static std::string GetItemName(int id);
  static std::string GetRareName(RarityType rarity);
  static std::string GetFestName(int week);
  // "NO_TEXT" for what is no objective.
  static std::string GetObjectiveDesc(PassType type);
  // "Lv.3", as the language writes a level beside a name.
  static std::string LevelTag(int level);
};

struct TextInputHelper {
  static void InputText(engine::Label& label, std::string text) {
    MyExtensions::SetText(label, std::move(text));
  }
  // The fitter follows its label at the next layout by itself.
  static void InputText_CSF(engine::Label& label, std::string text, engine::FitText&) {
    InputText(label, std::move(text));
  }
  // False for a name with a rude word anywhere in it.
  static bool CheckIfNameOK(std::string_view name);
  // Gives kaf and yeh their Persian forms in place of the Arabic ones.
  static std::string replaceSomething(std::string text);

  static constexpr char LineEnding = '\n';
};
