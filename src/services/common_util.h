// One name for the helpers that the whole game uses: keys, the wallet, item values, flights, and a few more.
#pragma once

#include "data/vocabulary/item_keys.h"
#include "services/flights/flights.h"
#include "services/wallet/item_values.h"
#include "services/wallet/wallet.h"

struct CommonUtil : ItemKeys, Wallet, ItemValues, Flights {
  // The clips with which popups open and close.
  static constexpr std::string_view openAni = "UI_Scale_FadeIn_1";
  static constexpr std::string_view closeAni = "UI_Scale_FadeOut_1";

  static bool IsPointerOverUIObject();
  static void OnShowAskForReview();
  static void SetLayerRecursively(engine::Object& object, int layer) { object.SetLayerWithChildren(layer); }
  // Shows or hides all board items of a type, and their sell prices. Heroes always stay.
  static void EnableDisableAllTypeOfDragBlock(ItemType type, bool isEnable, bool isEnableSellPrice);
};
