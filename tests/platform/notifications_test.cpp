#include "platform/notifications/local_notifications.h"

#include "data/game_now.h"
#include "support/profile_test.h"

namespace {

using namespace engine;
using NotificationsTest = ProfileTest;

// A device whose clock is wrong still fires an event week's reminder at the week's start: the delay is
// measured on the game clock and counted from the device's clock.
TEST_F(NotificationsTest, AnEventWeekIsTimedByTheGameClockAndFiredByTheDevicesClock) {
  SetTime({2026, 6, 1});
  const Ticks gameNow = GameNow();
  const Ticks device = FromCalendar({2026, 3, 2, 10});
  scripted->SetUtcNow(device);
  ASSERT_EQ(GameNow(), gameNow);
  MyMobileLocalNotification::SendEventWeekNotification();

  const struct {
    const char* key;
    CalendarTime start;
  } weeks[] = {
      {"8", {2026, 11, 3}},   // later this year by either clock
      {"15", {2027, 3, 10}},  // passed by the game clock, though not by the device's
  };
  for (const auto& [key, start] : weeks) {
    const int id = host().preferences().Get(key, -1);
    ASSERT_TRUE(scripted->notifications().pending().contains(id)) << key;
    EXPECT_EQ(scripted->notifications().pending().at(id).localFireTime,
              device + FromCalendar(start) - gameNow)
        << key;
  }
}

}  // namespace
