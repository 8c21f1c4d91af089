// Reminders to come back, scheduled on the device: after 1, 3, 7, 14 and 28 days, at the start of each event
// week, and five minutes after quitting. Each kind has one pending reminder at most, whose id a stored
// preference named after the kind keeps, so that scheduling it again replaces it.
#pragma once

#include "data/vocabulary/named_enum.h"
#include "engine/scene/component.h"

// An event week's reminder is EventWeek + the week's number, which has no name of its own.
NAMED_ENUM(NotificationType, BackGame_5m = 0, BackGame_18h = 1, BackGame_Day1 = 2, BackGame_Day3 = 3,
           BackGame_Day7 = 4, BackGame_Day14 = 5, BackGame_Day28 = 6, EventWeek = 7);

// On the persistent root. The start-time reminders are scheduled when the texts they need have been loaded.
class MyMobileLocalNotification : public engine::Component {
 public:
  static constexpr std::string_view kChannelId = "channel_id";
  static constexpr std::string_view kLargeIcon = "icon_0";
  static constexpr std::string_view kSmallIcon = "iconsmall_0";
  // Set once the quit-time reminder has been scheduled; the daily reset deletes it.
  static constexpr std::string_view kQuitReminderKey = "FakeNotice5M";
  static constexpr int kQuitReminderDelay = 300;  // seconds

  void OnCreate() override;

  // Replaces the pending one of the same kind; fires `addSec` seconds from now by the device's clock.
  static void SendNotification(NotificationType type, int addSec, const std::string& title,
                               const std::string& mainText, const std::string& icon,
                               const std::string& smallIcon);
  // The kind's stored preference: its name, or its number for an event week.
  static std::string KeyOf(NotificationType type) { return NameOf(type); }

  static void SendNotification_6h() {}
  static void SendNotification_18h() {}
  static void SendNotification_D1();
  static void SendNotification_D3();
  static void SendNotification_D7();
  static void SendNotification_D14();
  static void SendNotification_D28();
  // One for each week of the calendar, at 00:00 of its next first day by the game clock.
  static void SendEventWeekNotification();
  // At most once between two daily resets.
  static void SendNotification_5M();
  static void CreateNotifChannel();

  // Everything that a start schedules, in order.
  static void SendStartNotifications();

  static inline engine::Ref<MyMobileLocalNotification> instance;
};
