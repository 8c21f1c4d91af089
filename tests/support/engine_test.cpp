/*
 * Runs a fresh engine on a scripted host for each test and gathers logged errors through a sink.
 * Touches are pushed as events into the input, and the frames run right after let the engine take
 * them in.
 */
#include "support/engine_test.h"

#include "app/game.h"
#include "engine/input/input.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

namespace {

// Relies on the input still listing the finger, so a move or release needs a press before it.
Vec2 FingerPosition(int finger) {
  for (const Touch& touch : input().touches()) {
    if (touch.id == finger) return touch.position;
  }
  throw std::logic_error("that finger is not down");
}

}  // namespace

EngineTest::EngineTest() {
  // Set before Restart, so errors of the first start count too.
  SetLogSink([this](LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) errors_.emplace_back(message);
  });
  Restart();
}

void EngineTest::Restart() {
  // The engine stands on the host, so it goes before the host is replaced.
  run.reset();
  scripted.emplace(std::make_unique<FailingFiles>(home.path()));
  run.emplace(*scripted);
}

EngineTest::~EngineTest() {
  // Ended first, so that errors of the shutdown still reach the sink, which holds `this` and must
  // be cleared next.
  run.reset();
  SetLogSink({});
  EXPECT_THAT(errors_, testing::IsEmpty());
}

Ref<Object> EngineTest::Spawn(std::string_view body, Ref<Object> parent) {
  const std::string name = Format("Spawned{}", ++spawned_);
  AddContent(Format("template {}\n{}", name, body));
  return Instantiate(name, parent);
}

void EngineTest::MountGameAssets() {
  MountGame();
  GameLanguageManager::InitText();
}

void EngineTest::Frames(int count) {
  for (int i = 0; i < count; ++i) run->Frame(kStep);
}

void EngineTest::Press(Vec2 point, int finger) {
  input().Push(TouchEvent{finger, TouchPhase::Began, point});
  Frames();
}

void EngineTest::MoveTo(Vec2 point, int frames, int finger) {
  // Read once, so the steps are even: 0 to 100 in 4 frames gives 25, 50, 75, 100.
  const Vec2 from = FingerPosition(finger);
  for (int i = 1; i <= frames; ++i) {
    const float done = static_cast<float>(i) / static_cast<float>(frames);
    input().Push(TouchEvent{finger, TouchPhase::Held, Lerp(from, point, done)});
    Frames();
  }
}

void EngineTest::Release(int finger) {
  input().Push(TouchEvent{finger, TouchPhase::Ended, FingerPosition(finger)});
  Frames();
}

void EngineTest::Tap(Vec2 point) {
  Press(point);
  Release();
}

void EngineTest::Swipe(Vec2 from, Vec2 to, int frames) {
  Press(from);
  MoveTo(to, frames);
  Release();
}

std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& failure) {
    return failure.what();
  }
  return "no error";
}
