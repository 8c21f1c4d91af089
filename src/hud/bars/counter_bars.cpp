/*
 * Drives the counter bars. A new value starts a count from the previous one, sets the fill at once
 * and lets the gains of calls in quick succession add up to one floating number. The battle's
 * canvas clones its hidden sample for each entry of loot and gives the clone its maximum, icon and
 * type.
 */
#include "hud/bars/counter_bars.h"

#include "battle/feedback/value_display.h"
#include "data/save/save_data_manager.h"
#include "engine/core/format.h"
#include "engine/scene/world.h"
#include "services/images/image_manager.h"

using namespace engine;

namespace {

constexpr float kGainDelay = 0.25f;
constexpr float kCountSeconds = 0.5f;
constexpr float kShowTextSeconds = 0.2f;
constexpr float kLabelMoveDelay = 1;
constexpr Color kGainColor{0, 1, 0, 1};

}  // namespace

void KY_LeftTopItemBar::Describe(Type<KY_LeftTopItemBar>& type) {
  type.Field("itemIcon", &KY_LeftTopItemBar::itemIcon)
      .Field("coreValue", &KY_LeftTopItemBar::coreValue)
      .Field("greenFill", &KY_LeftTopItemBar::greenFill)
      .Field("addPos", &KY_LeftTopItemBar::addPos)
      .Field("itemType", &KY_LeftTopItemBar::itemType)
      .Field("myValue", &KY_LeftTopItemBar::myValue)
      .Field("maxValue", &KY_LeftTopItemBar::maxValue)
      .Field("isShowMax", &KY_LeftTopItemBar::isShowMax);
}

void KY_LeftTopItemBar::RefreshValue(int useValue, bool showProcess, bool showAddValue) {
  // Needs the old `myValue`, so it comes before the exchange below. From 100, calls with 130 and
  // then 150 within the delay add 30 and 20, and a single +50 floats up.
  if (showProcess) saveTemp += useValue - myValue;
  if (!isTweening) {
    isTweening = true;
    DelayedCall(this, kGainDelay, [this, showAddValue] {
      if (saveTemp > 0 && showAddValue) ShowGain(saveTemp);
      saveTemp = 0;
      isTweening = false;
    });
  }
  // A call during a count starts from the previous target, not from the number then on screen.
  const int from = std::exchange(myValue, useValue);
  CountTo(from, useValue, kCountSeconds);
  SetFill(useValue);
}

void KY_LeftTopItemBar::SetMaxValue(int maxValue_, bool showMax) {
  isShowMax = showMax;
  if (maxValue_ <= 0) return object().SetActive(false);
  object().SetActive(true);
  maxValue = maxValue_;
  // Comes after `maxValue` is set, since both the fill and the "value/maximum" text read it.
  RefreshValue(0, false, true);
  // The number is then drawn with the column, over the bars that follow, and stays where it is seen.
  DelayedCall(this, kLabelMoveDelay, [this] {
    const Ref<Object> parent = object().parent();
    if (coreValue && parent && parent->parent()) coreValue->object().SetParent(parent->parent());
  });
}

void KY_LeftTopItemBar::ShowText(int value) {
  if (value == 0) return;
  if (!isTweening) {
    DelayedCall(this, kGainDelay, [this, value] { ShowGain(value); });
  }
  const int coins = SaveDataManager::GetProfile().userCoin;
  // The wallet already holds the gain: with 500 coins after a gain of 20, the number runs from 480
  // to 500.
  CountTo(coins - value, coins, kShowTextSeconds);
  SetFill(coins);
}

void KY_LeftTopItemBar::ShowNumber(int value) {
  // A count calls this far more often than its whole number changes, and the text is made anew
  // just for a change.
  if (value == shown_ || !coreValue) return;
  shown_ = value;
  coreValue->SetText(isShowMax ? Format("{}/{}", value, maxValue) : std::to_string(value));
}

void KY_LeftTopItemBar::CountTo(int from, int to, float seconds) {
  // Two counts running at once would write to the label in turn.
  count_.Cancel();
  // The maximum may have changed since the last number, so that is shown anew.
  shown_ = -1;
  ShowNumber(from);
  count_ = tween::Value(this, static_cast<float>(from), static_cast<float>(to), seconds, [this](float value) {
             // The cast cuts off the fraction, so OnComplete writes the exact end.
             ShowNumber(static_cast<int>(value));
           }).OnComplete([this, to] { ShowNumber(to); });
}

void KY_LeftTopItemBar::SetFill(int value) {
  // The casts avoid a whole-number division: 30 of 120 is 0.25, not 0. The Bar holds a result
  // above its upper end to that end.
  if (greenFill) greenFill->SetValue(static_cast<float>(value) / static_cast<float>(maxValue));
}

void KY_LeftTopItemBar::ShowGain(int gain) {
  const Ref<QN_ValueDisplay2D> numbers = QN_ValueDisplay2D::instance;
  if (!numbers || !addPos) return;
  numbers->ShowValue(false, Format("+{}", gain), addPos->transform().position(), kGainColor);
}

void QN_CanvasLeftTop::Describe(Type<QN_CanvasLeftTop>& type) { type.Field("Star", &QN_CanvasLeftTop::Star); }

void QN_CanvasLeftTop::OnDestroy() {
  // A newer canvas may already have put itself here, and must keep its place.
  if (instance.get() == this) instance = nullptr;
}

void QN_CanvasLeftTop::SetItemBar() {
  Object& sample = Star->object();
  sample.SetActive(false);
  // Built once a battle; a second call replaces the bars rather than adding to them.
  for (const auto& [item, bar] : itemTypeBar) {
    if (bar) Destroy(bar->object());
  }
  itemTypeBar.clear();
  for (const auto& [item, maximum] : battleItems) {
    const Ref<KY_LeftTopItemBar> bar = Instantiate(*Star, sample.parent());
    bar->transform().SetLocalScale(Vec3(1));
    // Decides whether the new bar is seen. An entry with a maximum of 0 still gets its place in
    // `itemTypeBar`, with a hidden bar.
    bar->SetMaxValue(maximum, true);
    if (bar->itemIcon) bar->itemIcon->sprite = QN_ImageManager::GetItemImage(item);
    bar->itemType = item;
    itemTypeBar[item] = bar;
  }
}
