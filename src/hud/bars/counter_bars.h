// The counter bars: an icon and a number that counts smoothly to its new value and shows a gain as a floating
// green number. The home overlay has two, for coins and gems; a battle has a column of them at the top left,
// one for each kind of loot that the raid offers.
#pragma once

#include "data/vocabulary/item_type.h"
#include "engine/animation/tween.h"
#include "engine/core/ordered_map.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

class KY_LeftTopItemBar : public engine::Component {
 public:
  static void Describe(engine::Type<KY_LeftTopItemBar>& type);

  // Counts to the value in 0.5 s. With `showProcess` the change joins the gain that shows 0.25 s after the
  // first of a run of calls, if that first call had `showAddValue`; a sum of zero or less shows nothing.
  void RefreshValue(int useValue, bool showProcess, bool showAddValue);
  // A bar without a maximum above 0 is hidden. With `showMax` the number reads "value/maximum".
  void SetMaxValue(int maxValue, bool showMax);
  // Shows a gain of the wallet's coins that the number has not counted yet.
  void ShowText(int value);

  engine::Ref<engine::Image> itemIcon;
  engine::Ref<engine::Label> coreValue;
  engine::Ref<engine::Bar> greenFill;  // none: the bar has no fill
  engine::Ref<engine::Object> addPos;  // where the gain floats up
  ItemType itemType = ItemType::Coin;
  int myValue = 0;  // what it counts to
  int maxValue = 0;
  int saveTemp = 0;         // the gain that waits to be shown
  bool isTweening = false;  // a gain is waiting to be shown
  bool isShowMax = false;

 private:
  void ShowNumber(int value);
  void CountTo(int from, int to, float seconds);
  void SetFill(int value);
  void ShowGain(int gain);

  engine::Tween count_;
  int shown_ = -1;
};

// The battle's column of loot bars, made from one bar of the scene for each kind of loot.
class QN_CanvasLeftTop : public engine::Component {
 public:
  static void Describe(engine::Type<QN_CanvasLeftTop>& type);
  void OnCreate() override { instance = this; }
  void OnDestroy() override;

  // Makes a bar for each entry of `battleItems`, in its order, beside the hidden `Star`.
  void SetItemBar();

  static inline engine::Ref<QN_CanvasLeftTop> instance;

  engine::Ref<KY_LeftTopItemBar> Star;
  engine::OrderedMap<ItemType, int> battleItems;  // the most of each that the raid can bring
  engine::OrderedMap<ItemType, engine::Ref<KY_LeftTopItemBar>> itemTypeBar;
};
