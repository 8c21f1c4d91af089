#include "app/registry/game_components.h"

#include "engine/scene/component.h"

void RegisterGameComponents() { engine::RegisterComponents<>(); }
