// The login calendar: thirty days with a reward each, today's free and a missed day of the cycle for a
// video, then the cycle begins again. Its second page holds the days of the festival that runs, each given
// for a video, one more for every day that the festival has lasted.
#pragma once

#include <vector>

#include "data/tables/reward_table.h"
#include "data/vocabulary/records.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "meta/screens/meta_screen.h"
#include "services/clock/countdown_label.h"
#include "services/images/item_icon.h"
#include "services/widgets/font_pro.h"

// One day of either page. Every Setup hides the marks; one state then shows what the day is.
class KY_DailyRewardCell : public engine::Component {
 public:
  enum class Mode { none = 0, daily = 1, fest = 2 };

  static void Describe(engine::Type<KY_DailyRewardCell>& type);

  void OnClickBtn();

  void Setup(int day, const RewardAmounts& rewards);
  void Setup(int day, const std::vector<GameItem>& items);
  void Setup(int day, const GameItem& item);
  void Setup(int day, int itemId, int amount);

  void Daily_SetTaken();
  void Daily_SetToday();
  void Daily_SetAds();
  void Daily_SetLock();
  void Event_SetTaken();
  void Event_SetNext();
  // Counts down to the next midnight, when the day can be claimed.
  void Event_SetFuture();
  void Event_SetWait();
  void SetDaily() { mode = Mode::daily; }
  void SetEvnet() { mode = Mode::fest; }

  engine::Ref<FontPro> theDay;
  engine::Ref<KY_ItemIcon> item01, item02;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::ClipPlayer> extra_shine, extra_finger;
  engine::Ref<engine::Object> extra_ads, extra_lock, extra_taken;
  engine::Ref<UITimer> extra_timer;

  int theday = -1;
  std::vector<GameItem> gi_list;
  Mode mode = Mode::none;

 private:
  void Fill();
  void Mark(const engine::Ref<engine::Object>& shown);
  void ShowShine(bool finger, bool fingerMoves);
};

class KY_DailyReward : public MetaScreen {
 public:
  enum class Mode { daily = 0, fest = 1 };

  static constexpr int kDays = 30;

  static void Describe(engine::Type<KY_DailyReward>& type);
  void OnCreate() override;
  void OnStart() override;
  // Turns the page over when its day does, as the clock passes while the calendar stays open.
  void OnFrame(float dt) override;
  void OnDestroy() override;

  // Opens the calendar on its daily page, or turns the open one back to it.
  static void Setup();

  // A tap on a calendar day: today's is granted at once, a missed one of this cycle after a video.
  void OnClickDailyReward(int day);
  // Grants the day and saves at once, unless it was claimed already; the open calendar shows it.
  static void takeRewardDaily(int day);
  // A tap on a festival day, from 1: only the next one to claim, once the festival has lasted long enough.
  void OnClickEventReward(int day);

  void OnClickDailyPage();
  void OnClickEventPage();
  void OnClickExit();
  void Refresh();
  void ShowUI();

  // By the device's clock: whole days since the cycle began, plus 1. 0 or less before it began.
  static int CalendarDay();
  static bool IsDayTaken(int day);
  // The festival running by the game clock's calendar, and whole days since its first midnight by the
  // device's clock.
  static EventWeekType RunningFestival();
  static int FestivalDaysGone(EventWeekType week);
  // Days claimed in the running festival: those counted for another festival, or for this one in an
  // earlier year, count for nothing.
  static int FestivalClaims();
  static bool CanClaimFestivalDay(int day);

  static inline engine::Ref<KY_DailyReward> Instance;
  static inline bool opened = false;

  Mode mode = Mode::daily;
  std::vector<engine::Ref<KY_DailyRewardCell>> daily_cellList, event_cellList;
  engine::Ref<engine::Object> daily_parent, event_parent;
  engine::Ref<engine::ClipPlayer> daily_ani, event_ani;
  engine::Ref<KY_DailyRewardCell> daily_cell_pf, event_cell_pf;
  engine::Ref<FontPro> event_festName, event_festDate;
  engine::Ref<engine::Object> btn_daily, btn_event;
  // Says that no festival runs, in place of its days.
  engine::Ref<engine::Object> event_none;
  // Holds the festival's days, and is scrolled to the one to claim.
  engine::Ref<engine::ScrollView> event_days;

  static constexpr float kPageMarkerAfter = 0.285f;

 private:
  // The festival's saved key: its start year * 100 + its week, so that a festival is told from the same
  // one a year on. 0 while none runs.
  static int FestivalKey(EventWeekType week);

  // What the pages were filled for: the calendar's day, and the festival with its days gone.
  struct Dated {
    int calendarDay;
    EventWeekType festival;
    int festivalDaysGone;
    bool operator==(const Dated&) const = default;
  };
  static Dated Today();

  void FillFestHeader();
  void RefreshDaily();
  void RefreshFest();
  void SwitchTo(Mode page);

  Dated filledFor_{};
  float untilClockCheck_ = 1;
};
