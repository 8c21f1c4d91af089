// Labels that the code puts together from numbers and names read in the player's language, not in the
// English words that the code once wrote itself.

#include "buildings/details/building_details.h"
#include "hud/overlay/overlay_game_ui.h"
#include "hud/settings/game_settings.h"
#include "journeys/town_journey.h"
#include "services/lazy_utils.h"

namespace {

using namespace engine;
using testing::HasSubstr;
using testing::Not;

// Past the tutorial, with a farm at 2.
constexpr const char* kTown = R"({
  "introStep": 25, "unlockedTiles": 40,
  "itemStatusMap": {"801": {"itemId": 801, "level": 4}, "802": {"itemId": 802, "level": 2}},
  "gridMap": {"10050998": 8014, "10041001": 8022}})";
constexpr int kFarmX = 4, kFarmZ = 1;

class CodeWordsJourneyTest : public TownJourneyTest {
 protected:
  // What each label reads once the game has started in `language`.
  std::map<std::string, std::string> Labels(LanguageType language) {
    Start({.language = language, .profile = Json::Parse(kTown)});
    std::map<std::string, std::string> labels;
    profile().battlePassTier = 5;
    OverlayGameUI::Instance->RefreshTier();
    labels["pass badge"] = OverlayGameUI::Instance->BP_Tier->text();
    labels["time left"] = LazyUtils::ToTimeLeft(2 * kTicksPerDay + kTicksPerHour);
    // The first tap harvests the farm's first batch, the second opens its details.
    for (int tap = 0; tap < 2; ++tap) {
      Play(Format("tap-tile {} {}", kFarmX, kFarmZ));
      Play("wait 1");
    }
    labels["farm title"] = UI_BuildingDetails::instance->buildingLevelName->text();
    labels["farm income"] = UI_BuildingDetails::instance->incomeLabel->text();
    UI_BuildingDetails::instance->OnClickExit();
    Play("wait 1");
    Play("tap SettingsButton");
    Play("wait 0.5");
    labels["music row"] = KY_Setting::instance->music_text->text();
    pilot.reset();
    return labels;
  }
};

TEST_F(CodeWordsJourneyTest, TheBadgeTheDetailsTheSettingsAndTheTimesReadInTheChosenLanguage) {
  const std::map<std::string, std::string> english = Labels(LanguageType::English);
  EXPECT_EQ(english.at("pass badge"), "Rank 5");
  EXPECT_EQ(english.at("time left"), "2d 1h 0m ");
  EXPECT_EQ(english.at("farm title"), "Farm<color=yellow> (Lv.2)</color>");
  EXPECT_THAT(english.at("farm income"), testing::StartsWith("30 coins in <br>"));
  EXPECT_EQ(english.at("music row"), "Music On");

  // Japanese, as its players do, keeps "Lv." before a number.
  const struct {
    LanguageType language;
    std::vector<std::string> englishWords;
  } cases[] = {
      {LanguageType::German, {"Rank", "Lv.", "coins", "On", "d "}},
      {LanguageType::Japanese, {"Rank", "coins", "On", "d ", "Farm"}},
  };
  for (const auto& [language, englishWords] : cases) {
    SCOPED_TRACE(NameOf(language));
    for (const auto& [label, text] : Labels(language)) {
      EXPECT_NE(text, english.at(label)) << label;
      for (const std::string& word : englishWords) EXPECT_THAT(text, Not(HasSubstr(word))) << label;
    }
  }
}

}  // namespace
