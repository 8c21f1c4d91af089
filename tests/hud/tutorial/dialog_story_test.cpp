/*
 * Plays stories in a running game and checks how their lines are typed, tapped through and closed.
 * StartAt starts a game from a small profile and keeps its dialog, Open starts a story whose
 * follow-up counts in followUps, and the tests then let time pass through pilot and read the
 * dialog's own parts. Timing carries much of the meaning: a first line needs about half a second
 * to appear, and a tap needs 0.3 s after that to count.
 */
#include "hud/tutorial/dialog_story.h"

#include "engine/core/frame_time.h"
#include "services/texts/game_language_manager.h"
#include "support/journey_test.h"

namespace {

using namespace engine;

constexpr int kWelcomeGiftStory = 100900;  // three lines, all of the first hero
// A story's number is also the text key of its first line, and the next lines follow on: 100620,
// then 100621.
constexpr int kRaidStory = 100620;         // two lines

class DialogStoryTest : public JourneyTest {
 protected:
  void StartAt(int step, int hero = 70001) {
    // Format reads single braces as places for values, so the braces of the JSON itself are
    // doubled.
    Start({.profile = Json::Parse(Format(R"({{"introStep": {}, "initialCharacter": {}}})", step, hero))});
    dialog = GX_DialogStory::instance;
    ASSERT_TRUE(dialog);
  }
  void Open(int story) {
    dialog->OnShowDialog(story, [this] { ++followUps; });
  }
  std::string Shown() const { return dialog->speechLabel->text(); }
  static std::string Line(int id) { return GameLanguageManager::GetText(id); }

  Ref<GX_DialogStory> dialog;
  int followUps = 0;
};

// With the story skipped there is nothing to wait for: the count is already 1 when Open returns,
// with no frame played between.
TEST_F(DialogStoryTest, BeforeTheFirstLessonsNoStoryIsToldAndTheFollowUpRunsAtOnce) {
  StartAt(0);  // a new game, where the first hero is drawn
  Open(kRaidStory);
  EXPECT_EQ(followUps, 1);
  EXPECT_FALSE(dialog->master->activeSelf());
  EXPECT_FALSE(dialog->safeblock->activeSelf());
}

TEST_F(DialogStoryTest, LinesComeByTapAndTheLastTapClosesAndRunsTheFollowUpOnce) {
  StartAt(12);
  Open(kRaidStory);
  EXPECT_TRUE(dialog->safeblock->activeSelf());
  EXPECT_FALSE(pilot->CanTap("Touch")) << "the first line shows by itself";
  // The two waits bracket the opening pause: nothing is typed at 0.45 s, and typing is under way
  // at 0.55 s.
  pilot->Wait(0.45);
  EXPECT_EQ(Shown(), "");
  pilot->Wait(0.1);
  EXPECT_EQ(dialog->speaker->text(), Line(70001)) << "the first hero speaks";
  EXPECT_TRUE(dialog->firstHero->activeSelf());
  EXPECT_FALSE(dialog->secondHero->activeSelf());
  EXPECT_LT(Shown().size(), Line(kRaidStory).size()) << "typed letter by letter";

  pilot->Tap("Touch");
  EXPECT_EQ(dialog->dialogStep, 1) << "a tap within 0.3 s of a line is ignored";
  pilot->Wait(0.3);
  pilot->Tap("Touch");
  EXPECT_EQ(dialog->dialogStep, 2) << "a later tap goes on, even while the line is typed";
  pilot->Wait(3);
  // Had the first line's typing gone on beside the second's, the label would hold a mix of both
  // after these 3 s.
  EXPECT_EQ(Shown(), Line(kRaidStory + 1)) << "the old typing stopped";

  pilot->Tap("Touch");
  EXPECT_EQ(followUps, 1);
  EXPECT_FALSE(pilot->CanTap("Touch"));
  // The handler is called directly because the button can no longer be tapped; a late call after
  // the close must not run the follow-up again.
  dialog->ClickNextDialog();
  EXPECT_TRUE(dialog->safeblock->activeSelf()) << "the board stays still a moment longer";
  pilot->Wait(0.45);
  EXPECT_FALSE(dialog->safeblock->activeSelf());
  EXPECT_EQ(followUps, 1);
}

TEST_F(DialogStoryTest, TheFirstHeroIsTheOneThePlayerDrew) {
  StartAt(12, 70002);
  Open(kWelcomeGiftStory);
  pilot->Wait(0.6);
  EXPECT_EQ(dialog->speaker->text(), Line(70002));
  EXPECT_TRUE(dialog->secondHero->activeSelf());
  EXPECT_FALSE(dialog->firstHero->activeSelf());
}

TEST_F(DialogStoryTest, ALineEndsUpWholeHoweverFewFramesThereAre) {
  StartAt(12);
  frameTime().scale = 6;  // a tenth of a second a frame: fewer frames than letters
  Open(kWelcomeGiftStory);
  pilot->Wait(0.1);
  const std::string line = Line(kWelcomeGiftStory);
  // The story runs six times as fast as the wait, hence the division. size() counts bytes, which
  // are never fewer than the letters, so the wait is long enough in other scripts too.
  pilot->Wait(static_cast<double>(line.size()) * GX_DialogStory::kSecondsPerCharacter / 6 + 0.1);
  EXPECT_EQ(Shown(), line);
  // The checks above do not leave the test when they fail, so the normal speed is put back in that
  // case too.
  frameTime().scale = 1;
}

// A line starts where its language begins to write: at the right in Persian, even when it is a single line.
TEST_F(DialogStoryTest, ALineStartsOnTheSideWhereItsLanguageBeginsToWrite) {
  for (const auto& [language, fromTheRight] :
       {std::pair(LanguageType::English, false), std::pair(LanguageType::Persian, true)}) {
    SCOPED_TRACE(NameOf(language));
    Start({.language = language, .profile = Json::Parse(R"({"introStep": 12, "initialCharacter": 70001})")});
    dialog = GX_DialogStory::instance;
    Open(kRaidStory);
    pilot->Wait(static_cast<double>(Line(kRaidStory).size()) * GX_DialogStory::kSecondsPerCharacter + 0.5);
    dialog->ClickNextDialog();  // the short one
    pilot->Wait(static_cast<double>(Line(kRaidStory + 1).size()) * GX_DialogStory::kSecondsPerCharacter +
                0.5);
    if (fromTheRight) {
      ASSERT_EQ(dialog->speechLabel->layout().lineCount(), 1) << "alone on its line";
    }
    const Rect box = dialog->speechLabel->transform().rect();
    const Rect text = dialog->speechLabel->layout().bounds();
    // The edge where reading begins is compared: the right edges of text and box for Persian, the
    // left ones for English, to within half a unit.
    EXPECT_NEAR(fromTheRight ? text.max.x : text.min.x, fromTheRight ? box.max.x : box.min.x, 0.5f);
  }
}

TEST_F(DialogStoryTest, ANewStoryReplacesOneStillRunning) {
  StartAt(12);
  Open(kRaidStory);
  pilot->Wait(1);
  // Adding 10 tells the outcomes apart: 1 would mean that only the old follow-up ran, 11 that both
  // did.
  dialog->OnShowDialog(kWelcomeGiftStory, [this] { followUps += 10; });
  pilot->Wait(1);
  // Three lines take three taps, the third of which closes the story; 0.4 s between them keeps
  // each clear of the 0.3 s in which taps are ignored.
  for (int line = 0; line < 3; ++line) {
    pilot->Tap("Touch");
    pilot->Wait(0.4);
  }
  pilot->Wait(0.5);
  EXPECT_EQ(followUps, 10) << "only the new story's follow-up runs";
}

}  // namespace
