/*
 * Checks easing curves, delayed calls and tweens by stepping frames and reading what changed. Dial
 * supplies values to tween and operations to call by name. Tell returns callbacks that append a
 * word to the story, whose text then shows which of them ran and in what order. Ownership matters:
 * pausing, cancelling or destroying an object or component also acts on what is bound to it.
 */
#include "engine/animation/tween.h"

#include "engine/core/frame_time.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Dial : public Component {
 public:
  static void Describe(Type<Dial>& type) {
    type.Operation("Tick", &Dial::Tick).Operation("Tock", &Dial::Tock);
  }
  void OnFrame(float) override {
    // The callback is taken out before it runs, so it runs once and may set a new one.
    if (nextFrame) std::exchange(nextFrame, nullptr)();
  }
  void Tick() { ++ticks; }
  // Adding 100 lets one number show both operations: 103 is one Tock and three Ticks.
  void Tock() { ticks += 100; }
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }

  float level = 0;
  int ticks = 0;
  std::function<void()> nextFrame;

 private:
  Color color_ = kBlack;
};

class TweenTest : public EngineTest {
 protected:
  Ref<Object> object = CreateObject("Thing");
  Ref<Dial> dial = object->AddComponent<Dial>();
  std::string story;

  auto Tell(const char* word) {
    return [this, word] { story += word; };
  }
};

TEST(EaseTest, EveryEaseRunsFromZeroToOneWithoutAJump) {
  for (const auto& [name, ease] : NamesOf(Ease{})) {
    if (ease == Ease::Hold) continue;
    // Starting below 0 and ending past 1 would show a jump at either end as well.
    for (float t = -0.01f; t < 1.01f; t += 0.001f) {
      ASSERT_NEAR(Eased(ease, t), Eased(ease, t + 0.001f), 0.025f) << name << " at " << t;
    }
  }
  EXPECT_FLOAT_EQ(Eased(Ease::InQuart, 0.5f), 0.0625f);
  EXPECT_FLOAT_EQ(Eased(Ease::OutCubic, 0.5f), 0.875f);
  EXPECT_FLOAT_EQ(Eased(Ease::InOutQuad, 0.75f), 0.875f);
  EXPECT_GT(Eased(Ease::OutBack, 0.6f), 1.09f);
}

TEST_F(TweenTest, ADelayEndsOnItsFrameWhereverItWasStarted) {
  const struct {
    float seconds, step;
    int frames;
  } cases[] = {{0.25f, kStep, 15}, {0.1f, kStep, 6}, {50, kStep, 3000}, {0.3f, 0.02f, 15}, {0, kStep, 1}};
  for (const auto& c : cases) {
    // The frame in which a delay starts does not count, so a start from OnFrame takes as many
    // frames as one between frames. 50 s must make exactly 3000 steps, which leaves no room for
    // rounding errors to add up. Zero seconds still wait for the next frame.
    for (const bool withinFrame : {false, true}) {
      bool fired = false;
      const auto start = [&] { DelayedCall(c.seconds, [&] { fired = true; }); };
      if (withinFrame) dial->nextFrame = start;
      withinFrame ? run->Frame(c.step) : start();
      int frames = 0;
      for (; !fired && frames < 4000; ++frames) run->Frame(c.step);
      EXPECT_EQ(frames, c.frames) << c.seconds << " s, within a frame: " << withinFrame;
    }
  }
}

TEST_F(TweenTest, TransformTweensPassThroughTheirMiddle) {
  // The parent is moved and turned a quarter, so world and local tweens differ: its z points along
  // world x, and MoveLocalZ to 4 ends at x 14.
  const Ref<Object> parent = Spawn("  position 10 0 0\n  rotation 0 90 0");
  const Curve arch = Curve::Bezier({0, 0, 0}, {0, 4, 0}, {2, 4, 0}, {2, 0, 0});
  const Curve zigzag = Curve::Through({{0, 0, 0}, {1, 5, 0}, {4, 0, 0}});
  using Start = std::function<Tween(Object&)>;
  using Read = std::function<Vec3(const Transform&)>;
  // A row holds the start, what to read, and the values at half time and at the end. The arch is
  // at y (3 * 4 + 3 * 4) / 8 = 3 in its middle. The zigzag gives its two stretches equal time,
  // though their lengths differ. RotateLocal to 340 takes the short way through 350, while
  // RotateAroundLocal turns the full 540.
  const std::vector<std::tuple<Start, Read, Vec3, Vec3>> cases{
      {[](Object& o) {
         return tween::Move(o, {0, 2, 0}, 1);
       },
       &Transform::position,
       {5, 1, 0},
       {0, 2, 0}},
      {[](Object& o) { return tween::MoveZ(o, 4, 1); }, &Transform::position, {10, 0, 2}, {10, 0, 4}},
      {[](Object& o) { return tween::MoveLocalZ(o, 4, 1); }, &Transform::position, {12, 0, 0}, {14, 0, 0}},
      {[&](Object& o) { return tween::MoveAlong(o, arch, 1); }, &Transform::position, {1, 3, 0}, {2, 0, 0}},
      {[&](Object& o) { return tween::MoveLocalAlong(o, zigzag, 1); },
       &Transform::localPosition,
       {1, 5, 0},
       {4, 0, 0}},
      {[](Object& o) { return tween::Scale(o, Vec3(5), 1).SetEase(Ease::InQuad); }, &Transform::localScale,
       Vec3(2), Vec3(5)},
      {[](Object& o) {
         return tween::RotateLocal(o, {0, 340, 0}, 1);
       },
       &Transform::localEulerAngles,
       {0, 350, 0},
       {0, 340, 0}},
      {[](Object& o) { return tween::RotateAroundLocal(o, kForward, 540, 1); },
       &Transform::up,
       {0, 0, -1},
       -kUp},
      {[](Object& o) { return tween::RotateAround(o, kForward, 180, 1); }, &Transform::up, -kRight, -kUp},
  };
  for (const auto& [start, read, middle, end] : cases) {
    const Ref<Object> child = CreateObject("Child", parent);
    const Tween tween = start(*child);
    Seconds(0.5f);
    EXPECT_THAT(read(child->transform()), IsNear(middle));
    Seconds(0.5f);
    EXPECT_THAT(read(child->transform()), IsNear(end));
    EXPECT_FALSE(tween.running());
  }
}

TEST_F(TweenTest, DelaysLoopsAndTheTimeScale) {
  tween::Member(*dial, &Dial::level, 4, 1).SetDelay(1).PingPong(1).OnComplete(Tell("back"));
  Seconds(0.5f);
  // Set during the delay. The tween takes its start value when the delay ends, so it runs from 2
  // to 4 and back to 2.
  dial->level = 2;
  for (const float expected : {2, 3, 4, 3, 2}) {
    EXPECT_EQ(story, "");
    Seconds(0.5f);
    EXPECT_NEAR(dial->level, expected, 1e-3);
  }
  EXPECT_EQ(story, "back");

  const Tween loop = tween::Value(dial, 0.0f, 8, 1, [&](float v) { dial->level = v; }).Repeat();
  // Two passes and a quarter of the third: 8 * 0.25 = 2.
  Seconds(2.25f);
  EXPECT_NEAR(dial->level, 2, 1e-3);
  frameTime().scale = 0;
  tween::Member(*dial, &Dial::color, &Dial::SetColor, kWhite, 1).Unscaled();
  Seconds(1);
  EXPECT_EQ(dial->color(), kWhite);
  EXPECT_NEAR(dial->level, 2, 1e-3);
  EXPECT_TRUE(loop.running());
}

TEST_F(TweenTest, WhatIsBoundFollowsItsOwner) {
  DelayedCall(dial, 1, Tell("paused "));
  // Reaches the call bound to the object's component. The one added afterwards is not paused and
  // runs although the object is inactive, so it comes first; the paused call still needs its full
  // second.
  PauseTweens(object);
  object->SetActive(false);
  DelayedCall(object, 1, Tell("inactive "));
  Seconds(2);
  ResumeTweens(object);
  Seconds(1);
  EXPECT_EQ(std::exchange(story, ""), "inactive paused ");

  const Tween stale = DelayedCall(dial, 0.1f, Tell("cancelled "));
  CancelTweens(object);
  EXPECT_FALSE(IsTweening(object));
  Frames();
  DelayedCall(object, 0.1f, Tell("object "));
  // This handle's call is already gone, and cancelling it must not touch the calls started since.
  stale.Cancel();
  DelayedCall(dial, 0.1f, Tell("component "));
  DelayedCall(object, 2, Tell("late "));
  DelayedCall(2, Tell("unbound"));
  // Drops the component's call and leaves the object's.
  Destroy(dial);
  Seconds(1);
  // One second before `late` is due, so that call is dropped, while the unbound one still runs.
  Destroy(object);
  Seconds(1);
  EXPECT_EQ(story, "object unbound");
  EXPECT_THROW(DelayedCall(object, 1, Tell("never")), EmptyHandle);
}

TEST_F(TweenTest, CallbacksMayStartCancelAndFail) {
  Tween victim, self;
  // `victim` is captured by reference and assigned below, before any frame runs this. Cancelling
  // works on a call due in the same frame, and the 500 calls started here wait for the next.
  DelayedCall(0, [&] {
    victim.Cancel();
    for (int i = 0; i < 500; ++i) DelayedCall(0, [&] { ++dial->ticks; });
    story += "a";
  });
  victim = DelayedCall(0, Tell("victim"));
  self = tween::Progress(object, 0, [&](float) { self.Cancel(); }).OnComplete(Tell("cancelled"));
  // A tween that throws is reported once and ends, without keeping `b` from running.
  tween::Progress(object, 1, [](float) { throw std::runtime_error("broken"); });
  DelayedCall(0, Tell("b"));
  Frames();
  EXPECT_EQ(dial->ticks, 0);
  Frames();
  EXPECT_EQ(dial->ticks, 500);
  EXPECT_EQ(story, "ab");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Thing: broken")));
}

TEST_F(TweenTest, TimedCallsGoByName) {
  // First after 0.1 s, then every second: 0.1, 1.1 and 2.1 give three ticks.
  CallRepeating(*dial, "Tick", 0.1f, 1);
  CallLater(*dial, "Tock", 3);
  // Cancelling the object's tweens leaves calls made by name pending.
  CancelTweens(object);
  Seconds(2.1f);
  EXPECT_EQ(dial->ticks, 3);
  CancelCalls(*dial, "Tick");
  EXPECT_FALSE(IsCallPending(*dial, "Tick"));
  EXPECT_TRUE(IsCallPending(*dial, "Tock"));
  Seconds(2);
  EXPECT_EQ(dial->ticks, 103);
  EXPECT_FALSE(IsCallPending(*dial));
  EXPECT_THAT(ErrorOf([&] { CallLater(*dial, "Tack", 1); }), HasSubstr("no operation `Tack`"));
}

}  // namespace
}  // namespace engine
