// The keys that help a developer and would be cheats for a player.
#pragma once

#include "engine/input/input.h"

// Never in a player's build, and never while a text field has the focus.
inline bool DeveloperKeyPressed(engine::Key key) {
  return HARBORFOLD_DEVELOPER && !engine::input().textEntry && engine::input().Pressed(key);
}
