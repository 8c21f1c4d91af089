/*
 * Turns each kind of reminder into one delayed notification on the device. The notificationsWanted
 * signal runs SendStartNotifications, whose day-based and event-week steps end in
 * SendNotification. That method works out the fire time, cancels the kind's previous notification
 * by the id kept in the preferences, then schedules the new one and stores its id. The quit
 * reminder is not part of the start batch: it takes its texts from ProductSettings and is held
 * back by a preference of its own.
 */
#include "platform/notifications/local_notifications.h"

#include "data/product_settings.h"
#include "data/tables/event_week_table.h"
#include "engine/host/host.h"
#include "services/clock/game_clock.h"
#include "services/game_signals.h"
#include "services/texts/game_language_manager.h"

using namespace engine;
using enum NotificationType;

namespace {

constexpr int kDay = 24 * 60 * 60;  // seconds

// Counts from the moment of the call, not from midnight: 3 days become 3 * 86400 = 259200 seconds.
void SendComeBack(NotificationType type, int days, int title, int body) {
  MyMobileLocalNotification::SendNotification(
      type, days * kDay, GameLanguageManager::GetNoticeById(title), GameLanguageManager::GetNoticeById(body),
      std::string(MyMobileLocalNotification::kLargeIcon), std::string(MyMobileLocalNotification::kSmallIcon));
}

// Goes through the calendar rather than adding 365 days, so that a leap year does not shift the
// date by a day.
Ticks SameDayNextYear(Ticks time) {
  CalendarTime date = ToCalendar(time);
  ++date.year;
  return FromCalendar(date);
}

}  // namespace

void MyMobileLocalNotification::OnCreate() {
  instance = this;
  gameSignals().notificationsWanted.Add(this, SendStartNotifications);
}

void MyMobileLocalNotification::SendStartNotifications() {
  SendNotification_6h();
  SendNotification_18h();
  SendNotification_D1();
  SendNotification_D3();
  SendNotification_D7();
  SendNotification_D14();
  SendNotification_D28();
  SendEventWeekNotification();
}

void MyMobileLocalNotification::CreateNotifChannel() {
  host().notifications().RegisterChannel({.id = std::string(kChannelId),
                                          .name = "Default Channel",
                                          .description = "Generic notifications",
                                          .importance = 4});
}

void MyMobileLocalNotification::SendNotification(NotificationType type, int addSec, const std::string& title,
                                                 const std::string& mainText, const std::string& icon,
                                                 const std::string& smallIcon) {
  // Registered before each scheduling, because the request below names this channel.
  CreateNotifChannel();
  const Ticks fireTime = host().LocalNow() + addSec * kTicksPerSecond;
  Preferences& stored = host().preferences();
  const std::string key = KeyOf(type);
  // The stored id is the link to the pending notification, so it must be used for cancelling
  // before the new id replaces it; otherwise both would fire.
  if (stored.Has(key)) {
    host().notifications().Cancel(stored.Get(key));
    stored.Delete(key);
  }
  const int id = host().notifications().Schedule({.channel = std::string(kChannelId),
                                                  .title = title,
                                                  .body = mainText,
                                                  .smallIcon = smallIcon,
                                                  .largeIcon = icon,
                                                  .localFireTime = fireTime});
  stored.Set(key, id);
}

void MyMobileLocalNotification::SendNotification_D1() { SendComeBack(BackGame_Day1, 1, 222001, 222002); }
void MyMobileLocalNotification::SendNotification_D3() { SendComeBack(BackGame_Day3, 3, 222003, 222004); }
void MyMobileLocalNotification::SendNotification_D7() { SendComeBack(BackGame_Day7, 7, 222003, 222005); }
void MyMobileLocalNotification::SendNotification_D14() { SendComeBack(BackGame_Day14, 14, 222001, 222002); }
void MyMobileLocalNotification::SendNotification_D28() { SendComeBack(BackGame_Day28, 28, 222003, 222004); }

void MyMobileLocalNotification::SendEventWeekNotification() {
  const int weeks = static_cast<int>(NamesOf(EventWeekType{}).size());
  for (int week = 0; week < weeks; ++week) {
    // A week without a reward row is skipped but keeps its number, so the kinds and title ids of
    // the other weeks do not shift.
    if (!StaticEventWeekData::EventWeekReward.Find(week)) continue;
    // Measured on the game clock and counted from the device's, so that a device whose clock is wrong still
    // fires at the week's start.
    const Ticks now = QN_TimeUtils::GetTimeNow();
    Ticks start = StaticEventWeekData::GetEventWeekStartDate(week);
    // A week that has already begun, even at this very moment, is moved on to next year.
    if (start <= now) start = SameDayNextYear(start);
    const auto delay = static_cast<int>((start - now) / kTicksPerSecond);
    // Week 2 gives 7 + 2 = 9, so each week has its own kind and stored id. EventWeek must stay the
    // highest named value, or a week would share a kind with another reminder.
    SendNotification(static_cast<NotificationType>(EventWeek + week), delay,
                     GameLanguageManager::GetNoticeById(220000 + week),
                     GameLanguageManager::GetNoticeById(221000), std::string(kLargeIcon),
                     std::string(kSmallIcon));
  }
}

void MyMobileLocalNotification::SendNotification_5M() {
  // This key only blocks a second scheduling; the notification's id is kept separately, under the
  // key of BackGame_5m.
  if (host().preferences().Has(kQuitReminderKey)) return;
  SendNotification(BackGame_5m, kQuitReminderDelay, std::string(ProductSettings::kQuitReminderTitle),
                   std::string(ProductSettings::kQuitReminderBody), std::string(kLargeIcon),
                   std::string(kSmallIcon));
  host().preferences().Set(kQuitReminderKey, 1);
}
