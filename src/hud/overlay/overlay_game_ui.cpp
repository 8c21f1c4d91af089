#include "hud/overlay/overlay_game_ui.h"

void OverlayGameUI::Sell_SelectedTroops(DragBlock& /*item*/) {}  // PENDING
