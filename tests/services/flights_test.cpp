/*
 * Follows item icons as they fly to the HUD, and checks where they land, what they refresh and
 * that they clean up. NotingHud writes down the calls it gets in order, so one string shows which
 * came and how often. The HUD's counters are all the same Counter object, so a different landing
 * place means that a lent counter was used. The waits rest on flights to the HUD landing between
 * 1.1 and 1.4 seconds after they start.
 */
#include "services/flights/flights.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "services/common_util.h"
#include "services/counter_hud.h"
#include "services/game_signals.h"
#include "support/profile_test.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

class NotingHud : public CounterHud {
 public:
  static void Describe(Type<NotingHud>& type) { type.Base<CounterHud>(); }
  void RefreshExp() override { told += "exp "; }
  void RefreshUICoin() override { told += "coin "; }
  void RefreshUIGem() override { told += "gem "; }
  void PopReceiveItem(ItemType) override { told += "pop "; }

  std::string told;
};

class FlightsTest : public ProfileTest {
 protected:
  FlightsTest() {
    MountGameAssets();
    RegisterComponents<NotingHud>();
    Spawn(R"(
  object Eye tag=MainCamera position=0,0,-10
    Camera
  object Source position=1,0,0
  object Hud
    Canvas
    CanvasScaler
    CanvasGroup
    NotingHud flyObjParent=Icons Top_Exp=Counter Top_Coin=Counter Top_Gem=Counter Fly_Box=Counter
    object Icons anchor=fill
    object Counter anchor=top position=-100,-40
  object Screen
    Canvas
    CanvasScaler
    object Coins anchor=top position=120,-90)");
    Frames();
  }
  static NotingHud& hud() { return *CounterHud::current.As<NotingHud>(); }
  static auto icons() { return hud().flyObjParent->children(); }
  static Object& source() { return *world().Find("Source"); }
};

TEST_F(FlightsTest, IconsLeaveFromTheSourceLandOnTheCounterAndCleanUp) {
  CommonUtil::FlyObj_Exp(ItemType::Gem, 2, source(), true);
  ASSERT_EQ(icons().size(), 2u);
  const Vec3 seenAt = Camera::Main()->WorldToScreen(source().transform().position());
  EXPECT_THAT(Vec2(icons()[0]->transform().position()), IsNear(Vec2(seenAt), 0.1f));
  Seconds(1.1f);
  EXPECT_EQ(hud().told, "");
  Seconds(0.3f);
  // The first landing also refreshes the counter; the second only pops it.
  EXPECT_EQ(hud().told, "pop gem pop ");
  for (const auto& icon : icons()) {
    EXPECT_THAT(icon->transform().position(), IsNear(hud().Top_Gem->transform().position(), 0.1f));
    // On landing, the icon's first child gives way to its second.
    EXPECT_FALSE(icon->children()[0]->activeSelf());
    EXPECT_TRUE(icon->children()[1]->activeSelf());
  }
  Seconds(1);
  EXPECT_THAT(icons(), IsEmpty());
}

TEST_F(FlightsTest, AScreenThatHidesTheCountersLendsItsOwnUntilItGoes) {
  Object& lent = *world().Find("Coins");
  Flights::LendCounter(ItemType::Coin, lent);
  const auto landing = [this](ItemType type) {
    CommonUtil::FlyObj_Exp(type, 1, source(), true);
    Seconds(1.4f);
    // back() is the newest icon, as earlier ones may still be there. It has to be read soon after
    // landing, because icons are removed within the following second.
    return icons().back()->transform().position();
  };
  EXPECT_THAT(landing(ItemType::Coin), IsNear(lent.transform().position(), 0.1f));
  EXPECT_THAT(landing(ItemType::Gem), IsNear(hud().Top_Gem->transform().position(), 0.1f)) << "not lent";
  lent.SetActive(false);
  EXPECT_THAT(landing(ItemType::Coin), IsNear(hud().Top_Coin->transform().position(), 0.1f)) << "hidden";
  // It is shown again first, so that the next landing tests its destruction and not its being
  // hidden.
  lent.SetActive(true);
  Destroy(lent);
  Frames();
  EXPECT_THAT(landing(ItemType::Coin), IsNear(hud().Top_Coin->transform().position(), 0.1f)) << "gone";
}

TEST_F(FlightsTest, NothingFliesToACounterThatHasFadedOutButItIsStillRefreshed) {
  hud().GetComponent<CanvasGroup>()->alpha = 0;
  CommonUtil::FlyObj_Exp(ItemType::Gem, 3, source(), true);
  CommonUtil::Fly2DToLeftTop(ItemType::Coin, 3, *hud().Top_Coin);
  EXPECT_THAT(icons(), IsEmpty());
  // The refresh comes at once, as there is no landing to wait for.
  EXPECT_EQ(hud().told, "gem coin ");
}

TEST_F(FlightsTest, OnlyCurrenciesAreGrantedAndAtMostEightIconsFly) {
  CommonUtil::AddItemAndFlyFrom3D(source(), ItemType::Wood, 25);
  EXPECT_THAT(icons(), IsEmpty());
  CommonUtil::AddItemAndFlyFrom3D(source(), ItemType::Box, 1);
  CommonUtil::AddItemAndFlyFrom3D(source(), ItemType::Coin, 25);
  // One box and eight of the 25 coins. The box flies without being granted, while all 25 coins are
  // added to the 10 of a new profile.
  EXPECT_EQ(icons().size(), 9u);
  EXPECT_EQ(profile().userCoin, 35);
  EXPECT_EQ(profile().normalBox, SaveDataManager::CreateNewProfile().normalBox);
  Seconds(1.05f);
  EXPECT_EQ(hud().told, "coin ");
}

TEST_F(FlightsTest, ScatteringLeavesTheRulesDrawsAlone) {
  // This is a copy of the shared generator. If a flight drew from the original, the next values of
  // the two would differ.
  Random untouched = sharedRandom();
  CommonUtil::FlyObj_Exp(ItemType::Coin, 3, source(), false);
  CommonUtil::Fly2DToLeftTop(ItemType::Coin, 3, *hud().Top_Coin);
  EXPECT_EQ(sharedRandom().Value(), untouched.Value());
}

TEST_F(FlightsTest, ARefreshThatOutlivesTheHudIsHarmless) {
  int boxRefreshes = 0;
  gameSignals().boxStockChanged.Add([&] { ++boxRefreshes; });
  CommonUtil::Fly2DToLeftTop(ItemType::GoldBox, 5, *hud().Top_Coin);
  CommonUtil::Fly2DToLeftTop(ItemType::Star, 5, *hud().Top_Coin);
  // The HUD goes while the icons are still on their way. The box refresh is a signal and still
  // comes, once for five icons; the star's has to cope without a HUD.
  Destroy(hud().object());
  Seconds(1);
  EXPECT_EQ(boxRefreshes, 1);
}

TEST_F(FlightsTest, AHopPeaksHalfWayAndLandsAfterSixTenthsOfItsTime) {
  std::vector<Vec3> landed;
  CommonUtil::Fly3DTo3DOnlyFly(
      source(), {3, 1, 2}, [&] { landed.push_back(source().transform().position()); }, 1, 0.4f);
  Seconds(0.3f);
  // Half way in x and z between (1, 0, 0) and (3, 1, 2), but with y at 3, above both ends.
  EXPECT_THAT(source().transform().position(), IsNear(Vec3(2, 3, 1)));
  Seconds(0.32f);
  // The single entry shows that the callback ran once, and only after the object had reached its
  // goal.
  EXPECT_THAT(landed, ElementsAre(IsNear(Vec3(3, 1, 2))));
}

}  // namespace
