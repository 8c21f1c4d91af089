// A number that counts to its new value one by one, and never by more than one in a frame.
#pragma once

#include "engine/ui/label.h"

class CountingLabel : public engine::Component {
 public:
  static void Describe(engine::Type<CountingLabel>& type);
  void OnFrame(float dt) override;

  // Shows it at once.
  void InitValue(int startValue);
  // The latest value wins: one that is already shown stops a count that was still on its way elsewhere.
  void AssignNewValue(int newValue, float secondsPerStep);

  engine::Ref<engine::Label> label;
  int baseValue = 0;    // the number shown
  float speed = 0.01f;  // seconds for each step

 private:
  int target_ = 0;
  bool isStop_ = true;
  float sinceStep_ = 0;
};
