// Changes to the profile's currencies, boxes, counters and countdowns. Nothing here saves, and no counter on
// screen is refreshed unless a flag asks for it. CommonUtil offers the same operations.
#pragma once

#include "data/vocabulary/item_type.h"
#include "engine/core/date_time.h"

struct Wallet {
  // A negative value spends. A balance stops at 0 and at the largest int, so test the price first.
  static void AddCoin(int value);
  static void AddGem(int value);
  static void AddNormalBox(int value) { AddBox(value, false); }
  static void AddBox(int value, bool needRefreshUI);
  static void AddSilverBox(int value, bool needRefreshUI);
  static void AddGoldBox(int value, bool needRefreshUI);
  // The level follows only with `needRefreshUI`.
  static void AddExp(int value, bool needRefreshUI);
  // Raises the level to what the experience has reached, unless the last level's popup is still open.
  static void checkNextLv();

  // Grants anything, by item key or template key. What is no currency or box waits on the ship.
  static void AddItem(int item, int value);

  // By UserIntMapId. What was never set reads 0.
  static int GetIntMap(int id);
  static void SetIntMap(int id, int value);

  // By KY_CountItem. What was never set reads 0, which is earlier than any real time.
  static engine::Ticks GetCountDownValue(int id);
  static engine::Ticks GetCountDownTime(int id) { return GetCountDownValue(id); }
  static void SetCountDownValue(int id, engine::Ticks value);
  static void AddCountDownValue(int id, engine::Ticks value);
  // From the stored time to `target`, never below 0. Creates the entry if need be.
  static engine::Ticks GetCountDownTimeGone(int id, engine::Ticks target);
};
