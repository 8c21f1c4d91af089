/*
 * Buys boxes, missing resources and hero revivals through their popups, with gems or by watching a
 * video, and checks what each leaves in the profile. The tests share a pattern: set the gems, open
 * the popup by the drop-box button, Setup or SetTimer, tap, then read the wallet, the goods and
 * often the saved profile. Quick double taps show that a purchase is charged and delivered once,
 * and a refused one must change nothing. The resource and revive popups take a callback, and the
 * tests use it to see whether and how often it ran.
 */
#include "meta/popups/quick_purchase.h"

#include "board/boxes/drop_boxes.h"
#include "data/vocabulary/counter_ids.h"
#include "meta/popups/popup_test.h"
#include "services/clock/game_clock.h"
#include "services/common_util.h"
#include "services/game_signals.h"

namespace {

using namespace engine;

// The colour of a price that the player's gems do not cover.
constexpr Color kTooDear{1, 0.36f, 0.3f, 1};

class QuickPurchaseTest : public PopupTest {
 protected:
  // The drop-box button offers boxes when one is left or none.
  void OpenBoxPopup(int boxesLeft) {
    // The tap also drops a box if there is one: 1 becomes 0 as the offer opens, and 0 stays 0.
    profile().normalBox = boxesLeft;
    pilot->Tap("DropBoxButton");
    pilot->Wait(0.5);
  }
  // This counts up, while the popup shows what is left of 8: a count of 7 reads as 1/8.
  static int VideosWatched() { return CommonUtil::GetIntMap(UserIntMapId::Shop_5BoxAdsBuy); }
  std::string ran;
};

TEST_F(QuickPurchaseTest, TheDropBoxButtonOffersBoxesOnlyWhenOneIsLeftOrNone) {
  struct Case {
    int boxes, introStep;
    bool offered;
    int boxesAfter;
  } cases[] = {{2, 25, false, 1}, {1, 25, true, 0}, {0, 25, true, 0}, {1, 12, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.boxes << " boxes at step " << c.introStep);
    // At step 12 the last box drops as usual but brings no offer.
    profile().introStep = c.introStep;
    OpenBoxPopup(c.boxes);
    EXPECT_EQ(pilot->CanTap("Pile/Buy"), c.offered);
    EXPECT_EQ(profile().normalBox, c.boxesAfter) << "the last box still drops";
    if (c.offered) pilot->Tap("CloseButton");
    pilot->Wait(1);
    EXPECT_FALSE(pilot->CanTap("Pile/Buy"));
  }
}

TEST_F(QuickPurchaseTest, APackTakesItsPriceOnceAndGivesItsBoxesWhileOneGemShortTakesNothing) {
  struct Case {
    std::string button;
    int price, boxes;
  } cases[] = {{"Pile/Buy", 15, 30}, {"Mountain/Buy", 27, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    profile().userGem = c.price - 1;
    OpenBoxPopup(0);
    const Ref<KY_PopupBuyBox> popup = &KY_PopupBuyBox::instance();
    // The member names do not follow the amounts: box_40_NeedGemText prices the pack of 30 boxes,
    // box_80_NeedGemText the pack of 60.
    const FontPro& price = *(c.price == 15 ? popup->box_40_NeedGemText : popup->box_80_NeedGemText);
    EXPECT_EQ(price.text(), std::to_string(c.price));
    EXPECT_EQ(price.color, kTooDear);
    pilot->Tap(c.button);
    pilot->Wait(0.3);
    EXPECT_TRUE(pilot->Shows("Not enough gems"));
    EXPECT_EQ(profile().userGem, c.price - 1);
    EXPECT_EQ(profile().normalBox, 0);
    ASSERT_TRUE(pilot->CanTap(c.button)) << "the popup stays open";

    // Gems for two packs, so that a second charge could go through: from 30, one purchase leaves
    // 15 and two would leave 0.
    profile().userGem = 2 * c.price;
    DoubleTap(c.button);
    pilot->Wait(1);
    EXPECT_EQ(profile().userGem, c.price);
    EXPECT_EQ(profile().normalBox, c.boxes);
    EXPECT_EQ(saved()->userGem, c.price) << "saved at once";
    EXPECT_EQ(saved()->normalBox, c.boxes);
    EXPECT_FALSE(popup) << "closed";
    // The reward display has to be put away before the next case can use the drop-box button.
    pilot->Tap("CollectButton");
    pilot->Wait(1);
  }
}

TEST_F(QuickPurchaseTest, ABoxVideoPaysTenBoxesAndTheDaysEighthIsTheLast) {
  CommonUtil::SetIntMap(UserIntMapId::Shop_5BoxAdsBuy, 7);
  OpenBoxPopup(0);
  EXPECT_TRUE(pilot->Shows("1/8"));
  // If both taps counted, there would be 20 boxes and a count of 9.
  DoubleTap("Handful/Buy");
  pilot->Wait(1);
  EXPECT_EQ(profile().normalBox, 10);
  EXPECT_EQ(VideosWatched(), 8);
  pilot->Tap("CollectButton");
  pilot->Wait(1);

  OpenBoxPopup(0);
  EXPECT_FALSE(pilot->Shows("0/8"));
  EXPECT_TRUE(pilot->Shows("More free boxes in"));
  // With the day's videos used up the button still answers, but only with a notice.
  pilot->Tap("Handful/Buy");
  pilot->Wait(0.5);
  EXPECT_TRUE(pilot->Shows("More free boxes tomorrow!"));
  EXPECT_EQ(profile().normalBox, 0);
  EXPECT_EQ(VideosWatched(), 8);

  gameSignals().dayBegan.Emit();
  EXPECT_EQ(VideosWatched(), 0) << "a new day brings them back";
}

TEST_F(QuickPurchaseTest, AResourceIsPricedByWhatIsMissingAndTheFillRunsOnceWhenPaid) {
  struct Case {
    int templateKey, missing, gems;
  } cases[] = {
      {10031, 7, 1},   // wood: 1.4
      {10051, 10, 3},  // rock
      {10063, 2, 36},  // souls of level 3
      {10063, 0, 18},  // as one
      {10031, 2, 0},   // wood: 0.4, which rounds to nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.templateKey << " x" << c.missing);
    KY_PopupBuyRes& popup = KY_PopupBuyRes::instance();
    // Only the price matters here, so there is no callback. Wood costs 0.2 gems apiece and the
    // price is rounded: 7 make 1.4 and so 1. A missing amount of 0 is priced as one, 18 for these
    // souls.
    popup.Setup(c.templateKey, c.missing, nullptr);
    EXPECT_EQ(popup.needGem, c.gems);
    EXPECT_EQ(popup.gemText->text(), std::to_string(c.gems));
  }
  pilot->Frames();
  EXPECT_TRUE(pilot->Shows("Wood x2"));

  profile().userGem = 0;
  // This overload takes the type, the level and the amount. Ten rocks cost 3 as above, so 5 gems
  // will leave 2.
  KY_PopupBuyRes::instance().Setup(ItemType::Rock, 1, 10, [this] { ran += "filled "; });
  pilot->Frames();
  pilot->Tap("Buy");
  pilot->Wait(0.3);
  EXPECT_TRUE(pilot->Shows("Not enough gems"));
  EXPECT_EQ(ran, "");

  profile().userGem = 5;
  DoubleTap("Content/Buy");
  pilot->Wait(1);
  EXPECT_EQ(ran, "filled ");
  EXPECT_EQ(profile().userGem, 2);
  EXPECT_EQ(saved()->userGem, 2);
  EXPECT_FALSE(pilot->CanTap("Buy"));

  KY_PopupBuyRes::instance().Setup(10031, 5, [this] { ran += "again "; });
  pilot->Frames();
  pilot->Tap("CloseButton");
  pilot->Wait(1);
  EXPECT_EQ(ran, "filled ") << "closing fills nothing";
  EXPECT_EQ(profile().userGem, 2);
}

TEST_F(QuickPurchaseTest, ARevivePaidInGemsOrWatchedRevivesTheHeroAtOnceAndOnce) {
  for (const bool video : {false, true}) {
    SCOPED_TRACE(video ? "video" : "gems");
    // Each way of paying gets its own hero, so the first revival cannot colour the second.
    const int key = video ? 70002 : 70001;
    const Ref<DragBlock> hero = PutDeadHero(key);
    const Ticks end = CommonUtil::GetCountDownValue(key);
    profile().userGem = 7;
    int revived = 0;
    // The callback itself brings the hero back, and the counter shows that two taps run it once.
    KY_PopupRestoreHero::instance().SetTimer(*hero, end, [&, hero] {
      ++revived;
      hero->RestoreHero();
    });
    pilot->Wait(1);
    // The countdown is half an hour from the death; the last digit of the seconds is left open, as
    // the wait is not exact to the second.
    EXPECT_TRUE(pilot->Shows("29m 5"));
    DoubleTap(video ? "Buttons/Video" : "Buttons/Buy");
    pilot->Wait(1);
    EXPECT_EQ(revived, 1);
    EXPECT_FALSE(UserProfile::GetHeroStatus(key)->isDeath);
    EXPECT_FALSE(saved()->heroStatusMap.at(key).isDeath) << "saved at once";
    // A revival costs 5 gems, so 7 become 2, while a video leaves the 7 alone.
    EXPECT_EQ(profile().userGem, video ? 7 : 2);
    EXPECT_FALSE(pilot->CanTap("Buttons/Buy")) << "closed";
  }

  profile().userGem = 4;
  const Ref<DragBlock> hero = PutDeadHero(70003);
  KY_PopupRestoreHero::instance().SetTimer(*hero, CommonUtil::GetCountDownValue(70003), [] {});
  EXPECT_EQ(KY_PopupRestoreHero::instance().gemText->color, kTooDear);
  pilot->Frames();
  pilot->Tap("Buttons/Buy");
  pilot->Wait(0.3);
  EXPECT_TRUE(pilot->Shows("Not enough gems"));
  EXPECT_TRUE(UserProfile::GetHeroStatus(70003)->isDeath);
  EXPECT_EQ(profile().userGem, 4);
}

TEST_F(QuickPurchaseTest, TheReviveCountdownEndsByItselfOnceAndClosesThePopup) {
  const Ref<DragBlock> hero = PutDeadHero(70001);
  int ended = 0;
  KY_PopupRestoreHero::instance().SetTimer(*hero, QN_TimeUtils::GetTimeNow() + 2 * kTicksPerSecond,
                                           [&] { ++ended; });
  pilot->Wait(1);
  EXPECT_TRUE(pilot->Shows("1s"));
  EXPECT_EQ(ended, 0);
  pilot->Wait(2);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(pilot->CanTap("Buttons/Buy"));
  // An ended countdown must not call back again on later frames.
  pilot->Wait(2);
  EXPECT_EQ(ended, 1);
}

TEST_F(QuickPurchaseTest, AVideoThatPaysAfterTheHeroCameBackLeavesItNoReviveTime) {
  const Ref<DragBlock> hero = PutDeadHero(70001);
  const Ticks now = QN_TimeUtils::GetTimeNow();
  // The end is set to the present, so the countdown is already over when the next frame runs.
  // OnClickVideo is called directly so that the video is under way in that same frame. An entry
  // written back by the late payment would still be found under 70001 at the end.
  CommonUtil::SetCountDownValue(70001, now);
  KY_PopupRestoreHero& popup = KY_PopupRestoreHero::instance();
  popup.SetTimer(*hero, now, [hero] { hero->RestoreHero(); });
  popup.OnClickVideo();
  pilot->Frames();  // the countdown ends, and then the video pays
  EXPECT_FALSE(UserProfile::GetHeroStatus(70001)->isDeath);
  EXPECT_FALSE(profile().userCountDown.contains(70001)) << "its next death would end at once";
}

class WithoutVideosTest : public PopupTest {
 protected:
  // The same game and profile as for the other popup tests, but with videos turned off.
  WithoutVideosTest() : PopupTest(false) {}
};

TEST_F(WithoutVideosTest, AVideoButtonSaysSoAndChangesNothing) {
  profile().normalBox = 0;
  pilot->Tap("DropBoxButton");
  pilot->Wait(0.5);
  pilot->Tap("Handful/Buy");
  pilot->Wait(0.5);
  EXPECT_TRUE(pilot->Shows("Ad is not Ready"));
  EXPECT_EQ(profile().normalBox, 0);
  EXPECT_EQ(CommonUtil::GetIntMap(UserIntMapId::Shop_5BoxAdsBuy), 0);
  EXPECT_TRUE(pilot->CanTap("Handful/Buy")) << "the popup stays";
  pilot->Tap("CloseButton");
  pilot->Wait(1);

  const Ref<DragBlock> hero = PutDeadHero(70001);
  // Kept for the comparison at the end: a video that was not shown must not shorten the wait.
  const Ticks end = CommonUtil::GetCountDownValue(70001);
  bool revived = false;
  KY_PopupRestoreHero::instance().SetTimer(*hero, end, [&] { revived = true; });
  pilot->Frames();
  pilot->Tap("Buttons/Video");
  pilot->Wait(0.5);
  EXPECT_FALSE(revived);
  EXPECT_TRUE(UserProfile::GetHeroStatus(70001)->isDeath);
  EXPECT_EQ(CommonUtil::GetCountDownValue(70001), end);
}

}  // namespace
