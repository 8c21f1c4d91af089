/*
 * Moves baseValue towards target_ from OnFrame and stops when they meet; the label must be set
 * before a number is shown.
 */
#include "services/widgets/counting_label.h"

using namespace engine;

void CountingLabel::Describe(Type<CountingLabel>& type) {
  type.Field("label", &CountingLabel::label)
      .Field("baseValue", &CountingLabel::baseValue)
      .Field("speed", &CountingLabel::speed);
}

void CountingLabel::OnFrame(float dt) {
  if (isStop_) return;
  sinceStep_ += dt;
  if (sinceStep_ < speed) return;
  // Time beyond the step is dropped: at a speed of 0.01, a frame of 0.05 seconds still counts one.
  sinceStep_ = 0;
  baseValue += target_ > baseValue ? 1 : -1;
  label->SetText(std::to_string(baseValue));
  isStop_ = baseValue == target_;
}

void CountingLabel::InitValue(int startValue) {
  baseValue = startValue;
  isStop_ = true;
  label->SetText(std::to_string(baseValue));
}

void CountingLabel::AssignNewValue(int newValue, float secondsPerStep) {
  speed = secondsPerStep;
  target_ = newValue;
  isStop_ = newValue == baseValue;
}
