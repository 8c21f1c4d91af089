/*
 * Runs the reward calendar with its two pages, daily logins and the running festival, and pays the
 * days claimed there. What a day offers is worked out from the clock and the saved claims whenever
 * a page is filled, and the claims are checked again on a tap and when a video ends. A tap goes
 * from the cell through Instance to the calendar, which records the claim, grants the goods and
 * refills the page. Each refill resets a cell with Setup before giving it a state. While open, the
 * calendar also refills itself when the day or the festival changes.
 */
#include "meta/daily/daily_reward.h"

#include "data/profile/bitwise.h"
#include "data/save/save_data_manager.h"
#include "data/tables/event_week_table.h"
#include "engine/animation/tween.h"
#include "engine/core/format.h"
#include "engine/host/host.h"
#include "engine/scene/world.h"
#include "engine/text/unicode.h"
#include "engine/ui/layout.h"
#include "hud/overlay/open_over_hud.h"
#include "hud/overlay/overlay_game_ui.h"
#include "platform/advertising/ads.h"
#include "services/clock/game_clock.h"
#include "services/common_util.h"
#include "services/lazy_utils.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"
#include "services/texts/text_utils.h"

using namespace engine;

namespace {

constexpr std::string_view kTemplate = "Prefabs/KY_DailyReward";
constexpr int kDayText = 174;

void PlaySound(std::string_view sound) {
  if (const Ref<SoundHandler> handler = SoundHandler::instance) handler->PlayEffectSound(sound, 1);
}

void Show(const Ref<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// For parts that are components, whose object is what gets switched. A Ref<Object> matches the
// plain overload above exactly, which the language prefers to the template.
template <class T>
void Show(const Ref<T>& part, bool shown) {
  if (part) part->object().SetActive(shown);
}

void Say(const Ref<FontPro>& label, std::string_view text) {
  if (label) label->SetText(text);
}

// The `i`th cell of a page, made from the page's hidden one beside it when there are not so many yet.
KY_DailyRewardCell* CellAt(std::vector<Ref<KY_DailyRewardCell>>& cells, const Ref<KY_DailyRewardCell>& model,
                           std::string_view name, int i) {
  if (!model) return nullptr;
  // Grows the list up to the wanted index and never shrinks it, so refills reuse the cells and
  // their order stays the order of the days.
  while (std::ssize(cells) <= i) {
    const Ref<KY_DailyRewardCell> made = Instantiate(*model, model->object().parent());
    made->transform().SetLocalScale(Vec3(1));
    // Named for its day, so that each can be told apart.
    made->object().name = Format("{}{}", name, cells.size() + 1);
    cells.push_back(made);
  }
  return cells[i].get();
}

}  // namespace

// A day

void KY_DailyRewardCell::Describe(Type<KY_DailyRewardCell>& type) {
  type.Field("theDay", &KY_DailyRewardCell::theDay)
      .Field("item01", &KY_DailyRewardCell::item01)
      .Field("item02", &KY_DailyRewardCell::item02)
      .Field("button", &KY_DailyRewardCell::button)
      .Field("extra_shine", &KY_DailyRewardCell::extra_shine)
      .Field("extra_finger", &KY_DailyRewardCell::extra_finger)
      .Field("extra_ads", &KY_DailyRewardCell::extra_ads)
      .Field("extra_lock", &KY_DailyRewardCell::extra_lock)
      .Field("extra_taken", &KY_DailyRewardCell::extra_taken)
      .Field("extra_timer", &KY_DailyRewardCell::extra_timer)
      .Operation("OnClickBtn", &KY_DailyRewardCell::OnClickBtn);
}

// Goes through Instance, which OnClickExit clears, so taps on a calendar that is fading out find
// nothing to call. The mode says which page's rules judge the day.
void KY_DailyRewardCell::OnClickBtn() {
  const Ref<KY_DailyReward> calendar = KY_DailyReward::Instance;
  if (!calendar) return;
  switch (mode) {
    case Mode::daily: return calendar->OnClickDailyReward(theday);
    case Mode::fest: return calendar->OnClickEventReward(theday);
    case Mode::none: return;
  }
}

// The overloads all end in the one for a vector of items, which stores them and calls Fill.
void KY_DailyRewardCell::Setup(int day, const RewardAmounts& rewards) {
  std::vector<GameItem> items;
  for (const auto& reward : rewards) items.emplace_back(reward);
  Setup(day, items);
}

void KY_DailyRewardCell::Setup(int day, const std::vector<GameItem>& items) {
  theday = day;
  gi_list = items;
  Fill();
}

void KY_DailyRewardCell::Setup(int day, const GameItem& item) { Setup(day, std::vector{item}); }

void KY_DailyRewardCell::Setup(int day, int itemId, int amount) { Setup(day, GameItem(itemId, amount)); }

// Brings a reused cell back to a neutral state: no marks, clips or timer, and the button off. The
// state setters only add to this, so one of them has to follow each Setup; without the reset,
// yesterday's shine would stay on a day now taken.
void KY_DailyRewardCell::Fill() {
  Say(theDay, ReplaceAll(GameLanguageManager::GetText(kDayText), "<VALUE>", std::to_string(theday)));
  // A third item is not shown.
  const Ref<KY_ItemIcon> icons[] = {item01, item02};
  for (std::size_t i = 0; i < std::size(icons); ++i) {
    const Ref<KY_ItemIcon>& icon = icons[i];
    if (!icon) continue;
    // A day with one item shows only the first icon; a day without items shows neither.
    const bool shown = i < gi_list.size();
    icon->object().SetActive(shown);
    if (!shown) continue;
    icon->Setup(gi_list[i]);
    if (icon->Value) icon->Value->SetText(Format("x{}", gi_list[i].carryNumber));
  }
  for (const Ref<Object>& mark : {extra_ads, extra_lock, extra_taken}) Show(mark, false);
  for (const Ref<ClipPlayer>& clip : {extra_shine, extra_finger}) {
    if (!clip) continue;
    // Stopped as well as hidden, so that a finger that was moving does not go on doing so in a
    // state that wants it still.
    clip->Stop();
    clip->object().SetActive(false);
  }
  if (extra_timer) {
    extra_timer->Pause();
    extra_timer->object().SetActive(false);
  }
  if (button) button->SetInteractable(false);
}

// For the states that cannot be claimed. The mark may be null, as for a festival day that is still
// waiting its turn.
void KY_DailyRewardCell::Mark(const Ref<Object>& shown) {
  Show(shown, true);
  if (button) button->SetInteractable(false);
}

// The only place that turns the button on, so a cell can be tapped exactly when it shines.
void KY_DailyRewardCell::ShowShine(bool finger, bool fingerMoves) {
  Show(extra_shine, true);
  if (extra_shine) extra_shine->PlayDefault();
  Show(extra_finger, finger);
  if (extra_finger && fingerMoves) extra_finger->PlayDefault();
  if (button) button->SetInteractable(true);
}

void KY_DailyRewardCell::Daily_SetTaken() { Mark(extra_taken); }
void KY_DailyRewardCell::Event_SetTaken() { Mark(extra_taken); }
void KY_DailyRewardCell::Daily_SetLock() { Mark(extra_lock); }
void KY_DailyRewardCell::Event_SetWait() { Mark(nullptr); }

// Today's reward is paid without a video, so the finger stays still and there is no ads mark,
// unlike for a missed day.
void KY_DailyRewardCell::Daily_SetToday() { ShowShine(true, false); }

void KY_DailyRewardCell::Daily_SetAds() {
  ShowShine(true, true);
  Show(extra_ads, true);
}

// Looks like a missed daily reward because it is claimed in the same way, through a video.
void KY_DailyRewardCell::Event_SetNext() { Daily_SetAds(); }

// Leaves the button off, as Fill set it: the day is next in turn, but its date has not come yet.
void KY_DailyRewardCell::Event_SetFuture() {
  if (!extra_timer) return;
  extra_timer->object().SetActive(true);
  extra_timer->Setup(LazyUtils::NextMidNight());
}

// Opening and closing

void KY_DailyReward::Describe(Type<KY_DailyReward>& type) {
  type.Base<MetaScreen>()
      .Field("daily_parent", &KY_DailyReward::daily_parent)
      .Field("event_parent", &KY_DailyReward::event_parent)
      .Field("daily_ani", &KY_DailyReward::daily_ani)
      .Field("event_ani", &KY_DailyReward::event_ani)
      .Field("daily_cell_pf", &KY_DailyReward::daily_cell_pf)
      .Field("event_cell_pf", &KY_DailyReward::event_cell_pf)
      .Field("event_festName", &KY_DailyReward::event_festName)
      .Field("event_festDate", &KY_DailyReward::event_festDate)
      .Field("btn_daily", &KY_DailyReward::btn_daily)
      .Field("btn_event", &KY_DailyReward::btn_event)
      .Field("event_none", &KY_DailyReward::event_none)
      .Field("event_days", &KY_DailyReward::event_days)
      .Operation("OnClickDailyPage", &KY_DailyReward::OnClickDailyPage)
      .Operation("OnClickEventPage", &KY_DailyReward::OnClickEventPage)
      .Operation("OnClickExit", &KY_DailyReward::OnClickExit);
}

void KY_DailyReward::OnCreate() {
  Instance = this;
  FillFestHeader();
  // The two cells serve only as models for CellAt, which copies them.
  Show(daily_cell_pf, false);
  Show(event_cell_pf, false);
}

void KY_DailyReward::OnStart() {
  opened = true;
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->SetHint();
}

// Looks at the clock about once a second rather than every frame, and refills only when the day,
// the festival or the festival's day differs from what the page was filled for.
void KY_DailyReward::OnFrame(float dt) {
  untilClockCheck_ -= dt;
  if (untilClockCheck_ > 0) return;
  untilClockCheck_ = 1;
  if (!closing() && Today() != filledFor_) Refresh();
}

void KY_DailyReward::OnDestroy() {
  // By now Instance may point to a newer calendar, opened while this one was fading, and that one
  // must be kept.
  if (Instance.get() == this) Instance = nullptr;
  MetaScreen::OnDestroy();
}

void KY_DailyReward::Setup() {
  if (!Instance) Instance = OpenOverHud<KY_DailyReward>(kTemplate);
  KY_DailyReward& calendar = *Instance;
  // Set before Refresh and ShowUI, which both go by the mode. A calendar that is already open
  // returns to its daily page.
  calendar.mode = Mode::daily;
  calendar.Refresh();
  calendar.ShowUI();
  calendar.MetaScreen::Open(true);
}

void KY_DailyReward::OnClickExit() {
  if (closing()) return;
  // The next Setup makes a new calendar, also while this one fades.
  if (Instance.get() == this) Instance = nullptr;
  Close(true, true);
  PlaySound("Touch_Cancel");
}

// Pages

void KY_DailyReward::ShowUI() {
  const bool daily = mode == Mode::daily;
  Show(daily_parent, daily);
  Show(btn_daily, daily);
  Show(event_parent, !daily);
  Show(btn_event, !daily);
  PlaySound("Touch_Popup");
}

void KY_DailyReward::OnClickDailyPage() { SwitchTo(Mode::daily); }
void KY_DailyReward::OnClickEventPage() { SwitchTo(Mode::fest); }

// The order matters: ShowUI shows the new page's marker at once along with the page, so it is
// hidden again afterwards, and the delayed call brings it back when the clips have had their time.
void KY_DailyReward::SwitchTo(Mode page) {
  const bool daily = page == Mode::daily;
  const Ref<Object>& marker = daily ? btn_daily : btn_event;
  Show(daily ? btn_event : btn_daily, false);
  if (daily_ani) daily_ani->Restart(daily ? CommonUtil::openAni : CommonUtil::closeAni);
  if (event_ani) event_ani->Restart(daily ? CommonUtil::closeAni : CommonUtil::openAni);
  // Not when the other page has been chosen meanwhile, whose marker alone shows.
  DelayedCall(this, kPageMarkerAfter, [this, page, marker] {
    if (mode == page) Show(marker, true);
  });
  mode = page;
  ShowUI();
  Show(marker, false);
  Refresh();
}

void KY_DailyReward::Refresh() {
  if (mode == Mode::daily) {
    RefreshDaily();
  } else {
    RefreshFest();
  }
  // Taken after the filling, because RefreshDaily may start a new round and so change the calendar
  // day; the value from before would make OnFrame refill once more.
  filledFor_ = Today();
}

KY_DailyReward::Dated KY_DailyReward::Today() {
  const EventWeekType festival = RunningFestival();
  return {CalendarDay(), festival, FestivalDaysGone(festival)};
}

// The calendar

int KY_DailyReward::CalendarDay() {
  const Ticks elapsed = host().UtcNow() - CommonUtil::GetCountDownTime(KY_CountItem::Daily_LoginStart);
  return static_cast<int>(elapsed / kTicksPerDay) + 1;
}

bool KY_DailyReward::IsDayTaken(int day) {
  return Bitwise::IsTrue(day, CommonUtil::GetIntMap(UserIntMapId::Daily_LoginTake));
}

void KY_DailyReward::RefreshDaily() {
  int today = CalendarDay();
  // The round is over: a new one starts now with no day taken, and is scheduled for saving. The
  // day is then read again, as it depends on the start just changed.
  if (today > kDays) {
    CommonUtil::SetCountDownValue(KY_CountItem::Daily_LoginStart, QN_TimeUtils::GetTimeNow());
    CommonUtil::SetIntMap(UserIntMapId::Daily_LoginTake, 0);
    SaveDataManager::SaveUserProfile_Locally_Schedule();
    today = CalendarDay();
  }
  // Indexed by the day number itself, which counts from 1, while the cells count from 0: day 3 is
  // flag 3 and cell 2.
  const auto taken = Bitwise::ToBool(CommonUtil::GetIntMap(UserIntMapId::Daily_LoginTake));
  const int days = static_cast<int>(StaticRewardData::DailyReward.size());
  for (int day = 1; day <= days; ++day) {
    KY_DailyRewardCell* cell = CellAt(daily_cellList, daily_cell_pf, "Day", day - 1);
    if (!cell) return;
    const RewardDetail* row = StaticRewardData::DailyReward.Find(day);
    // A day missing from the table still gets its cell, only without items, so that later days
    // keep their places.
    cell->Setup(day, row ? row->normalReward : RewardAmounts{});
    cell->SetDaily();
    // Taken is tested first, so a claimed day shows as taken whether it is today or earlier. With
    // today at 4 and only day 2 taken, days 1 and 3 offer a video, day 4 is free and the rest are
    // locked.
    if (taken[day]) {
      cell->Daily_SetTaken();
    } else if (day == today) {
      cell->Daily_SetToday();
    } else if (day < today) {
      cell->Daily_SetAds();
    } else {
      cell->Daily_SetLock();
    }
    cell->object().SetActive(true);
  }
}

void KY_DailyReward::OnClickDailyReward(int day) {
  if (closing()) return;
  // Worked out anew, as the round may have run past kDays since the page was filled; the limit
  // below then still refuses days beyond the last.
  const int today = CalendarDay();
  // What the page showed may have changed since: a later day, or one claimed meanwhile, gives nothing.
  if (day < 1 || day > std::min(today, kDays) || IsDayTaken(day)) return;
  PlaySound("Tune_Won");
  // Only today's reward is free; a missed day pays when its video calls back.
  if (day == today) return takeRewardDaily(day);
  OneAdsManager::PlayRewardVideo(KY_AdsType::Reward_Daily, [day] { takeRewardDaily(day); });
}

// Needs no open calendar, since the callback of a video may come after it was closed. The flag is
// tested again here, so two callbacks for the same day pay once.
void KY_DailyReward::takeRewardDaily(int day) {
  const RewardDetail* row = StaticRewardData::DailyReward.Find(day);
  if (!row || IsDayTaken(day)) return;
  CommonUtil::SetIntMap(UserIntMapId::Daily_LoginTake,
                        Bitwise::SetTrue(day, CommonUtil::GetIntMap(UserIntMapId::Daily_LoginTake)));
  // Saves the day's flag with its goods.
  std::vector<GameItem> goods;
  for (const auto& reward : row->normalReward) goods.emplace_back(reward);
  MetaPurchase::Grant(goods);
  if (const Ref<KY_DailyReward> calendar = Instance) calendar->Refresh();
}

// The festival

EventWeekType KY_DailyReward::RunningFestival() { return StaticEventWeekData::GetCurrentEventWeek(); }

// Counts from 0, unlike CalendarDay: 50 hours after the start it gives 2, the festival's third
// day.
int KY_DailyReward::FestivalDaysGone(EventWeekType week) {
  const Ticks elapsed = host().UtcNow() - StaticEventWeekData::GetEventWeekStartDate(week);
  return static_cast<int>(elapsed / kTicksPerDay);
}

// Tells one year's festival from the next: a start in 2030 and a week of value 4 give 203004. Zero
// stands for no festival.
int KY_DailyReward::FestivalKey(EventWeekType week) {
  if (week == EventWeekType::None) return 0;
  return ToCalendar(StaticEventWeekData::GetEventWeekStartDate(week)).year * 100 + week;
}

// The saved count holds only for the festival whose key was saved with it. Any other key reads as
// no claims, so a new festival starts from zero without a reset of the old count.
int KY_DailyReward::FestivalClaims() {
  const int key = FestivalKey(RunningFestival());
  if (key == 0 || CommonUtil::GetIntMap(UserIntMapId::EventWeek_Take) != key) return 0;
  return std::max(CommonUtil::GetIntMap(UserIntMapId::EventWeek_Progress), 0);
}

bool KY_DailyReward::CanClaimFestivalDay(int day) {
  const EventWeekType week = RunningFestival();
  const StaticEventWeekData::Days* days = StaticEventWeekData::EventWeekReward.Find(week);
  if (!days) return false;
  const int claims = FestivalClaims();
  // Days are claimed strictly in order, and none before its date: after 2 claims only day 3 can be
  // claimed, and only once 2 full days have passed. A player who comes late may claim several days
  // in a row.
  return day == claims + 1 && claims < std::ssize(*days) && FestivalDaysGone(week) >= claims;
}

void KY_DailyReward::FillFestHeader() {
  const EventWeekType week = RunningFestival();
  Say(event_festName, GetTextUtils::GetFestName(week));
  const bool running = StaticEventWeekData::EventWeekReward.Find(week) != nullptr;
  Say(event_festDate,
      running ? Format("{} - {}", LazyUtils::ShortDateForm(StaticEventWeekData::GetEventWeekStartDate(week)),
                       LazyUtils::ShortDateForm(StaticEventWeekData::GetEventWeekEndDate(week)))
              : "");
}

void KY_DailyReward::RefreshFest() {
  // The festival may have changed while the calendar was open.
  FillFestHeader();
  const EventWeekType week = RunningFestival();
  // Null when no festival with rewards is running; the page then shows its notice, and every cell
  // left from before is hidden below.
  const StaticEventWeekData::Days* days = StaticEventWeekData::EventWeekReward.Find(week);
  Show(event_none, !days);
  const int shown = days ? static_cast<int>(days->size()) : 0;
  const int claims = FestivalClaims();
  const int gone = FestivalDaysGone(week);
  for (int i = 0; i < shown; ++i) {
    KY_DailyRewardCell* cell = CellAt(event_cellList, event_cell_pf, "Fest", i);
    if (!cell) return;
    cell->Setup(i + 1, StaticEventWeekData::DayRewards(week, i));
    cell->SetEvnet();
    // With 2 claims, the first two cells are taken and the third is next, or counts down while
    // fewer than 2 days have passed; those after it wait.
    if (i < claims) {
      cell->Event_SetTaken();
    } else if (i == claims) {
      if (gone < claims) {
        cell->Event_SetFuture();
      } else {
        cell->Event_SetNext();
      }
    } else {
      cell->Event_SetWait();
    }
    cell->object().SetActive(true);
  }
  // A longer festival's days, from before the change.
  for (int i = shown; i < std::ssize(event_cellList); ++i) Show(event_cellList[i], false);
  // Brings the next day to claim into view. When all are claimed there is none, and the list stays
  // where it is.
  if (event_days && claims < std::ssize(event_cellList) && claims < shown) {
    // The layout is applied now, as cells made or shown in this call may not have their places yet
    // and the scroll would aim at a wrong one.
    if (const Ref<GridLayout> grid = event_days->content->GetComponent<GridLayout>()) grid->Apply();
    event_days->ScrollTo(event_cellList[claims]->object());
  }
}

void KY_DailyReward::OnClickEventReward(int day) {
  if (closing() || !CanClaimFestivalDay(day)) return;
  PlaySound("Tune_Won");
  const EventWeekType week = RunningFestival();
  // Kept for the callback, so that a video begun in one festival cannot pay out in another that
  // has started meanwhile.
  const int key = FestivalKey(week);
  OneAdsManager::PlayRewardVideo(KY_AdsType::Reward_Daily, [week, key, day] {
    // The video pays later: the festival and its count are looked at again then.
    if (FestivalKey(RunningFestival()) != key || !CanClaimFestivalDay(day)) return;
    // Key and count belong together: writing only the count would leave it under an older
    // festival's key, where FestivalClaims ignores it. The day can serve as the new count because
    // CanClaimFestivalDay has just shown it to be one more than the old.
    CommonUtil::SetIntMap(UserIntMapId::EventWeek_Take, key);
    CommonUtil::SetIntMap(UserIntMapId::EventWeek_Progress, day);
    // DayRewards counts from 0, so day 1 takes entry 0. The claim is recorded before the goods are
    // granted, as for the daily rewards.
    MetaPurchase::Grant(StaticEventWeekData::DayRewards(week, day - 1));
    if (const Ref<KY_DailyReward> calendar = Instance) calendar->Refresh();
  });
}
