// The developer's panels: only a developer build shows them, on their key; what each button does; and the
// test field's walker, which follows the flag.
#include "hud/developer/test_panels.h"

#include "battle/defence/defence_picker.h"
#include "battle/prepare/ready_go.h"
#include "engine/scene/world.h"
#include "hud/overlay/overlay_game_ui.h"
#include "journeys/town_journey.h"

namespace {

using namespace engine;

// Starts the town from a chosen profile and works the panels through scripted taps and keys. Every
// test calls Begin itself before anything else.
class TestPanelsTest : public TownJourneyTest {
 protected:
  // The later sums build on these amounts: 10 coins, 5 gems and no experience.
  void Begin() {
    Start({.profile = Json::Parse(R"({"introStep": 25, "userLevel": 3, "userCoin": 10, "userGem": 5,
                                      "userExp": 0, "gridMap": {"10050998": 8013, "10051000": 12501}})")});
    pilot->Wait(1);
  }
  static TestUI& panels() { return *DeveloperPanels::shown->GetComponent<TestUI>(); }
  // Until the scene of that name is the active one.
  bool InScene(std::string_view name) {
    // Waits in steps of 0.1 for at most 5 seconds and stops as soon as the scene is there; a scene
    // that does not come gives false instead of an endless wait.
    for (int i = 0; i < 50 && world().sceneName() != name; ++i) pilot->Wait(0.1);
    return world().sceneName() == name;
  }
};

TEST_F(TestPanelsTest, TheDeveloperKeyShowsThePanelsInADeveloperBuildOnlyAndHidesThemAgain) {
  Begin();
  Play("key t");
  // Compares with the build's own flag, so the test holds in both kinds of build: elsewhere the
  // key must show nothing.
  EXPECT_EQ(pilot->CanTap("DevDefence"), HARBORFOLD_DEVELOPER == 1);
  Play("key t");
  EXPECT_FALSE(pilot->CanTap("DevDefence"));
  // Not while a text is typed, as into the ladder's name.
  input().textEntry = true;
  Play("key t");
  EXPECT_FALSE(pilot->CanTap("DevDefence"));
}

TEST_F(TestPanelsTest, CoinsAndGemsAddUpTapByTapAndEachTapPopsTheirIcons) {
  Begin();
  // Opened by a call, as the key works in a developer build alone.
  DeveloperPanels::Toggle();
  pilot->Wait(0.5);
  const OverlayGameUI& hud = *OverlayGameUI::Instance;
  // Each tap adds 500 coins and 200 gems: 510 and 205, then 1010 and 405. The wait lets the icons
  // finish, so the second round proves that they play again.
  for (int tap = 1; tap <= 2; ++tap) {
    Play("tap DevCoins");
    EXPECT_EQ(profile().userCoin, 10 + 500 * tap);
    EXPECT_EQ(profile().userGem, 5 + 200 * tap);
    EXPECT_TRUE(hud.coinAnimation->IsPlaying()) << tap;
    EXPECT_TRUE(hud.gemAnimation->IsPlaying()) << tap;
    Play("wait 2");
    EXPECT_FALSE(hud.coinAnimation->IsPlaying());
  }

  // Counted before the tap, so that objects already under this parent do not disturb the count of
  // ten.
  const std::size_t flying = hud.flyObjParent->children().size();
  Play("tap DevExp");
  EXPECT_EQ(profile().userExp, 30);
  EXPECT_EQ(hud.flyObjParent->children().size(), flying + 10) << "ten stars fly from the castle";
}

TEST_F(TestPanelsTest, ThePickerButtonsOpenTheMinesRaidAndTheDefenceAndPutThePanelsAway) {
  Begin();
  DeveloperPanels::Toggle();
  pilot->Wait(0.5);
  Play("tap DevMine");
  pilot->Wait(1);
  ASSERT_TRUE(KY_ReadyGoBattleManager::exists());
  EXPECT_EQ(KY_ReadyGoBattleManager::startFrom, ItemType::MineCave);
  EXPECT_FALSE(DeveloperPanels::shown);
  Play("tap Panel/CloseButton");
  pilot->Wait(1);

  // The panels went away with the first picker, so they have to be opened again for the second
  // button.
  DeveloperPanels::Toggle();
  pilot->Wait(0.5);
  Play("tap DevDefence");
  pilot->Wait(1);
  EXPECT_TRUE(KY_ReadyGoDefenceManager::exists());
  EXPECT_TRUE(KY_ReadyGoDefenceManager::isDefenseSelectMode);
  EXPECT_FALSE(DeveloperPanels::shown);
}

TEST_F(TestPanelsTest, TheTestFieldsWalkerFollowsTheFlagAndHomeLeadsBack) {
  Begin();
  DeveloperPanels::Toggle();
  pilot->Wait(0.5);
  Play("tap DevField");
  ASSERT_TRUE(InScene("8880001"));
  // Looked up after the scene has changed, since both belong to the test field.
  const Ref<Object> walker = world().Find("Walker"), flag = world().Find("Flag");
  ASSERT_TRUE(walker && flag);
  // Keeps the smallest distance over 12 seconds, because the walker need not be near the flag at
  // the moment the loop ends. Heights are left out.
  float nearest = 99;
  for (int i = 0; i < 120; ++i) {
    pilot->Wait(0.1);
    nearest =
        std::min(nearest, Distance(Flat(walker->transform().position()), Flat(flag->transform().position())));
  }
  EXPECT_LT(nearest, 0.8f) << "it catches up with the flag";
  Play("tap DevHome");
  EXPECT_TRUE(InScene("MainGame"));
}

}  // namespace
