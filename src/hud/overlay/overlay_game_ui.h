// The home scene's overlay: counters, buttons, the boosts and the sell mode.
#pragma once

#include "services/counter_hud.h"

class DragBlock;

class OverlayGameUI : public CounterHud {
 public:
  // Sells a board item that the player tapped in sell mode.
  void Sell_SelectedTroops(DragBlock& item);

  static inline engine::Ref<OverlayGameUI> Instance;
  static inline bool isSellMode = false;
};
