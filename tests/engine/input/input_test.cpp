/*
 * Checks how touch events pushed between frames are handed out by BeginFrame: those of one finger
 * come singly and in order, so a quick tap is not lost.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(InputTest, TapsFasterThanAFrameAreAllSeenInOrder) {
  Input queue;
  for (const float x : {10.0f, 20.0f}) {
    queue.Push(TouchEvent{0, TouchPhase::Began, {x, 0}});
    queue.Push(TouchEvent{0, TouchPhase::Ended, {x + 1, 0}});
  }
  const std::pair<TouchPhase, float> expected[] = {
      {TouchPhase::Began, 10}, {TouchPhase::Ended, 11}, {TouchPhase::Began, 20}, {TouchPhase::Ended, 21}};
  for (const auto& [phase, x] : expected) {
    queue.BeginFrame(0.1f);
    ASSERT_EQ(queue.touches().size(), 1u);
    EXPECT_EQ(queue.primary()->phase, phase);
    EXPECT_EQ(queue.pointerPosition().x, x);
  }
  // Four events took four frames, so the fifth has no touch.
  queue.BeginFrame(0.1f);
  EXPECT_FALSE(queue.primary());
}

TEST(InputTest, ACancelledTouchNeverEndsInATap) {
  Input queue;
  queue.Push(TouchEvent{0, TouchPhase::Began, {}});
  queue.BeginFrame(0.1f);
  queue.CancelTouches();
  // This end arrives after the cancel and has to be dropped: the finger shows Canceled for one
  // frame and is then gone.
  queue.Push(TouchEvent{0, TouchPhase::Ended, {}});
  queue.BeginFrame(0.1f);
  EXPECT_EQ(queue.primary()->phase, TouchPhase::Canceled);
  queue.BeginFrame(0.1f);
  EXPECT_FALSE(queue.primary());
}

}  // namespace
}  // namespace engine
