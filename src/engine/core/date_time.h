// Points in time as clock ticks, and the calendar. Every time is UTC unless it says otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Intervals of 100 nanoseconds; as a point in time, since 00:00 of 1 January of year 1.
using Ticks = std::int64_t;

inline constexpr Ticks kTicksPerMillisecond = 10'000;
inline constexpr Ticks kTicksPerSecond = 1000 * kTicksPerMillisecond;
inline constexpr Ticks kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr Ticks kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr Ticks kTicksPerDay = 24 * kTicksPerHour;
inline constexpr Ticks kUnixEpoch = 719'162 * kTicksPerDay;
inline constexpr Ticks kLastTick = 3'652'059 * kTicksPerDay - 1;  // the end of year 9999

enum class Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

struct CalendarTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const CalendarTime&) const = default;
};

// Times outside the years 1 to 9999, as a damaged save may hold, count as the nearer end.
CalendarTime ToCalendar(Ticks time);
Ticks StartOfDay(Ticks time);
Weekday WeekdayOf(Ticks time);
// From 1.
int DayOfYear(Ticks time);
// 29 February becomes the 28th in a year that has none.
Ticks AddYears(Ticks time, int years);
// Days beyond the month's end run on into the next.
Ticks FromCalendar(const CalendarTime& time);
// Rounds to whole milliseconds.
Ticks TicksOf(double seconds);

// "Tue, 15 Nov 1994 08:12:31 GMT", and nothing else.
std::optional<Ticks> ParseHttpDate(std::string_view text);
// "2026-03-02T10:00:00Z", and nothing else.
std::optional<Ticks> ParseIsoTime(std::string_view text);
std::string FormatIsoTime(Ticks time);

}  // namespace engine
