/*
 * Component types are registered before the assets are mounted; Boot is the first scene.
 */
#include "app/game.h"

#include "app/game_components.h"
#include "engine/host/assets_folder.h"
#include "engine/scene/world.h"

void MountGame() {
  RegisterGameComponents();
  engine::resources().Mount(engine::AssetsFolder());
}

void LoadBootScene() { engine::world().LoadScene("Boot"); }
