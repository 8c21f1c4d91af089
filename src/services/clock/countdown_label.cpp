/*
 * Counts down to an absolute end time and writes what is left into up to two labels. Setup arms
 * the countdown, OnFrame limits how often the text is rebuilt, and Refresh either shows the rest
 * or finishes. What is left is taken from the host's clock at each refresh, so frame times affect
 * only when the text changes.
 */
#include "services/clock/countdown_label.h"

#include "engine/host/host.h"
#include "services/clock/time_texts.h"

using namespace engine;

void UITimer::Describe(Type<UITimer>& type) {
  type.Field("fontPro", &UITimer::fontPro)
      .Field("fontUI", &UITimer::fontUI)
      .Field("showSecond", &UITimer::showSecond)
      .Field("showDay", &UITimer::showDay)
      .Field("finishSelfDisable", &UITimer::finishSelfDisable)
      .Field("altDisable", &UITimer::altDisable)
      .Operation("Pause", &UITimer::Pause)
      .Operation("Play", &UITimer::Play);
}

void UITimer::Setup(Ticks end, Callback callback) {
  endDate_ = end;
  finishCallBack_ = std::move(callback);
  isStopped_ = false;
  // Or the previous countdown would stay on show for up to a minute.
  untilRefresh_ = 0;
}

void UITimer::SetupSpan(Ticks span, Callback callback) { Setup(host().UtcNow() + span, std::move(callback)); }

void UITimer::OnFrame(float dt) {
  if (isStopped_) return;
  untilRefresh_ -= dt;
  if (untilRefresh_ > 0) return;
  untilRefresh_ = showSecond ? 1 : 60;
  Refresh();
}

// Exactly 0 left is still shown; finishing needs a negative rest.
void UITimer::Refresh() {
  const Ticks left = endDate_ - host().UtcNow();
  if (left >= 0) {
    for (const Ref<Label>& label : {fontPro, fontUI}) {
      if (label) label->SetText(TextOf(left));
    }
    return;
  }
  // Set before the callback, because a Setup made inside it clears the flag and must have the last
  // word.
  isStopped_ = true;
  // A copy, since the callback may set up the next countdown.
  if (const Callback finish = finishCallBack_) finish();
  if (finishSelfDisable) (altDisable ? *altDisable : object()).SetActive(false);
}

// Without showDay the days are folded into the hours: 1 day and 2 hours give 26 hours.
std::string UITimer::TextOf(Ticks span) const {
  const SpanParts left(span);
  const std::string hours = showDay
                                ? SpanParts::Optional(left.days, 'd') + SpanParts::Optional(left.hours, 'h')
                                : SpanParts::Optional(left.days * 24 + left.hours, 'h');
  if (!showSecond) return hours + SpanParts::Always(left.minutes, 'm');
  return hours + SpanParts::Optional(left.minutes, 'm') + SpanParts::Always(left.seconds, 's');
}
