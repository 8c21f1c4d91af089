// What the services know of the home overlay: where its counters are and how to refresh them.
#pragma once

#include "data/vocabulary/item_type.h"
#include "engine/scene/component.h"

// OverlayGameUI derives from this.
class CounterHud : public engine::Component {
 public:
  static void Describe(engine::Type<CounterHud>& type) {
    type.Field("flyObjParent", &CounterHud::flyObjParent)
        .Field("Top_Exp", &CounterHud::Top_Exp)
        .Field("Top_Coin", &CounterHud::Top_Coin)
        .Field("Top_Gem", &CounterHud::Top_Gem)
        .Field("Fly_Box", &CounterHud::Fly_Box);
  }
  void OnCreate() override { current = this; }

  virtual void RefreshExp() = 0;
  virtual void RefreshUICoin() = 0;
  virtual void RefreshUIGem() = 0;
  virtual void PopReceiveItem(ItemType type) = 0;

  // None outside the home scene.
  static inline engine::Ref<CounterHud> current;
  // The boost that refills drop boxes faster is running.
  static inline bool speedUpDropBox = false;

  // Give it a canvas that sorts above the screens and the items-gained panel, or icons fly behind them.
  engine::Ref<engine::Object> flyObjParent;
  // Where flying icons land.
  engine::Ref<engine::Object> Top_Exp;
  engine::Ref<engine::Object> Top_Coin;
  engine::Ref<engine::Object> Top_Gem;
  engine::Ref<engine::Object> Fly_Box;
};
