/*
 * Checks that ticks convert to calendar fields and back, and that the two date parsers accept only
 * well-formed, real dates.
 */
#include "engine/core/date_time.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DateTimeTest, TicksAndCalendarAgree) {
  const Ticks time = FromCalendar({2024, 2, 29, 23, 59, 58});
  // A tick is 100 ns, so this is 63844847998 s, which is 2 s short of 738945 whole days since the
  // start of year 1.
  EXPECT_EQ(time, 638448479980000000);
  EXPECT_EQ(ToCalendar(time), (CalendarTime{2024, 2, 29, 23, 59, 58}));
  EXPECT_EQ(WeekdayOf(time), Weekday::Thursday);
  EXPECT_EQ(DayOfYear(time), 60);
  // 2025 has no 29 February, so the day falls back to the 28th. The extreme ticks below are held
  // to the range of the calendar instead of overflowing.
  EXPECT_EQ(ToCalendar(AddYears(time, 1)), (CalendarTime{2025, 2, 28, 23, 59, 58}));
  EXPECT_EQ(ToCalendar(INT64_MIN), CalendarTime{});
  EXPECT_EQ(ToCalendar(INT64_MAX), (CalendarTime{9999, 12, 31, 23, 59, 59}));
}

TEST(DateTimeTest, OnlyExactDatesAreParsed) {
  EXPECT_EQ(ParseHttpDate("Tue, 15 Nov 1994 08:12:31 GMT"), FromCalendar({1994, 11, 15, 8, 12, 31}));
  EXPECT_EQ(ParseIsoTime("2026-03-02T10:00:00Z"), FromCalendar({2026, 3, 2, 10}));
  // The second text has the wrong weekday. In the third, 31 November would roll over to 1
  // December, which was a Thursday, so only a check of the day itself catches it. The signed
  // numbers keep the field widths right.
  for (const char* text : {"", "Wed, 15 Nov 1994 08:12:31 GMT", "Thu, 31 Nov 1994 08:12:31 GMT",
                           "Tue, 15 Nox 1994 08:12:31 GMT", "Tue, 15 Nov 1994 08:12:31 CET",
                           "Tue, -5 Nov -994 99:12:31 GMT", "2026-13-02T10:00:00Z", "2026-03-02 10:00:00Z"}) {
    EXPECT_FALSE(ParseHttpDate(text) || ParseIsoTime(text)) << text;
  }
}

}  // namespace
}  // namespace engine
