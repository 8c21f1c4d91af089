/*
 * Follows a level-up from the gained experience to the closed popup, and checks the next-level and
 * power popups. The fixture puts the player one point short of level 2 with an empty wallet, so a
 * single AddExp starts the chain: the reward is paid and saved at once, the popup comes later and
 * closes by its exit button or its own timer. Coins and gems that fly across the screen are shown,
 * not paid. The waits sit just before and after these moments, so they depend on the popup's
 * delays.
 */
#include "meta/popups/level_popups.h"

#include "hud/overlay/overlay_game_ui.h"
#include "meta/popups/popup_test.h"
#include "services/common_util.h"
#include "services/game_signals.h"

namespace {

using namespace engine;

class LevelPopupsTest : public PopupTest {
 protected:
  LevelPopupsTest() {
    profile().userLevel = 1;
    profile().userExp = 29;
    profile().userCoin = profile().userGem = 0;
  }
  // Compared before and after an act, since only the difference tells what the popup sent off.
  static int Flying() { return static_cast<int>(OverlayGameUI::Instance->flyObjParent->children().size()); }
  // The reward icons on show: item and amount.
  static std::vector<std::pair<int, int>> Shown(const std::vector<Ref<KY_ItemIcon>>& icons) {
    std::vector<std::pair<int, int>> shown;
    for (const Ref<KY_ItemIcon>& icon : icons) {
      // An icon without a reward is hidden but stays in the list, so inactive ones are left out.
      if (icon->object().activeSelf()) shown.emplace_back(icon->item.itemId, icon->item.carryNumber);
    }
    return shown;
  }
};

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

TEST_F(LevelPopupsTest, ALevelPaysAndSavesAtOnceShowsAfterASecondAndAHalfAndClosesThreeSecondsLater) {
  CommonUtil::AddExp(1, true);
  EXPECT_EQ(profile().userLevel, 2);
  EXPECT_EQ(profile().userCoin, 50);
  EXPECT_EQ(profile().userGem, 10);
  EXPECT_EQ(saved()->userCoin, 50) << "saved before anything shows";
  EXPECT_EQ(saved()->userGem, 10);

  // Looking at 1.45 and again at 1.55 seconds brackets the delay of a second and a half.
  pilot->Wait(1.45);
  EXPECT_FALSE(KY_LevelUpPop::Instance);
  pilot->Wait(0.1);
  const Ref<KY_LevelUpPop> popup = KY_LevelUpPop::Instance;
  ASSERT_TRUE(popup);
  EXPECT_EQ(gameSignals().levelUpPopup.get(), &popup->object());
  EXPECT_EQ(popup->oldLv->text(), "1");
  EXPECT_EQ(popup->nextLv->text(), "2");
  EXPECT_THAT(Shown(popup->item_list), ElementsAre(Pair(ItemType::Coin, 50), Pair(ItemType::Gem, 10)));

  // Experience is now 30 + 60 = 90, past the 80 where level 3 begins, yet the level is not taken
  // until checkNextLv runs after the popup has gone.
  CommonUtil::AddExp(60, true);
  EXPECT_EQ(profile().userLevel, 2) << "the next level waits while the popup is open";

  const int flyingBefore = Flying();
  pilot->Wait(2.9);
  // The Ref outlives the popup and tests false once the popup is destroyed, which is how closing
  // is seen in these tests.
  EXPECT_TRUE(popup);
  pilot->Wait(0.1);
  EXPECT_EQ(Flying() - flyingBefore, 10) << "five coins and five gems";
  pilot->Wait(0.4);
  EXPECT_FALSE(popup);
  EXPECT_FALSE(gameSignals().levelUpPopup);
  EXPECT_EQ(profile().userCoin, 50) << "flying adds nothing";

  CommonUtil::checkNextLv();
  EXPECT_EQ(profile().userLevel, 3);
}

TEST_F(LevelPopupsTest, TheExitAnswersOnlyOnceTheEnterClipHasEndedAndActsOnce) {
  CommonUtil::AddExp(1, true);
  pilot->Wait(1.6);
  const Ref<KY_LevelUpPop> popup = KY_LevelUpPop::Instance;
  ASSERT_TRUE(popup);
  EXPECT_FALSE(pilot->CanTap("ExitButton"));
  const int flyingBefore = Flying();
  // The button does not answer yet, so the spot comes from its label. Both taps must be lost, not
  // kept for later.
  for (const VisibleLabel& label : VisibleLabels()) {
    if (!label.object->path().ends_with("ExitButton/Text")) continue;
    const Vec2 spot(label.rect.center().x, Pilot::Options().height - label.rect.center().y);
    pilot->TapAt(spot);
    pilot->TapAt(spot);
  }
  pilot->Wait(0.2);
  EXPECT_FALSE(popup->exiting);

  pilot->Wait(0.6);
  ASSERT_TRUE(pilot->CanTap("ExitButton"));
  DoubleTap("ExitButton");
  EXPECT_TRUE(popup->exiting);
  pilot->Wait(0.5);
  EXPECT_FALSE(popup);
  EXPECT_EQ(Flying() - flyingBefore, 10);
  // Long enough for the three-second timer of the closed popup to run out as well.
  pilot->Wait(3);
  EXPECT_EQ(profile().userCoin, 50);
}

TEST_F(LevelPopupsTest, APopupForALaterLevelIsNotClosedByTheTimerOfTheOneBefore) {
  CommonUtil::AddExp(1, true);
  pilot->Wait(2.5);
  pilot->Tap("ExitButton");
  pilot->Wait(0.4);
  ASSERT_FALSE(KY_LevelUpPop::Instance);

  // 30 + 50 just reaches the 80 of level 3. The first popup opened at 1.5 seconds, so its timer
  // would end at 4.5; this one opens at about 4.4 and ends at 7.4. The check at about 5.0 falls
  // between the two ends.
  CommonUtil::AddExp(50, true);
  ASSERT_EQ(profile().userLevel, 3);
  pilot->Wait(1.6);
  const Ref<KY_LevelUpPop> popup = KY_LevelUpPop::Instance;
  ASSERT_TRUE(popup);
  pilot->Wait(0.5);  // past the three seconds of the first popup
  EXPECT_TRUE(popup);
  EXPECT_FALSE(popup->exiting);
  EXPECT_EQ(popup->nextLv->text(), "3");
  pilot->Wait(2.5);
  EXPECT_TRUE(!popup || popup->exiting) << "its own three seconds end";
}

TEST_F(LevelPopupsTest, TheNextLevelShowsTheLevelsExperienceAndRewardsAndTheTopLevelNone) {
  profile().userLevel = 3;
  profile().userExp = 100;
  pilot->Tap("LevelButton");
  pilot->Wait(0.5);
  const Ref<KY_NextLevel> popup = KY_NextLevel::Instance;
  ASSERT_TRUE(popup);
  // Level 3 runs from 80 to 150 experience, so 100 shows as 20 of 70.
  EXPECT_EQ(popup->level->text(), "3");
  EXPECT_EQ(popup->progress->text(), "20 / 70");
  EXPECT_NEAR(popup->bar->value(), 20.0f / 70, 1e-4);
  EXPECT_THAT(Shown(popup->list), ElementsAre(Pair(ItemType::Coin, 100), Pair(ItemType::Gem, 10)));

  // Level 23 brings nothing: the icons stay, hidden.
  profile().userLevel = 22;
  KY_NextLevel::Setup();
  EXPECT_EQ(KY_NextLevel::Instance, popup) << "refreshed, not opened again";
  EXPECT_EQ(popup->list.size(), 2u);
  EXPECT_THAT(Shown(popup->list), IsEmpty());

  // The top level has no next one to measure against, so the bar is full and the rewards are
  // hidden as a whole.
  profile().userLevel = 100;
  profile().userExp = 20000;
  KY_NextLevel::Setup();
  pilot->Frames();
  EXPECT_EQ(popup->level->text(), "100");
  EXPECT_EQ(popup->bar->value(), 1);
  EXPECT_TRUE(pilot->Shows("Top level!"));
  EXPECT_TRUE(pilot->Shows("You have reached the top level"));
  EXPECT_FALSE(popup->rewards->activeSelf());

  DoubleTap("CloseButton");
  pilot->Wait(0.4);
  EXPECT_FALSE(popup);
  EXPECT_TRUE(pilot->CanTap("LevelButton"));
}

TEST_F(LevelPopupsTest, ThePowerPopupShowsThePowerInPlaceOfTheHudAndGivesItBack) {
  for (const auto& [building, level] : {std::pair{801, 2}, {808, 1}, {802, 1}, {806, 1}, {804, 1}})
    UserProfile::UpdateBuildingOrHeroLevel(building, level);
  UserProfile::UpdateBuildingOrHeroLevel(812, 0);

  DoubleTap("Power");
  pilot->Wait(0.5);
  // The second tap must not open another popup.
  ASSERT_EQ(world().FindAll<KY_PowerPopup>().size(), 1u);
  EXPECT_TRUE(pilot->Shows("390"));
  EXPECT_FALSE(pilot->CanTap("LevelButton")) << "the HUD is hidden";

  DoubleTap("CloseButton");
  pilot->Wait(0.5);
  EXPECT_TRUE(world().FindAll<KY_PowerPopup>().empty());
  EXPECT_TRUE(pilot->CanTap("LevelButton"));
  EXPECT_EQ(OverlayGameUI::Instance->mainCanvas->alpha, 1);
}

}  // namespace
