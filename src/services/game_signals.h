// What the services have to tell the game above them, whose headers they may not include.
#pragma once

#include "data/vocabulary/records.h"
#include "engine/core/run_state.h"
#include "engine/core/signal.h"

struct GameSignals {
  // For the adviser's task and then the season pass.
  engine::Signal<PassType, int> objectiveProgressed;
  // For one of the two alone, where they count a deed apart: a troop made by a recipe from a villager and a
  // material is a troop merge for the adviser but an item merge for the season pass.
  engine::Signal<PassType, int> adviserProgressed, passProgressed;
  // The drop-box button should show the stock anew.
  engine::Signal<> boxStockChanged;
  // The level-up popup grants the level's reward. While it exists it names itself in `levelUpPopup`, and the
  // next level waits.
  engine::Signal<int> levelReached;
  engine::Ref<engine::Entity> levelUpPopup;
  // The shop renews its offers. Emitted during start-up, before the home scene exists, and when the shop
  // finds that a day has begun while the game runs.
  engine::Signal<> dayBegan;
  // The ship should unload its pending loot.
  engine::Signal<> lootDropWanted;
  // The rating dialog should open.
  engine::Signal<> reviewWanted;
  // The local notifications should be scheduled. Emitted once, during start-up, when their texts are loaded.
  engine::Signal<> notificationsWanted;
  // The board should show or hide all items of a type (the drop boxes for Box), and their sell prices.
  engine::Signal<ItemType, bool /*shown*/, bool /*withPrice*/> itemVisibilityWanted;
};

inline GameSignals& gameSignals() { return engine::RunState<GameSignals>(); }
