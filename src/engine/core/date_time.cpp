/*
 * Converts between tick counts and calendar fields with the day arithmetic of std::chrono. Taking
 * a time apart first clamps it to the years 1 to 9999, while FromCalendar does not clamp what it
 * builds. The parsers need both directions: they read the digits loosely, build a time, write it
 * out again and accept the text only if the two match.
 */
#include "engine/core/date_time.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>

#include "engine/core/format.h"

namespace engine {
namespace {

namespace chrono = std::chrono;

// In the order of Weekday, whose value is the index here.
constexpr std::array<std::string_view, 7> kWeekdayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

Ticks InRange(Ticks time) { return std::clamp<Ticks>(time, 0, kLastTick); }

chrono::sys_days DayOf(Ticks time) {
  // Chrono counts days from 1970 and ticks count from year 1, so tick 0 becomes day -719162.
  return chrono::sys_days(chrono::days(InRange(time) / kTicksPerDay - kUnixEpoch / kTicksPerDay));
}

// Whatever is malformed reads as some number; the parsers write their result out again and compare.
int NumberAt(std::string_view text, std::size_t start, std::size_t length) {
  int value = 0;
  // Nothing here keeps the range inside the text, so callers check its length first. On failure
  // from_chars leaves the 0 in place.
  std::from_chars(text.data() + start, text.data() + start + length, value);
  return value;
}

}  // namespace

CalendarTime ToCalendar(Ticks time) {
  const chrono::year_month_day date(DayOf(time));
  const auto seconds = static_cast<int>(InRange(time) % kTicksPerDay / kTicksPerSecond);
  return {.year = static_cast<int>(date.year()),
          .month = static_cast<int>(static_cast<unsigned>(date.month())),
          .day = static_cast<int>(static_cast<unsigned>(date.day())),
          .hour = seconds / 3600,
          .minute = seconds / 60 % 60,
          .second = seconds % 60};
}

Ticks FromCalendar(const CalendarTime& time) {
  const chrono::sys_days first =
      chrono::year(time.year) / chrono::January / 1 + chrono::months(time.month - 1);
  // Days are added as a plain count: 30 February 2023 is 1 February plus 29 days, which is 2
  // March.
  return kUnixEpoch + (first.time_since_epoch().count() + time.day - 1) * kTicksPerDay +
         time.hour * kTicksPerHour + time.minute * kTicksPerMinute + time.second * kTicksPerSecond;
}

Ticks StartOfDay(Ticks time) { return InRange(time) / kTicksPerDay * kTicksPerDay; }

Weekday WeekdayOf(Ticks time) { return static_cast<Weekday>(chrono::weekday(DayOf(time)).c_encoding()); }

int DayOfYear(Ticks time) {
  return static_cast<int>((InRange(time) - FromCalendar({.year = ToCalendar(time).year})) / kTicksPerDay) + 1;
}

Ticks AddYears(Ticks time, int years) {
  CalendarTime moved = ToCalendar(time);
  moved.year += years;
  // Without this the day would run on, and 29 February 2024 plus one year would be 1 March 2025.
  if (moved.month == 2 && moved.day == 29 && !chrono::year(moved.year).is_leap()) moved.day = 28;
  // Calendar fields stop at whole seconds, so the fraction is added back.
  return FromCalendar(moved) + InRange(time) % kTicksPerSecond;
}

Ticks TicksOf(double seconds) { return std::llround(seconds * 1000) * kTicksPerMillisecond; }

std::optional<Ticks> ParseHttpDate(std::string_view text) {
  if (text.size() != 29) return std::nullopt;
  // An unknown name finds the end, 12, and so becomes month 13, the next January. The rewritten
  // text then holds a real name and does not match.
  const auto month =
      static_cast<int>(std::ranges::find(kMonthNames, text.substr(8, 3)) - kMonthNames.begin());
  const Ticks time = FromCalendar({NumberAt(text, 12, 4), month + 1, NumberAt(text, 5, 2),
                                   NumberAt(text, 17, 2), NumberAt(text, 20, 2), NumberAt(text, 23, 2)});
  const CalendarTime c = ToCalendar(time);
  const std::string canonical =
      Format("{}, {:02} {} {:04} {:02}:{:02}:{:02} GMT", kWeekdayNames[static_cast<int>(WeekdayOf(time))],
             c.day, kMonthNames[c.month - 1], c.year, c.hour, c.minute, c.second);
  return text == canonical ? std::optional(time) : std::nullopt;
}

std::optional<Ticks> ParseIsoTime(std::string_view text) {
  if (text.size() != 20) return std::nullopt;
  const Ticks time = FromCalendar({NumberAt(text, 0, 4), NumberAt(text, 5, 2), NumberAt(text, 8, 2),
                                   NumberAt(text, 11, 2), NumberAt(text, 14, 2), NumberAt(text, 17, 2)});
  // Refuses 2026-02-30, for example, which comes back as 2026-03-02.
  return text == FormatIsoTime(time) ? std::optional(time) : std::nullopt;
}

std::string FormatIsoTime(Ticks time) {
  const CalendarTime c = ToCalendar(time);
  return Format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", c.year, c.month, c.day, c.hour, c.minute, c.second);
}

}  // namespace engine
