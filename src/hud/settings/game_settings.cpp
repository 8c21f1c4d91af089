#include "hud/settings/game_settings.h"

#include "engine/host/host.h"

bool KY_Setting::NeedBGMMusic() { return engine::host().preferences().Get(music_PKey, 1) == 1; }
