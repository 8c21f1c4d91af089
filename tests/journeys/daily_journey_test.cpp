#include <map>

#include "board/input/board_touch.h"
#include "data/profile/bitwise.h"
#include "data/save/profile_json.h"
#include "hud/overlay/overlay_game_ui.h"
#include "journeys/home_board.h"
#include "journeys/town_journey.h"
#include "meta/daily/daily_reward.h"
#include "services/common_util.h"

namespace {

using namespace engine;
using testing::IsEmpty;

constexpr int kPastTheTutorial = 25;

Ticks At(const CalendarTime& time) { return FromCalendar(time); }

std::string Letters(char letter, int count) { return std::string(count, letter); }

// Past the tutorial, with the calendar begun at `cycleStart` and these days claimed, and `claims` days of
// the festival whose saved key is `festival`.
Json Calendar(Ticks cycleStart, std::initializer_list<int> taken = {}, int festival = 0, int claims = 0) {
  int mask = 0;
  for (const int day : taken) mask = Bitwise::SetTrue(day, mask);
  Json setup = Json::Parse(R"({"userCoin": 500, "userGem": 100})");
  setup["introStep"] = kPastTheTutorial;
  setup["userCountDown"][std::to_string(KY_CountItem::Daily_LoginStart)] = std::to_string(cycleStart);
  setup["userIntMap"][std::to_string(UserIntMapId::Daily_LoginTake)] = mask;
  setup["userIntMap"][std::to_string(UserIntMapId::EventWeek_Take)] = festival;
  setup["userIntMap"][std::to_string(UserIntMapId::EventWeek_Progress)] = claims;
  return setup;
}

class DailyJourneyTest : public TownJourneyTest {
 protected:
  void Open() {
    Play("tap DailyButton");
    Play("wait 0.5");
  }
  void Restart(Ticks now, std::optional<Json> setup = std::nullopt) {
    if (pilot) Play("quit");
    pilot.reset();
    Start({.now = now, .profile = std::move(setup)});
  }
  static Json NewGame() { return Json::Parse(Format(R"({{"introStep": {}}})", kPastTheTutorial)); }
  // Each day of a page as a letter: T claimed, D today, V a missed day for a video, L locked; on the
  // festival's page N the next day to claim, F the next one once midnight has come, W those after it. A day
  // that takes a tap although it should not, or the other way round, is a '!'.
  static std::string Page(KY_DailyReward::Mode page) {
    const Ref<KY_DailyReward> calendar = KY_DailyReward::Instance;
    if (!calendar) return "no calendar";
    const bool festival = page == KY_DailyReward::Mode::fest;
    std::string letters;
    for (const Ref<KY_DailyRewardCell>& cell :
         festival ? calendar->event_cellList : calendar->daily_cellList) {
      if (!cell->object().activeSelf()) continue;
      const auto shown = [](const Object* part) { return part && part->activeSelf(); };
      char letter = 'W';
      if (shown(cell->extra_taken.get())) {
        letter = 'T';
      } else if (shown(cell->extra_lock.get())) {
        letter = 'L';
      } else if (shown(cell->extra_ads.get())) {
        letter = festival ? 'N' : 'V';
      } else if (cell->extra_shine && shown(&cell->extra_shine->object())) {
        letter = 'D';
      } else if (cell->extra_timer && shown(&cell->extra_timer->object())) {
        letter = 'F';
      }
      const bool claimable = letter == 'D' || letter == 'V' || letter == 'N';
      letters += cell->button->interactable() == claimable ? letter : '!';
    }
    return letters;
  }
  static std::string Snapshot() { return ProfileToJson(profile()).Dump(); }
  static int Counter(int id) { return CommonUtil::GetIntMap(id); }
  static bool BoardHeld() { return !TouchCamera::instance->enabled() && BoardPicking::isStopClickDragItem; }
  // What waits on the ship, by template key.
  static std::map<int, int> Pending() {
    std::map<int, int> pending;
    for (const auto& [key, count] : profile().templootMap) pending[key] = count;
    return pending;
  }
};

TEST_F(DailyJourneyTest, TodayIsFreeAMissedDayComesForAVideoEachOnceAndTheExitGivesTheBoardBack) {
  // Day 6 of the cycle, with days 1 and 3 claimed.
  const Ticks now = ScriptedHost::DefaultStart();
  Start({.profile = Calendar(now - 5 * kTicksPerDay - kTicksPerHour, {1, 3})});
  const auto dot = [] { return OverlayGameUI::Instance->dailyBase->myObj.at(0)->activeSelf(); };
  EXPECT_TRUE(dot()) << "not opened yet in this run";
  Open();
  EXPECT_FALSE(dot());
  EXPECT_FALSE(pilot->CanTap("DailyButton")) << "the HUD's groups stand aside";
  EXPECT_TRUE(BoardHeld());
  EXPECT_EQ(Page(KY_DailyReward::Mode::daily), "TVTVVD" + Letters('L', 24));
  EXPECT_TRUE(pilot->Shows("Day 30"));

  // Today's coins, at once and once.
  DoubleTap("Day6");
  Play("wait 0.5");
  EXPECT_EQ(profile().userCoin, 550);
  EXPECT_EQ(saved()->userCoin, 550) << "saved at once";
  EXPECT_TRUE(KY_DailyReward::IsDayTaken(6));
  EXPECT_EQ(saved()->userIntMap.Get(UserIntMapId::Daily_LoginTake),
            profile().userIntMap.Get(UserIntMapId::Daily_LoginTake));
  Play("tap CollectButton");
  Play("wait 1");

  // Day 2's own wood, not today's coins, for a video; it waits on the ship.
  const std::map<int, int> pendingBefore = Pending();
  DoubleTap("Day2");
  Play("wait 0.5");
  EXPECT_EQ(profile().userCoin, 550);
  EXPECT_EQ(profile().userGem, 100);
  std::map<int, int> pendingNow = pendingBefore;
  for (const auto& [key, count] : ItemValues::MergeItemByCalValueDict(ItemType::Wood, 20))
    pendingNow[key] += count;
  EXPECT_EQ(Pending(), pendingNow);
  EXPECT_EQ(saved()->templootMap, profile().templootMap);
  Play("tap CollectButton");
  Play("wait 1");
  EXPECT_EQ(Page(KY_DailyReward::Mode::daily), "TTTVVT" + Letters('L', 24));

  // A locked day takes no tap, even from code.
  const std::string before = Snapshot();
  EXPECT_FALSE(pilot->CanTap("Day7"));
  KY_DailyReward::Instance->OnClickDailyReward(7);
  KY_DailyReward::Instance->OnClickDailyReward(6);
  Play("wait 0.5");
  EXPECT_EQ(Snapshot(), before);

  // Closed, the board and the HUD come back, and the ship brings the wood ashore.
  Play("tap CloseButton");
  Play("wait 3");
  EXPECT_FALSE(KY_DailyReward::Instance);
  EXPECT_FALSE(BoardHeld());
  EXPECT_TRUE(pilot->CanTap("DailyButton"));
  EXPECT_FALSE(dot()) << "opened in this run";
  EXPECT_EQ(Pending(), pendingBefore);
  EXPECT_THAT(home_board::Disagreements(*pilot), IsEmpty());

  // Opened again while the last one still fades, the calendar stays.
  Open();
  Play("tap CloseButton");
  Play("wait 0.1");
  KY_DailyReward::Setup();
  Play("wait 1");
  EXPECT_TRUE(pilot->CanTap("CloseButton"));
  EXPECT_TRUE(BoardHeld());

  // Nothing is claimed twice across a restart.
  Restart(now);
  Open();
  EXPECT_EQ(Page(KY_DailyReward::Mode::daily), "TTTVVT" + Letters('L', 24));
  EXPECT_EQ(profile().userCoin, 550);
  const std::string restarted = Snapshot();
  KY_DailyReward::Instance->OnClickDailyReward(6);
  KY_DailyReward::Instance->OnClickDailyReward(2);
  Play("wait 0.5");
  EXPECT_EQ(Snapshot(), restarted);
}

TEST_F(DailyJourneyTest, AFestivalDayComesForAVideoOneMoreEachMidnightAndNoneTwiceAcrossARestart) {
  // Women's Day runs from 1 to 9 March: on 2 March two of its days can be claimed.
  const Ticks now = ScriptedHost::DefaultStart();
  Start({.profile = Calendar(now)});
  Open();
  Play("tap FestTab");
  Play("wait 0.5");
  EXPECT_TRUE(pilot->Shows("Women's Day"));
  EXPECT_TRUE(pilot->Shows("1/3/2026 - 9/3/2026"));
  EXPECT_EQ(Page(KY_DailyReward::Mode::fest), "N" + Letters('W', 8));

  DoubleTap("Fest1");
  Play("wait 0.5");
  EXPECT_EQ(profile().userCoin, 550) << "its 50 coins, once";
  EXPECT_EQ(Counter(UserIntMapId::EventWeek_Progress), 1);
  EXPECT_EQ(Counter(UserIntMapId::EventWeek_Take), 2026 * 100 + EventWeekType::WomensDay);
  EXPECT_EQ(saved()->userCoin, 550) << "saved at once";
  EXPECT_EQ(saved()->userIntMap, profile().userIntMap);
  Play("tap CollectButton");
  Play("wait 1");

  // The second day's wood waits on the ship; the third waits for midnight.
  const std::map<int, int> pendingBefore = Pending();
  DoubleTap("Fest2");
  Play("wait 0.5");
  std::map<int, int> pendingNow = pendingBefore;
  for (const auto& [key, count] : ItemValues::MergeItemByCalValueDict(ItemType::Wood, 5))
    pendingNow[key] += count;
  EXPECT_EQ(Pending(), pendingNow);
  EXPECT_EQ(profile().userCoin, 550);
  EXPECT_EQ(Counter(UserIntMapId::EventWeek_Progress), 2);
  Play("tap CollectButton");
  Play("wait 1");
  EXPECT_EQ(Page(KY_DailyReward::Mode::fest), "TTF" + Letters('W', 6));
  EXPECT_TRUE(pilot->Shows("13h 59m"));
  const std::string before = Snapshot();
  KY_DailyReward::Instance->OnClickEventReward(3);
  KY_DailyReward::Instance->OnClickEventReward(2);
  Play("wait 0.5");
  EXPECT_EQ(Snapshot(), before);

  Restart(now);
  Open();
  Play("tap FestTab");
  Play("wait 0.5");
  EXPECT_EQ(Page(KY_DailyReward::Mode::fest), "TTF" + Letters('W', 6));
  EXPECT_EQ(Snapshot(), before);

  // Past midnight, with the calendar open, the page turns over on its own.
  Play("skip 50400");
  Play("wait 1.5");
  EXPECT_EQ(Page(KY_DailyReward::Mode::fest), "TTN" + Letters('W', 6));
  Play("tap Fest3");
  Play("wait 0.5");
  EXPECT_EQ(Counter(UserIntMapId::EventWeek_Progress), 3);
}

TEST_F(DailyJourneyTest, TheOpenCalendarTurnsToTheNextDayAsItComes) {
  // The first day claimed, with ten seconds of it left.
  const Ticks now = ScriptedHost::DefaultStart();
  Start({.profile = Calendar(now - kTicksPerDay + 10 * kTicksPerSecond, {1})});
  Open();
  EXPECT_EQ(Page(KY_DailyReward::Mode::daily), "T" + Letters('L', 29));
  Play("wait 12");
  EXPECT_EQ(Page(KY_DailyReward::Mode::daily), "TD" + Letters('L', 28));
  Play("tap Day2");
  Play("wait 0.5");
  EXPECT_EQ(Page(KY_DailyReward::Mode::daily), "TT" + Letters('L', 28));
}

TEST_F(DailyJourneyTest, WithoutVideosAMissedOrFestivalDayShowsTheNoticeAndChangesNothing) {
  const Ticks now = ScriptedHost::DefaultStart();
  Start({.videos = false, .profile = Calendar(now - 2 * kTicksPerDay)});
  Open();
  for (const char* page : {"DailyTab", "FestTab"}) {
    SCOPED_TRACE(page);
    Play(Format("tap {}", page));
    Play("wait 0.5");
    ASSERT_FALSE(pilot->Shows("Ad is not Ready"));
    const std::string before = Snapshot();
    Play(page == std::string_view("DailyTab") ? "tap Day1" : "tap Fest1");
    Play("wait 0.3");
    EXPECT_TRUE(pilot->Shows("Ad is not Ready"));
    EXPECT_EQ(Snapshot(), before);
    Play("wait 3");
  }
  // Today's needs no video.
  Play("tap DailyTab");
  Play("wait 0.5");
  Play("tap Day3");
  Play("wait 0.5");
  EXPECT_EQ(Page(KY_DailyReward::Mode::daily), "VVT" + Letters('L', 27));
}

TEST_F(DailyJourneyTest, TheDaysTurnWithTheClocksAcrossMidnightsWeeksTheCyclesEndAndTheNewYear) {
  constexpr int kWomensDay2026 = 2026 * 100 + EventWeekType::WomensDay;
  constexpr int kChristmas2026 = 2026 * 100 + EventWeekType::Christmax_HappyNewYear;
  const Ticks start = At({2026, 3, 2, 10});
  const struct Row {
    const char* what;
    Ticks now;
    Json setup;
    std::string daily, festival;  // an empty festival: none runs
  } rows[] = {
      {"a new game", start, NewGame(), "D" + Letters('L', 29), "N" + Letters('W', 8)},
      {"one day claimed, before midnight", At({2026, 3, 2, 23, 30}), Calendar(start, {1}, kWomensDay2026, 2),
       "T" + Letters('L', 29), "TTF" + Letters('W', 6)},
      {"after midnight: a festival day, but no calendar day yet", At({2026, 3, 3, 0, 30}),
       Calendar(start, {1}, kWomensDay2026, 2), "T" + Letters('L', 29), "TTN" + Letters('W', 6)},
      {"a whole day after the start", At({2026, 3, 3, 10}), Calendar(start, {1}), "TD" + Letters('L', 28),
       "N" + Letters('W', 8)},
      {"day 30", start + 29 * kTicksPerDay + kTicksPerHour, Calendar(start, {30}), Letters('V', 29) + "T",
       "N" + Letters('W', 4)},
      {"day 31 begins the cycle again", start + 30 * kTicksPerDay, Calendar(start, {1, 2, 3, 30}),
       "D" + Letters('L', 29), "N" + Letters('W', 4)},
      {"the next festival counts from nothing", At({2026, 3, 10, 12}), Calendar(start, {}, kWomensDay2026, 9),
       Letters('V', 8) + "D" + Letters('L', 21), "N" + Letters('W', 8)},
      {"a day between festivals", At({2026, 4, 23, 12}), Calendar(At({2026, 4, 23, 11})),
       "D" + Letters('L', 29), ""},
      {"the festival goes on into the new year", At({2027, 1, 1, 12}),
       Calendar(At({2026, 12, 20, 12}), {}, kChristmas2026, 18), Letters('V', 12) + "D" + Letters('L', 17),
       Letters('T', 18) + "N" + Letters('W', 4)},
      {"the same festival a year on counts from nothing", At({2027, 12, 20, 12}),
       Calendar(At({2027, 12, 20, 11}), {}, kChristmas2026, 23), "D" + Letters('L', 29),
       "N" + Letters('W', 22)},
      {"a device's clock set days before the start", start, Calendar(start + 3 * kTicksPerDay, {2}),
       "LT" + Letters('L', 28), "N" + Letters('W', 8)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Restart(row.now, row.setup);
    Open();
    EXPECT_EQ(Page(KY_DailyReward::Mode::daily), row.daily);
    Play("tap FestTab");
    Play("wait 0.5");
    EXPECT_EQ(Page(KY_DailyReward::Mode::fest), row.festival);
    EXPECT_EQ(pilot->Shows("The next one is on its way"), row.festival.empty());
  }
  // The restarted cycle began when it was looked at, with no day claimed.
  Restart(start + 30 * kTicksPerDay, Calendar(start, {1, 2, 3, 30}));
  Open();
  EXPECT_EQ(Counter(UserIntMapId::Daily_LoginTake), 0);
  EXPECT_NEAR(static_cast<double>(CommonUtil::GetCountDownTime(KY_CountItem::Daily_LoginStart)),
              static_cast<double>(start + 30 * kTicksPerDay), 10.0 * kTicksPerSecond);
}

}  // namespace
