/*
 * Plays the game's notices as a user would, with taps and waits, and checks what is shown, whether
 * touches are blocked and which callbacks ran. Callbacks made by Note add their text to ran, so
 * its content proves both their order and that none ran twice. Buttons are often tapped twice in a
 * row, because a notice must take only the first answer. The gain panel tests add a HUD that
 * counts the icons landing for each item.
 */
#include "services/counter_hud.h"
#include "services/game_signals.h"
#include "services/notices/big_title.h"
#include "services/notices/gain_panel.h"
#include "services/notices/loading_covers.h"
#include "services/notices/notice_lines.h"
#include "services/notices/question_boxes.h"
#include "services/notices/toast.h"
#include "services/texts/game_language_manager.h"
#include "support/scene_services_test.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

using NoticesTest = SceneServicesTest;

// From the top down, and from left to right.
std::vector<std::string> TextsIn(const Object& root) {
  std::vector<VisibleLabel> labels = VisibleLabels();
  // Labels whose tops round to the same number count as one row. The stable sort keeps their order
  // within it, so left to right relies on the order in which VisibleLabels gives them.
  std::ranges::stable_sort(labels, {},
                           [](const VisibleLabel& label) { return -RoundToInt(label.rect.max.y); });
  std::vector<std::string> texts;
  for (const VisibleLabel& label : labels) {
    // The added word makes a text that does not fit its label fail the comparison.
    if (label.object->IsWithin(root)) texts.push_back(label.text + (label.overflows ? " overflows" : ""));
  }
  return texts;
}

TEST_F(NoticesTest, LinesRollNewestOnTopLetTouchesThroughAndLeave) {
  const Object& lines = QN_BlockNotification::instance->object();
  for (const char* text : {"1", "2", "3", "4"}) QN_BlockNotification::ShowMessage(text);
  pilot->Wait(2);
  QN_BlockNotification::NotEnoughRes(ItemType::Gem);
  pilot->Wait(0.3);
  const std::string gems = GameLanguageManager::GetStringById(20003);
  // Of the five lines four remain; the oldest has made way.
  EXPECT_THAT(TextsIn(lines), ElementsAre(gems, "4", "3", "2"));
  EXPECT_FALSE(IsBlocked());
  pilot->Wait(1);
  EXPECT_THAT(TextsIn(lines), ElementsAre(gems));
  pilot->Wait(2);
  EXPECT_THAT(TextsIn(lines), IsEmpty());

  Destroy(QN_BlockNotification::instance);
  pilot->Frames();
  // With the instance gone, this must do nothing.
  QN_BlockNotification::ShowMessage("to nobody");
}

TEST_F(NoticesTest, AQuestionIsAnsweredOnceAndItsActionMayAskTheNext) {
  QN_BlockQuestionNotice& box = *QN_BlockQuestionNotice::instance;
  box.ShowMessageQuestion([&] { box.ShowMessageOKOnly(Note("second "), "Really?"); }, Note("cancel "),
                          "Sail?");
  pilot->Wait(0.5);
  // The first tap's action opens this same box again, and the second tap must not answer the new
  // question.
  DoubleTap("OkButton");
  pilot->Wait(0.5);
  EXPECT_EQ(ran, "");
  EXPECT_TRUE(pilot->Shows("Really?"));
  EXPECT_FALSE(pilot->CanTap("CancelButton"));
  DoubleTap("OkButton");
  pilot->Wait(0.5);

  box.ShowMessageQuestion(Note("ok "), Note("cancel "), "Sail?");
  pilot->Wait(0.5);
  DoubleTap("CancelButton");
  // A direct call skips the button. The question has been answered, so the ok action must not run
  // even then.
  box.OnClickOK();
  pilot->Wait(0.5);
  EXPECT_EQ(ran, "second cancel ");
  EXPECT_FALSE(IsBlocked());
}

TEST_F(NoticesTest, AMessageShownByAnAnswerGetsABoxOfItsOwn) {
  RV_SuperMsg::instance()->ShowMsg(
      137, 20002, [] { RV_SuperMsg::instance()->ShowMsg("Next"); }, Note("no"));
  pilot->Wait(0.5);
  DoubleTap("OkButton");
  pilot->Wait(0.5);
  EXPECT_TRUE(pilot->Shows("Next"));
  DoubleTap("CancelButton");
  pilot->Wait(0.5);
  // The second box must not inherit the cancel action of the first, which would have left "no"
  // here.
  EXPECT_EQ(ran, "");
  EXPECT_THAT(world().FindAll<RV_SuperMsg>(), IsEmpty());
}

TEST_F(NoticesTest, TheToastWorksThroughItsQueueAndThenGoes) {
  const Ref<QN_MiddleJumpNotice> toast = QN_MiddleJumpNotice::instance();
  for (const char* text : {"a", "b", "c"}) QN_MiddleJumpNotice::instance()->AddMsg(text);
  pilot->Wait(1.5);
  EXPECT_THAT(TextsIn(toast->object()), ElementsAre("a"));
  // ShowMsg cuts in and replaces "a" at once, while "b" and "c" keep their places in the queue.
  toast->ShowMsg("urgent");
  pilot->Wait(1);
  for (const char* text : {"urgent", "b", "c"}) {
    EXPECT_THAT(TextsIn(toast->object()), ElementsAre(text));
    pilot->Wait(2);
  }
  // The toast destroys itself when its queue is empty, which also clears this Ref.
  EXPECT_FALSE(toast);
}

TEST_F(NoticesTest, CoversStopTouchesAtOnceButNeverForGood) {
  const struct {
    const char* name;
    std::function<void()> open;
    double seconds;
    bool needsTap;
    const char* ran;
  } cases[] = {
      {"auto", [&] { QN_BlockLoading::instance->OpenLoadingAutoClose(2, Note("failed")); }, 2, false, ""},
      {"tap", [&] { QN_BlockLoading::instance->OpenLoading(2, Note("failed")); }, 2, true, "failed"},
      {"overlay", [&] { RV_LoadingOverlay::instance()->OpenLoading(2, Note("failed")); }, 2, false, "failed"},
      {"black", [] { RV_LoadingOverlay::instance()->OpenBlack(); }, 50, false, ""},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    ran = "";
    each.open();
    EXPECT_TRUE(IsBlocked());
    pilot->Wait(each.seconds - 0.5);
    // Half a second before the end a tap changes nothing. The check after the next wait comes 0.2
    // seconds past the end, when only the "tap" cover is still there.
    pilot->TapAt({270, 480});
    EXPECT_TRUE(IsBlocked());
    pilot->Wait(0.7);
    EXPECT_EQ(IsBlocked(), each.needsTap);
    if (each.needsTap) pilot->TapAt({270, 480});
    EXPECT_FALSE(IsBlocked());
    EXPECT_EQ(ran, each.ran);
  }

  RV_LoadingOverlay::instance()->OpenLoading(1, Note("failed"));
  // Closing in time must also call off the action meant for the timeout.
  RV_LoadingOverlay::instance()->CloseLoading();
  pilot->Wait(2);
  EXPECT_EQ(ran, "");
}

TEST_F(NoticesTest, TheBigTitleClosesOnceByTapOrByItselfThenFollowsUpAndAsksForARating) {
  gameSignals().reviewWanted.Add(Note("review"));
  for (const bool tapped : {true, false}) {
    ran = "";
    KY_BigTitle::GetInstance()->Setup("Welcome", "home", Note("next "));
    pilot->Wait(1.5);
    // This tap comes too early to count. If it closed the title, the follow-up would have run
    // before the check that ran is still empty.
    pilot->Tap("Block");
    // Counted from Setup, this is 3.5 seconds for the tap or 5 for closing by itself; from here on
    // both rounds expect the same times.
    pilot->Wait(tapped ? 2 : 3.5);
    if (tapped) DoubleTap("Block");
    pilot->Wait(0.8);
    EXPECT_EQ(ran, "");
    EXPECT_FALSE(IsBlocked());
    pilot->Wait(0.5);
    EXPECT_EQ(ran, "next ");
    pilot->Wait(3);
    EXPECT_EQ(ran, "next review");
    EXPECT_THAT(world().FindAll<KY_BigTitle>(), IsEmpty());
    // The rating dialog that it asked for.
    pilot->Tap("CloseButton");
    pilot->Wait(0.5);
  }
}

class QuietHud : public CounterHud {
 public:
  static void Describe(Type<QuietHud>& type) { type.Base<CounterHud>(); }
  void RefreshExp() override {}
  void RefreshUICoin() override {}
  void RefreshUIGem() override {}
  void PopReceiveItem(ItemType type) override { ++landed[type]; }

  std::map<int, int> landed;
};

class GainPanelTest : public SceneServicesTest {
 protected:
  using Items = OrderedMap<int, int>;

  GainPanelTest() {
    const Ref<Object> overlay = world().Find("HomeOverlay");
    hud = overlay->AddComponent<QuietHud>();
    // Flights need a parent and targets, and one object serves as all of them here, since only the
    // number of landings matters.
    hud->flyObjParent = hud->Top_Exp = hud->Top_Coin = hud->Top_Gem = hud->Fly_Box = overlay;
    gameSignals().lootDropWanted.Add(Note("ship "));
  }
  static QN_BlockGainNotice& panel() { return *QN_BlockGainNotice::instance; }
  // Reads the slots, then closes the panel. Gives their counts and what flew.
  std::string Collect() {
    pilot->Wait(1);
    const auto counts = TextsIn(panel().slotGrid->object());
    DoubleTap("CollectButton");
    pilot->Wait(1.5);
    EXPECT_FALSE(IsBlocked());
    std::string told;
    for (const std::string& count : counts) told += count + ' ';
    // Taking the counts out leaves none behind for the next call.
    for (const auto& [item, icons] : std::exchange(hud->landed, {}))
      told += Format("[{} of {}]", icons, item);
    return told;
  }

  Ref<QuietHud> hud;
};

TEST_F(GainPanelTest, GrantsAndSavesOnOpeningAndDeliversOnceOnClosing) {
  panel().ShowAddItem(OrderedMap<ItemType, int>{{ItemType::Wood, 30}, {ItemType::Gem, 5}}, true);
  panel().SetExitFunction(Note("exit "));
  EXPECT_EQ(profile().userGem, 5);
  // The panel is still open here: the items must be on disk before the player closes it.
  pilot->Wait(3.5);
  const auto saved = SaveDataManager::LoadUserProfile_Locally_Password(ProductSettings::kSavePassword);
  EXPECT_EQ(saved.value().userGem, 5);
  EXPECT_EQ(ran, "");
  // Five icons of item 4, the gems. Wood sends no icons and shows up as "ship" in ran instead.
  EXPECT_EQ(Collect(), "x30 x5 [5 of 4]");
  EXPECT_EQ(ran, "ship exit ");

  panel().ShowAddItem(Items{{ItemType::Gem, 7}, {ItemType::Rock, 1}}, false);
  EXPECT_EQ(Collect(), "x7 x1 ");
  panel().ShowAddItem(ItemType::Gem, 1, true);
  panel().SetSingleNoFly();
  EXPECT_EQ(Collect(), "x1 ");
  EXPECT_EQ(profile().userGem, 6);
  // The two later panels add nothing: the exit function was used up by the first, and neither has
  // anything to deliver to the ship.
  EXPECT_EQ(ran, "ship exit ");
}

TEST_F(GainPanelTest, ALaterSetReplacesTheSlotsButNotTheDeliveryAndExtraItemsShareTheLastSlot) {
  panel().ShowAddItem(Items{{ItemType::Wood, 1}, {ItemType::Gem, 1}}, true);
  panel().ShowAddItem(ItemType::Coin, 100, true);
  EXPECT_EQ(Collect(), "x100 [5 of 3]");
  // "ship" comes from the wood of the first set, although its slot was replaced. The gems of that
  // set lost their icons.
  EXPECT_EQ(ran, "ship ");

  Items many;
  for (int level = 1; level <= 7; ++level) many[10030 + level] = level;
  many[ItemType::Coin] = 8;
  many[ItemType::Gem] = 99999;
  panel().ShowAddItem(many, true);
  // Nine items meet eight slots, so the gems overwrite the 8 coins in the last one and only gems
  // fly. The coins are granted all the same: 10 + 100 + 8 = 118.
  EXPECT_EQ(Collect(), "x1 x2 x3 x4 x5 x6 x7 x99999 [5 of 4]");
  EXPECT_EQ(profile().userCoin, 118);
}

TEST_F(GainPanelTest, OpenedAgainByItsExitFunctionItStaysOpen) {
  panel().ShowAddItem(ItemType::Rock, 1, false);
  panel().SetExitFunction([this] {
    // This runs as part of closing, which must neither hide the new items nor clear the new exit
    // function afterwards.
    panel().ShowAddItem(ItemType::Rock, 2, false);
    panel().SetExitFunction(Note("second"));
  });
  pilot->Wait(1);
  DoubleTap("CollectButton");
  EXPECT_EQ(Collect(), "x2 ");
  EXPECT_EQ(ran, "second");
}

TEST_F(GainPanelTest, TheNextSceneHasItsOwnAndATapBesideTheWindowClosesIt) {
  panel().ShowAddItem(ItemType::Rock, 1, false);
  world().LoadScene("MainGame");
  pilot->Wait(0.5);
  EXPECT_FALSE(IsBlocked());
  // panel() looks the instance up on each call, so it now gives the one of the new scene. A
  // reference kept from before would be stale.
  panel().ShowAddItem(ItemType::Coin, 1, false);
  pilot->Wait(0.5);
  EXPECT_TRUE(panel().itemIcon[0]->sprite);
  pilot->TapAt({270, 900});
  pilot->Wait(0.5);
  EXPECT_FALSE(IsBlocked());
}

}  // namespace
