#include "support/engine_test.h"

#include "app/registry/game_components.h"
#include "engine/host/assets_folder.h"

using namespace engine;

EngineTest::EngineTest() {
  SetLogSink([this](LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) errors_.emplace_back(message);
  });
  Restart();
}

void EngineTest::Restart() {
  run.reset();
  scripted.emplace(std::make_unique<FailingFiles>(home.path()));
  run.emplace(*scripted);
}

EngineTest::~EngineTest() {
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
  RegisterGameComponents();
  resources().Mount(AssetsFolder());
}

void EngineTest::Frames(int count) {
  for (int i = 0; i < count; ++i) run->Frame(kStep);
}

std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& failure) {
    return failure.what();
  }
  return "no error";
}
