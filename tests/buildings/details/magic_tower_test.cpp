/*
 * Opens the popup of a built magic tower, chooses a spell by touch and checks when the choice
 * reaches the spell bar and the stored profile. The choice changes the profile in memory at once,
 * while the save waits until the popup closes. ShowDetail is the way in, as for other buildings,
 * but for a built tower it leads to UI_MagicTower.
 */
#include "buildings/details/magic_tower.h"

#include "battle/spells/spells.h"
#include "buildings/details/building_details.h"
#include "data/product_settings.h"
#include "data/save/save_data_manager.h"
#include "support/journey_test.h"

namespace {

using namespace engine;

// Past the tutorial, with a magic tower at level 3.
constexpr const char* kTower = R"({
  "introStep": 25, "unlockedMap": {"15001": 1},
  "itemStatusMap": {"801": {"itemId": 801, "level": 4}, "812": {"itemId": 812, "level": 3}}})";

class MagicTowerTest : public JourneyTest {
 protected:
  MagicTowerTest() { Start({.profile = Json::Parse(kTower)}); }

  void Play(std::string_view line) {
    const Json answer = pilot->Execute(line);
    ASSERT_EQ(answer.at("ok"), Json(true)) << line << ": " << answer.Dump();
  }
  void Open() {
    // The level given here is the one in kTower, and the title and the spells' figures are checked
    // against it.
    UI_BuildingDetails::ShowDetail(ItemType::MagicTower, 3);
    Play("wait 0.5");
  }
  void Close() {
    Play("tap CloseButton");
    Play("wait 0.6");
  }
  static UserProfile& profile() { return SaveDataManager::GetProfile(); }
  static std::optional<UserProfile> saved() {
    return SaveDataManager::LoadUserProfile_Locally_Password(ProductSettings::kSavePassword);
  }
  // The rows' texts, with a mark on the selected one.
  static std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (const Ref<UI_MagicItem>& row : UI_MagicTower::instance->magicItems)
      rows.push_back((row->toggleTick->activeSelf() ? "* " : "") + row->powerLabel->text());
    return rows;
  }
};

TEST_F(MagicTowerTest, TheSpellIsChosenByTouchAndSavedOnClose) {
  Open();
  ASSERT_TRUE(UI_MagicTower::IsShown);
  EXPECT_FALSE(UI_BuildingDetails::isShow) << "a built tower opens its spells, not the details";
  EXPECT_EQ(UI_MagicTower::instance->titleLabel->text(), "Magic Tower<color=yellow>(Lv.3)</color>");
  // kTower names no chosen spell, so the first row, number 0, carries the mark.
  EXPECT_THAT(Rows(), testing::ElementsAre("* Fireball<br><color=yellow>Damage: 64</color>",
                                           "Healing Circle<br><color=green>Healing: 80</color>",
                                           "Decoy<br><color=#FA99FF>Strength: 3</color>"));

  Play("tap Healing");
  EXPECT_EQ(profile().selectedMagic, 1);
  EXPECT_THAT(Rows()[1], testing::StartsWith("* "));
  EXPECT_EQ(KY_MagicSkillManager::instance->skills.at(0)->mySkill, MagicEnum::RangeAddHpMagic)
      << "the spell bar shows the choice at once";
  EXPECT_EQ(saved()->selectedMagic, 0) << "nothing is written until the popup closes";
  Close();
  EXPECT_FALSE(UI_MagicTower::instance->object().activeSelf());
  EXPECT_EQ(saved()->selectedMagic, 1);

  // Picking the spell that is already chosen still counts as a change.
  Open();
  Play("tap Healing");
  // The gems serve as a probe. They are changed in memory only, so 7 turns up in storage if
  // closing saves the profile, even though the chosen spell is the same.
  profile().userGem = 7;
  Close();
  EXPECT_EQ(saved()->userGem, 7);

  Open();
  // The same probe the other way round: nothing was chosen, so the 9 must not be stored and the 7
  // from the earlier close remains.
  profile().userGem = 9;
  Close();
  EXPECT_EQ(saved()->userGem, 7) << "closing without a choice writes nothing";
}

}  // namespace
