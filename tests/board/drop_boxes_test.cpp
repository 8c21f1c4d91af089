/*
 * Checks the drop button's stock and the boxes that it puts on the board. The stock and the time
 * of its last refill lie in the profile, and a change there reaches the button through a signal, a
 * tap or a call to SetupButton. A box occupies its tile and stands in the list of boxes until it
 * bursts, by itself, by a tap or with all the others, and an item takes its place. A box on the
 * water first flies to a free tile.
 */
#include "meta/popups/quick_purchase.h"
#include "services/common_util.h"
#include "services/counter_hud.h"
#include "services/formulas/formula_util.h"
#include "services/game_signals.h"
#include "support/board/board_test.h"

using namespace engine;

namespace {

class DropBoxesTest : public BoardTest {
 protected:
  DropBoxesTest() {
    RegisterComponents<DropBoxItem, FontPro, KY_PopupBuyBox>();
    AddContent(R"(
clip Clips/DropBox_DropFromSky
  position.y relative=true 0: 3  0.15: 0 InQuad

clip Clips/DropBox_ExplodeBox
  scale 0: 1  0.2: 0
  event 0.2 RemoveAndDestory

template Prefabs/DropBoxItem_1
  DropBoxItem animations=.
  ClipPlayer playOnEnable=false clips=DropBox_DropFromSky,DropBox_ExplodeBox

template Test/Fly

# What one box left or none offers.
template Prefabs/KY_PopupBuyBox
  KY_PopupBuyBox

template Prefabs/DropBoxOnWater
  DropBoxItem isOnWater=true isOnWater_ParticleFly=@Test/Fly isOnWater_ParticleEnd=@Test/Fly

template Test/DropButton
  DropItemManager dropBoxRef=@Prefabs/DropBoxItem_1 dropBoxButton=Button noMoreBoxPart=Button/Empty
  DropItemManager dropIcon_Normal=Button/Normal dropIcon_Silver=Button/Silver dropIcon_Gold=Button/Gold
  DropItemManager drop_Value=Button/Value drop_Time_Object=Button/Time drop_Time=Button/Time/Left
  object Button
    for name in Empty Normal Silver Gold
      object {name}
    object Value
      FontPro
    object Time
      object Left
        FontPro
)");
    // The button that came with the fixture goes first, with a frame to let it go, and is replaced
    // by one whose icons and labels the tests can read.
    Destroy(&drops->object());
    Frames();
    drops = *Instantiate("Test/DropButton")->GetComponent<DropItemManager>();
    profile().introStep = TutorFlags::FinishTutorialStep;
    // Without a Pier the capacity is 20, which the first cases of the refill test and the 1/20
    // label count on.
    profile().itemStatusMap.erase(ItemType::Pier);
  }
  // The flag is static and would otherwise speed up the boxes of later tests.
  ~DropBoxesTest() override { CounterHud::speedUpDropBox = false; }

  static Ticks Now() { return host().UtcNow(); }
  std::string Value() const { return drops->drop_Value->text(); }
  std::string TimeLeft() const {
    return drops->drop_Time_Object->activeSelf() ? drops->drop_Time->text() : "";
  }
  // The items that the boxes have burst into.
  static int Items() {
    // Counts every item on record, whatever its origin. That equals the number of bursts only
    // because no test here puts items on the board itself.
    int count = 0;
    for (const auto& [key, levels] : DragBlockManager::dragItemMap) {
      for (const auto& [level, items] : levels) count += static_cast<int>(items.size());
    }
    return count;
  }
};

// A period is 300 s: 700 s hold two of them, so 3 boxes become 5, and 200 s are left, shown as 3m
// 20s. With the speed-up it is 30 s: 100 s give three boxes and leave 20 s.
TEST_F(DropBoxesTest, TheStockRefillsByWholePeriodsUpToTheCapacity) {
  struct Case {
    int boxes;
    int pierLevel;
    int secondsAgo;
    bool speedUp;
    int refilled;
    std::string left;
  } cases[] = {
      {3, 0, 700, false, 5, "3m 20s "}, {3, 0, 100, false, 3, "3m 20s "}, {3, 0, 100, true, 6, "20s "},
      {3, 0, 7200, false, 20, ""},      {33, 3, 7200, false, 35, ""},     {38, 5, 610, false, 40, ""},
      {50, 0, 0, false, 50, ""},
  };
  for (const Case& c : cases) {
    profile().normalBox = c.boxes;
    // The level is set only when the case names one, so it carries over: the last case still has
    // the Pier at level 5 and its capacity of 40. The order of the cases matters for this reason.
    if (c.pierLevel > 0) UserProfile::UpdateBuildingOrHeroLevel(ItemType::Pier, c.pierLevel);
    CounterHud::speedUpDropBox = c.speedUp;
    profile().lastFillBoxTime = Now() - c.secondsAgo * kTicksPerSecond;
    // The clock and the stock are written straight into the profile, so the signal has to come
    // after them to bring about the refill.
    gameSignals().boxStockChanged.Emit();
    EXPECT_EQ(profile().normalBox, c.refilled) << c.boxes << " boxes " << c.secondsAgo << " s ago";
    EXPECT_EQ(TimeLeft(), c.left) << c.boxes << " boxes " << c.secondsAgo << " s ago";
    if (c.refilled >= FormulaUtil::GetMaxNormalBox()) {
      EXPECT_EQ(profile().lastFillBoxTime, Now()) << "a full stock starts the clock anew";
    }
  }
  EXPECT_EQ(Value(), "50/40");

  // The clock runs from the last refill, also through a tap: a full stock that nobody looked at for an hour
  // refills the box that was just spent.
  profile().normalBox = 40;
  profile().lastFillBoxTime = Now() - kTicksPerHour;
  // The tap needs a free tile for its box, or it would spend nothing and the stock would stay at
  // 40 without any refill.
  Tiles(0, 0, 0, 0);
  drops->OnClickDropItem();
  EXPECT_EQ(profile().normalBox, 40);

  // A clock that was never started begins now, and refills nothing yet.
  profile().normalBox = 0;
  profile().lastFillBoxTime = 0;
  drops->SetupButton();
  EXPECT_EQ(profile().normalBox, 0);
  EXPECT_EQ(TimeLeft(), "5m 0s ");
  EXPECT_TRUE(drops->noMoreBoxPart->activeSelf());
  Seconds(60);
  EXPECT_EQ(TimeLeft(), "4m 0s ") << "the countdown runs each frame";
}

TEST_F(DropBoxesTest, ATapDropsABoxThatBurstsOnceIntoAnItemInTheBoardMap) {
  Tiles(0, 0, 1, 0);
  profile().normalBox = 2;
  // The clock starts now, so no refill falls into the few seconds of this test and changes the
  // counts.
  profile().lastFillBoxTime = Now();
  drops->OnClickDropItem();
  EXPECT_EQ(profile().normalBox, 1);
  EXPECT_EQ(Value(), "1/20");
  const Ref<DropBoxItem> box = At(0, 0)->dropBoxItem;
  ASSERT_TRUE(box);
  // While the box stands there, the board map holds 21 for its tile. The burst replaces it with
  // the key of the item.
  EXPECT_EQ(profile().gridMap.Get(ItemKeys::ConvertVectorToPositionKey(0, 0)), 21);
  EXPECT_FALSE(At(0, 0)->IsFree());

  // Tapped before its own burst, it bursts then, and only then.
  Frames();
  box->HandleOnTap(false);
  EXPECT_TRUE(box->isExplodeBox);
  EXPECT_TRUE(DropItemManager::dropBoxList.empty());
  Seconds(0.5f);
  EXPECT_EQ(Items(), 1);
  EXPECT_FALSE(box) << "the explode clip removes it";
  const Ref<DragBlock> item = At(0, 0)->dragItem;
  ASSERT_TRUE(item);
  EXPECT_EQ(profile().gridMap.Get(ItemKeys::ConvertVectorToPositionKey(0, 0)),
            ItemKeys::GeneratePrefabKey(item->ItemKey(), item->level));

  drops->OnClickDropItem();
  EXPECT_EQ(profile().normalBox, 0);
  Seconds(0.1f);
  EXPECT_TRUE(At(1, 0)->dropBoxItem) << "a box waits 0.2 s before it bursts by itself";
  Seconds(0.5f);
  EXPECT_EQ(Items(), 2);

  // With no box, or no free tile, nothing is spent.
  drops->OnClickDropItem();
  // Both tiles hold items by now, so this time there is stock but nowhere to put a box.
  profile().normalBox = 3;
  drops->OnClickDropItem();
  EXPECT_EQ(profile().normalBox, 3);
  EXPECT_EQ(Items(), 2);
}

TEST_F(DropBoxesTest, ALongPressBurstsEveryBoxOnce) {
  Tiles(0, 0, 2, 0);
  for (int x = 0; x < 3; ++x) {
    // These boxes are made directly, without the button, so the stock plays no part.
    drops->CreateDropBox(0, *At(x, 0), false, false);
  }
  // The one that is disabled waits for a tap, as in the tutorial.
  At(2, 0)->dropBoxItem->SetEnabled(false);
  Frames();
  DropItemManager::TapAllBox();
  Seconds(1);
  EXPECT_EQ(Items(), 3);
  EXPECT_TRUE(DropItemManager::dropBoxList.empty());
  EXPECT_EQ(DragBlockManager::CountEmptyIsland(), 0);
}

TEST_F(DropBoxesTest, ABoxTappedOnTheSeaFliesOnceToATileAndBurstsThere) {
  Tiles(0, 0, 1, 0);
  const Ref<DropBoxItem> floating = drops->CreateDropBoxOnWater(0, {-3, 0, -3}, true);
  Frames();
  EXPECT_TRUE(DragBlockManager::GetFreeIslandOnScreen());
  floating->OnTapOnWaterBox();
  floating->OnTapOnWaterBox();
  // The second tap must not send another box, although a second tile is free.
  EXPECT_EQ(DropItemManager::dropBoxList.size(), 1u);
  // The tile is taken as soon as the flight begins, by a box that is still hidden, so nothing else
  // can be given the same tile meanwhile.
  const Ref<DropBoxItem> landing = At(0, 0)->dropBoxItem;
  ASSERT_TRUE(landing);
  EXPECT_FALSE(landing->object().activeSelf()) << "it shows once the flight is over";
  Seconds(0.4f);
  EXPECT_FALSE(floating->object().activeSelf());
  EXPECT_FALSE(landing->object().activeSelf());
  Seconds(0.4f);
  EXPECT_TRUE(landing->object().activeSelf());
  // Time for the wait of 0.2 s and the explode clip of another 0.2 s.
  Seconds(0.5f);
  EXPECT_EQ(Items(), 1);
  EXPECT_TRUE(At(1, 0)->IsFree());
}

TEST_F(DropBoxesTest, BetterBoxesStandInOnTheButtonButATapSpendsANormalOne) {
  Tiles(0, 0, 0, 0);
  profile().normalBox = 4;
  profile().goldBox = 2;
  // Comes after the other two stocks, because they are written without a signal and nothing else
  // refreshes the button before the checks.
  CommonUtil::AddSilverBox(1, true);
  EXPECT_EQ(Value(), "x2");
  EXPECT_TRUE(drops->dropIcon_Gold->activeSelf());
  EXPECT_FALSE(drops->dropIcon_Normal->activeSelf());
  EXPECT_EQ(TimeLeft(), "");
  drops->OnClickDropItem();
  EXPECT_EQ(profile().normalBox, 3);
  EXPECT_EQ(profile().goldBox, 2);
  Seconds(1);
  EXPECT_EQ(Value(), "x2") << "the countdown does not write over it";
}

}  // namespace
