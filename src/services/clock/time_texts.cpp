#include "services/clock/time_texts.h"

#include <algorithm>

#include "engine/core/format.h"

using namespace engine;

SpanParts::SpanParts(Ticks span) {
  const Ticks total = std::max<Ticks>(span, 0);
  days = static_cast<int>(total / kTicksPerDay);
  hours = static_cast<int>(total / kTicksPerHour % 24);
  minutes = static_cast<int>(total / kTicksPerMinute % 60);
  seconds = static_cast<int>(total / kTicksPerSecond % 60);
}

std::string TimeTexts::ToTimeLeft(Ticks span) {
  const SpanParts left(span);
  return SpanParts::Optional(left.days, 'd') + SpanParts::Optional(left.hours, 'h') +
         SpanParts::Always(left.minutes, 'm');
}

std::string TimeTexts::ToTimeLeft_1H(Ticks span) {
  const SpanParts left(span);
  return SpanParts::Optional(left.hours, 'h') + SpanParts::Optional(left.minutes, 'm') +
         SpanParts::Always(left.seconds, 's');
}

std::string TimeTexts::ToTimeLeft_1HV2(Ticks span) {
  const SpanParts left(span);
  return Format("{:02}:{:02}:{:02}", left.hours, left.minutes, left.seconds);
}

std::string TimeTexts::ShortDateForm(Ticks time) {
  const CalendarTime date = ToCalendar(time);
  return Format("{}/{}/{}", date.day, date.month, date.year);
}

std::string TimeTexts::ToDateForm(Ticks time) {
  const CalendarTime date = ToCalendar(time);
  return Format("{}-{}-{} (UTC+0){}:{}", date.year, date.month, date.day, date.hour, date.minute);
}
