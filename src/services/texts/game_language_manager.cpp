/*
 * Loads the text files of the selected language into one shared Catalogue and answers lookups from
 * it. InitText reads the stored preference, picks the files that stand for it and fills both maps;
 * ChangeLanguage then tells the listeners of OnRefreshLanguage and after them the registered
 * labels. Lookups before the first InitText find empty maps and return their marks for missing
 * ids. Parsing runs from GetAllText through AddIntoTextMap to Pieces and ParseId.
 */
#include "services/texts/game_language_manager.h"

#include <charconv>

#include "data/profile/game_data.h"
#include "engine/content/resources.h"
#include "engine/host/host.h"
#include "engine/scene/world.h"
#include "engine/text/unicode.h"
#include "services/developer_keys.h"
#include "services/game_signals.h"
#include "services/texts/text_labels.h"

using namespace engine;

namespace {

struct Catalogue {
  TextMap languageMap;
  TextMap notificationMap;
  LanguageType current = LanguageType::NoSetting;
  LanguageType shown = LanguageType::English;
  Signal<> refreshed;
  Signal<> labelMap;
};

Catalogue& catalogue() { return RunState<Catalogue>(); }

// Read once for the content check, which asks for it at every label.
struct EnglishTexts {
  TextMap map = GameLanguageManager::GetAllText(Languages::GetLanguagePath(LanguageType::English));
};

// Without the empty ones.
std::vector<std::string_view> Pieces(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  // "12★Hi" gives "12" and "Hi". The step is the byte length of the separator, since "★" takes
  // more than one byte in UTF-8.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + separator.size();
  }
  return pieces;
}

// Takes a piece only if all of it is a number that fits an int: "+12" gives 12, while "12a", "+-5"
// and a blank piece give nothing.
std::optional<int> ParseId(std::string_view piece) {
  std::string number = TrimSpace(piece);
  // from_chars accepts no leading plus, so it is removed here; one before a minus stays and makes
  // the parse fail.
  if (number.starts_with('+') && !number.starts_with("+-")) number.erase(0, 1);
  int id = 0;
  const char* end = number.data() + number.size();
  const auto [stop, error] = std::from_chars(number.data(), end, id);
  return error == std::errc() && stop == end ? std::optional(id) : std::nullopt;
}

std::string Message(const TextMap& map, int id) {
  const std::string* text = map.Find(id);
  return text ? ReplaceAll(*text, "^", "#") : Format("<MSG:{}>", id);
}

// The language whose file of that kind stands for `wanted`.
LanguageType Available(LanguageType wanted, std::string (*pathOf)(LanguageType)) {
  const std::string path = pathOf(wanted);
  // A value outside the language table, such as NoSetting, gets the English path and so counts as
  // English.
  const bool hasOwn = path != pathOf(LanguageType::English) && resources().Has(Resources::kTextKind, path);
  return hasOwn ? wanted : LanguageType::English;
}

}  // namespace

void GameLanguageManager::OnCreate() {
  instance = this;
  GameData::languageSelected().Add(this, ChangeLanguage);
}

void GameLanguageManager::OnStart() {
  world().KeepAcrossScenes(object());
  ChangeLanguage();
  SetNotification();
}

void GameLanguageManager::OnFrame(float) {
  if (!DeveloperKeyPressed(Key{'l'})) return;
  InitText();
  OnRefreshLanguage().Emit();
}

std::string GameLanguageManager::GetText(int index) {
  const std::string* text = languageMap().Find(index);
  return text ? *text : Format("<N/A> - {}", index);
}

std::string GameLanguageManager::GetStringById(int sid) { return Message(languageMap(), sid); }

std::string GameLanguageManager::GetNoticeById(int sid) { return Message(catalogue().notificationMap, sid); }

std::string GameLanguageManager::GetItemTypeText(ItemType type) {
  switch (type) {
    case ItemType::Coin: return GetText(101);
    case ItemType::Gem: return GetText(102);
    case ItemType::Star: return GetText(103);
    default: return GetText(type);
  }
}

const TextMap& GameLanguageManager::languageMap() { return catalogue().languageMap; }

LanguageType GameLanguageManager::CurrentLanguage() { return catalogue().current; }

LanguageType GameLanguageManager::ShownLanguage() { return catalogue().shown; }

std::vector<LanguageType> GameLanguageManager::Selectable() {
  std::vector<LanguageType> languages = All();
  std::erase_if(languages, [](LanguageType language) {
    // Only the game texts decide: a language without a notification file stays selectable.
    return Available(language, GetLanguagePath) != language && language != LanguageType::English;
  });
  return languages;
}

void GameLanguageManager::InitText() {
  Catalogue& texts = catalogue();
  texts.current = GameData::localGameLanguage();
  texts.shown = Available(texts.current, GetLanguagePath);
  texts.languageMap = GetAllText(GetLanguagePath(texts.shown));
  // Notifications fall back on their own, from the preference and not from `shown`: a language
  // with game texts but no notification file keeps its own game texts beside English
  // notifications.
  texts.notificationMap = GetAllText(GetNotificationPath(Available(texts.current, GetNotificationPath)));
  // Follows the language of the loaded texts, which is English when the preferred one has no file.
  SetTextLanguage(TagOf(texts.shown));
}

void GameLanguageManager::ChangeLanguage() {
  InitText();
  OnRefreshLanguage().Emit();
  // The labels read the catalogue when they refill, so this has to follow InitText.
  catalogue().labelMap.Emit();
}

void GameLanguageManager::DetectAndSetupLanguage() {
  GameData::SetLocalGameLanguage(FromDeviceTag(host().device().language));
}

void GameLanguageManager::SetNotification() { gameSignals().notificationsWanted.Emit(); }

Signal<>& GameLanguageManager::OnRefreshLanguage() { return catalogue().refreshed; }

void GameLanguageManager::RegisterThis(LanguageHelper& label) {
  catalogue().labelMap.Add(&label, [&label] { label.OnLangChanged(); });
}

void GameLanguageManager::RemoveThis(LanguageHelper& label) { catalogue().labelMap.Remove(&label); }

void GameLanguageManager::AddIntoTextMap(TextMap& map, std::string_view file) {
  for (const std::string_view line : Pieces(file, "\n")) {
    const std::vector<std::string_view> pieces = Pieces(line, "★");
    const std::optional<int> id = pieces.empty() ? std::nullopt : ParseId(pieces[0]);
    // Of "7★A" and "7★B" the first stays. "12★" gives an empty text, as Pieces drops the empty
    // end, and whatever follows a second text separator is ignored.
    if (id) map.insert({*id, std::string(pieces.size() > 1 ? pieces[1] : "")});
  }
}

TextMap GameLanguageManager::GetAllText(std::string_view path) {
  TextMap map;
  AddIntoTextMap(map, resources().LoadText(path).value_or(""));
  return map;
}

void GameLanguageManager::RequireText(int index) {
  if (!RunState<EnglishTexts>().map.contains(index)) {
    throw std::runtime_error(Format("there is no text {}", index));
  }
}
