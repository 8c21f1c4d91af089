/*
 * Finds the content by trying two places relative to the program's own folder, so the working
 * directory does not matter.
 */
#include "engine/host/assets_folder.h"

#include <SDL.h>

#include <memory>

#include "engine/core/format.h"

namespace engine {

std::filesystem::path AssetsFolder() {
  const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
  if (!base) throw std::runtime_error(Format("cannot tell where the program is ({})", SDL_GetError()));
  for (const char* relative : {"assets", INSTALLED_ASSETS_FROM_PROGRAM}) {
    // Normalising folds any `..` by text alone, without following symbolic links.
    std::filesystem::path folder = (std::filesystem::path(base.get()) / relative).lexically_normal();
    if (std::filesystem::is_directory(folder)) return folder;
  }
  throw std::runtime_error(Format("the game's assets are missing: they belong in {}assets", base.get()));
}

}  // namespace engine
