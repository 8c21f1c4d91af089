/*
 * Checks the game clock and what hangs on it: where its time comes from, when days, weeks and
 * seasons renew, and how spans are written out. The game clock and the device's clock can differ,
 * and some tests set them apart by calling scripted->SetUtcNow after SetTime. Requests for the
 * time go through the scripted->web hook, which therefore has to be set before the clock is
 * adjusted.
 */
#include "data/game_now.h"
#include "engine/core/frame_time.h"
#include "engine/host/http.h"
#include "services/clock/countdown_label.h"
#include "services/clock/daily_reset.h"
#include "services/common_util.h"
#include "services/game_signals.h"
#include "services/lazy_utils.h"
#include "support/loopback_server.h"
#include "support/profile_test.h"

namespace {

using namespace engine;
using namespace std::chrono_literals;
using ClockTest = ProfileTest;

TEST_F(ClockTest, TheFirstServerWithAUsableAnswerAnchorsTheClock) {
  const Ticks first = FromCalendar({1994, 11, 15, 8, 12, 31});
  const Ticks second = FromCalendar({2001, 1, 1});
  // The body that it announces never comes.
  const std::string good =
      "HTTP/1.1 200 OK\r\nDate: Tue, 15 Nov 1994 08:12:31 GMT\r\nContent-Length: 9\r\n\r\n";
  // Each case but the first spoils the first server's answer in one way, and the clock must then
  // take the second server's date. A readable date does not help if the status is an error or the
  // answer takes longer than the timeout of 500 ms.
  const struct {
    const char* what;
    std::string answer;
    std::chrono::milliseconds delay;
    Ticks expected;
  } cases[] = {
      {"good", good, 0ms, first},
      {"bad date", "HTTP/1.1 200 OK\r\nDate: yesterday\r\n\r\n", 0ms, second},
      {"no date", "HTTP/1.1 200 OK\r\n\r\n", 0ms, second},
      {"error status", "HTTP/1.1 503 Busy\r\nDate: Tue, 15 Nov 1994 08:12:31 GMT\r\n\r\n", 0ms, second},
      {"late", good, 1500ms, second},
      {"silent", "", 0ms, second},
  };
  for (const auto& [what, answer, delay, expected] : cases) {
    const LoopbackServer one(answer, delay);
    // The fallback answers with a redirect and a lower-case header name. Both must be accepted, or
    // the five cases that expect the second date would fail.
    const LoopbackServer other("HTTP/1.1 302 Found\r\ndate: Mon, 01 Jan 2001 00:00:00 GMT\r\n\r\n");
    scripted->web = [&](const std::string& url, const std::string& header,
                        std::chrono::milliseconds timeout) {
      EXPECT_EQ(timeout, 500ms);
      return FetchHttpHeader((url == ProductSettings::kTimeServers[0] ? one : other).url(), header, timeout);
    };
    QN_TimeUtils::AdjustTime();
    EXPECT_EQ(GameNow(), expected) << what;
  }
}

TEST_F(ClockTest, WithoutServersItStartsAtTheDevicesTimeAndThenFollowsOnlyTheFrames) {
  // The temporary server is gone at the end of this statement, so its address leads to a port
  // where nothing answers.
  const std::string closedPort = LoopbackServer("").url();
  scripted->web = [&](auto&, auto& header, auto timeout) {
    return FetchHttpHeader(closedPort, header, timeout);
  };
  Seconds(1);
  SetTime({2030, 1, 1});
  // Moving the device's clock at this point must not matter. One second of frames at double scale
  // gives the two seconds expected below.
  scripted->SetUtcNow(0);
  frameTime().scale = 2;
  Seconds(1);
  EXPECT_EQ(QN_TimeUtils::GetTimeNow(), FromCalendar({2030, 1, 1, 0, 0, 2}));
}

TEST_F(ClockTest, DaysWeeksAndSeasonsRenewWhenTheirMarksHaveRunOut) {
  bool newDay = false;
  gameSignals().dayBegan.Add([&] { newDay = true; });
  // The marks carry over from row to row, so the order counts. Midnight itself still belongs to
  // the old day, and one second later the new one begins. 9 March is a Monday, going back to
  // February renews nothing, and 3 April is 30 days after the first launch, which ends the season.
  const std::pair<CalendarTime, std::string_view> launches[] = {
      {{2026, 3, 4, 10}, "day week season"}, {{2026, 3, 5, 0, 0, 0}, ""},
      {{2026, 3, 5, 0, 0, 1}, "day"},        {{2026, 3, 8, 23}, "day"},
      {{2026, 3, 9, 0, 0, 1}, "day week"},   {{2026, 2, 1}, ""},
      {{2026, 4, 2, 23}, "day week"},        {{2026, 4, 3, 1}, "day season"},
  };
  for (const auto& [time, expected] : launches) {
    SetTime(time);
    // Whatever a renewal changes is set to another value first, so the checks show what this
    // launch did and not an earlier one.
    newDay = profile().canAdsDraw = profile().canFreeSuperDraw = false;
    profile().battlePassTier = 9;
    profile().battlePassTicket = 1;
    CommonUtil::SetIntMap(UserIntMapId::BattlePass_Gold_Reward1, -1);
    host().preferences().Set("FakeNotice5M", 1);
    QN_DailyReset::CheckAllReset();

    const bool newSeason = profile().battlePassTier == 1;
    EXPECT_EQ(Format("{}{}{}", newDay ? "day" : "", profile().canFreeSuperDraw ? " week" : "",
                     newSeason ? " season" : ""),
              expected)
        << time.month << "/" << time.day;
    EXPECT_EQ(profile().canAdsDraw, newDay);
    EXPECT_NE(host().preferences().Has("FakeNotice5M"), newDay);
    EXPECT_EQ(CommonUtil::GetIntMap(UserIntMapId::BattlePass_Gold_Reward1), newSeason ? 0 : -1);
    EXPECT_EQ(profile().battlePassTicket, newSeason ? 0 : 1);
  }
  EXPECT_FALSE(disk().Exists("savedGames")) << "nothing is saved during the tutorial";
  profile().introStep = 13;
  SetTime({2027});
  QN_DailyReset::CheckChangeDay();
  EXPECT_TRUE(disk().Exists("savedGames"));
}

TEST_F(ClockTest, ASeasonEndsAtTheDevicesMidnightWhenTheGameClocksDayBeganBefore) {
  profile().introStep = 13;
  CommonUtil::SetCountDownValue(KY_CountItem::Campaign_StartDay, FromCalendar({2026, 3, 4}));
  CommonUtil::SetCountDownValue(KY_CountItem::LastLoginDay, FromCalendar({2026, 4, 2}));
  profile().battlePassTier = 9;
  // The game clock runs ten minutes ahead of the device's: its day begins first.
  SetTime({2026, 4, 3, 0, 5});
  scripted->SetUtcNow(FromCalendar({2026, 4, 2, 23, 55}));
  // The day goes by the game clock and renews; the season goes by the device's, which is still on
  // 2 April, 29 days after the start.
  QN_DailyReset::CheckChangeDay();
  EXPECT_EQ(profile().battlePassTier, 9);
  EXPECT_EQ(CommonUtil::GetCountDownTime(KY_CountItem::LastLoginDay), FromCalendar({2026, 4, 3}));

  scripted->SetUtcNow(FromCalendar({2026, 4, 3, 0, 1}));
  // LastLoginDay is already 3 April, so the season has to renew here without a new day to set it
  // off.
  QN_DailyReset::CheckChangeDay();
  EXPECT_EQ(profile().battlePassTier, 1);
  EXPECT_EQ(profile().battlePassTicket, 0) << "the ticket count never goes below 0";
  EXPECT_EQ(CommonUtil::GetCountDownTime(KY_CountItem::Campaign_StartDay), FromCalendar({2026, 4, 3}));
  EXPECT_EQ(saved()->battlePassTier, 1);
}

TEST_F(ClockTest, SpansAndDatesAsText) {
  const Ticks span = 2 * kTicksPerDay + kTicksPerHour + 5 * kTicksPerSecond;
  // The two hour forms drop the days instead of turning them into 48 more hours.
  EXPECT_EQ(LazyUtils::ToTimeLeft(span), "2d 1h 0m ");
  EXPECT_EQ(LazyUtils::ToTimeLeft_1H(span), "1h 5s ");
  EXPECT_EQ(LazyUtils::ToTimeLeft_1HV2(span), "01:00:05");
  EXPECT_EQ(LazyUtils::ToTimeLeft_1HV2(-span), "00:00:00");
  EXPECT_EQ(LazyUtils::ToDateForm(FromCalendar({2024, 3, 5, 7, 9})), "2024-3-5 (UTC+0)7:9");
  EXPECT_EQ(LazyUtils::ShortDateForm(FromCalendar({2024, 3, 5, 7, 9})), "5/3/2024");
  // 8 March 2026 is a Sunday. On Monday the 9th the answer is a week ahead, not the same day.
  for (const auto& [today, monday] : {std::pair{8, 9}, {9, 16}}) {
    SetTime({2026, 3, today, 23, 59, 30});
    EXPECT_EQ(LazyUtils::NextMonday(), FromCalendar({2026, 3, monday}));
    EXPECT_EQ(LazyUtils::TimeUntilNextDay(), 30 * kTicksPerSecond);
  }
}

TEST_F(ClockTest, ACountdownLabelShowsWhatIsLeftAndEndsOnce) {
  RegisterComponents<UITimer>();
  const Ref<UITimer> timer =
      Spawn("  Label\n  UITimer fontPro=. finishSelfDisable=true")->GetComponent<UITimer>();
  const int twoDays = 2 * 24 * 3600;
  for (const auto& [seconds, showDay, showSecond, text] :
       {std::tuple{twoDays + 3 * 3600 + 245, true, true, "2d 3h 4m 5s "},
        {twoDays + 245, false, false, "48h 4m "},
        {5, true, false, "0m "},
        {5, true, true, "5s "}}) {
    timer->showDay = showDay;
    timer->showSecond = showSecond;
    // One frame uses up a little of the added second and the label cuts off the rest, so it shows
    // exactly the seconds in the table.
    timer->Setup(seconds + 1);
    Frames();
    EXPECT_EQ(timer->fontPro->text(), text);
  }
  int ended = 0;
  timer->SetFinishAction([&] { ++ended; });
  // The last Setup gave 6 seconds and one frame of them has gone: after 5 more it still runs, and
  // after 10 it has ended once.
  Seconds(5);
  EXPECT_EQ(ended, 0);
  Seconds(5);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(timer->object().activeSelf());
}

}  // namespace
