/*
 * Plays the adviser through the HUD as a player would: a task is drawn, kept, finished and paid,
 * swapped for a video, or explained by a hint. Harbour builds the starting save, with a task in it
 * or none, and the tests tap through the popup with Open and Close. Results are read from three
 * places that must agree: the live profile, the stored save and what the screen shows. Restart
 * drops the running game and starts again without giving a profile, so whatever comes back has
 * been through the save.
 */
#include "battle/prepare/ready_go.h"
#include "board/input/board_touch.h"
#include "data/save/profile_json.h"
#include "engine/core/format.h"
#include "engine/text/unicode.h"
#include "hud/overlay/overlay_game_ui.h"
#include "journeys/town_journey.h"
#include "meta/adviser/adviser.h"
#include "services/game_signals.h"
#include "services/texts/game_language_manager.h"

namespace {

using namespace engine;

// The profile's five task fields as one value, in the order in which Current fills them. The
// defaulted comparison covers all five, so a task counts as kept only if its reward is unchanged
// too.
struct Task {
  PassType objective;
  int require, progress, kind, level;

  bool operator==(const Task&) const = default;
};

// Past the tutorial, with the ship on its berth, the castle, and two twigs on (3, 0) and (3, 1); the bonus
// items of the tiles around were taken long ago.
Json Harbour(std::optional<Task> task = std::nullopt) {
  // A tile's key is x + 1000 followed by z + 1000 in four digits: (3, 0) gives 10031000 and (-3,
  // -3) gives 9970997. An item is its kind with the level as last digit, so 8063 is item 806 at
  // level 3. Listing the bonus items as taken leaves the two twigs as the pair to merge.
  Json setup = Json::Parse(R"({
    "introStep": 25, "userCoin": 10, "userGem": 5, "normalBox": 0,
    "itemStatusMap": {"806": {"itemId": 806, "level": 3}},
    "gridMap": {"10000994": 8063, "10050998": 8011, "10031000": 10031, "10031001": 10031},
    "addedIslandBonus": {"10051004": 1003, "10051005": 1003, "10061005": 1003, "9970997": 1400,
                         "9980997": 1400}})");
  // Without a task these fields stay out of the save altogether, which is the state of a player
  // who never met the adviser.
  if (task) {
    setup["currentTaskId"] = static_cast<int>(task->objective);
    setup["currentTaskRequire"] = task->require;
    setup["currentTaskProgress"] = task->progress;
    setup["currentTaskReward"] = task->kind;
    setup["currentTaskRewardLv"] = task->level;
  }
  return setup;
}

class AdviserJourneyTest : public TownJourneyTest {
 protected:
  void Open() {
    Play("tap AdviserButton");
    Play("wait 1");
    // On failure this leaves only the helper, not the test that called it; the same goes for
    // Close.
    ASSERT_TRUE(KY_Adviser::instance);
  }
  void Close() {
    Play("tap CloseButton");
    Play("wait 1");
    ASSERT_FALSE(KY_Adviser::instance);
  }
  void Restart(Ticks now = ScriptedHost::DefaultStart()) {
    // The game is quit before its pilot is dropped, and the old pilot is gone before Start makes
    // the next. Only the time is passed on, so the profile has to come from storage.
    Play("quit");
    pilot.reset();
    Start({.now = now});
  }
  static Task Current() {
    const UserProfile& p = profile();
    return {static_cast<PassType>(p.currentTaskId), p.currentTaskRequire, p.currentTaskProgress,
            p.currentTaskReward, p.currentTaskRewardLv};
  }
  static std::string Text(const Task& task) {
    // Each objective has its sentence at 250000 plus its number, with <VALUE> standing for the
    // amount asked for.
    return ReplaceAll(GameLanguageManager::GetText(250000 + task.objective), "<VALUE>",
                      std::to_string(task.require));
  }
  // The whole profile as text, so that comparing two of them catches a change in any field, not
  // just in those a test thinks of.
  static std::string Snapshot() { return ProfileToJson(profile()).Dump(); }
  // True only while the camera is switched off and clicks on items are stopped as well.
  static bool BoardHeld() { return !TouchCamera::instance->enabled() && BoardPicking::isStopClickDragItem; }
  // The HUD's marks on the adviser's button: a new task waits, or the task is done.
  static bool News() { return OverlayGameUI::Instance->adviserNews->activeSelf(); }
  static bool Ticked() { return OverlayGameUI::Instance->adviserTicked->activeSelf(); }
};

// GoogleTest finds this by its name and argument, and prints a task in words when a comparison
// fails instead of its raw bytes.
void PrintTo(const Task& task, std::ostream* out) {
  *out << Format("task {} of {}, {} done, reward {} at {}", task.objective, task.require, task.progress,
                 task.kind, task.level);
}

TEST_F(AdviserJourneyTest, ANewPlayerGetsATaskAtOnceWhichOutlastsClosingAMidnightAndARestart) {
  Start({.profile = Harbour()});
  EXPECT_TRUE(News());
  EXPECT_FALSE(Ticked());

  Open();
  const Task drawn = Current();
  // The draw is not fixed, so the test accepts any objective in the range and builds its later
  // expectations from the one it got.
  ASSERT_GE(drawn.objective, PassType::KillEnemy);
  ASSERT_LE(drawn.objective, PassType::LootWood);
  EXPECT_EQ(drawn.progress, 0);
  EXPECT_TRUE(pilot->Shows(Text(drawn)));
  EXPECT_TRUE(pilot->Shows(Format("0/{}", drawn.require)));
  EXPECT_TRUE(pilot->CanTap("HintButton"));
  EXPECT_FALSE(pilot->CanTap("ClaimButton"));
  EXPECT_FALSE(pilot->CanTap("AdviserButton")) << "the whole HUD is hidden";
  EXPECT_FALSE(pilot->CanTap("ShopButton"));
  EXPECT_TRUE(BoardHeld());

  Close();
  EXPECT_FALSE(BoardHeld());
  EXPECT_TRUE(pilot->CanTap("ShopButton"));
  EXPECT_FALSE(News());
  EXPECT_FALSE(Ticked());

  // Short of done, as play reports it while the popup is closed.
  gameSignals().objectiveProgressed.Emit(drawn.objective, drawn.require - 1);
  SaveDataManager::SaveUserProfile_Locally_Schedule();  // as every reporter saves its own change
  Task kept = drawn;
  // One short of the goal is the highest progress that still leaves the task open, so nothing
  // about finishing it gets in the way.
  kept.progress = drawn.require - 1;
  // These run in order on the same game and build on each other. The second moves the clock by
  // 86400 s, one full day; the third starts three days after the default start, which is still
  // later than the day already skipped, so time never runs backwards.
  const std::function<void()> changes[] = {
      [] {},
      [this] {
        Play("skip 86400");
        Play("wait 1.5");
      },
      [this] { Restart(ScriptedHost::DefaultStart() + 3 * kTicksPerDay); },
  };
  const char* names[] = {"reopened", "a midnight later", "restarted days later"};
  for (int change = 0; change < 3; ++change) {
    SCOPED_TRACE(names[change]);
    changes[change]();
    Open();
    // All five fields are compared, so neither a new day nor a restart may swap the task, reset
    // its count or alter its reward.
    EXPECT_EQ(Current(), kept);
    EXPECT_TRUE(pilot->Shows(Text(drawn)));
    EXPECT_TRUE(pilot->Shows(Format("{}/{}", kept.progress, kept.require)));
    Close();
  }
}

TEST_F(AdviserJourneyTest, ADoneTaskPaysItsRewardOnceSavedAtOnceAndTheNextTaskStartsFromNothing) {
  // Progress starts above the goal, 120 of 100, to show that the surplus is hidden on screen: the
  // text says 100/100 and the bar stands at 1, not 1.2.
  Start({.profile = Harbour(Task{PassType::LootCoin, 100, 120, 5, 5})});
  EXPECT_TRUE(Ticked());
  EXPECT_FALSE(News());
  Open();
  EXPECT_TRUE(pilot->Shows("100/100")) << "progress beyond the task shows the task on both sides";
  EXPECT_EQ(KY_Adviser::instance->progressBar->value(), 1);
  EXPECT_FALSE(pilot->CanTap("HintButton"));
  EXPECT_TRUE(pilot->Shows("x100"));
  EXPECT_TRUE(pilot->Shows("x15"));
  EXPECT_FALSE(KY_Adviser::instance->gem->activeSelf());

  // A copy, not a reference, since it has to keep the old amounts while the live profile is paid.
  const UserProfile before = profile();
  // Two quick taps must pay once: the differences below are 100 coins and 15 boxes, not 200 and
  // 30.
  DoubleTap("ClaimButton");
  Play("wait 0.5");
  EXPECT_EQ(profile().userCoin - before.userCoin, 100);
  EXPECT_EQ(profile().normalBox - before.normalBox, 15);
  EXPECT_EQ(profile().userGem, before.userGem);
  EXPECT_EQ(profile().currentTaskId, PassType::None);
  // The save is read before anything else is played, so a reward that was only scheduled to be
  // stored later would show here.
  const std::optional<UserProfile> stored = saved();
  EXPECT_EQ(stored->userCoin, profile().userCoin) << "saved at once";
  EXPECT_EQ(stored->normalBox, profile().normalBox);
  EXPECT_EQ(stored->currentTaskId, PassType::None);
  EXPECT_FALSE(KY_Adviser::instance);
  EXPECT_TRUE(News());
  EXPECT_FALSE(Ticked());
  Play("tap CollectButton");
  Play("wait 2");
  // The amounts were added when the reward was claimed; collecting only plays the flight, and
  // adding them again here would double the pay.
  EXPECT_EQ(profile().userCoin - before.userCoin, 100) << "flying adds nothing";
  EXPECT_FALSE(BoardHeld());

  Open();
  const Task next = Current();
  EXPECT_NE(next.objective, PassType::None);
  EXPECT_EQ(next.progress, 0);
  // A tap that the hidden button cannot take changes nothing either.
  const std::string undone = Snapshot();
  // The handler is called past its button, which is hidden while the task is open. The call must
  // check for itself that the task is done, and neither pay, change the task nor close the popup.
  KY_Adviser::instance->OnClickCollect();
  Play("wait 0.5");
  EXPECT_EQ(Snapshot(), undone);
  EXPECT_TRUE(KY_Adviser::instance);
  Close();

  const int coins = profile().userCoin;
  Restart();
  EXPECT_EQ(profile().userCoin, coins);
  // The task drawn after the claim was never progressed, and still it must be in the save:
  // otherwise the restart would draw another.
  EXPECT_EQ(Current(), next);
  Open();
  EXPECT_FALSE(pilot->CanTap("ClaimButton"));
}

TEST_F(AdviserJourneyTest, ANewTaskForAVideoIsSavedAtOnceAndWithoutVideosNothingChanges) {
  const Task old{PassType::KillEnemy, 10, 7, 2, 1};
  Start({.videos = false, .profile = Harbour(old)});
  Open();
  // Making sure the message is not up yet means that the one seen later comes from the tap.
  ASSERT_FALSE(pilot->Shows("Ad is not Ready"));
  const std::string before = Snapshot();
  Play("tap RefreshButton");
  Play("wait 0.3");
  EXPECT_TRUE(pilot->Shows("Ad is not Ready"));
  // Without a video the old task must survive whole, reward and progress included.
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(pilot->Shows("7/10"));
  Close();

  Play("quit");
  pilot.reset();
  Start();
  Open();
  Play("tap RefreshButton");
  Play("wait 1");
  const Task fresh = Current();
  EXPECT_NE(fresh.objective, PassType::None);
  // The old task stood at 7, so a count of 0 shows that a new one was drawn even if chance picks
  // the same objective again.
  EXPECT_EQ(fresh.progress, 0);
  EXPECT_TRUE(pilot->Shows(Text(fresh)));
  EXPECT_TRUE(pilot->Shows(Format("0/{}", fresh.require)));
  EXPECT_EQ(saved()->currentTaskProgress, 0) << "saved at once";
  EXPECT_EQ(saved()->currentTaskRequire, fresh.require);
  EXPECT_TRUE(KY_Adviser::instance) << "the popup stays, with the new task";
}

TEST_F(AdviserJourneyTest, TheHintShowsAMergeOrTheShipAndGoesOnceThePlayerFollowsIt) {
  // At 9 of 10, a single merge is enough to finish the task, so the hint and the counting can be
  // checked with the only pair on the board.
  Start({.profile = Harbour(Task{PassType::MergeItem, 10, 9, 1, 1})});
  Open();
  Play("tap HintButton");
  Play("wait 1");
  EXPECT_FALSE(KY_Adviser::instance);
  EXPECT_FALSE(BoardHeld());
  EXPECT_TRUE(pilot->CanTap("AdviserButton"));
  const Json hand = pilot->Hand();
  ASSERT_FALSE(hand.isNull());
  // A drag to imitate has two ends, from and to; a hand that presses on one spot reports a single
  // at instead, as in the ship's case below.
  EXPECT_TRUE(hand.Find("from") && hand.Find("to")) << hand.Dump();

  // The merge that the hand shows, made by the player, counts and finishes the task.
  Play("drag 3 1 3 0");
  Play("wait 1");
  EXPECT_TRUE(pilot->Hand().isNull());
  EXPECT_EQ(profile().currentTaskProgress, 10);
  EXPECT_TRUE(Ticked());

  // One twig is left, of the next level: nothing to merge.
  profile().currentTaskProgress = 0;
  Open();
  Play("tap HintButton");
  Play("wait 0.3");
  EXPECT_TRUE(pilot->Shows("Nothing to merge yet. Drop some boxes!"));
  EXPECT_FALSE(KY_Adviser::instance);
  EXPECT_TRUE(pilot->Hand().isNull());
  Play("wait 3");

  // Every other task is done on a raid: the hand presses on the ship, which sets out on one.
  Json pointed;
  for (const PassType objective :
       {PassType::KillEnemy, PassType::KillCastle, PassType::LootCoin, PassType::LootWood}) {
    SCOPED_TRACE(objective);
    // The objective is changed under the running game while the popup is closed; the next Open
    // then has to show the hint for the new one.
    profile().currentTaskId = objective;
    Open();
    Play("tap HintButton");
    Play("wait 1");
    const Json at = pilot->Hand().at("at");
    // The first objective's spot is kept, and the later ones are compared with it: all four must
    // point at the same ship.
    if (pointed.isNull()) pointed = at;
    // Where the camera's glide ends, to a pixel or two.
    for (const int axis : {0, 1})
      EXPECT_NEAR(at.array()[axis].integer(), pointed.array()[axis].integer(), 3) << at.Dump();
  }
  // Tapping where the hand points proves that it marks something that responds: the tap must lead
  // into choosing a battle and put the hand away.
  Play(Format("tap-at {} {}", pointed.array()[0].integer(), pointed.array()[1].integer()));
  Play("wait 1");
  EXPECT_TRUE(KY_ReadyGoBattleManager::isBattleSelectMode);
  EXPECT_TRUE(pilot->Hand().isNull());
}

}  // namespace
