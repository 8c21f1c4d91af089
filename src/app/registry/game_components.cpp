/*
 * Registers a small set of component types with the engine: save data, clock, language and texts,
 * sound, click effect, start-up and scene loading.
 */
#include "app/registry/game_components.h"

#include "board/startup/start_up.h"
#include "data/save/save_data_manager.h"
#include "engine/scene/component.h"
#include "platform/kit/scene_loading.h"
#include "services/clock/countdown_label.h"
#include "services/clock/game_clock.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"
#include "services/texts/text_labels.h"
#include "services/widgets/click_effect.h"
#include "services/widgets/font_pro.h"

// This only makes the types known to the engine: it resets no static state and starts no listener.
void RegisterGameComponents() {
  using engine::RegisterComponents;

  // Data
  RegisterComponents<SaveDataManager>();

  // Services
  RegisterComponents<QN_TimeUtils, UITimer>();
  RegisterComponents<GameLanguageManager, GameTextLoader, LanguageHelper, LanguageScanner>();
  RegisterComponents<SoundHandler, FontPro, UIClickEffect>();

  // Board
  RegisterComponents<SystemMasterStart, DontDestroyManager, GameStartUpManager>();

  // Platform
  RegisterComponents<SuperOnEnableLoadScene>();
}
