// Small icons that fly from where something was gained to where it is kept. CommonUtil offers the same
// operations. Without a main camera nothing flies and no action runs.
//
// A fly template has two children: the first is shown on the way, the second bursts on arrival.
#pragma once

#include <functional>

#include "data/vocabulary/item_type.h"
#include "engine/scene/object.h"

struct Flights {
  using Action = std::function<void()>;

  // From an object in the world to the counter of stars, coins, gems or boxes; other types show nothing.
  static void FlyObj_Exp(ItemType type, int display, const engine::Object& from3D, bool needRefresh);
  // The same from a part of the interface. The counter is always refreshed.
  static void Fly2DToLeftTop(ItemType type, int display, const engine::Object& from);
  // Grants coins or gems, and only shows anything else.
  static void AddItemAndFlyFrom3D(const engine::Object& from3D, ItemType getItem, int getValue);

  // In these two, `action` runs 0.4 s after the call, whatever has become of the caller: let it capture
  // handles. Between two world positions of the home overlay.
  static void Fly2DCoinTo2D(const engine::Object& icon, const engine::Vec3& from, const engine::Vec3& target,
                            ItemType itemType, int count, Action action);
  // Along arcs in the world.
  static void Fly3DCoinTo3D(const engine::Object& icon, const engine::Vec3& from, const engine::Vec3& target,
                            int count, Action action);

  // A screen that hides the HUD's counter of coins, gems or stars lends its own while it is up, so that icons
  // land where the player sees the sum grow. Once the stand-in is gone or hidden the HUD's is used again.
  static void LendCounter(ItemType type, engine::Object& standIn);

  // The object itself hops, and lands after 0.6 of `flyTime`. This one needs no camera.
  static void Fly3DTo3DOnlyFly(engine::Object& object, const engine::Vec3& target, Action action,
                               float flyTime, float heightScale);
};
