/*
 * Splits a span into days, hours, minutes and seconds and joins the parts into short texts. Each
 * worded part ends in a space, so parts can be strung together and an empty one leaves no gap. The
 * word for a unit comes from the language catalogue, or is the bare letter while no catalogue is
 * loaded.
 */
#include "services/clock/time_texts.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/text/unicode.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

namespace {

// "<NUM>d", "<NUM>h", "<NUM>m", "<NUM>s": each language writes its own units.
constexpr int kDaysText = 908800;
constexpr int kHoursText = 908801;
constexpr int kMinutesText = 908802;
constexpr int kSecondsText = 908803;

int UnitText(char unit) {
  switch (unit) {
    case 'd': return kDaysText;
    case 'h': return kHoursText;
    case 'm': return kMinutesText;
    default: return kSecondsText;
  }
}

}  // namespace

std::string SpanParts::Always(int amount, char unit) {
  const std::string number = std::to_string(amount);
  // A tool that loads no texts still reads a span.
  if (GameLanguageManager::languageMap().empty()) return number + unit + ' ';
  return ReplaceAll(GameLanguageManager::GetText(UnitText(unit)), "<NUM>", number) + ' ';
}

// Days are not capped, the other parts are remainders: 93784 s gives 1 day, 2 h, 3 min and 4 s. A
// negative span counts as 0.
SpanParts::SpanParts(Ticks span) {
  const Ticks total = std::max<Ticks>(span, 0);
  days = static_cast<int>(total / kTicksPerDay);
  hours = static_cast<int>(total / kTicksPerHour % 24);
  minutes = static_cast<int>(total / kTicksPerMinute % 60);
  seconds = static_cast<int>(total / kTicksPerSecond % 60);
}

std::string TimeTexts::ToTimeLeft(Ticks span) {
  const SpanParts left(span);
  // Minutes are written even when 0, so the last 59 seconds read as 0 minutes rather than as an
  // empty text.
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
