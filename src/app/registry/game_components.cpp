#include "app/registry/game_components.h"

#include "engine/scene/component.h"
#include "services/sound/sound_handler.h"

void RegisterGameComponents() { engine::RegisterComponents<SoundHandler>(); }
