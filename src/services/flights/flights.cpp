/*
 * Copies an icon a number of times and sends each copy along a curve to its goal, where it bursts
 * and is destroyed; Fly3DTo3DOnlyFly moves the given object itself. CounterOf ties an item type to
 * its icon, its place on the overlay and its refresh, TargetOf swaps in a lent counter, and Seen
 * tells whether icons would be visible there. Flights over the overlay use local points of
 * flyObjParent, so CanFlyOverHud has to be asked before OnHud, HudPointAt, TargetOf or PlaceOnHud.
 * Later steps hang on tweens and delayed calls, which check for the overlay again when they run.
 */
#include "services/flights/flights.h"

#include <map>

#include "engine/animation/tween.h"
#include "engine/core/run_state.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "services/counter_hud.h"
#include "services/game_signals.h"
#include "services/lazy_utils.h"
#include "services/sound/sound_handler.h"
#include "services/wallet/wallet.h"

using namespace engine;

namespace {

constexpr float kFlightSeconds = 0.5f;
constexpr float kStagger = 0.05f;
// Shorter than a flight, so the action runs about 0.1 s before the first icon lands.
constexpr float kActionDelay = 0.4f;

// The scatter is decoration, and must not change what the rules draw next.
struct Scatter : Random {};

struct Counter {
  std::string_view icon;
  Ref<Object> CounterHud::*target;
  void (CounterHud::*refresh)();  // null for boxes, which are counted on a button of the board
};

std::optional<Counter> CounterOf(ItemType type) {
  switch (type) {
    case ItemType::Star: return Counter{"Prefabs/FlyObj_Star", &CounterHud::Top_Exp, &CounterHud::RefreshExp};
    case ItemType::Coin:
      return Counter{"Prefabs/FlyObj_Coin", &CounterHud::Top_Coin, &CounterHud::RefreshUICoin};
    case ItemType::Gem: return Counter{"Prefabs/FlyObj_Gem", &CounterHud::Top_Gem, &CounterHud::RefreshUIGem};
    case ItemType::Box:
    case ItemType::SilverBox:
    case ItemType::GoldBox: return Counter{"Prefabs/FlyObj_Box", &CounterHud::Fly_Box, nullptr};
    default: return std::nullopt;
  }
}

// Box stock is announced by signal, which needs no overlay; the other counters are left alone
// outside the home scene.
void Refresh(const Counter& counter) {
  if (!counter.refresh) {
    gameSignals().boxStockChanged.Emit();
  } else if (CounterHud::current) {
    std::invoke(counter.refresh, *CounterHud::current);
  }
}

bool CanFlyOverHud() { return Camera::Main() && CounterHud::current; }

// Flights over the overlay are reckoned in the plane of the fly parent, which fits every kind of canvas.
Vec3 OnHud(const Vec3& worldPoint) {
  return {Vec2(CounterHud::current->flyObjParent->transform().InverseTransformPoint(worldPoint)), 0};
}

Vec3 HudPointAt(Vec2 screenPoint) {
  return {ScreenToLocal(*CounterHud::current->flyObjParent, screenPoint).value_or(Vec2(0)), 0};
}

// By the icon of the counter that they stand in for.
std::map<std::string_view, Ref<Object>>& StandIns() {
  return RunState<std::map<std::string_view, Ref<Object>>>();
}

// A lent counter that is destroyed or inactive is passed over, not removed, and serves again if it
// is reactivated.
const Object& TargetOf(const Counter& counter) {
  const auto lent = StandIns().find(counter.icon);
  if (lent != StandIns().end() && lent->second && lent->second->activeInHierarchy()) return *lent->second;
  return *((*CounterHud::current).*counter.target);
}

// Icons that land on a counter faded out with its group would burst on nothing.
bool Seen(const Object& target) {
  if (!target.activeInHierarchy()) return false;
  for (const Object* at = &target; at; at = at->parent().get()) {
    if (const Ref<CanvasGroup> group = at->GetComponent<CanvasGroup>(); group && group->alpha <= 0.01f)
      return false;
  }
  return true;
}

Ref<Object> PlaceOnHud(const Object& icon, const Vec3& point) {
  const Ref<Object> copy = Instantiate(icon, CounterHud::current->flyObjParent);
  copy->transform().SetLocalScale(Vec3(1.5f));
  copy->transform().SetLocalPosition(point);
  return copy;
}

void Burst(Object& copy) {
  DelayedCall(copy, 1, [&copy] { Destroy(copy); });
  const auto children = copy.children();
  // Hides the first child and shows the second; further children keep their state.
  for (std::size_t i = 0; i < std::min<std::size_t>(children.size(), 2); ++i) children[i]->SetActive(i == 1);
}

// It runs level at first and then swings up or down into the counter.
void SwingToCounter(Object& copy, const Vec3& end, Ease ease, ItemType type, const Flights::Action& arrived) {
  const Vec3 start = copy.transform().localPosition();
  // Both control points keep the start's height: from (0, 0) to (100, 200) they are (30, 0) and
  // (70, 0).
  const auto control = [&](float share) { return Vec3(Lerp(start.x, end.x, share), start.y, 0); };
  // Ends a scatter still under way, which would pull at the same position. It must come before the
  // new tween, or that would be cancelled too.
  CancelTweens(copy);
  tween::MoveLocalAlong(copy, Curve::Bezier(start, control(0.3f), control(0.7f), end), kFlightSeconds)
      .SetEase(ease)
      .OnComplete([&copy, type, arrived] {
        Burst(copy);
        if (CounterHud::current) CounterHud::current->PopReceiveItem(type);
        if (arrived) arrived();
      });
}

}  // namespace

void Flights::FlyObj_Exp(ItemType type, int display, const Object& from3D, bool needRefresh) {
  const std::optional<Counter> counter = CounterOf(type);
  if (!counter || !CanFlyOverHud()) return;
  if (!Seen(TargetOf(*counter))) {
    if (needRefresh) Refresh(*counter);
    return;
  }
  const Vec3 start = HudPointAt(Camera::Main()->WorldToScreen(from3D.transform().position()));
  const Vec3 end = OnHud(TargetOf(*counter).transform().position());
  // Given to the first icon alone, so that refresh and sound come at most once per call; with a
  // `display` of 0 neither happens.
  const Action firstArrived = [counter, needRefresh] {
    if (needRefresh) Refresh(*counter);
    if (counter->refresh && SoundHandler::instance)
      SoundHandler::instance->PlayEffectSound("Merge/Coin_Get", 1);
  };
  for (int i = 0; i < display; ++i) {
    const Ref<Object> copy = PlaceOnHud(*LoadTemplate(counter->icon), start);
    tween::MoveLocal(copy, LazyUtils::RandomFlatCircle2D(start, 120, RunState<Scatter>()), 0.5f)
        .SetDelay(i * kStagger)
        .SetEase(Ease::OutBack);
    // Each scatter is over before its swing: icon 7 waits 0.35 s, scatters until 0.85 s, swings at
    // 1.14 s and lands at 1.64 s.
    DelayedCall(copy, 0.65f + i * 0.07f,
                [=] { SwingToCounter(*copy, end, Ease::InQuart, type, i == 0 ? firstArrived : nullptr); });
  }
}

void Flights::Fly2DToLeftTop(ItemType type, int display, const Object& from) {
  const std::optional<Counter> counter = CounterOf(type);
  if (!counter || !CanFlyOverHud()) return;
  if (!Seen(TargetOf(*counter))) return Refresh(*counter);
  const Vec3 start = HudPointAt(ScreenPoint(from).value_or(screen().size() / 2.0f));
  // The start goes back to a world position because Fly2DCoinTo2D takes those and converts them
  // itself.
  Fly2DCoinTo2D(*LoadTemplate(counter->icon),
                CounterHud::current->flyObjParent->transform().TransformPoint(start),
                TargetOf(*counter).transform().position(), type, display, [counter] { Refresh(*counter); });
}

void Flights::LendCounter(ItemType type, Object& standIn) {
  if (const std::optional<Counter> counter = CounterOf(type))
    StandIns()[counter->icon] = Ref<Object>(standIn);
}

void Flights::AddItemAndFlyFrom3D(const Object& from3D, ItemType getItem, int getValue) {
  // 500 coins show 8 icons, and 0 still shows one. No refresh is asked for here, as a hidden
  // counter would be refreshed at once, before the grant below.
  FlyObj_Exp(getItem, std::clamp(getValue, 1, 8), from3D, false);
  if (getItem != ItemType::Coin && getItem != ItemType::Gem) return;
  Wallet::AddItem(getItem, getValue);
  DelayedCall(1, [getItem] { Refresh(*CounterOf(getItem)); });
}

void Flights::Fly2DCoinTo2D(const Object& icon, const Vec3& from, const Vec3& target, ItemType itemType,
                            int count, Action action) {
  if (!CanFlyOverHud()) return;
  const Vec3 start = OnHud(from);
  const Vec3 end = OnHud(target);
  for (int i = 0; i < count; ++i) {
    const Ref<Object> copy = PlaceOnHud(icon, start);
    const int across = RunState<Scatter>().Range(-80, 80);
    const int up = RunState<Scatter>().Range(-80, 80);
    tween::MoveLocal(copy, start + Vec3(across, up, 0), 0.1f).SetEase(Ease::InQuad);
    // The first two icons leave before their 0.1 s scatter is done, at 0 and 0.05 s, and swing
    // from wherever they have got to.
    DelayedCall(copy, i * kStagger, [=] { SwingToCounter(*copy, end, Ease::InQuad, itemType, nullptr); });
  }
  if (action) DelayedCall(kActionDelay, std::move(action));
}

void Flights::Fly3DCoinTo3D(const Object& icon, const Vec3& from, const Vec3& target, int count,
                            Action action) {
  if (!Camera::Main()) return;
  // At a distance of 10 the control points rise by 7.8, and the middle of the curve by three
  // quarters of that, 5.85.
  const Vec3 lift = kUp * (0.78f * Distance(from, target));
  const Curve arc =
      Curve::Bezier(from, Lerp(from, target, 0.3f) + lift, Lerp(from, target, 0.7f) + lift, target);
  for (int i = 0; i < count; ++i) {
    const Ref<Object> copy = Instantiate(icon, from, icon.transform().localRotation());
    copy->transform().SetLocalScale(Vec3(1));
    tween::MoveAlong(copy, arc, kFlightSeconds)
        .SetDelay(i * kStagger)
        .SetEase(Ease::InQuad)
        .OnComplete([copy] { Burst(*copy); });
  }
  if (action) DelayedCall(kActionDelay, std::move(action));
}

void Flights::Fly3DTo3DOnlyFly(Object& object, const Vec3& target, Action action, float flyTime,
                               float heightScale) {
  const float half = 0.3f * flyTime;
  tween::MoveX(object, target.x, 2 * half);
  tween::MoveZ(object, target.z, 2 * half);
  // The peak is measured from the target's height, not the start's. With a `flyTime` of 1 it is
  // reached at 0.3 s and the landing at 0.6 s, together with the sideways moves.
  tween::MoveY(object, target.y + 5 * heightScale, half)
      .SetEase(Ease::OutQuad)
      .OnComplete([&object, target, half, action = std::move(action)] {
        tween::MoveY(object, target.y, half).SetEase(Ease::InCubic).OnComplete(action);
      });
}
