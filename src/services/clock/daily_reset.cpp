/*
 * Decides from stamps kept through Wallet whether a day, a week or a season has run out, and then
 * renews the profile and preferences that go with it. Each renewal moves its own stamp forward, so
 * a second check in the same period renews nothing. The steps report through isSthNew, which
 * CheckAllReset clears first and reads last to decide on saving.
 */
#include "services/clock/daily_reset.h"

#include "data/profile/tutor_flags.h"
#include "data/save/save_data_manager.h"
#include "engine/host/host.h"
#include "services/clock/game_clock.h"
#include "services/game_signals.h"
#include "services/wallet/wallet.h"

using namespace engine;

namespace {

constexpr int kSeasonDays = 30;
constexpr int kClaimWordsPerTrack = 4;

// Strictly later: a mark of Monday 00:00 with 7 days runs out just after the next Monday's 00:00,
// not at it.
bool HasRunOut(KY_CountItem mark, int days, Ticks now) {
  return now > Wallet::GetCountDownTime(mark) + days * kTicksPerDay;
}

bool IsNewDay() { return HasRunOut(KY_CountItem::LastLoginDay, 1, QN_TimeUtils::GetTimeNow()); }

bool IsSeasonOver() { return HasRunOut(KY_CountItem::Campaign_StartDay, kSeasonDays, host().UtcNow()); }

}  // namespace

void QN_DailyReset::CheckAllReset() {
  isSthNew = false;
  CheckNewDay();
  CheckNewWeek();
  if (isSthNew && UserProfile::GetIntroStep() >= TutorFlags::FinishTutorialStep) {
    SaveDataManager::SaveUserProfile_Locally();
  }
}

void QN_DailyReset::CheckChangeDay() {
  // A season ends at the device's midnight, which the game clock's need not match.
  if (IsNewDay() || IsSeasonOver()) CheckAllReset();
}

void QN_DailyReset::CheckNewDay() {
  if (IsNewDay()) {
    DailyReset();
    // Comes after the reset, so that listeners find the day's stamp already moved.
    gameSignals().dayBegan.Emit();
    isSthNew = true;
  }
  CheckBattlePass();
}

void QN_DailyReset::CheckNewWeek() {
  if (!HasRunOut(KY_CountItem::LastWeekOpen, 7, QN_TimeUtils::GetTimeNow())) return;
  WeeklyResetReset();
  isSthNew = true;
}

void QN_DailyReset::CheckBattlePass() {
  if (!IsSeasonOver()) return;
  const Ticks now = host().UtcNow();
  UserProfile& profile = SaveDataManager::GetProfile();
  profile.battlePassProgress = 0;
  profile.battlePassTier = 1;
  profile.battlePassTicket = std::max(0, profile.battlePassTicket - 1);
  // Counted from today, not from the old season's end: however long the player was away, one
  // season ends and at most one ticket goes.
  Wallet::SetCountDownValue(KY_CountItem::Campaign_StartDay, StartOfDay(now));
  for (const int track : {UserIntMapId::BattlePass_Norm_Reward, UserIntMapId::BattlePass_Gold_Reward}) {
    for (int word = 0; word < kClaimWordsPerTrack; ++word) Wallet::SetIntMap(track + word, 0);
  }
  isSthNew = true;
}

void QN_DailyReset::DailyReset() {
  host().preferences().Set("CloudSave", 0);
  Wallet::SetCountDownValue(KY_CountItem::LastLoginDay, StartOfDay(QN_TimeUtils::GetTimeNow()));
  SaveDataManager::GetProfile().canAdsDraw = true;
  ResetWarning();
  // The reminder after quitting may come once more.
  host().preferences().Delete("FakeNotice5M");
}

void QN_DailyReset::WeeklyResetReset() {
  Wallet::SetCountDownValue(KY_CountItem::LastWeekOpen, GetLastMondayTick());
  SaveDataManager::GetProfile().canFreeSuperDraw = true;
}

void QN_DailyReset::ResetWarning() {
  for (const auto& [name, hint] : NamesOf(WarningHintsEnum{})) host().preferences().Delete(name);
}

Ticks QN_DailyReset::GetLastMondayTick() {
  // Steps back at most six days from today's midnight: two on a Wednesday, none on a Monday.
  Ticks day = StartOfDay(QN_TimeUtils::GetTimeNow());
  while (WeekdayOf(day) != Weekday::Monday) day -= kTicksPerDay;
  return day;
}
