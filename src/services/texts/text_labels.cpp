/*
 * Fills labels from the text catalogue by two routes. GameTextLoader listens to OnRefreshLanguage
 * from its creation and builds its text from the raw map; LanguageHelper registers at its start
 * and takes its text from GetText. LanguageScanner does not use the loaded catalogue: it reads the
 * files of the languages itself and compares their ids with the English ones.
 */
#include "services/texts/text_labels.h"

#include "engine/text/unicode.h"
#include "services/texts/game_language_manager.h"
#include "services/texts/text_utils.h"
#include "services/widgets/font_pro.h"

using namespace engine;

void GameTextLoader::Describe(Type<GameTextLoader>& type) {
  type.Field("languageIndex", &GameTextLoader::languageIndex);
  type.Field("afterWords", &GameTextLoader::afterWords);
  type.Field("beforeWords", &GameTextLoader::beforeWords);
  type.Field("isTextMesh", &GameTextLoader::isTextMesh);
  type.Field("isUpperCase", &GameTextLoader::isUpperCase);
}

void GameTextLoader::Validate() const {
  if (!GetText()) throw std::runtime_error("its object has no label");
  GameLanguageManager::RequireText(languageIndex);
}

void GameTextLoader::OnCreate() {
  GameLanguageManager::OnRefreshLanguage().Add(this, [this] { OnRefreshLanguage(); });
  OnRefreshLanguage();
}

void GameTextLoader::OnRefreshLanguage() {
  const std::string* text = GameLanguageManager::languageMap().Find(languageIndex);
  if (!text) return;

  const Ref<FontPro> fontPro = GetComponent<FontPro>();
  // Only a FontPro gets "#" for "^"; other labels receive the text as it is stored.
  std::string whole = beforeWords + (fontPro ? ReplaceAll(*text, "^", "#") : *text) + afterWords;
  // Capitals depend on the language, and the text may be the English one that stands in for the
  // selected language, so the shown language decides.
  if (isUpperCase) whole = ToUpper(whole, Languages::TagOf(GameLanguageManager::ShownLanguage()));
  if (fontPro) {
    fontPro->SetText(whole);
  } else if (isTextMesh) {
    GetText()->SetText(whole);
  } else {
    TextInputHelper::InputText(*GetText(), std::move(whole));
  }
}

void LanguageHelper::Describe(Type<LanguageHelper>& type) {
  type.Field("label", &LanguageHelper::label);
  type.Field("textKey", &LanguageHelper::textKey);
}

void LanguageHelper::Validate() const {
  if (!label && !GetComponent<Label>()) throw std::runtime_error("it has no label");
  GameLanguageManager::RequireText(textKey);
}

void LanguageHelper::OnCreate() {
  if (!label) label = GetComponent<Label>();
}

void LanguageHelper::OnStart() {
  GameLanguageManager::RegisterThis(*this);
  // Registering only covers later changes, so the first text is set here.
  OnLangChanged();
}

void LanguageHelper::OnLangChanged() {
  // A missing id shows as "<N/A> - 12" here, where GameTextLoader would leave its label alone.
  label->SetText(ReplaceAll(GameLanguageManager::GetText(textKey), "<br>", "\n"));
}

void LanguageScanner::OnStart() { Log(LogLevel::Warning, Report()); }

std::string LanguageScanner::Report() {
  const auto textsOf = [](LanguageType language) {
    return GameLanguageManager::GetAllText(Languages::GetLanguagePath(language));
  };
  const std::vector<int> ids = textsOf(LanguageType::English).keys();
  std::string report;
  // Walks the enum by number, so a language is covered only if its value lies between these two.
  for (int value = LanguageType::ChineseTraditional; value <= LanguageType::Filipino; ++value) {
    const auto language = static_cast<LanguageType>(value);
    // A missing file gives an empty map, so all English ids are listed for it.
    const TextMap texts = textsOf(language);
    report += Format("Lang Missing: {}\n", NameOf(language));
    for (const int id : ids) {
      if (!texts.contains(id)) report += Format("{}\n", id);
    }
  }
  return report;
}
