/*
 * Buys, draws and fails to buy in the shop, comparing the live profile with the saved one and with
 * the items seen on the board. The tests start from one prepared day whose offers are fixed, so
 * that prices and stocks are known numbers. Bought items wait on the ship in templootMap until the
 * shop closes, then come ashore. Further tests carry the shop across midnight and restarts, open
 * it in each of four ways, and check that the camera and the board are given back afterwards.
 */
#include <map>

#include "board/grid/drag_block_manager.h"
#include "board/input/board_touch.h"
#include "board/items/drag_block.h"
#include "buildings/details/building_details.h"
#include "data/save/profile_json.h"
#include "data/tables/army_table.h"
#include "engine/core/format.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "hud/overlay/overlay_game_ui.h"
#include "journeys/home_board.h"
#include "journeys/town_journey.h"
#include "meta/draws/buy_chest.h"
#include "meta/shop/master_shop.h"
#include "services/common_util.h"

namespace {

using namespace engine;
using testing::IsEmpty;

constexpr Ticks kDay = kTicksPerDay;

// Past the tutorial on the start's day, whose offers were rolled at its beginning: troop 1 (a rabbit warrior
// of level 2) for a video, troop 2 (a bird scout of level 3) for 48 coins, troop 3 (a wolf of level 2) for
// 37 gems; wood and the telescope for a video, rock and the key for 100 coins, the hammer and the scroll for
// 15 gems. The castle and the pier stand where a new game has them, and two twigs lie on (3, 0) and (3, 1).
Json ShopDay() {
  // A troop takes three entries: unit with level, way of paying, bought. A tool takes four:
  // bought, stock, level, way of paying. The ways are 0 for a video, 1 for coins and 2 for gems.
  // So 11111 to 11114, holding 0, 3, 1, 1, mean that none of three level 1 rocks is sold yet and
  // that they cost coins.
  Json setup = Json::Parse(R"({
    "introStep": 25, "userCoin": 500, "userGem": 100, "normalBox": 0,
    "gridMap": {"10050998": 8011, "10000998": 8081, "10031000": 10031, "10031001": 10031},
    "userIntMap": {
      "2111": 12502, "2112": 0, "2113": 0, "2121": 12513, "2122": 1, "2123": 0,
      "2131": 12532, "2132": 2, "2133": 0,
      "11101": 0, "11102": 3, "11103": 1, "11104": 0, "11111": 0, "11112": 3, "11113": 1, "11114": 1,
      "11121": 0, "11122": 1, "11123": 1, "11124": 2, "11131": 0, "11132": 1, "11133": 1, "11134": 0,
      "11141": 0, "11142": 1, "11143": 1, "11144": 1, "11151": 0, "11152": 1, "11153": 1, "11154": 2}})");
  // Marks this day as already begun, so that the start keeps the offers above and does not roll
  // new ones.
  setup["userCountDown"][std::to_string(KY_CountItem::LastLoginDay)] =
      std::to_string(StartOfDay(ScriptedHost::DefaultStart()));
  return setup;
}

// Reads the profile in memory, the saved one and the board, which may differ for a while: a
// purchase can be paid but not yet saved, or owned but not yet ashore.
class ShopJourneyTest : public TownJourneyTest {
 protected:
  void Open(std::string_view tab) {
    // The shop button cannot be tapped while the shop is open, so an open shop only changes its
    // tab.
    if (!KY_MasterShop::Instance) {
      Play("tap ShopButton");
      Play("wait 0.5");
    }
    Play(Format("tap {}", tab));
    Play("wait 0.5");
  }
  // Twice on the same spot within two frames, as a control that pays must take once. By the end of its path.
  void DoubleTap(std::string_view path) {
    for (const VisibleControl& control : VisibleControls()) {
      // A path may match several controls; the first that nothing covers is taken.
      if (!control.object->path().ends_with(path) || control.covered) continue;
      // Worked out once for both taps, since the first may move or remove the control. The y is
      // flipped because taps count from the top.
      const Vec2 spot(control.rect.center().x, screen().height() - control.rect.center().y);
      pilot->TapAt(spot);
      return pilot->TapAt(spot);
    }
    // Reached only when no control matched, so a misspelt path fails instead of passing as a
    // purchase that did nothing.
    ADD_FAILURE() << "there is no " << path << " to tap";
  }
  // On the board and on the ship.
  int Owned(int templateKey) const {
    // An item on its way ashore moves from one part of this sum to the other, so a delivery leaves
    // the total as it was.
    int owned = profile().templootMap.Get(templateKey);
    for (const auto& [at, key] : home_board::Seen(*pilot)) owned += key == templateKey;
    return owned;
  }
  int OnBoard(int templateKey) const {
    int seen = 0;
    for (const auto& [at, key] : home_board::Seen(*pilot)) seen += key == templateKey;
    return seen;
  }
  // The whole profile as text, so that a change in any field it writes shows up, not just in the
  // currencies.
  static std::string Snapshot() { return ProfileToJson(profile()).Dump(); }
  static int Counter(int id) { return CommonUtil::GetIntMap(id); }
  static bool BoardHeld() { return !TouchCamera::instance->enabled() && BoardPicking::isStopClickDragItem; }
};

TEST_F(ShopJourneyTest, EachWayOfPayingTakesItsPriceOnceAndTheShipDeliversWhatIsNoCurrency) {
  Start({.profile = ShopDay()});
  // The numbers are changes, not totals. The rows share one wallet and their order keeps it
  // filled: the gems go from 100 to 110, 105, 87, 72 and 35, and the coins end at 502.
  struct Case {
    const char* tab;
    const char* button;
    int coins, gems, boxes;
    int item;  // a board item's template key
  } cases[] = {
      {"GemTab", "FreeGems/Buy", 0, 10, 0, 0},           // a video
      {"GemTab", "Coin30401/Buy", 50, 0, 0, 0},          // a video
      {"GemTab", "Coin30402/Buy", 100, -5, 0, 0},        // gems
      {"BoxTab", "Box20001/Buy", 0, 0, 10, 0},           // a video
      {"BoxTab", "Box20003/Buy", 0, -18, 40, 0},         // gems
      {"BoxTab", "Tool20101/Buy", 0, 0, 0, 10031},       // a video
      {"BoxTab", "Tool20102/Buy", -100, 0, 0, 10051},    // coins
      {"BoxTab", "Tool20103/Buy", 0, -15, 0, 14001},     // gems
      {"TroopTab", "Troop20051/Buy", 0, 0, 0, 12502},    // a video
      {"TroopTab", "Troop20052/Buy", -48, 0, 0, 12513},  // coins
      {"TroopTab", "Troop20053/Buy", 0, -37, 0, 12532},  // gems
  };
  std::map<int, int> onBoard;
  // Counted before the first purchase, because the board may hold the same item already: two 10031
  // lie there, so three are expected at the end.
  for (const Case& c : cases) onBoard[c.item] = OnBoard(c.item);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Open(c.tab);
    // A copy of the profile, as the purchase changes the live one.
    const UserProfile before = profile();
    const int owned = Owned(c.item);
    DoubleTap(c.button);
    Play("wait 0.5");
    EXPECT_EQ(profile().userCoin - before.userCoin, c.coins);
    EXPECT_EQ(profile().userGem - before.userGem, c.gems);
    EXPECT_EQ(profile().normalBox - before.normalBox, c.boxes);
    if (c.item) {
      EXPECT_EQ(Owned(c.item), owned + 1);
    }
    // Read back from storage before the reward is collected, so the purchase must be saved without
    // waiting for that tap.
    const std::optional<UserProfile> stored = saved();
    EXPECT_EQ(stored->userCoin, profile().userCoin) << "saved at once";
    EXPECT_EQ(stored->userGem, profile().userGem);
    EXPECT_EQ(stored->normalBox, profile().normalBox);
    EXPECT_EQ(stored->userIntMap, profile().userIntMap);
    Play("tap CollectButton");
    Play("wait 1");
  }
  // The label shows what is left of the day's limit: one of eight box videos has been used.
  Play("tap BoxTab");
  EXPECT_TRUE(pilot->Shows("7/8")) << "the day's box videos";
  Play("tap GemTab");
  EXPECT_TRUE(pilot->Shows("1/2")) << "the day's gem videos";

  Play("tap CloseButton");
  Play("wait 3");
  for (const Case& c : cases) {
    if (!c.item) continue;
    // Closing the shop sends the ship's load ashore: each item appears once more on the board and
    // no longer waits in templootMap.
    EXPECT_EQ(OnBoard(c.item), onBoard[c.item] + 1) << c.item << " came ashore";
    EXPECT_EQ(profile().templootMap.Get(c.item), 0) << c.item;
  }
  EXPECT_THAT(home_board::Disagreements(*pilot), IsEmpty());
}

TEST_F(ShopJourneyTest, AShortWalletIsRefusedWithItsNoticeAndNothingChanges) {
  Json setup = ShopDay();
  // All eight box videos of the day are used, which the last row below relies on.
  setup["userIntMap"][std::to_string(UserIntMapId::Shop_5BoxAdsBuy)] = 8;
  // The epic gear was drawn for free a day ago, and costs gems for six more.
  setup["userCountDown"][std::to_string(KY_CountItem::Shop_EnhanceWeaponSeeDate)] =
      std::to_string(ScriptedHost::DefaultStart() - kDay);
  Start({.profile = setup});
  // The wallet is set anew for each row. Where the day's prices are known it is one short: 99
  // coins for 100, 14 gems for 15, 47 coins for 48, 36 gems for 37. The last row has a full wallet
  // and is refused for the used-up videos instead.
  struct Case {
    const char* tab;
    const char* button;
    int coins, gems;
    const char* notice;
  } cases[] = {
      {"BoxTab", "Box20002/Buy", 500, 9, "Not enough resources"},
      {"GemTab", "Coin30403/Buy", 500, 19, "Not enough gems"},
      {"BoxTab", "Tool20102/Buy", 99, 100, "Not enough coins"},
      {"BoxTab", "Tool20106/Buy", 500, 14, "Not enough gems"},
      {"TroopTab", "Troop20052/Buy", 47, 100, "Not enough coins"},
      {"TroopTab", "Troop20053/Buy", 500, 36, "Not enough gems"},
      {"TroopTab", "Draw20032/Buy", 500, 99, "Not enough gems"},
      {"BoxTab", "Box20001/Buy", 500, 100, "More free boxes tomorrow!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Set before the snapshot, so that the wallet given here does not count as a change.
    profile().userCoin = c.coins;
    profile().userGem = c.gems;
    Open(c.tab);
    // Neighbouring rows can expect the same notice, so the one before must be gone first; the wait
    // at the end of each round sees to that.
    ASSERT_FALSE(pilot->Shows(c.notice));
    const std::string before = Snapshot();
    DoubleTap(c.button);
    Play("wait 0.3");
    EXPECT_TRUE(pilot->Shows(c.notice));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(KY_MasterShop::Instance) << "the shop stays open";
    Play("wait 3");
  }
  Play("tap BoxTab");
  EXPECT_TRUE(pilot->Shows("0/8"));

  // An offer without a unit, as a save from before the first renewal has, sells nothing.
  CommonUtil::SetIntMap(UserIntMapId::Shop_TroopId_1, 0);
  Open("TroopTab");
  EXPECT_FALSE(pilot->CanTap("Troop20051/Buy"));
  // The offer beside it still sells, so one empty entry does not disable the whole page.
  EXPECT_TRUE(pilot->CanTap("Troop20052/Buy"));
}

TEST_F(ShopJourneyTest, WithoutVideosEachVideoButtonShowsItsNoticeAndChangesNothing) {
  // The host has no video to show, while the offers and the wallet are those of the other tests.
  Start({.videos = false, .profile = ShopDay()});
  const std::pair<const char*, const char*> buttons[] = {
      {"GemTab", "FreeGems/Buy"},    {"GemTab", "Coin30401/Buy"}, {"BoxTab", "Box20001/Buy"},
      {"BoxTab", "Tool20101/Buy"},   {"BoxTab", "Tool20104/Buy"}, {"TroopTab", "Troop20051/Buy"},
      {"TroopTab", "Draw20031/Buy"},
  };
  for (const auto& [tab, button] : buttons) {
    SCOPED_TRACE(button);
    Open(tab);
    ASSERT_FALSE(pilot->Shows("Ad is not Ready"));
    // Taken after the tab has opened, so that only the press itself is compared.
    const std::string before = Snapshot();
    pilot->Tap(button);
    Play("wait 0.3");
    EXPECT_TRUE(pilot->Shows("Ad is not Ready"));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(KY_MasterShop::Instance) << "a draw leaves the shop only once it has been paid";
    Play("wait 3");
  }
}

TEST_F(ShopJourneyTest, AMidnightRenewsTheOffersAndARestartSellsNothingTwice) {
  Json setup = ShopDay();
  // One video short of each limit: a single purchase below brings the boxes to 8 of 8 and the free
  // gems to 2 of 2.
  setup["userIntMap"][std::to_string(UserIntMapId::Shop_5BoxAdsBuy)] = 7;
  setup["userIntMap"][std::to_string(UserIntMapId::Shop_DailyGemAdsBuy)] = 1;
  Start({.profile = setup});
  // Wood is bought three times to empty its stock of 3; the hammer's stock is 1. Troop 2 and the
  // rock are left alone, to compare with later.
  for (const auto& [tab, button, times] : {std::tuple{"TroopTab", "Troop20051/Buy", 1},
                                           {"BoxTab", "Tool20103/Buy", 1},
                                           {"BoxTab", "Tool20101/Buy", 3},
                                           {"BoxTab", "Box20001/Buy", 1},
                                           {"GemTab", "FreeGems/Buy", 1}}) {
    for (int time = 0; time < times; ++time) {
      Open(tab);
      DoubleTap(button);
      Play("wait 0.5");
      Play("tap CollectButton");
      Play("wait 1");
    }
  }
  // Each counter by the day's end, and after the midnight.
  const struct {
    // Midnight sets the bought counters and the used videos back to 0. The stocks and the wood's
    // level have the same value on both days.
    const char* what;
    int counter;
    int byTheEnd, renewed;
  } table[] = {
      {"troop 1 bought", UserIntMapId::Shop_TroopBuyed_1, 1, 0},
      {"troop 2 bought", UserIntMapId::Shop_TroopBuyed_2, 0, 0},
      {"wood bought", UserIntMapId::Shop_Wood_Buy, 3, 0},
      {"wood stock", UserIntMapId::Shop_Wood_Max, 3, 3},
      {"wood level", UserIntMapId::Shop_Wood_Lv, 1, 1},
      {"rock stock", UserIntMapId::Shop_Stone_Max, 3, 3},
      {"hammer bought", UserIntMapId::Shop_Harmmer_Buy, 1, 0},
      {"hammer stock", UserIntMapId::Shop_Harmmer_Max, 1, 1},
      {"scroll stock", UserIntMapId::Shop_Scroll_Max, 1, 1},
      {"gem videos", UserIntMapId::Shop_DailyGemAdsBuy, 2, 0},
      {"box videos", UserIntMapId::Shop_5BoxAdsBuy, 8, 0},
  };
  for (const auto& row : table) EXPECT_EQ(Counter(row.counter), row.byTheEnd) << row.what;
  // The wallet after the purchases; a restart on the same day must neither charge nor pay anything
  // again.
  const int coins = profile().userCoin;
  const int gems = profile().userGem;
  const int boxes = profile().normalBox;

  Play("quit");
  pilot.reset();
  // Started with no profile and no clock of its own, so it loads the saved game on the same day as
  // before.
  Start();
  for (const auto& row : table) EXPECT_EQ(Counter(row.counter), row.byTheEnd) << row.what << ", restarted";
  EXPECT_EQ(profile().userCoin, coins);
  EXPECT_EQ(profile().userGem, gems);
  EXPECT_EQ(profile().normalBox, boxes);
  Open("TroopTab");
  EXPECT_FALSE(pilot->CanTap("Troop20051/Buy"));
  EXPECT_TRUE(pilot->CanTap("Troop20052/Buy"));
  Open("BoxTab");
  EXPECT_FALSE(pilot->CanTap("Tool20101/Buy"));
  EXPECT_FALSE(pilot->CanTap("Tool20103/Buy"));
  // The wood's stock is sold out, and the restart has not refilled it.
  EXPECT_TRUE(pilot->Shows("0/3"));
  EXPECT_TRUE(pilot->Shows("0/8"));
  Open("GemTab");
  EXPECT_FALSE(pilot->CanTap("FreeGems/Buy"));

  // The shop stays open across the midnight, 14 hours on.
  Play("skip 50400");
  // The skip is 14 * 3600 = 50400 seconds; this gives the open shop a moment to notice the new day
  // and redraw itself.
  Play("wait 1.5");
  for (const auto& row : table) EXPECT_EQ(Counter(row.counter), row.renewed) << row.what << ", renewed";
  for (const int id :
       {UserIntMapId::Shop_TroopId_1, UserIntMapId::Shop_TroopId_2, UserIntMapId::Shop_TroopId_3}) {
    // Dividing by 10 drops the level digit: 12502 belongs to army 1250. The new offers are random,
    // so only their rules can be checked, not their values.
    const GameArmy* unit = StaticArmyData::armyMap.Find(Counter(id) / 10);
    // Stops the test when the unit is not found, since it is dereferenced next.
    ASSERT_TRUE(unit && CommonUtil::CheckIfFriendlyUnit(unit->armyId)) << Counter(id);
    EXPECT_LE(unit->unlockLv, 2) << "a first-level player is offered the units of level 2 at most";
  }
  // The shop was left on the gem tab, so this button came back without the tab being tapped again.
  EXPECT_TRUE(pilot->CanTap("FreeGems/Buy"));
  EXPECT_TRUE(pilot->Shows("2/2"));
  Open("BoxTab");
  EXPECT_TRUE(pilot->Shows("8/8"));
  EXPECT_TRUE(pilot->Shows("3/3"));
  EXPECT_TRUE(pilot->CanTap("Tool20103/Buy"));
  Open("TroopTab");
  EXPECT_TRUE(pilot->CanTap("Troop20051/Buy"));
  EXPECT_TRUE(pilot->Shows("23:59:")) << "the next renewal comes in a day";
  // The three offers as one text, to compare after the restart; a second roll on the same day
  // would most likely change them.
  const std::string offersRenewed =
      Format("{} {} {}", Counter(UserIntMapId::Shop_TroopId_1), Counter(UserIntMapId::Shop_TroopId_2),
             Counter(UserIntMapId::Shop_TroopId_3));

  // A restart on the new day keeps its offers.
  Play("quit");
  pilot.reset();
  // The clock is given because the default start lies before the midnight already passed; 15 hours
  // on is still within the new day.
  Start({.now = ScriptedHost::DefaultStart() + 15 * kTicksPerHour});
  for (const auto& row : table) EXPECT_EQ(Counter(row.counter), row.renewed) << row.what << ", restarted";
  EXPECT_EQ(Format("{} {} {}", Counter(UserIntMapId::Shop_TroopId_1), Counter(UserIntMapId::Shop_TroopId_2),
                   Counter(UserIntMapId::Shop_TroopId_3)),
            offersRenewed);
}

TEST_F(ShopJourneyTest, TheHudTheShopBuildingAndTheHireHeroActionOpenItsPagesAndItsExitGivesTheBoardBack) {
  Start({.profile = ShopDay()});
  // The mark on the HUD's shop button, shown until the shop has been opened once in this run.
  const auto dot = [] { return OverlayGameUI::Instance->masterShopBase->myObj.at(0)->activeSelf(); };
  EXPECT_TRUE(dot()) << "not opened yet in this run";
  // The shop building stands on a sealed tile of the cave island, which the pilot's tiles leave out.
  Ref<DragBlock> building;
  for (const Ref<DragBlock>& item : world().FindAll<DragBlock>()) {
    if (item->itemType == ItemType::Shop) building = item;
  }
  // The ways below use the building's position, so the test cannot go on without it.
  ASSERT_TRUE(building);
  // Four ways in: the HUD's shop button, its gem button, the building on the board, and the hero
  // action in the castle's details.
  const std::function<void()> ways[] = {
      [this] { Play("tap ShopButton"); },
      [this] { Play("tap AddGemButton"); },
      [this, building] {
        // Brings the building into view first. Its tap is worked out from its place in the world,
        // slightly above its base, with y flipped to count from the top.
        Play("pan 5 4");
        const Vec3 seen = Camera::Main()->WorldToScreen(building->transform().position() + Vec3(0, 0.3f, 0));
        pilot->TapAt({seen.x, screen().height() - seen.y});
      },
      [this] {
        Play("tap-tile 5 -2");
        Play("wait 1");
        // An ASSERT inside a lambda leaves only the lambda; the round goes on and fails at its own
        // checks.
        ASSERT_TRUE(UI_BuildingDetails::isShow) << "the castle's details";
        Play("tap HireHeroButton");
      },
  };
  // One button for each way that tells its page: the draws are on the troop page, the free gems on
  // the gem page.
  const char* shown[] = {"Draw20031/Buy", "FreeGems/Buy", "FreeGems/Buy", "Draw20031/Buy"};
  for (int way = 0; way < 4; ++way) {
    SCOPED_TRACE(way);
    ways[way]();
    Play("wait 1");
    EXPECT_TRUE(pilot->CanTap(shown[way]));
    EXPECT_FALSE(pilot->CanTap("ShopButton")) << "the HUD's groups stand aside";
    // The castle's details must make way when the shop is opened from them.
    EXPECT_FALSE(UI_BuildingDetails::isShow);
    EXPECT_TRUE(BoardHeld());
    EXPECT_FALSE(dot());
    Play("tap CloseButton");
    Play("wait 1");
    EXPECT_FALSE(KY_MasterShop::Instance);
    EXPECT_TRUE(pilot->CanTap("ShopButton"));
    EXPECT_FALSE(BoardHeld());
  }

  // Opened again while the last one still fades, as a screen that opens it by code may, the shop stays.
  Play("tap ShopButton");
  Play("wait 1");
  Play("tap CloseButton");
  Play("wait 0.1");
  KY_MasterShop::Setup();
  Play("wait 1");
  // The old shop's fade ends during this wait, and its clean-up must not take the new shop away or
  // release the board under it.
  EXPECT_TRUE(pilot->CanTap("CloseButton"));
  EXPECT_TRUE(BoardHeld());
  EXPECT_FALSE(pilot->CanTap("ShopButton"));
  Play("tap CloseButton");
  Play("wait 1");

  // A camera that a lesson keeps still stays still once the shop has gone.
  TouchCamera::instance->isStopGlobalCameraMove = true;
  Play("tap ShopButton");
  Play("wait 1");
  Play("tap CloseButton");
  Play("wait 1");
  // The shop disables the camera by another switch, so closing it must not clear this flag, which
  // belongs to whoever set it.
  EXPECT_TRUE(TouchCamera::instance->isStopGlobalCameraMove);
  TouchCamera::instance->isStopGlobalCameraMove = false;

  // The board is the player's again.
  Play("drag 3 0 3 1");
  Play("wait 1");
  // Two 10031 twigs merge into one 10032, a level higher, on the tile where the drag ended.
  EXPECT_EQ(profile().gridMap.Get(ItemKeys::ConvertVectorToPositionKey(3, 1)), 10032);
}

TEST_F(ShopJourneyTest, ADrawIsSavedWithItsPriceOnceConfirmedAndTheShopComesBackOnItsTroops) {
  Json setup = ShopDay();
  // The daily gear was drawn for free just now.
  setup["userCountDown"][std::to_string(KY_CountItem::Shop_DailyWeaponSeeDate)] =
      std::to_string(ScriptedHost::DefaultStart());
  Start({.profile = setup});
  Open("TroopTab");
  // The free draw has just been used, so the draw below is paid with gems.
  EXPECT_TRUE(pilot->Shows("Free in 23h 59m"));
  // Taken before the draw, as the gear is random and may match something that already lies on the
  // board.
  const std::map<int, int> seenBefore = home_board::Seen(*pilot);
  DoubleTap("Draw20031/Buy");
  Play("wait 2");
  EXPECT_TRUE(pilot->Shows("New Gear!"));
  EXPECT_FALSE(KY_MasterShop::Instance) << "the reveal takes the shop's place";
  // 100 - 50: the double tap has paid for one draw, not two.
  EXPECT_EQ(profile().userGem, 50);
  // A game that ended here would load the old gems without the gear, so price and prize are saved
  // together or not at all.
  EXPECT_EQ(saved()->userGem, 100) << "nothing is saved before the draw is";
  // The first entry is read next, so an empty list has to stop the test.
  ASSERT_EQ(KY_BuyChest::lastDrawItems.size(), 1u);
  const int gear = KY_BuyChest::lastDrawItems[0].itemId;
  // Counted after the draw but before Confirm, which shows that the gear is handed over by
  // confirming it.
  const int owned = Owned(gear);
  Play("tap Confirm");
  Play("wait 1");
  EXPECT_EQ(Owned(gear), owned + 1);
  EXPECT_EQ(saved()->userGem, 50);
  EXPECT_EQ(saved()->templootMap.Get(gear), 1);
  EXPECT_TRUE(pilot->CanTap("Draw20041/Buy")) << "back on the troops";
  EXPECT_TRUE(BoardHeld());

  // The hero is free for a video: it is drawn, and then costs gems for five days.
  Play("tap Draw20041/Buy");
  Play("wait 2");
  EXPECT_TRUE(pilot->Shows("New Hero!"));
  Play("tap Confirm");
  Play("wait 1");
  // Still 50, since the hero was paid for with a video.
  EXPECT_EQ(profile().userGem, 50);
  EXPECT_TRUE(pilot->Shows("Free in 4d 23h 59m"));
  // The hero's countdown is saved along with the draw, so a restart cannot make it free again.
  EXPECT_EQ(saved()->userCountDown.Get(KY_CountItem::Shop_RandomHero),
            profile().userCountDown.Get(KY_CountItem::Shop_RandomHero));

  Play("tap CloseButton");
  Play("wait 3");
  // Counts the tiles that held this gear before the draw, by the template key in each pair; the
  // delivery adds one.
  EXPECT_EQ(OnBoard(gear), std::ranges::count(seenBefore, gear, &std::pair<const int, int>::second) + 1)
      << "the gear came ashore";
  EXPECT_TRUE(pilot->CanTap("ShopButton"));
  EXPECT_FALSE(BoardHeld());
}

}  // namespace
