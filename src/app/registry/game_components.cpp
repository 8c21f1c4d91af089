#include "app/registry/game_components.h"

#include "data/save/save_data_manager.h"
#include "engine/scene/component.h"
#include "services/sound/sound_handler.h"

void RegisterGameComponents() { engine::RegisterComponents<SaveDataManager, SoundHandler>(); }
