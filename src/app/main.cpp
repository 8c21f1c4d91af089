/*
 * Builds host, engine and window, mounts the game, loads the first scene and runs until the loop
 * returns.
 */
#include <cstdio>

#include "app/game.h"
#include "engine/engine.h"
#include "engine/host/desktop_host.h"
#include "engine/host/main_loop.h"
#include "engine/host/window.h"

int main() try {
  // Destruction runs in reverse order, so the engine goes before the host it was given.
  engine::DesktopHost desktop("harborfold");
  engine::Engine run(desktop);
  engine::Window window({.title = "Harborfold"});
  MountGame();
  LoadBootScene();
  engine::RunInWindow(run, window);
  return 0;
} catch (const std::exception& failure) {
  std::fprintf(stderr, "Harborfold cannot run: %s\n", failure.what());
  return 1;
}
