// The text catalogue: every text that the player sees, by id, in the selected language. See docs/texts.md.
#pragma once

#include <string>
#include <string_view>

#include "data/vocabulary/item_type.h"
#include "engine/core/ordered_map.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "services/texts/languages.h"

class LanguageHelper;

using TextMap = engine::OrderedMap<int, std::string>;

// On the persistent root, where it loads the catalogue at its start and whenever a language is selected.
// A test or tool without that root calls InitText.
class GameLanguageManager : public engine::Component, public Languages {
 public:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;

  // "<N/A> - 12" for an id that is not there.
  static std::string GetText(int index);
  // With "#" for every "^", and "<MSG:12>" for an id that is not there.
  static std::string GetStringById(int sid);
  // Likewise, from the texts of the local notifications.
  static std::string GetNoticeById(int sid);
  // An item's name; the currencies have ids of their own.
  static std::string GetItemTypeText(ItemType type);

  static const TextMap& languageMap();
  // The stored preference as of the last load, so NoSetting until one is stored.
  static LanguageType CurrentLanguage();
  // The language that the texts are really in: English while the selected one has no file.
  static LanguageType ShownLanguage();
  // English and every language that has its game texts, in the order of All: a choice of any other would
  // show English.
  static std::vector<LanguageType> Selectable();

  // Loads the stored language. A file that the language lacks is replaced by the English one.
  static void InitText();
  // InitText, and then every label is refilled.
  static void ChangeLanguage();
  // Selects the device's language.
  static void DetectAndSetupLanguage();
  // Has the local notifications scheduled, whose texts must be loaded by then.
  static void SetNotification();

  // After a change of language, and after the developer's reload.
  static engine::Signal<>& OnRefreshLanguage();
  // The label is refilled after a change of language only, later than OnRefreshLanguage and in the order of
  // registration, until it is removed or destroyed.
  static void RegisterThis(LanguageHelper& label);
  static void RemoveThis(LanguageHelper& label);

  // Adds the "id★text" lines of a file. Other lines, and ids that the map already has, are skipped.
  static void AddIntoTextMap(TextMap& map, std::string_view file);
  // The texts of one file, apart from the catalogue; none when the file is missing.
  static TextMap GetAllText(std::string_view path);
  // For Validate: throws unless the English game texts have this id.
  static void RequireText(int index);

  static inline engine::Ref<GameLanguageManager> instance;
};
