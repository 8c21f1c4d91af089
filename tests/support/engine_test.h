// The fixture of tests that need a running engine. A logged error that the test has not taken fails it.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/temporary_folder.h"
#include "engine/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/scene/world.h"
#include "support/failing_files.h"

class EngineTest : public testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 60;

  EngineTest();
  ~EngineTest() override;

  // Declares resources as the file "test.hf".
  static void AddContent(std::string_view text) { engine::resources().AddContent("test.hf", text); }
  // Declares a template with this body, which must be indented, and instantiates it.
  engine::Ref<engine::Object> Spawn(std::string_view body, engine::Ref<engine::Object> parent = nullptr);
  // Takes in the game's own assets and components, and loads the texts.
  static void MountGameAssets();

  void Frames(int count = 1);
  void Seconds(float seconds) { Frames(engine::RoundToInt(seconds / kStep)); }
  std::vector<std::string> TakeErrors() { return std::exchange(errors_, {}); }

  // Touches at screen points. Each runs the frames that it takes.
  void Press(engine::Vec2 point, int finger = 0);
  void MoveTo(engine::Vec2 point, int frames = 1, int finger = 0);
  void Release(int finger = 0);
  void Tap(engine::Vec2 point);
  // Lifts while still moving, which makes it a fling.
  void Swipe(engine::Vec2 from, engine::Vec2 to, int frames = 10);

  // Ends the run and begins another on the same home folder. The game's statics stay as they are.
  void Restart();
  FailingFiles& disk() { return static_cast<FailingFiles&>(scripted->files()); }

  TemporaryFolder home;
  std::optional<engine::ScriptedHost> scripted;
  std::optional<engine::Engine> run;

 private:
  std::vector<std::string> errors_;
  int spawned_ = 0;
};

// The text of the exception that `action` throws, or "no error".
std::string ErrorOf(const std::function<void()>& action);

MATCHER_P2(IsNear, expected, tolerance, "is near " + testing::PrintToString(expected)) {
  return glm::length(arg - expected) <= tolerance;
}
template <class V>
auto IsNear(const V& expected) {
  return IsNear(expected, 1e-3f);
}

namespace glm {
template <length_t N>
void PrintTo(const vec<N, float>& v, std::ostream* out) {
  for (length_t i = 0; i < N; ++i) *out << (i == 0 ? "(" : ", ") << v[i];
  *out << ")";
}
}  // namespace glm
