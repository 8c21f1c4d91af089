// Spans and dates as short texts. LazyUtils and GetTextUtils offer the same operations.
#pragma once

#include "engine/core/date_time.h"

// The parts of a span; one that has run out has none.
struct SpanParts {
  explicit SpanParts(engine::Ticks span);

  // "3h ", or nothing for 0. The unit is 'd', 'h', 'm' or 's', in the catalogue's language once it is loaded.
  static std::string Optional(int amount, char unit) { return amount > 0 ? Always(amount, unit) : ""; }
  static std::string Always(int amount, char unit);

  int days;
  int hours;
  int minutes;
  int seconds;
};

struct TimeTexts {
  // "2d 3h 4m "
  static std::string ToTimeLeft(engine::Ticks span);
  // "3h 4m 5s ", without the days.
  static std::string ToTimeLeft_1H(engine::Ticks span);
  // "03:04:05", without the days.
  static std::string ToTimeLeft_1HV2(engine::Ticks span);
  // "5/3/2024"
  static std::string ShortDateForm(engine::Ticks time);
  // "2024-3-5 (UTC+0)7:9"
  static std::string ToDateForm(engine::Ticks time);
};
