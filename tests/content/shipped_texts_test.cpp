// The text files that ship: they are well formed, and hold every id that data or code can ask for.

#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>

#include "data/tables/army_table.h"
#include "data/tables/bonus_tables.h"
#include "data/tables/building_table.h"
#include "data/tables/dialog_table.h"
#include "data/tables/equipment_table.h"
#include "data/tables/event_week_table.h"
#include "data/tables/player_names.h"
#include "data/vocabulary/item_keys.h"
#include "engine/host/assets_folder.h"
#include "engine/text/text_layout.h"
#include "services/texts/game_language_manager.h"
#include "services/texts/text_utils.h"
#include "services/texts/translations.h"
#include "support/engine_test.h"

namespace {

using namespace engine;
using testing::HasSubstr;
using testing::Not;

// Every language ships its files, so a missing one fails the check; while a new language is being written,
// false names it only as a warning.
constexpr bool kEveryLanguageMustHaveItsFiles = true;

// The language whose text file this is: its code ends the name.
LanguageType LanguageOfFile(std::string_view path) {
  return Languages::FromPostFix(path.substr(path.rfind('_') + 1)).value_or(LanguageType::English);
}

class ShippedTextsTest : public EngineTest {
 protected:
  ShippedTextsTest() { MountGameAssets(); }

  static bool HasText(int id) { return GameLanguageManager::languageMap().contains(id); }
  static bool HasNotice(int id) { return !GameLanguageManager::GetNoticeById(id).starts_with("<MSG:"); }
};

// The game skips a faulty line without a word, so this is where one is found.
TEST_F(ShippedTextsTest, EveryLineIsACommentOrANewIdWithATextThatCanBeShown) {
  const std::regex entry(R"((\d+)★((?!.*★)\S(?:.*\S)?))");
  const std::regex mark("<(NAME|NUM|VALUE|LEVEL|BUILDING|ITEM|VR)>");
  for (const std::string& path : resources().Paths(Resources::kTextKind)) {
    if (!path.starts_with(Languages::ProjectTextAsset)) continue;
    // Chinese, Japanese and Korean each draw from their own face, which must have the file's characters.
    SetTextLanguage(Languages::TagOf(LanguageOfFile(path)));
    std::set<std::string> ids;
    std::istringstream lines(*resources().LoadText(path));
    for (std::string line; std::getline(lines, line);) {
      if (line.empty() || line.starts_with("# ")) continue;
      SCOPED_TRACE(path + ": " + line);
      std::smatch parts;
      ASSERT_TRUE(std::regex_match(line, parts, entry));
      EXPECT_TRUE(ids.insert(parts[1]).second) << "the id is repeated";
      const std::string shown = PlainText(std::regex_replace(parts.str(2), mark, ""));
      EXPECT_THAT(shown, Not(HasSubstr("<"))) << "an unknown tag";
      EXPECT_EQ(MissingCharacters(shown), "");
    }
    EXPECT_FALSE(ids.empty()) << path;
  }
}

// A mark that its caller does not replace would reach the player, and one that is lost takes a number with
// it.
TEST_F(ShippedTextsTest, TextsHaveExactlyTheMarksThatTheirCallersReplace) {
  const std::pair<std::vector<int>, std::set<std::string>> cases[] = {
      {{249, 265, 276, 284, 433}, {"NUM"}},
      {{280, 210057}, {"NAME"}},
      {{174, 610, 250001, 250002, 250003, 250004, 250005, 250006}, {"VALUE"}},
      {{260}, {"BR", "NUM"}},
      {{261}, {"BR", "ITEM"}},
      {{301}, {"BR", "BUILDING", "LEVEL"}},
  };
  const std::regex mark("<([A-Z]+)>");
  for (const auto& [ids, expected] : cases) {
    for (const int id : ids) {
      const std::string text = GameLanguageManager::GetText(id);
      const std::set<std::string> marks(std::sregex_token_iterator(text.begin(), text.end(), mark, 1), {});
      EXPECT_EQ(marks, expected) << id;
    }
  }
}

// Every language's files hold every English id, with the marks that code replaces or reads; an id that
// English lacks is a misspelt one.
TEST_F(ShippedTextsTest, EveryLanguageHasEveryTextWithTheSameMarks) {
  const std::pair<std::string (*)(LanguageType), const char*> kinds[] = {
      {Languages::GetLanguagePath, "game texts"}, {Languages::GetNotificationPath, "notifications"}};
  std::vector<std::string> missing;
  for (const auto& [pathOf, kind] : kinds) {
    const TextMap english = GameLanguageManager::GetAllText(pathOf(LanguageType::English));
    ASSERT_FALSE(english.empty()) << kind;
    for (const auto& [name, language] : NamesOf(LanguageType{})) {
      const std::string path = pathOf(language);
      if (language == LanguageType::English || language == LanguageType::NoSetting) continue;
      if (!resources().Has(Resources::kTextKind, path)) {
        missing.push_back(path);
        continue;
      }
      for (const std::string& fault : Translations::Faults(english, GameLanguageManager::GetAllText(path)))
        ADD_FAILURE() << path << ": " << fault;
    }
  }
  for (const std::string& path : missing) {
    if (kEveryLanguageMustHaveItsFiles) {
      ADD_FAILURE() << path << " is missing";
    } else {
      std::cout << "warning: " << path << " is missing, so that language shows the English texts\n";
    }
  }
}

TEST_F(ShippedTextsTest, TheFontsHaveTheNamesOfTheLanguagesAndOfTheSimulatedPlayers) {
  for (const auto& [name, language] : NamesOf(LanguageType{})) {
    EXPECT_EQ(MissingCharacters(Languages::getLanuageName(language)), "") << name;
  }
  // The ladder shows them in every language, whose faces differ for Chinese, Japanese and Korean.
  using Names = StaticPlayerIconData;
  for (const auto& [languageName, language] : NamesOf(LanguageType{})) {
    SetTextLanguage(Languages::TagOf(language));
    for (const auto* names : {&Names::FakeName, &Names::SimNameOne, &Names::SimNameTwo}) {
      for (const std::string& name : *names) EXPECT_EQ(MissingCharacters(name), "") << languageName << name;
    }
  }
}

TEST_F(ShippedTextsTest, EveryIdThatTheEnumerationsAndTablesGiveExists) {
  std::set<int> ids{ItemConst::IslandNumber1, ItemConst::IslandNumber2};
  const auto addLevels = [&](int key, int first, int last) {
    for (int level = first; level <= last; ++level) ids.insert(ItemKeys::GeneratePrefabKey(key, level));
  };
  for (const auto& [name, type] : NamesOf(ItemType{})) {
    if (type == ItemType::None) continue;
    ids.insert(type);
    EXPECT_THAT(GameLanguageManager::GetItemTypeText(type), Not(HasSubstr("N/A"))) << name;
    if (ItemKeys::CheckIfResource(type) || ItemKeys::CheckIfUpgradeItem(type)) addLevels(type, 1, 8);
    if (ItemKeys::CheckIfFriendlyUnit(type)) {
      addLevels(type, 1, 3);
      ids.insert(type * 10 + 5);  // its slogan
    }
  }
  for (const auto& [key, building] : StaticBuildingData::buildingMap) addLevels(key, 0, building.maxLevel);
  for (const auto& [key, unit] : StaticArmyData::armyMap) {
    ids.insert({key, unit.rarity});
    if (unit.attackType != AtkType::None) ids.insert(unit.attackType);
  }
  for (const auto& [key, item] : StaticItemData::itemMap) ids.insert({key, item.rarity + 199});
  for (const auto& [tile, templateKey] : StaticIslandUnlock::unlockIslandBonus) ids.insert(templateKey);
  for (const auto& [boss, gift] : StaticBossData::bossGemBonus) ids.insert(boss);
  for (const int id : ids) EXPECT_TRUE(HasText(id)) << id;

  for (const auto& [key, story] : StaticDialogData::storyMap) {
    for (int line = 0; line <= story.maxStep; ++line) {
      // Neither the mark of a missing text nor a tag, which would be typed out letter by letter.
      EXPECT_THAT(GameLanguageManager::GetText(story.GetSpeechId(line)), Not(HasSubstr("<")));
    }
  }
  for (const auto& [name, type] : NamesOf(PassType{})) {
    if (type == PassType::None) continue;
    EXPECT_THAT(GetTextUtils::GetObjectiveDesc(type), HasSubstr("<VALUE>")) << name;
  }
  for (const auto& [name, week] : NamesOf(EventWeekType{})) {
    EXPECT_THAT(GetTextUtils::GetFestName(week), Not(HasSubstr("N/A"))) << name;
  }
  // Every week with rewards is announced, by a title that the two files number differently.
  for (const auto& [week, days] : StaticEventWeekData::EventWeekReward) {
    EXPECT_EQ(GameLanguageManager::GetNoticeById(220000 + week), GetTextUtils::GetFestName(week)) << week;
  }
}

TEST_F(ShippedTextsTest, EveryIdThatTheCodeSpellsOutExists) {
  const std::regex use(R"re(\b(GetText|GetText_Item|GetItemName|GetStringById|GetNoticeById|ShowMessage|)re"
                       R"re(ShowMsg|AddMsg)\(([^()"]*)\)|\b(k\w+Text) = (\d+);)re");
  const std::regex wholeNumber(R"((?:^|[?:] )(\d+)(?= :|,|$))");
  const auto sources = std::filesystem::canonical(AssetsFolder()).parent_path() / "src";
  int found = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(sources)) {
    std::ifstream in(file.path());
    for (std::string line; file.is_regular_file() && std::getline(in, line);) {
      // Spares most lines the patterns.
      const auto has = [&](const char* part) { return line.find(part) != std::string::npos; };
      if (!has("Text") && !has("ById") && !has("ItemName") && !has("Msg") && !has("Message")) continue;
      for (std::sregex_iterator call(line.begin(), line.end(), use), end; call != end; ++call) {
        const std::string arguments = call->str(2) + call->str(4);
        for (std::sregex_iterator id(arguments.begin(), arguments.end(), wholeNumber); id != end; ++id) {
          ++found;
          const auto exists = call->str(1) == "GetNoticeById" ? HasNotice : HasText;
          EXPECT_TRUE(exists(std::stoi(id->str(1)))) << file.path() << " names " << id->str(1);
        }
      }
    }
  }
  EXPECT_GT(found, 0);
}

}  // namespace
