// The real game on the scripted host, stepped by hand. The tools and the journey tests are built on it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "data/vocabulary/enums.h"
#include "engine/core/json.h"
#include "engine/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/host/window.h"
#include "engine/render/renderer.h"

class ScriptedRun {
 public:
  static constexpr float kStep = 1.0f / 60;

  struct Options {
    std::filesystem::path home;  // holds the save files and preferences
    int width = 540;
    int height = 960;
    std::uint64_t seed = 1;
    engine::Ticks now = engine::ScriptedHost::DefaultStart();
    bool videos = true;
    std::optional<LanguageType> language;  // stored as the player's choice
    // Members that replace those of a new profile, which is stored as the save file.
    std::optional<engine::Json> profile;
    // Makes the files of the home folder; without it they are the real ones.
    std::function<std::unique_ptr<engine::Files>(const std::filesystem::path& home)> files;
  };

  // The game is mounted but not started: call LoadBootScene, or load whatever is to be looked at.
  explicit ScriptedRun(const Options& options);

  void Frames(std::int64_t count = 1);
  void Wait(double seconds) { Frames(std::llround(seconds / kStep)); }
  // Starts the game and runs until it has left the boot scene.
  void Boot();

  engine::ScriptedHost& host() { return host_; }
  engine::Engine& engine() { return engine_; }
  // Made on first use, with a context that needs no display.
  engine::Renderer& renderer();

 private:
  engine::ScriptedHost host_;
  engine::Engine engine_{host_};
  std::optional<engine::Window> window_;
  std::optional<engine::Renderer> renderer_;
};

// The JSON of a file, such as a profile to start from; throws with the reason when it cannot be read.
engine::Json ReadJsonFile(const std::filesystem::path& file);
