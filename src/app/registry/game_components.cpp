#include "app/registry/game_components.h"

#include "data/save/save_data_manager.h"
#include "engine/scene/component.h"
#include "services/sound/sound_handler.h"
#include "services/widgets/click_effect.h"
#include "services/widgets/font_pro.h"

void RegisterGameComponents() {
  engine::RegisterComponents<SaveDataManager, SoundHandler>();
  engine::RegisterComponents<FontPro, UIClickEffect>();
}
