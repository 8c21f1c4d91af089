/*
 * Mounts the game on a scripted host and moves it on in frames of fixed length. The constructor
 * prepares the clock, screen, random seed and save file, Boot then takes the game past its first
 * scene, and Frames does all the stepping.
 */
#include "common/scripted_run.h"

#include <fstream>
#include <sstream>

#include "app/game.h"
#include "data/profile/game_data.h"
#include "data/save/profile_json.h"
#include "data/save/save_data_manager.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/scene/world.h"

using namespace engine;

ScriptedRun::ScriptedRun(const Options& options)
    : host_(options.files ? options.files(options.home) : std::make_unique<DiskFiles>(options.home)) {
  // Clock, screen size and seed are set before the game is mounted, so that mounting already finds
  // them in place.
  host_.SetUtcNow(options.now);
  host_.advertising().videosAvailable = options.videos;
  screen().Resize(options.width, options.height);
  sharedRandom().Seed(options.seed);
  MountGame();
  if (options.language) GameData::SetLocalGameLanguage(*options.language);
  // The given members are laid over a new profile, so a partial one will do.
  if (options.profile && !SaveDataManager::WriteSaveFile(
                             ProfileFromJson(*options.profile, SaveDataManager::CreateNewProfile()))) {
    throw std::runtime_error("the profile could not be stored in the home folder");
  }
}

void ScriptedRun::Frames(std::int64_t count) {
  for (; count > 0; --count) engine_.Frame(kStep);
}

void ScriptedRun::Boot() {
  LoadBootScene();
  Frames();
  const std::string bootScene = world().sceneName();
  for (int frame = 0; world().sceneName() == bootScene; ++frame) {
    // Ten seconds of game time, about 600 frames.
    if (frame > 10 / kStep) throw std::runtime_error("the game does not get past its boot scene");
    Frames();
  }
}

Renderer& ScriptedRun::renderer() {
  // The window must exist before the renderer, which draws through its context.
  if (!window_)
    window_.emplace(Window::Options{.width = screen().width(), .height = screen().height(), .hidden = true});
  if (!renderer_) renderer_.emplace();
  return *renderer_;
}

engine::Json ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return engine::Json::Parse(text.view());
}
