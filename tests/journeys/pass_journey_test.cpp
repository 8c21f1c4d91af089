// The season pass by touch: opened from the HUD, its rewards claimed once on each track and kept across a
// restart, its last tier, the seasons that renew it, and play that moves it on.
#include "board/input/board_touch.h"
#include "data/save/profile_json.h"
#include "engine/audio/audio_source.h"
#include "engine/content/resources.h"
#include "engine/core/format.h"
#include "engine/scene/world.h"
#include "hud/overlay/overlay_game_ui.h"
#include "journeys/home_board.h"
#include "journeys/town_journey.h"
#include "meta/pass/battle_pass.h"
#include "services/common_util.h"

namespace {

using namespace engine;

constexpr Ticks kDay = kTicksPerDay;
const Ticks kToday = StartOfDay(ScriptedHost::DefaultStart());
constexpr int kScroll = 14031;
constexpr int kTier1Taken = 0x40000000;

// Past the tutorial, at `tier` with `progress`, in a season that began `daysIn` days before the start's day,
// with the first tier's normal reward taken. The castle and the pier stand where a new game has them, and two
// twigs lie on (3, 0) and (3, 1).
Json Season(int tier, int progress, int daysIn) {
  Json setup = Json::Parse(Format(R"({{
    "introStep": 25, "userCoin": 500, "userGem": 100, "normalBox": 0,
    "battlePassTier": {}, "battlePassProgress": {},
    "gridMap": {{"10050998": 8011, "10000998": 8081, "10031000": 10031, "10031001": 10031}},
    "userIntMap": {{"1000": {}}}}})",
                                  tier, progress, kTier1Taken));
  setup["userCountDown"][std::to_string(KY_CountItem::Campaign_StartDay)] =
      std::to_string(kToday - daysIn * kDay);
  setup["userCountDown"][std::to_string(KY_CountItem::LastLoginDay)] = std::to_string(kToday);
  return setup;
}

class PassJourneyTest : public TownJourneyTest {
 protected:
  void Open() {
    Play("tap RankButton");
    Play("wait 1");
    ASSERT_TRUE(KY_BattlePass::Instance);
  }
  // Twice on the same spot within two frames, as a control that grants must take once. By the end of its
  // path.
  void DoubleTap(std::string_view path) {
    for (const VisibleControl& control : VisibleControls()) {
      if (!control.object->path().ends_with(path) || control.covered) continue;
      const Vec2 spot(control.rect.center().x, screen().height() - control.rect.center().y);
      pilot->TapAt(spot);
      return pilot->TapAt(spot);
    }
    ADD_FAILURE() << "there is no " << path << " to tap";
  }
  // Swipes the list on, a row or two at a time, until the control can be touched.
  void ScrollToSee(std::string_view name) {
    for (int swipe = 0; swipe < 25 && !pilot->CanTap(name); ++swipe) {
      Play("swipe 270 700 270 640");
      Play("wait 1.5");
    }
    ASSERT_TRUE(pilot->CanTap(name));
  }
  // What a row's two tracks show, normal then gold: "flash", "tick" or "plain" for each.
  static std::string Marks(int tier) {
    const KY_BattlePassCell& row = *KY_BattlePass::Instance->cell_list.at(tier - 1);
    EXPECT_EQ(row.Id, tier);
    const auto mark = [](const Ref<Object>& flash, const Ref<Object>& tick) {
      EXPECT_FALSE(flash->activeSelf() && tick->activeSelf());
      return flash->activeSelf() ? "flash" : tick->activeSelf() ? "tick" : "plain";
    };
    return Format("{} {}", mark(row.normal_Flash, row.normal_Tick), mark(row.gold_Flash, row.gold_Tick));
  }
  static std::string Header() {
    const KY_BattlePass& pass = *KY_BattlePass::Instance;
    return Format("{} | {} | {} | {}", pass.top_Ojective->text(), pass.top_Progress->text(),
                  pass.top_NextTier->text(), pass.top_BarFill->value());
  }
  static bool TunePlays() {
    const Asset<Sound> tune = resources().Load<Sound>("Sound/Tune_Won");
    return std::ranges::any_of(world().FindAll<AudioSource>(), [&](const Ref<AudioSource>& source) {
      return source->isPlaying() && source->sound == tune;
    });
  }
  // Waiting on the ship, under the item's template key or its bare type, which the ship takes as its first
  // level.
  static int OnShip(const UserProfile& profile, int templateKey) {
    return profile.templootMap.Get(templateKey) + profile.templootMap.Get(templateKey / 10);
  }
  int OnBoard(int templateKey) const {
    int seen = 0;
    for (const auto& [at, key] : home_board::Seen(*pilot)) seen += key == templateKey;
    return seen;
  }
  static std::string Snapshot() { return ProfileToJson(profile()).Dump(); }
  static int Word(int id) { return CommonUtil::GetIntMap(id); }
  static bool BoardHeld() { return !TouchCamera::instance->enabled() && BoardPicking::isStopClickDragItem; }
  static std::string Badge() { return OverlayGameUI::Instance->BP_Tier->text(); }
};

TEST_F(PassJourneyTest, TheHudOpensItsRowsShowWhatMayBeClaimedAndItsExitGivesTheBoardBack) {
  Start({.profile = Season(5, 20, 1)});
  const auto dot = [] { return OverlayGameUI::Instance->battlePassBase->myObj.at(0)->activeSelf(); };
  EXPECT_TRUE(dot()) << "not opened yet in this run";
  EXPECT_EQ(Badge(), "Rank 5");
  Open();
  EXPECT_FALSE(dot());
  EXPECT_FALSE(pilot->CanTap("RankButton")) << "the HUD's groups stand aside";
  EXPECT_TRUE(BoardHeld());
  EXPECT_EQ(Header(), "Loot 50 wood on raids | 20 / 50 | 6 | 0.4");
  EXPECT_TRUE(pilot->Shows("28d 13h")) << "the season ends 29 days after today's midnight";
  ASSERT_EQ(KY_BattlePass::Instance->cell_list.size(), 30u);
  const struct {
    int tier;
    const char *normal, *gold;
  } rows[] = {{1, "tick", "flash"},
              {2, "flash", "flash"},
              {4, "flash", "flash"},
              {5, "plain", "plain"},
              {30, "plain", "plain"}};
  for (const auto& [tier, normal, gold] : rows) {
    EXPECT_EQ(Marks(tier), Format("{} {}", normal, gold)) << "tier " << tier;
  }

  Play("tap CloseButton");
  Play("wait 1");
  EXPECT_FALSE(KY_BattlePass::Instance);
  EXPECT_FALSE(BoardHeld());
  EXPECT_TRUE(pilot->CanTap("RankButton"));
  EXPECT_FALSE(dot()) << "opened once in this run";
  Play("drag 3 0 3 1");
  Play("wait 1");
  EXPECT_EQ(profile().gridMap.Get(ItemKeys::ConvertVectorToPositionKey(3, 1)), 10032) << "the board is back";
}

TEST_F(PassJourneyTest, EachPassedRewardIsTakenOnceOnEachTrackSavedAtOnceAndNotAgainAfterARestart) {
  Start({.profile = Season(5, 20, 1)});
  const int scrollsOnBoard = OnBoard(kScroll);
  Open();
  const struct {
    const char* button;
    int coins, boxes, scrolls;
  } claims[] = {
      {"Tier2/Normal", 10, 0, 0},
      {"Tier2/Gold", 10, 0, 0},
      {"Tier1/Gold", 0, 3, 0},
      {"Tier4/Gold", 0, 0, 1},
  };
  for (const auto& c : claims) {
    SCOPED_TRACE(c.button);
    const UserProfile before = profile();
    DoubleTap(c.button);
    Play("wait 0.5");
    EXPECT_TRUE(TunePlays());
    EXPECT_EQ(profile().userCoin - before.userCoin, c.coins);
    EXPECT_EQ(profile().normalBox - before.normalBox, c.boxes);
    EXPECT_EQ(OnShip(profile(), kScroll) - OnShip(before, kScroll), c.scrolls);
    EXPECT_EQ(profile().userGem, before.userGem);
    const std::optional<UserProfile> stored = saved();
    EXPECT_EQ(stored->userIntMap, profile().userIntMap) << "saved at once";
    EXPECT_EQ(stored->userCoin, profile().userCoin);
    EXPECT_EQ(stored->normalBox, profile().normalBox);
    EXPECT_EQ(stored->templootMap, profile().templootMap);
    Play("tap CollectButton");
    Play("wait 3");
  }
  EXPECT_EQ(Marks(1), "tick tick");
  EXPECT_EQ(Marks(2), "tick tick");
  EXPECT_EQ(Marks(4), "flash tick");

  // Taken already, the current tier, and one above it.
  for (const char* button : {"Tier1/Normal", "Tier2/Gold", "Tier5/Normal", "Tier6/Gold"}) {
    SCOPED_TRACE(button);
    ScrollToSee(button);
    const std::string before = Snapshot();
    DoubleTap(button);
    Play("wait 0.5");
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(TunePlays()) << "nothing was won";
    EXPECT_FALSE(pilot->CanTap("CollectButton"));
  }

  Play("tap CloseButton");
  Play("wait 3");
  EXPECT_EQ(OnBoard(kScroll), scrollsOnBoard + 1) << "the scroll came ashore";
  const int coins = profile().userCoin;

  Play("quit");
  pilot.reset();
  Start();
  EXPECT_EQ(profile().userCoin, coins);
  Open();
  EXPECT_EQ(Marks(2), "tick tick");
  EXPECT_EQ(Marks(4), "flash tick");
  const std::string before = Snapshot();
  DoubleTap("Tier2/Normal");
  Play("wait 0.5");
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(PassJourneyTest, TheLastTierIsClaimedOnceAllAreDoneAndAfterThirtyDaysASeasonBeginsAnew) {
  // The season ends at the next midnight, 14 hours on.
  Start({.profile = Season(31, 0, 29)});
  EXPECT_EQ(Badge(), "Complete");
  Open();
  EXPECT_EQ(Header(), " | Complete | - | 1");
  EXPECT_TRUE(pilot->Shows("13h 59m"));
  ScrollToSee("Tier30/Gold");
  EXPECT_EQ(Marks(30), "flash flash");
  DoubleTap("Tier30/Gold");
  Play("wait 0.5");
  EXPECT_EQ(profile().userGem, 103);
  EXPECT_EQ(Word(UserIntMapId::BattlePass_Gold_Reward1), static_cast<int>(0x80000000u))
      << "the thirtieth tier is the first flag of the second word";
  EXPECT_EQ(saved()->userIntMap, profile().userIntMap);
  EXPECT_EQ(Marks(30), "flash tick");
  Play("tap CollectButton");
  Play("wait 1");

  // Still open as the season ends.
  Play("skip 50400");
  Play("wait 1.5");
  EXPECT_EQ(profile().battlePassTier, 1);
  EXPECT_EQ(profile().battlePassProgress, 0);
  for (const int word : {UserIntMapId::BattlePass_Norm_Reward, UserIntMapId::BattlePass_Norm_Reward1,
                         UserIntMapId::BattlePass_Gold_Reward, UserIntMapId::BattlePass_Gold_Reward1}) {
    EXPECT_EQ(Word(word), 0) << word;
  }
  EXPECT_EQ(CommonUtil::GetCountDownValue(KY_CountItem::Campaign_StartDay), kToday + kDay);
  EXPECT_EQ(saved()->battlePassTier, 1);
  EXPECT_EQ(Header(), "Defeat 3 enemies | 0 / 3 | 2 | 0");
  EXPECT_TRUE(pilot->Shows("29d 23h 59m"));
  EXPECT_EQ(Marks(30), "plain plain");
  EXPECT_EQ(Badge(), "Rank 1");
  Play("tap CloseButton");
  Play("wait 1");

  // A launch within the new season keeps it; one after its thirty days begins the next.
  const struct {
    Ticks launch;
    bool renewed;
  } launches[] = {
      {ScriptedHost::DefaultStart() + 20 * kDay, false},
      {kToday + kDay + 30 * kDay - kTicksPerMinute, false},  // a minute before its end
      {ScriptedHost::DefaultStart() + 31 * kDay, true},
  };
  for (const auto& [launch, renewed] : launches) {
    SCOPED_TRACE(Format("{} days on", (launch - ScriptedHost::DefaultStart()) / kDay));
    profile().battlePassTier = 4;
    profile().battlePassProgress = 7;
    KY_BattlePass::AddGoldReward(3);
    SaveDataManager::SaveUserProfile_Locally();
    Play("quit");
    pilot.reset();
    Start({.now = launch});
    EXPECT_EQ(profile().battlePassTier, renewed ? 1 : 4);
    EXPECT_EQ(profile().battlePassProgress, renewed ? 0 : 7);
    EXPECT_NE(KY_BattlePass::HaveTakenGoldReward(3), renewed);
    Open();
    EXPECT_EQ(Marks(3), renewed ? "plain plain" : "flash tick");
    Play("tap CloseButton");
    Play("wait 1");
  }
}

TEST_F(PassJourneyTest, AMergeOnTheBoardPassesAMergingTierAndTheHudFollows) {
  Start({.profile = Season(4, 39, 1)});
  EXPECT_EQ(Badge(), "Rank 4");
  Play("drag 3 0 3 1");
  Play("wait 1");
  EXPECT_EQ(profile().battlePassTier, 5);
  EXPECT_EQ(profile().battlePassProgress, 0);
  EXPECT_EQ(Badge(), "Rank 5");
  EXPECT_EQ(OverlayGameUI::Instance->BP_Progress->value(), 0);
  Open();
  EXPECT_EQ(Marks(4), "flash flash");
  EXPECT_EQ(Header(), "Loot 50 wood on raids | 0 / 50 | 6 | 0");
}

}  // namespace
