/*
 * Drives the rating dialog from its stars to its two outcomes: a low rating leads to a mail to
 * support, a high one to the store's review. The fixture opens the dialog through the game's own
 * signal and counts in one field how often its closing action runs. Tests that loop set that count
 * back to zero and open a new dialog for the next round.
 */
#include "hud/rating/rate_dialog.h"

#include "data/product_settings.h"
#include "engine/core/format.h"
#include "engine/scene/world.h"
#include "journeys/town_journey.h"
#include "services/game_signals.h"

namespace {

using namespace engine;

class RatingJourneyTest : public TownJourneyTest {
 protected:
  void SetUp() override {
    Start({.profile = Json::Parse(R"({"introStep": 25})")});
    OpenDialog();
  }
  // As the big title asks when it ends.
  void OpenDialog() {
    // The signal has to come first, since the closing action is then given to the dialog's
    // instance.
    gameSignals().reviewWanted.Emit();
    RV_Rate::instance()->Setup([this] { ++closed; });
    Play("wait 0.5");
  }
  static int LitStars() {
    int lit = 0;
    for (const Ref<Object>& star : RV_Rate::instance()->starObject) lit += star->activeSelf();
    return lit;
  }
  // Allows 0.3 seconds for the fade, so it is meant for a dialog that has just closed.
  bool Gone() {
    Play("wait 0.3");
    return world().FindAll<RV_Rate>().empty();
  }

  // How often the closing action has run for the current dialog; more than 1 means that it closed
  // twice.
  int closed = 0;
};

TEST_F(RatingJourneyTest, FewerThanFourStarsLeadToTheMailWithTheDevicesDetails) {
  Play("tap RateOff");
  Play("wait 0.5");
  EXPECT_TRUE(pilot->CanTap("Star1")) << "no star yet: rating does nothing";
  EXPECT_FALSE(pilot->CanTap("MailButton"));

  Play("tap Star5");
  // A lower star after a higher one puts out those above it, so 5 and then 2 leaves two lit.
  Play("tap Star2");
  EXPECT_EQ(LitStars(), 2);
  EXPECT_FALSE(pilot->CanTap("RateOff"));
  Play("tap RateButton");
  Play("wait 0.5");
  EXPECT_FALSE(host().preferences().Has(RV_Rate::rated_PKey));
  // These characters would break a link if left raw: the space must become %20, & %26, # %23, ?
  // %3F, = %3D and the line break %0A.
  pilot->host().facts.processor = "Core & Co #1 ?x=1\n";
  pilot->host().facts.model = "Pixel 9 Pro";
  Play("tap MailButton");
  ASSERT_EQ(pilot->host().openedLinks.size(), 1u);
  EXPECT_EQ(pilot->host().openedLinks[0],
            Format("mailto:{}?subject=Harborfold[Game Feedback][en]&body=%0D%0A%0D%0A%0D%0A%0D%0A{} "
                   "%0D%0ACPU : Core%20%26%20Co%20%231%20%3Fx%3D1%0A%0D%0AGPU : Scripted%20GPU%0D%0AOS : "
                   "Scripted%20OS%0D%0AModel : Pixel%209%20Pro%0D%0A",
                   ProductSettings::kSupportAddress, std::string(62, '-')));
  EXPECT_EQ(closed, 1) << "at once";
  EXPECT_TRUE(Gone());
}

TEST_F(RatingJourneyTest, FourOrFiveStarsAskTheStoreAndTheDialogClosesByItselfWhateverItAnswers) {
  // The round without a ticket comes first, because launched reviews add up on the same host: 0
  // after the first round, 1 after the second.
  for (const bool store : {false, true}) {
    SCOPED_TRACE(store);
    if (store) pilot->host().reviewTicket = "ticket";
    Play(store ? "tap Star4" : "tap Star5");
    Play("tap RateButton");
    Play("wait 0.5");
    EXPECT_EQ(host().preferences().Get(RV_Rate::rated_PKey, 0), 1);
    EXPECT_EQ(pilot->host().launchedReviews.size(), store ? 1u : 0u);
    EXPECT_FALSE(RV_Rate::instance()->_playReviewInfo) << "the review has ended";
    // Brackets a delay of about five seconds: still open at 0.5 + 4.3 = 4.8, closed at 5.1.
    Play("wait 4.3");
    EXPECT_TRUE(RV_Rate::_instance);
    EXPECT_EQ(closed, 0);
    Play("wait 0.3");
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Gone());
    closed = 0;
    OpenDialog();
  }
}

TEST_F(RatingJourneyTest, ComingBackToTheGameClosesItFromEachPageAndItsActionRunsOnce) {
  // One entry for each page: the untouched stars, the mail page after a low rating, and the page
  // after a high one.
  const std::function<void()> pages[] = {
      [] {},
      [this] {
        Play("tap Star1");
        Play("tap RateButton");
      },
      [this] {
        Play("tap Star4");
        Play("tap RateButton");
      },
  };
  for (const auto& page : pages) {
    page();
    Play("wait 0.5");
    // Held by the test, so that the dialog can be closed a second time and watched as it fades.
    const Ref<RV_Rate> dialog = RV_Rate::_instance;
    pilot->engine().SetFocused(false);
    pilot->engine().SetFocused(true);
    EXPECT_EQ(closed, 1);
    // The review's delay and a second close come too late to close it again.
    dialog->OnClickExit();
    Play("wait 0.1");
    EXPECT_TRUE(dialog) << "it fades";
    // Longer than the review page's delay, so that a timer left running would show up as a second
    // close.
    Play("wait 5");
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Gone());
    closed = 0;
    OpenDialog();
  }
  EXPECT_TRUE(pilot->host().openedLinks.empty());
}

}  // namespace
