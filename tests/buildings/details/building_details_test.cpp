/*
 * Plays a small town through the pilot and checks what a tap on each building leads to: a harvest,
 * the details popup, the barrack's wheel or the opening of a chest. What a farm or a mill has in
 * stock follows from a time stamp in the profile, so tests move the clock with "skip" or set the
 * stamp directly. A tap harvests if there is enough in stock and opens the popup if there is not,
 * which is why some tests tap the same tile twice. Each test starts its own game from kTown.
 */
#include "buildings/details/building_details.h"

#include "board/grid/drag_block_manager.h"
#include "board/islands/island_sets.h"
#include "board/items/drag_block.h"
#include "buildings/barrack/barrack_wheel.h"
#include "data/product_settings.h"
#include "data/save/save_data_manager.h"
#include "engine/animation/tween.h"
#include "engine/host/host.h"
#include "engine/ui/inspection.h"
#include "journeys/home_board.h"
#include "services/clock/game_clock.h"
#include "services/common_util.h"
#include "services/formulas/formula_util.h"
#include "support/journey_test.h"

namespace {

using namespace engine;

// Past the tutorial: a castle at 4, a pier at 2 beside the castle, a farm at 2, a lumber mill at 1 and a
// barrack at 2.
constexpr const char* kTown = R"({
  "introStep": 25, "normalBox": 10, "unlockedTiles": 40,
  "itemStatusMap": {"801": {"itemId": 801, "level": 4}, "808": {"itemId": 808, "level": 2},
                    "802": {"itemId": 802, "level": 2}, "803": {"itemId": 803, "level": 1},
                    "804": {"itemId": 804, "level": 2}},
  "gridMap": {"10050998": 8014, "10060999": 8082, "10041001": 8022, "10031001": 8031, "10041000": 8042}})";
// These match the grid keys in kTown, where the first four digits are 1000 + x and the last four
// 1000 + z: 10060999 is (6, -1). The value there is the item's type followed by one digit for its
// level, so 8082 is type 808 at level 2. Move a building in both places.
constexpr int kFarmX = 4, kFarmZ = 1, kLumberX = 3, kLumberZ = 1, kPierX = 6, kPierZ = -1;
constexpr int kBarrackX = 4, kBarrackZ = 0;

class BuildingDetailsTest : public JourneyTest {
 protected:
  BuildingDetailsTest() { Start({.profile = Json::Parse(kTown)}); }

  // A failed command marks the test as failed but leaves only this function; the steps after the
  // call still run.
  void Play(std::string_view line) {
    const Json answer = pilot->Execute(line);
    ASSERT_EQ(answer.at("ok"), Json(true)) << line << ": " << answer.Dump();
  }
  void TapTile(int x, int z) {
    Play(Format("tap-tile {} {}", x, z));
    Play("wait 1");
  }
  // Twice on the same spot, as fast as can be.
  void DoubleTap(std::string_view name) {
    // The spot is worked out once, before the first tap, because that tap may close the popup and
    // take the control away. The control's rectangle counts y from the bottom and TapAt from the
    // top, hence the subtraction: on a screen 800 high, 200 becomes 600. Covered controls of the
    // same name are passed over.
    for (const VisibleControl& control : VisibleControls()) {
      if (control.name != name || control.covered) continue;
      const Vec2 spot(control.rect.center().x, Pilot::Options().height - control.rect.center().y);
      pilot->TapAt(spot);
      return pilot->TapAt(spot);
    }
    ADD_FAILURE() << "there is no " << name << " to tap";
  }

  static UserProfile& profile() { return SaveDataManager::GetProfile(); }
  static UI_BuildingDetails& details() { return *UI_BuildingDetails::instance; }
  static bool Shown() { return UI_BuildingDetails::isShow; }
  static std::string Text(const Ref<FontPro>& label) { return label->text(); }
  // Any building other than the farm is taken for the lumber mill.
  static Ticks Stamp(ItemType building) {
    return CommonUtil::GetCountDownValue(building == ItemType::Farm
                                             ? KY_CountItem::Building_Farm_CollectCoin
                                             : KY_CountItem::Building_Lumber_CollectCoin);
  }
  // A negative number removes the stamp, which is the state of a building that has never been
  // harvested; 0 would mean harvested just now.
  static void SetStamp(ItemType building, int secondsAgo) {
    const int id = building == ItemType::Farm ? KY_CountItem::Building_Farm_CollectCoin
                                              : KY_CountItem::Building_Lumber_CollectCoin;
    if (secondsAgo < 0) {
      profile().userCountDown.erase(id);
    } else {
      CommonUtil::SetCountDownValue(id, QN_TimeUtils::GetTimeNow() - secondsAgo * kTicksPerSecond);
    }
  }
  // The wood on the board and waiting on the ship, by its worth.
  int Wood() const {
    int worth = 0;
    for (const auto& [at, key] : home_board::Seen(*pilot)) {
      if (key / 10 == ItemType::Wood) worth += CommonUtil::CalItemValueByTypeAndLv(ItemType::Wood, key % 10);
    }
    for (const auto& [key, count] : profile().templootMap) {
      if (key / 10 == ItemType::Wood)
        worth += count * CommonUtil::CalItemValueByTypeAndLv(ItemType::Wood, key % 10);
    }
    return worth;
  }
};

TEST_F(BuildingDetailsTest, TheFarmPaysByTheClockAndItsVideoPaysOnceWithoutTakingTheStock) {
  const int coins = profile().userCoin;
  // kTown holds no stamp for the farm, and a missing stamp counts as one full hour: 30 coins at
  // level 2.
  TapTile(kFarmX, kFarmZ);
  EXPECT_EQ(profile().userCoin, coins + 30) << "a farm that never produced has an hour's batch at once";
  EXPECT_FALSE(Shown()) << "and a harvest opens nothing";

  TapTile(kFarmX, kFarmZ);
  ASSERT_TRUE(Shown()) << "nothing stocked: the popup";
  EXPECT_EQ(Text(details().buildingLevelName), "Farm<color=yellow> (Lv.2)</color>");
  EXPECT_EQ(Text(details().capacityLabel), "Stored<br><color=yellow>0/45</color>");
  // The last digit of the seconds is left open, because a few seconds of play have passed since
  // the harvest.
  EXPECT_THAT(Text(details().incomeLabel), testing::StartsWith("30 coins in <br><color=yellow>00:59:5"));
  EXPECT_EQ(Text(details().adsIncom), "+60");

  Play("skip 3600");
  // A little more than a second, so that the open popup has updated its figures after the skip.
  Play("wait 1.1");
  EXPECT_EQ(Text(details().capacityLabel), "Stored<br><color=yellow>30/45</color>") << "the figures run live";
  EXPECT_TRUE(DragBlockManager::GetTargetHeroOrBuilding(ItemType::Farm)->showTopObj)
      << "and the hint over the farm follows";

  DoubleTap("FarmVideo");
  Play("wait 1");
  // 30 from the harvest and 60 from the video. A second payment from the second tap would make it
  // 150.
  EXPECT_EQ(profile().userCoin, coins + 30 + 60) << "one video, one payment";
  EXPECT_FALSE(Shown());
  EXPECT_EQ(FormulaUtil::CalGetBuildingCollectItem(ItemType::Farm), 30) << "the stock stays for the player";

  // The video left the stamp alone, so with this hour two have run since the harvest. They would
  // give 60, but the farm at level 2 holds 45.
  Play("skip 3600");
  TapTile(kFarmX, kFarmZ);
  EXPECT_EQ(profile().userCoin, coins + 30 + 60 + 45) << "two hours, held to the farm's capacity";
  EXPECT_FALSE(Shown());
}

TEST_F(BuildingDetailsTest, TheLumberMillsVideoShowsWhatItPays) {
  const int wood = Wood();
  TapTile(kLumberX, kLumberZ);
  // TapTile has already waited a second; the wood needs longer to arrive where Wood can count it.
  Play("wait 1");
  EXPECT_EQ(Wood(), wood + 10) << "a mill at level 1 has a harvest after its first hour";

  TapTile(kLumberX, kLumberZ);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Text(details().adsLumber), "+5");
  EXPECT_THAT(Text(details().lumberIncome), testing::StartsWith("10 wood in <br>"));
  DoubleTap("LumberVideo");
  Play("wait 2");
  // 10 from the harvest and 5 from the video, which pays once although it was tapped twice.
  EXPECT_EQ(Wood(), wood + 15);
  EXPECT_THAT(home_board::Disagreements(*pilot), testing::IsEmpty());
}

// Collecting by a direct call, after so many seconds since the last harvest (-1: never).
TEST_F(BuildingDetailsTest, AHarvestTakesWholeHoursFromTenOnAndKeepsThePartOfAnHourThatRan) {
  // A mill at level 0 makes 8 wood an hour. One hour is below the least harvest of ten and gives
  // nothing, while two hours give 16. A farm at level 1 makes 30 an hour but holds 40, so two
  // hours and ten hours pay the same. Half an hour gives nothing, as only whole hours count.
  struct Case {
    ItemType building;
    int level;
    int secondsAgo;
    int gained;  // 0: nothing is collected
  } cases[] = {
      {ItemType::Lumber, 1, 3600, 10}, {ItemType::Lumber, 0, 3600, 0}, {ItemType::Lumber, 0, 7200, 16},
      {ItemType::Lumber, 1, 7250, 20}, {ItemType::Lumber, 1, -1, 10},  {ItemType::Farm, 1, 1800, 0},
      {ItemType::Farm, 1, 3600, 30},   {ItemType::Farm, 1, 7200, 40},  {ItemType::Farm, 0, 3700, 30},
      {ItemType::Farm, 1, 36000, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Format("{} at level {}, {} s", NameOf(c.building), c.level, c.secondsAgo));
    UserProfile::UpdateBuildingOrHeroLevel(c.building, c.level);
    SetStamp(c.building, c.secondsAgo);
    // Taken after SetStamp and before the call, because a refused harvest must leave the stamp
    // untouched.
    const Ticks before = Stamp(c.building);
    const int coins = profile().userCoin;
    const int wood = Wood();
    const bool collected = c.building == ItemType::Farm ? UI_BuildingDetails::CheckCollectingCoin()
                                                        : UI_BuildingDetails::CheckCollectingLumber();
    // Read straight after the call and before the wait. The stamp is compared with it exactly, so
    // no game time may pass in between.
    const Ticks now = QN_TimeUtils::GetTimeNow();
    Play("wait 2");
    EXPECT_EQ(collected, c.gained > 0);
    EXPECT_EQ(c.building == ItemType::Farm ? profile().userCoin - coins : Wood() - wood, c.gained);
    if (c.gained == 0) {
      EXPECT_EQ(Stamp(c.building), before);
    } else {
      // The started hour is carried over: after 7250 s two hours are paid and the new stamp lies
      // 50 s back. Without a stamp, -1 is raised to 3600 and leaves 0. Hours beyond the capacity
      // are not carried over, so 36000 also leaves 0.
      const int intoHour = std::max(c.secondsAgo, 3600) % 3600;
      EXPECT_EQ(Stamp(c.building), now - intoHour * kTicksPerSecond);
    }
  }
  // The last case is a farm harvest, so the stored coins can only match if that harvest was
  // written.
  EXPECT_EQ(SaveDataManager::LoadUserProfile_Locally_Password(ProductSettings::kSavePassword)->userCoin,
            profile().userCoin)
      << "a harvest is saved at once";
}

TEST_F(BuildingDetailsTest, ThePierCountsItsBoxesUntilFullAndItsVideoMayGoBeyond) {
  profile().normalBox = 29;
  // Starts a fresh interval now. The next box is then due in five minutes, which the countdown and
  // the skip of 300 s below rely on.
  profile().lastFillBoxTime = host().UtcNow();
  TapTile(kPierX, kPierZ);
  ASSERT_TRUE(Shown());
  EXPECT_THAT(Text(details().boxAddPerHour), testing::StartsWith("1 box in <br><color=yellow>00:04:5"));
  EXPECT_EQ(Text(details().boxCapacity), "Stored<br>29/30");

  Play("skip 300");
  Play("wait 1.1");
  EXPECT_EQ(profile().normalBox, 30);
  EXPECT_EQ(Text(details().boxAddPerHour), "Boxes full");
  EXPECT_EQ(Text(details().boxCapacity), "Stored<br>30/30");
  EXPECT_FALSE(IsCallPending(details(), "refreshDropBtn")) << "a full pier stops its timer";

  DoubleTap("PierVideo");
  Play("wait 1");
  // The video adds 10 boxes to the full 30, so the limit holds for the clock but not for the
  // video.
  EXPECT_EQ(profile().normalBox, 40);
  EXPECT_FALSE(Shown());
}

TEST_F(BuildingDetailsTest, EachBuildingShowsItsOwnFiguresOrWhatItWaitsFor) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    ItemType building;
    int level;
    std::string title;
    std::string shows;  // the locked statement, or else the building's own line
    // A pointer to a member, so that the table can name a picture before the popup exists; it is
    // followed only once the popup is shown.
    Ref<Object> UI_BuildingDetails::*picture = nullptr;
  } cases[] = {
      {"castle", [] {}, ItemType::Castle, 4, "Castle<color=yellow> (Lv.4)</color>",
       "Land<br><color=yellow>51</color>", &UI_BuildingDetails::castle},
      {"mine under a small castle", [] { UserProfile::UpdateBuildingOrHeroLevel(ItemType::Castle, 2); },
       ItemType::MineCave, 1, "Mine", "Opens at Castle Lv.3", &UI_BuildingDetails::cave},
      {"mine before its miners",
       [] {
         UserProfile::UpdateBuildingOrHeroLevel(ItemType::Castle, 3);
         UserProfile::UpdateIntroStepDirect(19);
       },
       ItemType::MineCave, 1, "Mine", "The miners are almost ready!", &UI_BuildingDetails::cave},
      {"tower before the boss", [] {}, ItemType::MagicTower, 0, "Magic Tower", "Defeat Grimtide first",
       &UI_BuildingDetails::magicTower},
      {"tower after the boss", [] { UserProfile::AddUnlockedRelic(15001); }, ItemType::MagicTower, 0,
       "Magic Tower", "Rebuild the tower to wake its magic", &UI_BuildingDetails::magicTower},
  };
  // What one case sets up stays for the next, so their order counts. The castle goes from 4 to 2
  // and then to 3, and the tower is looked at before the relic is added, which can't be taken back
  // here.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.setUp();
    UI_BuildingDetails::ShowDetail(c.building, c.level);
    Play("wait 0.5");
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Text(details().buildingLevelName), c.title);
    // The popup decides whether it shows the locked text or the building's own line. A case that
    // ends in the wrong state therefore fails on the text as well.
    const bool locked = details().lockedPart->activeSelf();
    EXPECT_EQ(Text(locked ? details().lockedStatement : details().islandLabel), c.shows);
    EXPECT_EQ(details().hpPart->activeSelf(), !locked);
    EXPECT_TRUE((details().*c.picture)->activeSelf()) << "the card shows what was tapped";
    Play("tap CloseButton");
    Play("wait 0.5");
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(details().movingPart->activeSelf());
  }

  // The step is moved back into the tutorial for the ship. One check after both calls is enough,
  // since either of them would leave the popup open.
  UserProfile::UpdateIntroStepDirect(12);
  UI_BuildingDetails::ShowDetail(ItemType::Ship, 1);
  UI_BuildingDetails::ShowDetail(ItemType::Fort, 0);
  EXPECT_FALSE(Shown()) << "the ship before the end of the tutorial, and a site, do nothing";
}

TEST_F(BuildingDetailsTest, TheBarrackOpensItsWheelEachTimeItIsTapped) {
  TapTile(kBarrackX, kBarrackZ);
  ASSERT_TRUE(BarrackManager::instance) << "a tap on the barrack turns its wheel";
  EXPECT_FALSE(BarrackManager::canShowNow);
  EXPECT_FALSE(Shown()) << "and opens no details";
  Play("tap BarrackExit");
  Play("wait 1");
  EXPECT_FALSE(BarrackManager::instance);

  // The second tap shows that closing the first wheel also cleared what keeps another from
  // opening.
  TapTile(kBarrackX, kBarrackZ);
  EXPECT_TRUE(BarrackManager::instance) << "and again, once it has gone";
}

TEST_F(BuildingDetailsTest, ATreasureBoxTellsHowManyTilesItWantsUntilItIsOwned) {
  DragBlock& box = *IslandBlock_Mother::instance->firstTreasureBox->GetComponent<DragBlock>();
  // The chest wants 71 tiles: 71 - 40 is 31 and 71 - 69 is 2.
  for (const auto& [tiles, need] : {std::pair{40, 31}, {69, 2}}) {
    profile().unlockedTiles = tiles;
    UI_BuildingDetails::ShowTreasureBox(box);
    Play("wait 0.5");
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Text(details().buildingLevelName), "Treasure Chest");
    EXPECT_EQ(Text(details().lockedStatement),
              Format("Merge to raise new land!<br>Tiles to go: <color=yellow>{}</color>", need));
    Play("tap CloseButton");
    Play("wait 0.5");
  }

  // Back to too few tiles, where the popup did open above. That it stays shut now is due to the
  // relic alone.
  profile().unlockedTiles = 40;
  const int quest = box.GetComponent<SpecialBuilding>()->questKey;
  UserProfile::AddUnlockedRelic(quest);
  UI_BuildingDetails::ShowTreasureBox(box);
  EXPECT_FALSE(Shown()) << "an owned box ignores taps";
}

TEST_F(BuildingDetailsTest, AnOpenTreasureBoxIsDrawnFromAndItsPieceComesToTheBoard) {
  // Held as a Ref, which turns false when the box is destroyed; the end of the test relies on
  // that.
  const Ref<DragBlock> box = IslandBlock_Mother::instance->firstTreasureBox->GetComponent<DragBlock>();
  const int quest = box->GetComponent<SpecialBuilding>()->questKey;
  const auto pieces = [] {
    int count = 0;
    for (const auto& [at, key] : profile().gridMap) count += ItemKeys::CheckIfHeroItem(key) ? 1 : 0;
    return count;
  };
  const int before = pieces();
  // Exactly the number wanted, so the tap draws from the chest and opens no popup.
  profile().unlockedTiles = 71;
  UI_BuildingDetails::ShowTreasureBox(*box);
  EXPECT_FALSE(Shown()) << "no count of tiles";
  EXPECT_FALSE(pilot->CanTap("ShopButton")) << "the HUD makes way";
  bool collected = false;
  // Waits for at most 10 s, in 40 steps of a quarter second, and confirms as soon as the button
  // can be tapped. The length of the reveal is thus not fixed by the test.
  for (int tries = 0; tries < 40 && !collected; ++tries) {
    Play("wait 0.25");
    if (pilot->CanTap("Confirm")) {
      Play("tap Confirm");
      collected = true;
    }
  }
  ASSERT_TRUE(collected) << "the reveal shows the piece drawn";
  EXPECT_TRUE(UserProfile::CheckIfUnlockOrRelic(quest));
  Play("wait 4");
  EXPECT_FALSE(box) << "the box is gone";
  EXPECT_EQ(pieces(), before + 1);
  // The first piece drawn is followed by the lesson that puts it on a hero.
  TapThroughStory();
  EXPECT_TRUE(pilot->CanTap("ShopButton")) << "and the HUD is back";
}

}  // namespace
