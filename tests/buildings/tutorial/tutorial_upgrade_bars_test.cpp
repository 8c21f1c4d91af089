/*
 * Tests the upgrade popup of the early tutorial: its light bar, its two-resource banner, its
 * pointer and the same light bar used for heroes. A test boots a saved game written as JSON, feeds
 * board items to a building or hero through the calls a drag makes, then lets time pass and reads
 * labels, flags and the profile. The fill is stored at the drop while the bar counts up and excess
 * flies back later, so profile checks can follow a feed directly but label and board checks need a
 * wait. The popup is a singleton that carries its state from one feed to the next within a test.
 */
#include "buildings/tutorial/tutorial_upgrade_bars.h"

#include "board/grid/drag_block_manager.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "buildings/heroes/hero_upgrade_panel.h"
#include "data/profile/tutor_flags.h"
#include "data/save/save_data_manager.h"
#include "engine/core/format.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/inspection.h"
#include "hud/tutorial/tutor_manager.h"
#include "platform/screen/main_camera.h"
#include "support/journey_test.h"

namespace {

using namespace engine;
using Mode = KYBuildingManager::PopUpMode;

// The same key names a tile in the profile's gridMap and in the island grid, so a test can place
// an item in JSON and find it again by the same coordinates.
constexpr int Tile(int x, int z) { return ItemKeys::ConvertVectorToPositionKey(x, z); }

// The castle's site and the pier's on the first island, with room to drop on; `items` puts more on it.
std::string TutorialProfile(int introStep, int upgradeStep, std::string_view items,
                            std::string_view more = "") {
  // Both inserts land right after an existing entry, so non-empty `items` and `more` must begin
  // with a comma. `items` goes inside gridMap, `more` after it at the top level. The 10 coins are
  // fewer than the 30 that the farm step costs.
  return Format(R"({{"introStep": {}, "upgradeBuildingStep": {}, "userCoin": 10,
    "itemStatusMap": {{"801": {{"itemId": 801, "level": 0}}, "808": {{"itemId": 808, "level": 0}}}},
    "gridMap": {{"{}": 8010, "{}": 8080{}}}{}}})",
                introStep, upgradeStep, Tile(5, -2), Tile(0, -2), items, more);
}

// Fixture for the popup and its bars. StartWith must run first, since the helpers read the live
// profile, popup and board.
class TutorialUpgradeBarsTest : public JourneyTest {
 protected:
  // The bars on their own: the step machine would move these steps of an earlier tutorial on to its first
  // lesson, and its lessons would lock the upgrades that the bars are tested with.
  void StartWith(const std::string& profile) {
    pilot.emplace(Pilot::Options{.home = home.path(), .profile = Json::Parse(profile)});
    pilot->Boot();
    // The manager is looked for only after Boot, and the wait comes after its removal, so a test
    // begins on a settled scene without it.
    if (GX_TutorManager::instance) Destroy(GX_TutorManager::instance);
    pilot->Wait(1);
  }

  static UserProfile& profile() { return SaveDataManager::GetProfile(); }
  static KYBuildingManager& popup() { return KYBuildingManager::Instance(); }
  static KYBuilding_BarLite& bar() { return *popup().buildingBarLite; }
  static Ref<DragBlock> At(int x, int z) {
    const Ref<IslandBlock> tile = DragBlockManager::instance->islandGrid.Get(Tile(x, z));
    // Null means either that no tile has this key or that the tile is empty. Callers that
    // dereference the result must know that an item is there.
    return tile ? tile->dragItem : nullptr;
  }

  // What the board does with an item carried onto a building and let go there: the drag offers it, the drop
  // asks again, and an item taken leaves the board. False when the building refused it. A drag that
  // follows a fill may not offer the item again, when the board's offer has already been made.
  bool Feed(int x, int z, int buildingX, int buildingZ, bool offered = true) {
    const Ref<DragBlock> item = At(x, z);
    Ref<DragBlock> building;
    int amount = 0;
    // The last argument separates the two stages: false is the hover, which only shows what would
    // be filled, true is the drop.
    if (offered) popup().CheckIfCanUseForUpgrade(*item, building, amount, false);
    // The popup picks the building itself, and the coordinates passed to Feed only check that
    // choice. Accepting the item for another building therefore counts as a refusal, and the drag
    // is ended as it would be on the board.
    if (!popup().CheckIfCanUseForUpgrade(*item, building, amount, true) ||
        building != At(buildingX, buildingZ)) {
      popup().DeDragResume();
      return false;
    }
    // The fill works on the item itself, so the item can leave the board only afterwards.
    popup().FillUpgradeResource(*building, *item, amount);
    DragBlockManager::RemoveFromIslandAndMemory(*item);
    return true;
  }

  // A part not built yet counts as hidden, and so does an active part under a hidden parent.
  static bool Shown(const Ref<Object>& part) { return part && part->activeInHierarchy(); }
  static std::string Label(const Ref<FontPro>& label) { return std::string(label->text()); }
  // The board's items by template key, flights included once they have landed.
  int CountOnBoard(int prefabKey) const {
    int count = 0;
    const Json board = pilot->Board();
    for (const Json& tile : board.array()) count += tile.at("item").integer() == prefabKey;
    return count;
  }
};

// Checks the arithmetic alone, with no scene. For 31 dropped on 0 of 30, the fill stops at 30 and
// 1 is excess; for 3 on 2 of 7, it reaches 5 with nothing over and the step stays open.
TEST(TutorialBarFillTest, AFillStopsAtTheTotalAndOnlyTheDropGoesBack) {
  struct Case {
    int from, value, total;
    int to, excess;
    bool finished;
  };
  for (const Case& c : {Case{0, 31, 30, 30, 1, true}, Case{2, 3, 7, 5, 0, false},
                        Case{12, 18, 30, 30, 0, true}, Case{0, 7, 30, 7, 0, false},
                        // A fill beyond its total, as a changed table leaves it, is kept and makes nothing.
                        Case{40, 3, 30, 40, 3, true}}) {
    const TutorialBarFill::Step step = TutorialBarFill::Add(c.from, c.value, c.total);
    EXPECT_EQ(step.to, c.to) << c.from << "+" << c.value << " of " << c.total;
    EXPECT_EQ(step.excess, c.excess) << c.from << "+" << c.value << " of " << c.total;
    EXPECT_EQ(step.finished, c.finished) << c.from << "+" << c.value << " of " << c.total;
  }
}

TEST_F(TutorialUpgradeBarsTest, TheCastleSiteTakesWoodIntoTheLiteBarAndOffersAFreeBuild) {
  // Wood worth 7 and 31, and a villager, which no building takes.
  StartWith(TutorialProfile(
      3, 0, Format(R"(, "{}": 10033, "{}": 10035, "{}": 12001)", Tile(3, -1), Tile(4, -1), Tile(3, 0))));
  // The refusal must also leave no trace: a bar raised by the villager would make the later checks
  // of the bar meaningless.
  EXPECT_FALSE(Feed(3, 0, 5, -2));
  EXPECT_FALSE(bar().IsShown());

  ASSERT_TRUE(Feed(3, -1, 5, -2));
  EXPECT_EQ(popup().currentMode, Mode::SingleRes) << "a row without an item needs no banner";
  EXPECT_FALSE(popup().buildingTwoResBanner);
  EXPECT_EQ(profile().currentFillWood, 7) << "the saved game is filled at the drop";
  // The count is caught midway: 0.2 s in, the label has left 0 but not reached 7, and 0.4 s later
  // it has arrived.
  pilot->Wait(0.2);
  const std::string counting = Label(bar().totalValues);
  EXPECT_NE(counting, "0/30");
  EXPECT_NE(counting, "7/30") << "the label counts up";
  pilot->Wait(0.4);
  EXPECT_EQ(Label(bar().totalValues), "7/30");
  EXPECT_NEAR(bar().expbar->value(), 7.0f / 30, 1e-4f);
  // The flag is true while the pay button waits for a press, so a step that is only part filled
  // leaves it false.
  EXPECT_FALSE(bar().safetyLock);
  pilot->Wait(1);
  EXPECT_FALSE(bar().IsShown()) << "an unmet step lets the bar go";

  // With `offered` false only the drop check runs, so the bar has to appear from the drop itself.
  ASSERT_TRUE(Feed(4, -1, 5, -2, false));
  EXPECT_TRUE(bar().IsShown()) << "the drop shows what it fills";
  EXPECT_EQ(profile().currentFillWood, 30);
  pilot->Wait(2);
  EXPECT_EQ(Label(bar().totalValues), "30/30");
  // 7 + 31 is 38, which is 8 over the 30. Both dropped pieces were taken off the board, so the two
  // found here can only be returned ones.
  EXPECT_EQ(CountOnBoard(10033) + CountOnBoard(10031), 2) << "wood worth 8 flew back as 7 and 1";
  EXPECT_TRUE(bar().safetyLock);
  EXPECT_TRUE(Shown(bar().freePart));
  EXPECT_FALSE(Shown(bar().coinPart));
  EXPECT_TRUE(Shown(bar().doneMark));
  EXPECT_TRUE(pilot->CanTap("Free"));

  Ref<DragBlock> building;
  int amount = 0;
  // The first feed emptied this tile, so the wood offered here is a piece that flew back. The call
  // relies on one having landed there.
  EXPECT_FALSE(popup().CheckIfCanUseForUpgrade(*At(3, -1), building, amount, true))
      << "a full requirement takes no more wood";
  popup().DeDragResume();
  pilot->Wait(1.5);
  EXPECT_TRUE(pilot->CanTap("Free")) << "the end of another drag leaves the pay button up";
}

TEST_F(TutorialUpgradeBarsTest, AStepWithAnItemFillsTheBannerAndHandsOverToTheCoinPart) {
  // The farm's first level: 30 wood, a hammer of level 2 and 30 coins. A hammer of level 3 is the wrong one.
  StartWith(TutorialProfile(8, 4,
                            Format(R"(, "{}": 8020, "{}": 10035, "{}": 14002, "{}": 14003, "{}": 14002)",
                                   Tile(2, 0), Tile(3, -1), Tile(4, -1), Tile(3, 0), Tile(4, 0))));
  // The wrong hammer is tried before anything else, so that the missing banner can be blamed on
  // the refusal alone.
  EXPECT_FALSE(Feed(3, 0, 2, 0));
  EXPECT_FALSE(popup().buildingTwoResBanner);

  // The item goes in before the wood. That leaves the step unfinished with one row full, the state
  // in which the banner must stay and no price may show.
  ASSERT_TRUE(Feed(4, -1, 2, 0));
  ASSERT_TRUE(popup().buildingTwoResBanner) << "the offer of an item shows the banner";
  KYBuildingTutorialBar& banner = *popup().buildingTwoResBanner;
  EXPECT_EQ(popup().currentMode, Mode::TwoRes);
  EXPECT_TRUE(banner.IsShown());
  pilot->Wait(1.5);
  EXPECT_EQ(profile().currentFillItem, 1);
  EXPECT_EQ(Label(banner.itemBar->totalValues), "1/1");
  EXPECT_EQ(Label(banner.woodBar->totalValues), "0/30");
  EXPECT_FALSE(bar().safetyLock) << "the wood is still missing";
  EXPECT_FALSE(Feed(4, 0, 2, 0)) << "a second hammer is not swallowed by the full slot";
  // Feed removes an item only once it is accepted, so a refused hammer must still lie on its tile.
  EXPECT_TRUE(At(4, 0));

  ASSERT_TRUE(Feed(3, -1, 2, 0));
  pilot->Wait(2);
  EXPECT_EQ(profile().currentFillWood, 30);
  EXPECT_EQ(Label(banner.woodBar->totalValues), "30/30");
  EXPECT_FALSE(banner.IsShown()) << "the banner goes";
  EXPECT_TRUE(bar().IsShown()) << "and the lite bar comes with the price";
  EXPECT_TRUE(bar().safetyLock);
  EXPECT_TRUE(Shown(bar().coinPart));
  EXPECT_FALSE(Shown(bar().freePart));
  EXPECT_EQ(Label(bar().coinCost), "30");
}

TEST_F(TutorialUpgradeBarsTest, PayingWithTooFewCoinsKeepsTheBarArmedAndALaterPressPaysOnce) {
  StartWith(TutorialProfile(8, 4, Format(R"(, "{}": 8020)", Tile(2, 0)),
                            R"(, "currentFillWood": 30, "currentFillItem": 1)"));
  // No drag happens in this test: showing the target must by itself read the stored fill, find it
  // complete and arm the pay button.
  popup().ShowUpgradeTarget();
  pilot->Wait(1);
  ASSERT_TRUE(pilot->CanTap("Coin")) << "a step filled before a restart can be paid at once";
  EXPECT_FALSE(Shown(popup().nextUpgradePointer));

  pilot->Tap("Coin");
  pilot->Wait(0.5);
  EXPECT_TRUE(pilot->Shows("Not enough coins"));
  EXPECT_TRUE(bar().safetyLock);
  EXPECT_EQ(profile().upgradeBuildingStep, 4);

  profile().userCoin = 100;
  // 100 coins would cover the price of 30 more than once, so a lack of coins can't be what stops
  // the second press. The flag cleared by the first one has to.
  bar().OnClickPayCoin();
  bar().OnClickPayCoin();
  EXPECT_FALSE(bar().safetyLock) << "the first press commits and disarms the button";
  EXPECT_FALSE(bar().coinConstructorShown);
  pilot->Wait(1);
  EXPECT_FALSE(bar().IsShown()) << "the bar leaves before the ceremony";
  EXPECT_FALSE(pilot->CanTap("Coin"));
}

TEST_F(TutorialUpgradeBarsTest, ACastleSiteFilledBeforeARestartOffersItsBuildOverTheSite) {
  StartWith(TutorialProfile(5, 0, "", R"(, "currentFillWood": 30)"));
  popup().ShowUpgradeTarget();
  pilot->Wait(1);
  ASSERT_TRUE(pilot->CanTap("Free"));
  EXPECT_FALSE(Shown(popup().nextUpgradePointer));
  // The site is projected to screen coordinates, the space in which the label rectangles are
  // measured. Screen y grows upwards, so a larger y means above the site.
  const Vec3 site = Camera::Main()->WorldToScreen(At(5, -2)->transform().position());
  const auto labels = VisibleLabels();
  const auto value = std::ranges::find(labels, std::string("30/30"), &VisibleLabel::text);
  // This has to be an ASSERT, because the checks below dereference the iterator.
  ASSERT_NE(value, labels.end()) << "the bar shows the fill, not an empty one";
  EXPECT_NEAR(value->rect.center().x, site.x, 60) << "over the site, not wherever the popup was made";
  EXPECT_GT(value->rect.min.y, site.y) << "above it";
}

TEST_F(TutorialUpgradeBarsTest, ACountingBarKeepsThePointerOffAndAFullOneRaisesItsPriceWhateverDragEnds) {
  // Two pieces of wood worth 7 each on a site with 16 of its 30.
  StartWith(TutorialProfile(5, 0, Format(R"(, "{}": 10033, "{}": 10033)", Tile(3, -1), Tile(4, -1)),
                            R"(, "currentFillWood": 16)"));
  // With 16 of 30 filled the step is still open, so the pointer shows. The first 7 makes 23 and
  // the bar leaves again; the second makes exactly 30, with nothing to fly back.
  popup().ShowUpgradeTarget();
  ASSERT_TRUE(Shown(popup().nextUpgradePointer));
  ASSERT_TRUE(Feed(3, -1, 5, -2));
  pilot->Wait(0.3);
  EXPECT_FALSE(Shown(popup().nextUpgradePointer)) << "the pointer would cover the count";
  pilot->Wait(1.2);
  EXPECT_FALSE(bar().IsShown());
  EXPECT_TRUE(Shown(popup().nextUpgradePointer)) << "it comes back once the bar has gone";

  ASSERT_TRUE(Feed(4, -1, 5, -2));
  // This wait is tuned to the bar's finish clip. A change to the clip's timing could move the end
  // of the drag out of the moment under test.
  pilot->Wait(0.8);
  // Another drag, of anything, ends just as the bar's finish clip plays.
  popup().DeDragResume();
  pilot->Wait(1.5);
  EXPECT_TRUE(bar().safetyLock);
  EXPECT_TRUE(pilot->CanTap("Free")) << "the full site is not left without its pay button";
  EXPECT_FALSE(Shown(popup().nextUpgradePointer));
}

TEST_F(TutorialUpgradeBarsTest, NothingIsOfferedWhileUpgradesAreHeldBackOrAfterTheLastStep) {
  StartWith(TutorialProfile(3, 0, Format(R"(, "{}": 10035, "{}": 10051)", Tile(3, -1), Tile(4, -1))));
  EXPECT_FALSE(Feed(4, -1, 5, -2)) << "the castle's site needs no rock";

  // The flag is static and would leak into later tests. The check below is an EXPECT, so a failure
  // still reaches the line that clears it.
  TutorFlags::LockMoveUpgradeRes = true;
  EXPECT_FALSE(Feed(3, -1, 5, -2));
  TutorFlags::LockMoveUpgradeRes = false;

  // A step far past the last one has no building to show, and the popup must cope with that
  // instead of looking one up.
  profile().upgradeBuildingStep = 99;
  popup().ShowUpgradeTarget();
  EXPECT_FALSE(Feed(3, -1, 5, -2));
  EXPECT_FALSE(Shown(popup().nextUpgradePointer));
  EXPECT_EQ(profile().currentFillWood, 0);
}

TEST_F(TutorialUpgradeBarsTest, ThePointerMarksTheStepsBuildingAndComesBackAfterADragFromTheFifthStep) {
  StartWith(TutorialProfile(5, 1, Format(R"(, "{}": 10035)", Tile(3, -1))));
  const Ref<DragBlock> pier = At(0, -2);
  popup().ShowUpgradeTarget();
  ASSERT_TRUE(Shown(popup().nextUpgradePointer));
  // At step 1 the target is the pier, not the castle, and the pointer hangs 1.5 units above it.
  EXPECT_EQ(popup().currentUpgradeTarget, pier);
  EXPECT_LT(Distance(popup().nextUpgradePointer->transform().position(),
                     pier->transform().position() + Vec3(0, 1.5f, 0)),
            1e-3f);

  popup().HideIndicator(*At(3, -1));
  EXPECT_TRUE(Shown(popup().nextUpgradePointer)) << "only a drag of the building itself hides it";
  popup().HideIndicator(*pier);
  EXPECT_FALSE(Shown(popup().nextUpgradePointer));
  popup().DeDragResume();
  EXPECT_TRUE(Shown(popup().nextUpgradePointer));

  // The pointer is hidden first, so that the resume below would have to raise it again for the
  // check to fail.
  popup().HideIndicatorAll();
  profile().introStep = 3;
  popup().DeDragResume();
  EXPECT_FALSE(Shown(popup().nextUpgradePointer)) << "before step 5 the pointing hand alone shows the way";
}

TEST_F(TutorialUpgradeBarsTest, SoulsCountUpOnTheHeroAndASecondUpgradeBuildsTheCoinPartAgain) {
  StartWith(
      TutorialProfile(11, 3,
                      Format(R"(, "{}": 70001, "{}": 10062, "{}": 10062, "{}": 10063)", Tile(3, -1),
                             Tile(4, -1), Tile(3, 0), Tile(4, 0)),
                      R"(, "heroStatusMap": {"70001": {"itemId": 70001, "level": 1, "expForHero": 2}})"));
  KYBuilding_BarLite& heroBar =
      *Instantiate("Prefabs/KYBuilding_BarLite")->GetComponent<KYBuilding_BarLite>();
  // This bar is made by hand, outside the popup, so the test must mark it as a hero's before its
  // first use.
  heroBar.forHero = true;
  const Ref<DragBlock> hero = At(3, -1);
  // A reference into the profile, not a copy: the fills and the payment show up in it at once.
  GameItemStatus& status = *UserProfile::GetHeroStatus(70001);
  const auto feed = [&](int x, int z) {
    // The bar is given its hero and its starting count before the fill is played on it, and the
    // soul leaves the board only after both.
    heroBar.ShowAndPopData(*hero, ItemType::Soul, status.expForHero, 7, 0.4f);
    const int excess = heroBar.PlayFillRes(*hero, *At(x, z), 7);
    DragBlockManager::RemoveFromIslandAndMemory(*At(x, z));
    return excess;
  };

  EXPECT_EQ(feed(4, -1), 0);
  EXPECT_EQ(status.expForHero, 5) << "souls worth 3 on 2 of 7";
  pilot->Wait(1);
  EXPECT_EQ(Label(heroBar.totalValues), "5/7");
  EXPECT_FALSE(heroBar.safetyLock);

  // 5 + 3 is 8, one more than the 7 needed, so the count stops at 7 and 1 is handed back.
  EXPECT_EQ(feed(3, 0), 1);
  pilot->Wait(1.5);
  EXPECT_EQ(status.expForHero, 7);
  ASSERT_TRUE(heroBar.safetyLock);
  EXPECT_EQ(Label(heroBar.coinCost), "20") << "a hero's first level costs 20";

  profile().userCoin = 100;
  heroBar.OnClickPayCoin();
  EXPECT_FALSE(heroBar.safetyLock);
  // No wait comes between the press and these checks: level and souls change with the press, not
  // at the end of an animation.
  EXPECT_EQ(status.level, 2);
  EXPECT_EQ(status.expForHero, 0) << "the commit empties the souls";
  // Level 2 needs 60 souls; here the hero is nearly full again on its own.
  status.expForHero = 58;
  // 58 plus souls worth 7 is 65, which is 5 over the 60 of level 2.
  EXPECT_EQ(feed(4, 0), 5);
  pilot->Wait(1.5);
  EXPECT_TRUE(heroBar.safetyLock) << "the same bar is armed again for the next upgrade";
  EXPECT_TRUE(Shown(heroBar.payRow));
}

TEST_F(TutorialUpgradeBarsTest,
       TheLessonsHeroBarStandsOverTheHeroThatTakesTheSoulsAndAFullOneOffersItsPrice) {
  // With two heroes the first needs 30 souls, and has them from before a restart.
  StartWith(TutorialProfile(
      11, 3, Format(R"(, "{}": 70001, "{}": 70002, "{}": 10062)", Tile(3, -1), Tile(3, 0), Tile(4, -1)),
      R"(, "heroStatusMap": {"70001": {"itemId": 70001, "level": 1, "expForHero": 30},
                                   "70002": {"itemId": 70002, "level": 1, "expForHero": 0}})"));
  ASSERT_TRUE(KYUpgradeHero::instance);
  KYUpgradeHero& lesson = *KYUpgradeHero::instance;
  KYUpgradeHero2::HeroList heroes;
  // This is only the hover, and no soul is dropped in this test. The bar must arm itself from the
  // 30 souls already stored.
  ASSERT_TRUE(lesson.CheckIfCanUseForUpgrade(*At(4, -1), heroes, false));
  ASSERT_EQ(heroes.size(), 2u);
  EXPECT_EQ(heroes.front(), At(3, -1));
  KYBuilding_BarLite& heroBar = *lesson.buildingBarLite;
  EXPECT_EQ(heroBar.Target(), heroes.front());
  EXPECT_LT(Distance(heroBar.transform().position(), heroes.front()->transform().position()), 0.5f)
      << "the bar stands over the hero that the board feeds";
  pilot->Wait(1);
  EXPECT_EQ(Label(heroBar.totalValues), "30/30");
  EXPECT_TRUE(heroBar.safetyLock) << "a full hero needs no further soul to be paid for";
  EXPECT_TRUE(pilot->CanTap("Coin"));
}

TEST_F(TutorialUpgradeBarsTest, TheFollowUpDiscardsThePopupFreesUpgradesAndRewardsTheLevel) {
  StartWith(TutorialProfile(4, 1, ""));
  KYBuildingManager& old = popup();
  // The banner is built so that the discarded popup has one to take along.
  old.BuildingTwoResBanner();
  TutorFlags::LockMoveUpgradeRes = true;
  const int exp = profile().userExp;

  KYBuildingManager::RunPostBuildingUpgrade(BuildingTarget{.ItemKey = ItemType::Castle, .Level = 1});
  EXPECT_FALSE(KYBuildingManager::instance);
  EXPECT_FALSE(KYBuildingManager::isCreated);
  EXPECT_FALSE(TutorFlags::LockMoveUpgradeRes) << "upgrades are never held back for good";
  EXPECT_EQ(profile().userExp, exp + 10);
  // popup() makes a new instance while the old one may still be on its way out. The wait below
  // lets that finish, and it must not clear the pointer to the new popup.
  EXPECT_NE(&popup(), &old) << "the next step gets a popup of its own";
  pilot->Wait(0.1);
  EXPECT_TRUE(KYBuildingManager::instance) << "which outlives the old one's end";
}

TEST_F(TutorialUpgradeBarsTest, TheBarKeepsItsSizeOnScreenAtEveryZoomAndLeavesTheTileClear) {
  StartWith(TutorialProfile(3, 0, Format(R"(, "{}": 10033)", Tile(3, -1))));
  const Ref<DragBlock> castle = At(5, -2);
  const Transform& rig = MainCamera::instance->transform();
  std::vector<float> widths, heights;
  // Zoomed right in, as far out as it goes, and a little back in.
  for (const float notches : {20.0f, -40.0f, 2.0f}) {
    const Vec3 tile = Camera::Main()->WorldToScreen(castle->transform().position());
    // The wheel turns over the castle, whose screen point is worked out again on each pass because
    // the last zoom moved the camera.
    input().Push(WheelEvent{notches, Vec2(tile)});
    pilot->Wait(1);
    heights.push_back(rig.localPosition().y);
    Ref<DragBlock> building;
    int amount = 0;
    // Only a hover, so nothing is filled and the label reads 0/30 on all three passes. Widths of
    // different texts could not be compared.
    popup().CheckIfCanUseForUpgrade(*At(3, -1), building, amount, false);
    pilot->Wait(0.5);
    const auto labels = VisibleLabels();
    const auto value = std::ranges::find(labels, std::string("0/30"), &VisibleLabel::text);
    ASSERT_NE(value, labels.end()) << "at height " << heights.back();
    widths.push_back(value->rect.size().x);
    EXPECT_LT(value->rect.max.y, 960 - 40) << "on screen at height " << heights.back();
    EXPECT_GT(value->rect.min.y, tile.y + 30) << "above the castle's tile at height " << heights.back();
    popup().DeDragResume();
    pilot->Wait(1.5);
  }
  // These two checks prove that the three zooms really differ. Without that, equal label widths
  // would show nothing.
  EXPECT_LT(heights[0], heights[2] - 5);
  EXPECT_GT(heights[1], heights[2] + 5);
  EXPECT_NEAR(widths[0], widths[1], 2);
  EXPECT_NEAR(widths[1], widths[2], 2);
}

}  // namespace
