// The components that fill a label from the text catalogue, and one that reports what is not translated.
#pragma once

#include "engine/ui/label.h"

// Fills the label of its object when it is created or enabled and after every reload, even while disabled.
// The label keeps what it shows when the language lacks the id.
class GameTextLoader : public engine::Component {
 public:
  static void Describe(engine::Type<GameTextLoader>& type);
  void Validate() const override;
  void OnCreate() override;
  void OnEnable() override { OnRefreshLanguage(); }

  void OnRefreshLanguage();
  engine::Ref<engine::Label> GetText() const { return GetComponent<engine::Label>(); }

  int languageIndex = 0;
  std::string afterWords;
  std::string beforeWords;
  bool isTextMesh = false;  // a label that is no FontPro then keeps <VR>
  bool isUpperCase = false;
};

// Fills a label at its start and after a change of language, with real line feeds for <br>.
class LanguageHelper : public engine::Component {
 public:
  static void Describe(engine::Type<LanguageHelper>& type);
  void Validate() const override;
  void OnCreate() override;
  void OnStart() override;

  void OnLangChanged();

  engine::Ref<engine::Label> label;  // that of its own object, unless set
  int textKey = 0;
};

// For developers: logs its report when it starts.
class LanguageScanner : public engine::Component {
 public:
  void OnStart() override;

  // A heading for each language but Persian, and below it the English ids that its file lacks.
  static std::string Report();
};
