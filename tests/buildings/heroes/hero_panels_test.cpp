/*
 * Checks the two views of a hero: the upgrade panel, which is filled with souls and paid with
 * coins, and the details sheet with its equipment. Each test describes its start in a Game, which
 * Begin turns into a profile. Souls fill the panel's row, a full row and enough coins allow the
 * upgrade, and a ceremony follows that ends with a new panel. Some steps go through taps and
 * others through direct calls, where a test needs an exact moment or a second tap that comes too
 * fast.
 */
#include "board/grid/drag_block_manager.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "board/items/item_factory.h"
#include "buildings/heroes/hero_details.h"
#include "buildings/heroes/hero_upgrade_panel.h"
#include "data/save/save_data_manager.h"
#include "engine/core/format.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "services/common_util.h"
#include "support/journey_test.h"

namespace {

using namespace engine;

// Past the tutorial: the fox on (4, 0) and the cat on (3, 1), a few souls and a bow on the board.
constexpr std::string_view kTwoHeroes = R"({{
  "introStep": 25, "userCoin": {coins}, "userExp": 0, "unlockedTiles": {tiles},
  "itemStatusMap": {{"801": {{"itemId": 801, "level": 4}}}},
  "heroStatusMap": {{"70001": {{"itemId": 70001, "level": {level}, "expForHero": {souls}, "weapon": {weapon}}}
                    {second}}},
  "gridMap": {{"10050998": 8011, "{foxTile}": 70001, "10031000": 10063, "10061001": 80002 {secondTile}}}}})";

// The defaults give a fox at level 2 with 5 of the 60 souls it needs and coins for several
// upgrades. Tests name just the fields that matter to them.
struct Game {
  int level = 2;
  int souls = 5;
  int coins = 500;
  int weapon = 0;
  bool secondHero = true;
  int catSouls = 0;
  int foxTile = 10041000;  // (4, 0)
  int tiles = 0;           // raised beyond those of the first island
};

class HeroPanelsTest : public JourneyTest {
 protected:
  void Begin(const Game& setup, Pilot::Options options = {}) {
    // The template is filled at run time, so its doubled braces are plain JSON braces. The parts
    // for the cat begin with a comma and are left out whole without a second hero, which keeps the
    // JSON valid in both cases.
    options.profile = Json::Parse(Format(
        fmt::runtime(kTwoHeroes), fmt::arg("coins", setup.coins), fmt::arg("level", setup.level),
        fmt::arg("souls", setup.souls), fmt::arg("weapon", setup.weapon), fmt::arg("foxTile", setup.foxTile),
        fmt::arg("tiles", setup.tiles),
        fmt::arg("second", setup.secondHero
                               ? Format(R"(, "70002": {{"itemId": 70002, "level": 1, "expForHero": {}}})",
                                        setup.catSouls)
                               : ""),
        fmt::arg("secondTile", setup.secondHero ? R"(, "10031001": 70002)" : "")));
    Start(options);
  }
  void Play(std::string_view line) {
    const Json answer = pilot->Execute(line);
    ASSERT_EQ(answer.at("ok"), Json(true)) << line << ": " << answer.Dump();
  }
  static UserProfile& profile() { return SaveDataManager::GetProfile(); }
  static GameItemStatus& fox() { return *UserProfile::GetHeroStatus(ItemType::ArcherFox); }
  // Looked up on each call, because an upgrade replaces the panel. A reference kept from before
  // would point to the destroyed one.
  static KYUpgradeHero2& panel() { return *KYUpgradeHero2::heroUpgradePanels.at(ItemType::ArcherFox); }
  static KYUpgradeHero2& catPanel() { return *KYUpgradeHero2::heroUpgradePanels.at(ItemType::MagicianCat); }
  // The tile must exist and carry an item, since both are followed without a check.
  static DragBlock& OnTile(int x, int z) { return *DragBlockManager::GetIslandByPosition(x, z)->dragItem; }
  // Souls on the board and on the ship, in base units.
  static int SoulsEverywhere() {
    // Ship and board are counted together, because souls that are given back may land on either.
    int souls = 0;
    for (const auto& [level, items] : DragBlockManager::dragItemMap.Get(ItemType::Soul))
      souls += static_cast<int>(items.size()) * CommonUtil::CalItemValueByTypeAndLv(ItemType::Soul, level);
    for (const auto& [key, count] : profile().templootMap)
      if (key / 10 == ItemType::Soul)
        souls += count * CommonUtil::CalItemValueByTypeAndLv(ItemType::Soul, key % 10);
    return souls;
  }
  static DragBlock& NewSoul(int level) {
    return *DragBlockFactory::instance->CreateDragBlock(CommonUtil::GeneratePrefabKey(ItemType::Soul, level));
  }
};

TEST_F(HeroPanelsTest, DroppedSoulsFillTheRowUpToTheNeedAndTheRestGoesBack) {
  struct Case {
    int souls;
    int level;  // of the soul
    int filled;
    int back;
  };
  // A soul of level 3 is worth 7. From 5 the row goes to 12 and nothing is left; from 58 it would
  // be 65, so it stops at the need of 60 and 5 come back.
  for (const Case& c : {Case{5, 3, 12, 0}, Case{58, 3, 60, 5}}) {
    Begin({.souls = c.souls});
    const int before = SoulsEverywhere();
    panel().FillUpgradeResource(NewSoul(c.level));
    pilot->Wait(1.5);
    EXPECT_EQ(fox().expForHero, c.filled) << c.souls;
    EXPECT_EQ(SoulsEverywhere() - before, c.back) << c.souls;
    EXPECT_EQ(panel().resGroup_Small_1->current, c.filled);
    EXPECT_EQ(panel().res1OK, c.filled == 60);
    // Ends this game, so that the next round begins with a new one and its own profile.
    pilot.reset();
  }
}

TEST_F(HeroPanelsTest, TheOnlyHeroNeedsSevenSoulsAndAHeroAtItsLastLevelTakesNone) {
  // Alone, the fox needs 7 souls at level 1. The same level costs 30 in the next game, where the
  // cat has joined.
  Begin({.level = 1, .souls = 0, .secondHero = false});
  EXPECT_EQ(panel().resGroup_Small_1->max, 7);
  pilot.reset();

  Begin({.level = 1, .souls = 0});
  EXPECT_EQ(panel().resGroup_Small_1->max, 30) << "a second hero makes the first level dearer";
  pilot.reset();

  Begin({.level = 30, .souls = 0});
  KYUpgradeHero2::HeroList heroes;
  EXPECT_FALSE(panel().CheckIfCanNeedFill());
  // Souls are still useful on this board, so the answer is true, but the list it fills must leave
  // out the fox at its last level.
  EXPECT_TRUE(KYUpgradeHero2::CheckIfCanUseForUpgrade(NewSoul(1), heroes, false));
  EXPECT_THAT(heroes, testing::ElementsAre(Ref<DragBlock>(&OnTile(3, 1)))) << "only the cat can take it";
  EXPECT_FALSE(panel().res1OK);
  EXPECT_FALSE(panel().readyUpgradeIndicator->activeSelf());
  panel().OnClickStart();
  EXPECT_FALSE(KYUpgradeHero2::isShowingFullDetails) << "there is no next level to price";
}

TEST_F(HeroPanelsTest, TheReadyMarkerShowsOncePerFillAndAgainAfterTheEquipmentView) {
  Begin({.souls = 50});
  panel().FillUpgradeResource(NewSoul(4));  // 15 souls: full
  pilot->Wait(0.1);
  EXPECT_TRUE(panel().readyUpgradeIndicator->activeSelf());
  // Hidden by hand, so that the next Refresh with a full row gives itself away if it shows the
  // marker a second time.
  panel().readyUpgradeIndicator->SetActive(false);
  panel().Refresh(60);
  EXPECT_FALSE(panel().readyUpgradeIndicator->activeSelf()) << "shown once per fill";

  // Equipment is dragged while the row still runs, hidden behind the equipment view.
  panel().OpenHeroItem();
  EXPECT_FALSE(panel().readyUpgradeIndicator->activeSelf());
  // Long enough for the row to finish behind the equipment view. Ending the drag then has to
  // unlock the panel and bring the marker back.
  pilot->Wait(5);
  panel().OnEndDrag();
  EXPECT_FALSE(panel().lockDragging) << "the panel must not stay locked";
  EXPECT_FALSE(panel().animatorHere->GetBool("IsHeroItem"));
  EXPECT_TRUE(panel().readyUpgradeIndicator->activeSelf());
}

TEST_F(HeroPanelsTest, TheUpgradeButtonTakesExactCoinsOnceAndRefusesTooFew) {
  // One coin less than the price of 80, which the second half of the test has exactly.
  Begin({.souls = 60, .coins = 79});
  panel().OnClickStart();
  panel().OnClickUpgrade();
  pilot->Wait(0.1);
  EXPECT_TRUE(pilot->Shows("Not enough coins"));
  EXPECT_FALSE(panel().hasClickedUpgraded);
  pilot.reset();

  Begin({.souls = 60, .coins = 80});
  Play("tap-at 255 352");  // the fox's panel opens to its price
  Play("wait 0.5");
  EXPECT_TRUE(pilot->Shows("80"));
  ASSERT_TRUE(pilot->CanTap("UpgradeButton"));
  Play("tap UpgradeButton");
  EXPECT_TRUE(panel().hasClickedUpgraded);
  EXPECT_FALSE(KYUpgradeHero2::isShowingFullDetails);
  panel().OnClickUpgrade();  // as a second, fast tap would
  pilot->Wait(0.1);
  EXPECT_FALSE(pilot->Shows("Not enough coins")) << "a second tap neither acts nor complains";

  // The ceremony's end: the experience, and a fresh panel for the next level.
  fox().level = 3;
  fox().expForHero = 0;
  // A Ref to the present panel, kept to see that it is destroyed. panel() finds the new one
  // afterwards, with the need of 90 for level 3.
  const Ref<KYUpgradeHero2> old = &panel();
  old->RunPostHeroUpgrade();
  pilot->Wait(0.1);
  // The fox was at level 2 before the upgrade, so 5 times 2 is 10.
  EXPECT_EQ(profile().userExp, 10) << "5 for each level before the upgrade";
  EXPECT_FALSE(old);
  EXPECT_EQ(panel().resGroup_Small_1->max, 90);
  EXPECT_TRUE(panel().object().activeSelf());
  EXPECT_FALSE(panel().hasClickedUpgraded);
}

TEST_F(HeroPanelsTest, NoOtherUpgradeStartsDuringACeremonyAndEveryPanelComesBack) {
  // The cat's 30 souls are just what its first level needs, and the coins suffice for both. Only
  // the running ceremony can therefore hold the cat's upgrade back.
  Begin({.souls = 60, .coins = 1000, .catSouls = 30});
  panel().OnClickStart();
  panel().OnClickUpgrade();
  pilot->Wait(0.5);
  EXPECT_FALSE(catPanel().object().activeSelf()) << "no panel floats in the close-up";
  catPanel().OnClickStart();
  catPanel().OnClickUpgrade();
  EXPECT_FALSE(catPanel().hasClickedUpgraded);
  EXPECT_EQ(UserProfile::GetHeroStatus(ItemType::MagicianCat)->level, 1);
  // 1000 less the fox's 80; the cat's attempt must not have been charged.
  EXPECT_EQ(profile().userCoin, 920);

  pilot->Wait(10);  // the ceremony runs to its end
  EXPECT_EQ(fox().level, 3);
  EXPECT_EQ(profile().userExp, 10) << "the follow-up of the fox's upgrade ran";
  EXPECT_TRUE(panel().object().activeSelf());
  EXPECT_TRUE(catPanel().object().activeSelf());
  catPanel().OnClickStart();
  catPanel().OnClickUpgrade();
  EXPECT_TRUE(catPanel().hasClickedUpgraded) << "and the next upgrade may start";
}

TEST_F(HeroPanelsTest, OneFullViewIsOpenAtATimeAndLiesOverTheOtherPanels) {
  Begin({});
  // Reads the drawing order of a panel's own canvas. The open view has to lie above the others and
  // go back to their level when it closes.
  const auto order = [](KYUpgradeHero2& shown) { return shown.view->GetComponent<Canvas>()->sortingOrder; };
  panel().OnClickStart();
  pilot->Wait(0.5);
  catPanel().OnClickStart();
  pilot->Wait(0.5);
  EXPECT_EQ(panel().animatorHere->CurrentState(), "Small");
  EXPECT_EQ(catPanel().animatorHere->CurrentState(), "Full");
  EXPECT_TRUE(KYUpgradeHero2::isShowingFullDetails);
  EXPECT_GT(order(catPanel()), order(panel()));

  catPanel().OnClickExit();
  pilot->Wait(0.5);
  EXPECT_FALSE(KYUpgradeHero2::isShowingFullDetails);
  EXPECT_EQ(order(catPanel()), order(panel()));
  panel().OnClickStart();
  pilot->Wait(0.5);
  EXPECT_EQ(panel().animatorHere->CurrentState(), "Full") << "an earlier close leaves nothing behind";
}

TEST_F(HeroPanelsTest, TheSheetShowsTheHeroAndTakesOffExactlyTheTappedPiece) {
  Begin({.weapon = 80001});
  Play("tap-tile 4 0");
  Play("wait 0.5");
  ASSERT_TRUE(UI_HeroDetails::isShowing);
  UI_HeroDetails& sheet = *UI_HeroDetails::instance;
  EXPECT_TRUE(pilot->Shows("Rowan the Fox (Lv.2)"));
  EXPECT_TRUE(sheet.heroItemCell[0]->object().activeSelf());
  EXPECT_FALSE(sheet.heroItemCell[1]->object().activeSelf());
  EXPECT_TRUE(sheet.emptyCells[1]->activeSelf());
  EXPECT_NE(sheet.attack->text().find("(<color=green>+"), std::string::npos) << "the bow adds to the attack";
  EXPECT_EQ(sheet.hp->text().find("(<color=green>"), std::string::npos) << "and nothing to the health";

  const std::size_t items = DragBlockManager::dragItemMap.Get(80001).size();
  sheet.OnClickEmpty();
  // Slots are counted from 1 in this call and from 0 in heroItemCell, so 2 means the empty cell at
  // index 1.
  sheet.OnClickHeroItem(2);  // an empty slot
  EXPECT_EQ(fox().weapon, 80001);
  Play("tap Cell1");
  Play("tap-at 0 0");
  // Called after the bow has already been tapped. The slot must not give out a second bow, which
  // the count below would show.
  sheet.OnClickHeroItem(1);  // as a second, fast tap would
  Play("wait 1.5");
  EXPECT_EQ(fox().weapon, 0);
  EXPECT_EQ(DragBlockManager::dragItemMap.Get(80001).size(), items + 1) << "exactly one bow comes back";
  EXPECT_FALSE(sheet.heroItemCell[0]->object().activeSelf());
  EXPECT_EQ(sheet.attack->text().find("(<color=green>"), std::string::npos);

  Play("tap CloseButton");
  UI_HeroDetails::Refresh();  // as equipping a hero while the sheet closes would
  Play("wait 1");
  EXPECT_FALSE(UI_HeroDetails::instance) << "a closed sheet stays closed";
}

TEST_F(HeroPanelsTest, AHeroThatTheSheetWouldCoverIsGlidedIntoView) {
  Begin({.foxTile = 10020996, .tiles = 70});  // (2, -4), low on the screen
  // Worked out anew on each call, because the glide moves the hero on the screen.
  const auto feet = [] { return ScreenPoint(OnTile(2, -4).object())->y; };
  Play("tap-tile 2 -4");
  Play("wait 1");
  ASSERT_TRUE(UI_HeroDetails::isShowing);
  const Object& window = UI_HeroDetails::instance->canvasGroup->object();
  EXPECT_GT(feet(), ScreenRect(window).max.y) << "the hero stands above the sheet, ready for equipment";
}

TEST_F(HeroPanelsTest, TheSheetChoosesArmourOrRangeAndAtMostFiveStars) {
  Begin({});
  UI_HeroDetails& sheet = UI_HeroDetails::GetInstance();
  for (const auto& [hero, armour] :
       {std::pair{ItemType::ArcherFox, false}, std::pair{ItemType::FireBear, true}}) {
    const GameArmy& army = StaticArmyData::armyMap.at(hero);
    // Guards the table: the fox must have no armour and the bear some, or the checks below would
    // not cover both sides.
    ASSERT_EQ(army.armor > 0, armour) << hero;
    sheet.InitHero(hero);
    EXPECT_EQ(sheet.armorPart->activeSelf(), armour) << hero;
    // Armour comes first. The range shows for a hero without armour whose range is above 0.
    EXPECT_EQ(sheet.rangePart->activeSelf(), !armour && army.range > 0) << hero;
  }
  // Two more than the sheet draws. Filling it twice checks in addition that the first row of stars
  // is removed; the wait lets it go.
  fox().SetStar(7);
  sheet.InitHero(ItemType::ArcherFox);
  sheet.InitHero(ItemType::ArcherFox);
  pilot->Wait(0.5);
  ASSERT_EQ(sheet.starHolder->children().size(), 1u) << "a refill replaces the stars";
  EXPECT_EQ(sheet.starHolder->children()[0]->children().size(), 5u);
}

TEST_F(HeroPanelsTest, ADeadHeroOpensTheRevivePopupAloneAndItsSheetOnceThatCloses) {
  Begin({});
  fox().isDeath = true;
  CommonUtil::SetCountDownValue(ItemType::ArcherFox, 12345);
  Ticks shownEnd = 0;
  std::function<void()> revive, closed;
  // Takes the place of the popup and keeps its two callbacks, so that the test can call them one
  // by one. The opener is static and this one writes to local variables, so the last line of the
  // test puts the real one back.
  UI_HeroDetails::reviveOpener = [&](DragBlock&, Ticks end, std::function<void()> action,
                                     std::function<void()> onClosed) {
    shownEnd = end;
    revive = std::move(action);
    closed = std::move(onClosed);
  };
  Play("tap-tile 4 0");
  EXPECT_FALSE(UI_HeroDetails::isShowing);
  EXPECT_EQ(shownEnd, 12345);
  ASSERT_TRUE(revive && closed);
  // Reviving brings the hero back to life, but the sheet is checked only after the popup reports
  // that it has closed.
  revive();
  EXPECT_FALSE(fox().isDeath);
  closed();
  EXPECT_TRUE(UI_HeroDetails::isShowing);
  EXPECT_EQ(UI_HeroDetails::instance->showHeroId, ItemType::ArcherFox);
  UI_HeroDetails::reviveOpener = UI_HeroDetails::OpenRevivePopup;
}

}  // namespace
