/*
 * Plays the screen where units are picked for a raid, the mine or a boss, from its opening to the
 * handing over of the list in KY_SpawnHeroManager::battleHeros. StartWith loads a profile, Play
 * sends the pilot a line such as a tap or a wait, and the checks then look at the slots, at the
 * units on the board and at static state that outlives the screen. A picked unit is hidden on the
 * board but stays in its tile's data, so Unit finds it in either state. Flights and closing take
 * time, which is why many steps are followed by a wait.
 */
#include "battle/prepare/ready_go.h"

#include "battle/deploy/deploy_bar.h"
#include "battle/field/field_pieces.h"
#include "battle/prepare/ready_go_slot.h"
#include "battle/result/finish.h"
#include "board/grid/drag_block_manager.h"
#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "buildings/details/building_details.h"
#include "buildings/details/building_indicator.h"
#include "buildings/heroes/hero_upgrade_panel.h"
#include "data/profile/tutor_flags.h"
#include "data/save/save_data_manager.h"
#include "engine/content/resources.h"
#include "engine/core/format.h"
#include "engine/core/screen.h"
#include "engine/scene/world.h"
#include "hud/overlay/overlay_game_ui.h"
#include "meta/popups/quick_purchase.h"
#include "services/common_util.h"
#include "support/journey_test.h"

namespace {

using namespace engine;
using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Packs a tile into the number that the profile's gridMap uses: Key(5, 0) is 1005 * 10000 + 1000 =
// 10051000, and Key(6, -1) is 10060999. The offsets keep small negative coordinates positive, and
// z must stay within -1000 to 8999 or it would spill into the digits of x.
constexpr int Key(int x, int z) { return (x + 1000) * 10000 + z + 1000; }

// Past the tutorial with the ship at level 3: three troop slots and two hero slots. Four heroes, of whom the
// cat comes first in the saved order, the bear is dead and the rabbit last; four troops and a log that the
// screen hides.
constexpr const char* kHarbour = R"({
  "introStep": 25, "userLevel": 3, "userGem": 50,
  "itemStatusMap": {"801": {"itemId": 801, "level": 4}, "806": {"itemId": 806, "level": 3},
                    "807": {"itemId": 807, "level": 1}},
  "heroStatusMap": {"70002": {"itemId": 70002, "level": 1}, "70003": {"itemId": 70003, "isDeath": true},
                    "70001": {"itemId": 70001, "level": 2, "star": 3}, "70004": {"itemId": 70004}},
  "gridMap": {"10050998": 8014, "10041000": 70001, "10031001": 70002, "10060999": 70003, "10021000": 70004,
              "10051000": 12501, "10061000": 12502, "10031000": 12511, "10061001": 12521, "10041001": 10031}})";

class ReadyGoTest : public JourneyTest {
 protected:
  // Values in changes replace whole top-level entries of the profile and are not merged into them,
  // so a gridMap given there leaves nothing of the first board. An entry the profile lacks, such
  // as unlockedMap, is added.
  void StartWith(std::string_view profile, std::string_view changes = {}) {
    Json json = Json::Parse(profile);
    if (!changes.empty()) {
      const Json changed = Json::Parse(changes);
      for (const auto& [name, value] : changed.object()) json[name] = value;
    }
    Start({.profile = json});
    // The battle scenes may not be there; a stand-in tells which one was asked for.
    for (const char* name : {"100001", "100002", "100003", "100004", "100005", "100006", "100007", "100008",
                             "100009", "200001", "200002", "200003", "Boss_01", "tut02"}) {
      if (!resources().Has("scene", name)) resources().AddContent("battles.hf", Format("scene {}\n", name));
    }
  }
  // ASSERT_EQ leaves just this helper when a line fails; the calling test is marked as failed but
  // goes on with its next step.
  void Play(std::string_view line) {
    const Json answer = pilot->Execute(line);
    ASSERT_EQ(answer.at("ok"), Json(true)) << line << ": " << answer.Dump();
  }
  static KY_ReadyGoBattleManager& Screen() { return *KY_ReadyGoBattleManager::_instance; }
  static DragBlock& Unit(int x, int z) {
    return *DragBlockManager::instance->islandGrid.Get(Key(x, z))->dragItem;
  }
  // The item keys in the usable slots of one kind, 0 for an empty one.
  static std::vector<int> Picked(bool heroes) {
    // ItemKey leaves out a troop's level: 12501 and 12502 both come out as 1250, while a hero
    // keeps its 70002. Tests that must tell two levels apart compare myDB with the address of the
    // Unit instead.
    std::vector<int> keys;
    const KY_ReadyGoBattleManager& screen = Screen();
    const auto& slots = heroes ? screen.allSlotHero : screen.allSlot;
    for (int i = 0; i < (heroes ? screen.unlockedHero : screen.unlockedSlot); ++i)
      keys.push_back(slots[i]->myDB ? slots[i]->myDB->ItemKey() : 0);
    return keys;
  }
  // Clicks the filled slots and passes over the empty ones, because an empty slot points at a unit
  // on the board instead of sending one home. The units then fly back, so a test that taps them on
  // their tiles waits first.
  static void EmptyAllSlots() {
    for (const auto* slots : {&Screen().allSlot, &Screen().allSlotHero}) {
      for (const Ref<KY_ReadyGoSlot>& slot : *slots) {
        if (slot->myDB) slot->OnClickMe();
      }
    }
  }
  static UserProfile& profile() { return SaveDataManager::GetProfile(); }
  static std::vector<bool> HeroPanelsShown() {
    std::vector<bool> shown;
    for (const auto& [type, panel] : KYUpgradeHero2::heroUpgradePanels) {
      if (panel) shown.push_back(panel->object().activeInHierarchy());
    }
    return shown;
  }
  static Object& Boost() { return OverlayGameUI::Instance->autoMergeBase->object(); }
};

TEST_F(ReadyGoTest, TheShipsLevelGivesTheUsableSlotsAndTheLockedOnesTellWhatOpensThem) {
  StartWith(kHarbour);
  struct Case {
    int shipLevel, troops, heroes;
    const char* firstLock;  // the label of the first locked troop slot
  };
  // Troop slots three to six open at ship levels 2, 4, 6 and 8, so level 7 has five and its first
  // lock names level 8. A ship of level 0 gets the same two troop slots and one hero slot as one
  // of level 1.
  for (const Case& c : {Case{0, 2, 1, "Ship<br>Lv.2"}, Case{1, 2, 1, "Ship<br>Lv.2"},
                        Case{4, 4, 2, "Ship<br>Lv.6"}, Case{7, 5, 4, "Ship<br>Lv.8"}, Case{8, 6, 4, ""}}) {
    SCOPED_TRACE(c.shipLevel);
    profile().itemStatusMap.at(806).level = c.shipLevel;
    Play("tap RaidButton/Face");
    Play("wait 0.6");
    KY_ReadyGoBattleManager& screen = Screen();
    EXPECT_EQ(screen.unlockedSlot, c.troops);
    EXPECT_EQ(screen.unlockedHero, c.heroes);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(screen.allSlot[i]->lockedObj->activeSelf(), i >= c.troops) << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(screen.allSlotHero[i]->lockedObj->activeSelf(), i >= c.heroes) << i;
    if (c.troops < 6) {
      EXPECT_EQ(screen.allSlot[c.troops]->unlockReq->text(), c.firstLock);
    }
    Play("tap CloseButton");
    Play("wait 0.5");
    // An opening while the old screen still stands would change nothing, and the next case would
    // read the slots of this one.
    ASSERT_FALSE(KY_ReadyGoBattleManager::exists());
  }
}

TEST_F(ReadyGoTest, TheScreenFillsItselfWithLivingHeroesInSavedOrderAndTheFirstTroopsUpToItsSlots) {
  StartWith(kHarbour);
  Play("tap RaidButton/Face");
  Play("wait 1");
  // Two hero slots take 70002 and 70001, and 70004 finds no room. Three troop slots take the first
  // three troops of gridMap, at 5,0, 6,0 and 3,0, which leaves 12521 ashore at 6,1.
  EXPECT_THAT(Picked(true), ElementsAre(70002, 70001)) << "the dead bear is passed over";
  EXPECT_THAT(Picked(false), ElementsAre(1250, 1250, 1251));
  EXPECT_EQ(Screen().CalculateAllTroops(), 5);
  EXPECT_FALSE(Unit(5, 0).object().activeSelf()) << "a picked unit is aboard";
  EXPECT_TRUE(Unit(6, 1).object().activeSelf()) << "one past the slots stays";
  EXPECT_TRUE(Unit(5, 0).selectedForRaid);
  EXPECT_FALSE(Unit(4, 1).object().activeSelf()) << "what no battle takes hides";
  EXPECT_TRUE(Unit(6, -1).object().activeSelf()) << "heroes stay, also dead ones";
  EXPECT_TRUE(Unit(5, -2).object().activeSelf()) << "and buildings";

  // The fox shows its three stars and level 3; a troop its level.
  const KY_ReadyGoSlot& fox = *Screen().allSlotHero[1];
  EXPECT_EQ(fox.LvText->text(), "3");
  EXPECT_EQ(fox.starPart->name, "StarHolder_3");
  EXPECT_EQ(Screen().allSlot[1]->LvText->text(), "2");

  Play("tap GoButton");
  const std::vector<ItemPair>& handed = KY_SpawnHeroManager::battleHeros;
  ASSERT_EQ(handed.size(), 5u) << "troops first, then heroes, in slot order";
  // Each entry pairs a unit's prefab key with the key of its home tile. The list keeps itemId and
  // itemLv apart, as 1250 and 1 for 12501, so they are joined again for the comparison.
  const std::pair<int, int> expected[] = {
      {12501, Key(5, 0)}, {12502, Key(6, 0)}, {12511, Key(3, 0)}, {70002, Key(3, 1)}, {70001, Key(4, 0)}};
  for (std::size_t i = 0; i < handed.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CommonUtil::GeneratePrefabKey(handed[i].itemId, handed[i].itemLv), expected[i].first);
    EXPECT_EQ(handed[i].posKey, expected[i].second);
  }
  EXPECT_EQ(handed[4].heroStar, 3);
}

TEST_F(ReadyGoTest, ATappedDeadHeroOffersItsRevivalAndIsNotPicked) {
  StartWith(kHarbour);
  Play("tap RaidButton/Face");
  Play("wait 1");
  // The slots are emptied so that a dead hero who was picked would have a free one to land in and
  // would show in the count.
  EmptyAllSlots();
  Play("wait 1");
  Play("tap-tile 6 -1");
  Play("wait 0.5");
  EXPECT_EQ(world().FindAll<KY_PopupRestoreHero>().size(), 1u);
  EXPECT_EQ(Screen().CalculateAllTroops(), 0);
  EXPECT_FALSE(Unit(6, -1).selectedForRaid);
}

TEST_F(ReadyGoTest, AUnitTappedAgainOnItsWayToTheShipTakesOneSlot) {
  StartWith(kHarbour);
  Play("tap RaidButton/Face");
  Play("wait 1");
  EmptyAllSlots();
  Play("wait 1");
  Play("tap-tile 6 1");
  // Short enough to catch the unit in flight, when it already has slot 0 but is not yet hidden. A
  // second call that took another slot would give 1252, 1252, 1250 instead of 1252, 1250 and an
  // empty one.
  Play("wait 0.05");
  ASSERT_TRUE(Unit(6, 1).object().activeSelf()) << "still flying";
  Screen().FillInSelectedTroops(&Unit(6, 1));
  Play("tap-tile 5 0");
  Screen().FillInSelectedTroops(&Unit(5, 0));
  EXPECT_THAT(Picked(false), ElementsAre(1252, 1250, 0));
  Play("wait 1");
  EXPECT_FALSE(Unit(6, 1).object().activeSelf());
}

TEST_F(ReadyGoTest, WithFullSlotsTheSharedCursorReplacesInTurnAndWraps) {
  StartWith(kHarbour);
  Play("tap RaidButton/Face");
  Play("wait 1");
  ASSERT_THAT(Picked(false), ElementsAre(1250, 1250, 1251));
  ASSERT_THAT(Picked(true), ElementsAre(70002, 70001));
  KY_ReadyGoBattleManager& screen = Screen();
  const auto pick = [&screen](int x, int z) { screen.FillInSelectedTroops(&Unit(x, z)); };

  // switchNum starts at 0 and moves on by one with each replacement, for troops and heroes alike.
  // This pick takes troop slot 0 and leaves the cursor at 1; the next, a hero, takes hero slot 1
  // and brings it to 2, which is past the two usable hero slots and becomes 0.
  pick(6, 1);
  EXPECT_THAT(Picked(false), ElementsAre(1252, 1250, 1251));
  pick(2, 0);
  EXPECT_THAT(Picked(true), ElementsAre(70002, 70004)) << "the cursor is shared: hero slot 1";
  EXPECT_EQ(screen.switchNum, 0) << "past the hero slots, back to the first";
  pick(5, 0);
  pick(6, 1);
  EXPECT_EQ(screen.allSlot[0]->myDB.get(), &Unit(5, 0));
  EXPECT_EQ(screen.allSlot[1]->myDB.get(), &Unit(6, 1));
  EXPECT_EQ(screen.switchNum, 2);
  pick(4, 0);
  EXPECT_THAT(Picked(true), ElementsAre(70001, 70004)) << "a cursor beyond the hero slots replaces slot 0";
  EXPECT_EQ(screen.switchNum, 1);
  // The cursor stands at 1: this pick puts 6,0 in slot 1 in place of 6,1, and the next puts 6,1 in
  // slot 2 in place of 3,0. The cursor then reaches 3, the number of usable troop slots, and
  // returns to 0.
  pick(6, 0);
  pick(6, 1);
  EXPECT_EQ(screen.allSlot[2]->myDB.get(), &Unit(6, 1));
  EXPECT_EQ(screen.switchNum, 0) << "wrapped after the last usable troop slot";

  Play("wait 1");
  // After the whole sequence 3,0 and 3,1 are the two units left without a slot; the others sent
  // home on the way were picked again.
  for (const auto& [x, z] : {std::pair{3, 0}, {3, 1}}) {
    DragBlock& home = Unit(x, z);
    EXPECT_TRUE(home.object().activeSelf()) << "a replaced unit flies back to its tile";
    EXPECT_FALSE(home.selectedForRaid);
    EXPECT_NEAR(glm::distance(home.object().transform().position(), home.OriginalPosition()), 0, 1e-3);
  }
}

TEST_F(ReadyGoTest, AnEmptySlotPointsAtTheBoardsTroopsInTurnAndSaysSoWhenThereAreNone) {
  StartWith(kHarbour);
  Play("tap RaidButton/Face");
  Play("wait 1");
  EmptyAllSlots();
  Play("wait 1");
  // The troops in the board's order, then the first again.
  for (const auto& [x, z] : {std::pair{5, 0}, {6, 0}, {3, 0}, {6, 1}, {5, 0}}) {
    SCOPED_TRACE(Format("{},{}", x, z));
    Play("tap Troops/Slot0");
    Play("wait 0.4");
    const Ref<Object> marker = DragBlockManager::instance->buildingHightlight;
    ASSERT_TRUE(marker && marker->activeInHierarchy());
    EXPECT_NEAR(marker->transform().position().x, x, 1e-3);
    EXPECT_NEAR(marker->transform().position().z, z, 1e-3);
    EXPECT_EQ(Screen().CalculateAllTroops(), 0) << "the slot waits for the unit to be tapped";
  }
  Play("tap CloseButton");
  Play("wait 1");

  pilot.reset();
  StartWith(kHarbour, R"({"gridMap": {"10050998": 8014, "10041000": 70001}})");
  Play("tap RaidButton/Face");
  Play("wait 1");
  Play("tap Troops/Slot0");
  Play("wait 0.1");
  EXPECT_TRUE(pilot->Shows("No more troops. Merge to train some!"));
  EXPECT_FALSE(DragBlockManager::instance->buildingHightlight);
}

TEST_F(ReadyGoTest, InTheMineAFilledSlotSendsItsUnitBackFromTheCave) {
  StartWith(kHarbour);
  Play("tap MineButton");
  Play("wait 1");
  DragBlock& rabbit = Unit(5, 0);
  ASSERT_EQ(Screen().allSlot[0]->myDB.get(), &rabbit);
  ASSERT_FALSE(rabbit.object().activeSelf()) << "down the mine";
  const Vec3 cave = DragBlockManager::GetTargetHeroOrBuilding(ItemType::MineCave)->transform().position();
  Play("tap Troops/Slot0");
  // Looks just after the unit has set off; a longer wait would let it travel beyond the half unit
  // allowed below.
  Play("wait 0.02");
  EXPECT_TRUE(rabbit.object().activeSelf());
  const Vec3 seen = rabbit.object().transform().position();
  EXPECT_LT(glm::distance(Vec2(seen.x, seen.z), Vec2(cave.x, cave.z)), 0.5f) << "it comes out of the cave";
  Play("wait 1");
  EXPECT_NEAR(glm::distance(rabbit.object().transform().position(), rabbit.OriginalPosition()), 0, 1e-3);
}

TEST_F(ReadyGoTest, ClosingSendsThePickedUnitsHomeAndShowsTheBoardAndTheHudAgain) {
  StartWith(kHarbour);
  Play("tap RaidButton/Face");
  Play("wait 1");
  EXPECT_FALSE(pilot->CanTap("ShopButton"));
  EXPECT_TRUE(BoardPicking::isStopDragItemGlobally());
  Play("tap CloseButton");
  EXPECT_FALSE(KY_ReadyGoBattleManager::isBattleSelectMode);
  Play("wait 1");
  EXPECT_FALSE(KY_ReadyGoBattleManager::exists());
  // The five picked units, and at 4,1 the log that the screen had hidden without picking it.
  for (const auto& [x, z] : {std::pair{5, 0}, {6, 0}, {3, 0}, {4, 0}, {3, 1}, {4, 1}}) {
    SCOPED_TRACE(Format("{},{}", x, z));
    EXPECT_TRUE(Unit(x, z).object().activeSelf());
    EXPECT_FALSE(Unit(x, z).selectedForRaid);
    EXPECT_NEAR(glm::distance(Unit(x, z).object().transform().position(), Unit(x, z).OriginalPosition()), 0,
                1e-3);
  }
  EXPECT_TRUE(pilot->CanTap("ShopButton"));
  EXPECT_TRUE(pilot->CanTap("RaidButton/Face"));
  EXPECT_FALSE(BoardPicking::isStopDragItemGlobally());
  Play("drag 6 1 5 1");
  Play("wait 1");
  EXPECT_EQ(profile().gridMap.at(Key(5, 1)), 12521) << "the board is the player's again";
}

TEST_F(ReadyGoTest, ABossMissionSetsItsStaticsAndTheNextOpeningClearsThem) {
  StartWith(kHarbour);
  KY_ReadyGoBattleManager::instance()->Setup(ItemType::KillTarget, 15001, false);
  Play("wait 1");
  EXPECT_TRUE(KY_Finish::isBossMission);
  EXPECT_EQ(KY_Finish::bossId, 15001);
  EXPECT_TRUE(pilot->Shows("Grimtide"));
  EXPECT_TRUE(pilot->Shows("Win to earn 10 gems!")) << "the marker's gift";

  // A second opening while it is open changes nothing: no list is cleared, no slot refilled.
  Screen().allSlot[0]->OnClickMe();
  // Slot 0 has just been emptied and one entry is planted in the list, so an opening that did its
  // usual work would show: it would refill the slot, clear the entry or change GetStartFrom. The
  // same entry serves later to show that a real opening clears the list.
  KY_SpawnHeroManager::battleHeros = {ItemPair(1250, 1)};
  KY_ReadyGoBattleManager::instance()->Setup(ItemType::Ship, 0, false);
  EXPECT_FALSE(Screen().allSlot[0]->myDB);
  EXPECT_EQ(KY_SpawnHeroManager::battleHeros.size(), 1u);
  EXPECT_EQ(KY_ReadyGoBattleManager::GetStartFrom(), ItemType::KillTarget);

  Play("tap CloseButton");
  Play("wait 1");
  Play("tap RaidButton/Face");
  Play("wait 1");
  EXPECT_FALSE(KY_Finish::isBossMission);
  EXPECT_EQ(KY_Finish::bossId, 0);
  EXPECT_TRUE(KY_SpawnHeroManager::battleHeros.empty());
  EXPECT_TRUE(pilot->Shows("Raid"));
}

// The boss's isle calls with one mark at a time, so that the one the story asks the player to tap stands
// alone: the boss's while he holds the isle, the tower site's once he is beaten and its panel has woken.
TEST_F(ReadyGoTest, TheBossIsleCallsForTheBossUntilHeIsBeatenAndThenForTheTowerSite) {
  // Names the shown marks of these two tiles and ignores those elsewhere. A list of exactly one
  // entry therefore proves two things: that the expected mark shows and that the other is hidden.
  const auto shownMarks = [this] {
    std::vector<std::string> shown;
    for (const Ref<BuildingIndicator>& mark : world().FindAll<BuildingIndicator>()) {
      const std::string path = mark->object().path();
      if (mark->object().name == "Marker" && mark->object().activeInHierarchy() &&
          (path.find("Tile_12_7") != path.npos || path.find("Tile_11_6") != path.npos))
        shown.push_back(path.find("Tile_12_7") != path.npos ? "boss" : "tower site");
    }
    return shown;
  };
  StartWith(kHarbour, R"({"introStep": 23})");
  EXPECT_THAT(shownMarks(), ElementsAre("boss"));
  pilot.reset();
  // An entry for 15001 in unlockedMap makes the boss count as beaten, and his target is then gone
  // from the board.
  StartWith(kHarbour, R"({"introStep": 24, "unlockedMap": {"15001": 1}})");
  EXPECT_FALSE(BossTarget::GetTarget(15001));
  EXPECT_THAT(shownMarks(), ElementsAre("tower site"));
}

TEST_F(ReadyGoTest, TheShipTheBuiltMineAndTheBossMarkerOpenTheirModes) {
  StartWith(kHarbour);
  ASSERT_TRUE(BossTarget::GetTarget(15001)) << "the marker stands on the home islands";
  struct Case {
    ItemType tapped;
    // For the boss marker this holds his id, as ShowDetail takes it in the same argument.
    int level;
    int mode;
    const char* title;
  };
  for (const Case& c : {Case{ItemType::Ship, 3, ItemType::Ship, "Raid"},
                        Case{ItemType::MineCave, 1, ItemType::MineCave, "Mine"},
                        Case{ItemType::KillTarget, 15001, ItemType::KillTarget, "Grimtide"}}) {
    SCOPED_TRACE(c.title);
    UI_BuildingDetails::ShowDetail(c.tapped, c.level);
    Play("wait 0.6");
    ASSERT_TRUE(KY_ReadyGoBattleManager::isBattleSelectMode);
    EXPECT_EQ(KY_ReadyGoBattleManager::GetStartFrom(), c.mode);
    EXPECT_TRUE(pilot->Shows(c.title));
    // Nothing of the HUD or of the upgrade panels stands among the units to be picked.
    EXPECT_THAT(HeroPanelsShown(), Each(false));
    EXPECT_FALSE(Boost().activeInHierarchy());
    Play("tap CloseButton");
    Play("wait 0.5");
    EXPECT_THAT(HeroPanelsShown(), Each(true));
    EXPECT_TRUE(Boost().activeInHierarchy());
  }
  profile().introStep = TutorFlags::FinishTutorialStep - 1;
  UI_BuildingDetails::ShowDetail(ItemType::Ship, 3);
  EXPECT_FALSE(KY_ReadyGoBattleManager::isBattleSelectMode) << "the ship sails from the tutorial's end on";
}

TEST_F(ReadyGoTest, TheMineCaveSailsNotAndTakesAFirstLevelMapUpToLevelFour) {
  for (int level = 1; level <= 4; ++level) {
    SCOPED_TRACE(level);
    pilot.reset();
    StartWith(kHarbour, Format(R"({{"userLevel": {}}})", level));
    Play("tap MineButton");
    Play("wait 1");
    EXPECT_TRUE(pilot->Shows("Tap your fighters to send them down the mine"));
    Play("tap GoButton");
    if (level == 1) {
      // Until the mine's scene takes over, a tap on the cave opens no second screen to clear the units.
      const DragBlock& cave = *DragBlockManager::GetTargetHeroOrBuilding(ItemType::MineCave);
      const Vec2 seen(
          TouchCamera::instance->camera().WorldToScreen(cave.transform().position() + Vec3(0, .4f, 0)));
      // WorldToScreen counts y from the bottom and TapAt from the top, hence the flip. The 0.4
      // added above lifts the aim from the cave's base to its body.
      pilot->TapAt(Vec2(seen.x, screen().height() - seen.y));
      EXPECT_FALSE(KY_ReadyGoBattleManager::isBattleSelectMode);
      // A screen opened by that tap would have cleared the five units already handed over.
      EXPECT_EQ(KY_SpawnHeroManager::battleHeros.size(), 5u);
    }
    Play("wait 0.6");
    // Player level 4 too must land in one of these three maps; which of them it is stays open.
    EXPECT_THAT(world().sceneName(), testing::AnyOf("200001", "200002", "200003"));
    EXPECT_EQ(KY_ReadyGoBattleManager::GetStartFrom(), ItemType::MineCave);
  }
}

TEST_F(ReadyGoTest, TheMineButtonWaitsForItsLesson) {
  // The step before the cave's lesson, which has no lesson of its own to hide the HUD.
  StartWith(kHarbour, R"({"introStep": 18})");
  EXPECT_TRUE(pilot->CanTap("RaidButton/Face"));
  EXPECT_FALSE(pilot->CanTap("MineButton"));
  Play("tap RaidButton/Face");
  Play("wait 0.5");
  Play("tap CloseButton");
  Play("wait 1");
  EXPECT_FALSE(pilot->CanTap("MineButton")) << "nor does closing the screen bring it";
}

TEST_F(ReadyGoTest, WhileTheRaidIsTaughtTheScreenWantsThreeUnitsAndCannotBeClosed) {
  StartWith(kHarbour);
  // This flag is static and would carry over into later tests, so it is set back to false further
  // down.
  TutorFlags::Tutor_TeachRaid = true;
  Play("tap RaidButton/Face");
  Play("wait 1");
  EmptyAllSlots();
  EXPECT_FALSE(pilot->CanTap("CloseButton"));
  // The close button cannot be tapped, so its handler is called directly to show that it, too,
  // refuses while the raid is taught.
  Screen().OnClickClose();
  Screen().FillInSelectedTroops(&Unit(5, 0));
  Play("tap GoButton");
  Play("wait 0.1");
  EXPECT_TRUE(pilot->Shows("Pick three fighters first"));
  EXPECT_TRUE(KY_ReadyGoBattleManager::isBattleSelectMode);
  TutorFlags::Tutor_TeachRaid = false;
  EmptyAllSlots();
  Play("tap GoButton");
  Play("wait 0.1");
  EXPECT_TRUE(pilot->Shows("No Hero Batlle"));
  EXPECT_TRUE(KY_ReadyGoBattleManager::exists());
}

}  // namespace
