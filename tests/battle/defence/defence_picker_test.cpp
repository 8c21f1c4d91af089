// The picker of the home defenders, played by touch over the board: troops only, four at most, each change
// saved at once, the flags shown and taken away, the board filtered while it is open and Go to the defence.
#include "battle/defence/defence_picker.h"

#include "board/boxes/drop_boxes.h"
#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "data/product_settings.h"
#include "data/save/save_data_manager.h"
#include "engine/scene/world.h"
#include "journeys/home_board.h"
#include "support/journey_test.h"

namespace {

using namespace engine;
using testing::ElementsAre;

constexpr int Key(int x, int z) { return (x + 1000) * 10000 + z + 1000; }

// Past the tutorial: the castle and a farm, a hero, six troops of which the wolf at (6, -2) guards already, a
// log, and a drop box that bursts into a villager.
constexpr std::string_view kTown = R"({
  "introStep": 25, "userLevel": 4,
  "itemStatusMap": {"801": {"itemId": 801, "level": 3}, "802": {"itemId": 802, "level": 1}},
  "heroStatusMap": {"70001": {"itemId": 70001}},
  "gridMap": {"10050998": 8013, "10060999": 8021, "10031001": 70001, "10060998": 12531,
              "10051000": 12501, "10061000": 12502, "10031000": 12511, "10041000": 12521, "10061001": 12512,
              "10041001": 10031, "10051001": 21},
  "defencePosKeyMap": [10060998]})";

class DefencePickerTest : public JourneyTest {
 protected:
  void Open() {
    Start({.profile = Json::Parse(kTown)});
    KY_ReadyGoDefenceManager::instance()->Setup();
    pilot->Wait(1);
  }
  void Play(std::string_view line) {
    const Json answer = pilot->Execute(line);
    ASSERT_EQ(answer.at("ok"), Json(true)) << line << ": " << answer.Dump();
  }
  void TapTile(int x, int z) {
    Play(Format("tap-tile {} {}", x, z));
    Play("wait 0.5");
  }

  static KY_ReadyGoDefenceManager& picker() { return *KY_ReadyGoDefenceManager::_instance; }
  // The tile of each slot that holds a defender, or 0.
  static std::vector<int> Slots() {
    std::vector<int> held;
    for (const Ref<KY_ReadyGoDefenceSlot>& slot : picker().allSlot) held.push_back(slot->posKey);
    return held;
  }
  static Ref<DragBlock> ItemAt(int x, int z) { return home_board::Tile(Key(x, z))->dragItem; }
  static bool Flagged(int x, int z) {
    const Ref<DragBlock> item = ItemAt(x, z);
    return item->flag && item->flag->activeSelf();
  }
  static std::vector<int> Saved() {
    const std::optional<UserProfile> saved =
        SaveDataManager::LoadUserProfile_Locally_Password(ProductSettings::kSavePassword);
    return saved ? saved->defencePosKeyMap : std::vector<int>{-1};
  }
};

TEST_F(DefencePickerTest, TroopsTappedOnTheBoardFillFourSlotsEachSavedAtOnceAndFlagged) {
  Open();
  EXPECT_THAT(Slots(), ElementsAre(Key(6, -2), 0, 0, 0, 0, 0)) << "the guard of before";
  const KY_ReadyGoDefenceSlot& first = *picker().allSlot[0];
  EXPECT_TRUE(first.haveObj->activeSelf());
  EXPECT_EQ(first.heroName->text(), "Wolf Lv.1");
  EXPECT_TRUE(first.stars[0]->activeSelf());
  EXPECT_FALSE(first.stars[1]->activeSelf());
  for (int i = 1; i < 6; ++i) {
    const KY_ReadyGoDefenceSlot& slot = *picker().allSlot[i];
    EXPECT_EQ(slot.noObj->activeSelf(), i < 4) << i;
    EXPECT_EQ(slot.lockedObj->activeSelf(), i >= 4) << i;
  }

  // A hero and a building are no troops for the slots.
  TapTile(3, 1);
  TapTile(6, -1);
  EXPECT_THAT(Slots(), ElementsAre(Key(6, -2), 0, 0, 0, 0, 0));

  TapTile(5, 0);
  EXPECT_THAT(Slots(), ElementsAre(Key(6, -2), Key(5, 0), 0, 0, 0, 0));
  EXPECT_EQ(picker().allSlot[1]->heroName->text(), "Rabbit Warrior Lv.1");
  EXPECT_TRUE(Flagged(5, 0));
  EXPECT_THAT(Saved(), ElementsAre(Key(6, -2), Key(5, 0))) << "saved as it was picked";
  TapTile(5, 0);
  EXPECT_THAT(Saved(), ElementsAre(Key(6, -2), Key(5, 0))) << "a defender is picked once";

  TapTile(6, 0);
  TapTile(3, 0);
  EXPECT_THAT(Slots(), ElementsAre(Key(6, -2), Key(5, 0), Key(6, 0), Key(3, 0), 0, 0));
  EXPECT_EQ(picker().allSlot[2]->heroName->text(), "Rabbit Warrior Lv.2");
  EXPECT_TRUE(picker().allSlot[2]->stars[1]->activeSelf());
  TapTile(4, 0);
  EXPECT_THAT(Slots(), ElementsAre(Key(6, -2), Key(5, 0), Key(6, 0), Key(3, 0), 0, 0)) << "no fifth";
  EXPECT_FALSE(Flagged(4, 0));
  EXPECT_THAT(Saved(), ElementsAre(Key(6, -2), Key(5, 0), Key(6, 0), Key(3, 0)));

  // A tap on a slot sends its defender off duty, and frees the slot for another.
  Play("tap Slots/Slot1");
  EXPECT_FALSE(Flagged(5, 0));
  EXPECT_THAT(Saved(), ElementsAre(Key(6, -2), Key(6, 0), Key(3, 0)));
  TapTile(4, 0);
  EXPECT_THAT(Slots(), ElementsAre(Key(6, -2), Key(4, 0), Key(6, 0), Key(3, 0), 0, 0));
  EXPECT_TRUE(Flagged(4, 0));
  EXPECT_THAT(Saved(), ElementsAre(Key(6, -2), Key(6, 0), Key(3, 0), Key(4, 0)));
  EXPECT_TRUE(Flagged(6, -2) && Flagged(6, 0) && Flagged(3, 0));
}

TEST_F(DefencePickerTest, WhileItIsOpenOnlyBuildingsHeroesAndTroopsShowAndCloseGivesTheBoardBack) {
  Open();
  EXPECT_TRUE(KY_ReadyGoDefenceManager::isDefenseSelectMode);
  EXPECT_TRUE(BoardPicking::isStopDragItemGlobally());
  EXPECT_FALSE(ItemAt(4, 1)->object().activeSelf()) << "the log";
  EXPECT_FALSE(ItemAt(5, 1)->object().activeSelf()) << "the villager";
  for (const auto& [x, z] : {std::pair{5, -2}, {6, -1}, {3, 1}, {5, 0}})
    EXPECT_TRUE(ItemAt(x, z)->object().activeSelf()) << x << "," << z;

  Play("tap Panel/CloseButton");
  Play("wait 1");
  EXPECT_FALSE(KY_ReadyGoDefenceManager::exists());
  EXPECT_FALSE(KY_ReadyGoDefenceManager::isDefenseSelectMode);
  EXPECT_FALSE(BoardPicking::isStopDragItemGlobally());
  EXPECT_TRUE(ItemAt(4, 1)->object().activeSelf());
  EXPECT_TRUE(ItemAt(5, 1)->object().activeSelf());
  EXPECT_TRUE(Flagged(6, -2)) << "the guard stays on duty";
  // The board is the board's again: a tap on a troop picks it up rather than posting it.
  TapTile(5, 0);
  EXPECT_FALSE(Flagged(5, 0));
}

TEST_F(DefencePickerTest, DefendSetsOffForTheDefenceOfTheIslands) {
  Open();
  TapTile(5, 0);
  Play("tap DefendButton");
  for (int i = 0; i < 50 && world().sceneName() != "qq_defence"; ++i) pilot->Wait(0.1);
  EXPECT_EQ(world().sceneName(), "qq_defence");
  EXPECT_FALSE(KY_ReadyGoDefenceManager::isDefenseSelectMode);
  EXPECT_FALSE(BoardPicking::isStopDragItemGlobally());
  EXPECT_THAT(Saved(), ElementsAre(Key(6, -2), Key(5, 0)));
}

}  // namespace
