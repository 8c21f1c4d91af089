// What the screens of the meta game share: each opens over the home islands with the HUD's button groups
// stepping aside and the board held still, pays from the wallet or by a rewarded video, grants through the
// items-gained panel, and on closing gives the HUD and the board back. The shop is the worked example.
#pragma once

#include <functional>
#include <vector>

#include "board/input/board_touch.h"
#include "data/vocabulary/enums.h"
#include "data/vocabulary/item_type.h"
#include "data/vocabulary/records.h"
#include "engine/animation/clip_player.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"

// How an offer is paid. The numbers are saved with the offers.
enum class Payment { Video = 0, Coins = 1, Gems = 2 };

struct MetaPurchase {
  using Action = std::function<void()>;

  // Takes the price from the wallet and says yes, or shows the not-enough notice of `notice` (Coin, Gem, or
  // another type for text 20004) and takes nothing.
  static bool Pay(ItemType currency, int price, ItemType notice);
  static bool Pay(ItemType currency, int price) { return Pay(currency, price, currency); }
  // Pays as the offer says and then runs `grant` once: at once from the wallet, or when the video pays,
  // which may be after the screen has gone (so let it capture handles). Without a video the advertising's
  // notice shows and nothing is granted. Any other code does nothing.
  static void Buy(Payment payment, int price, KY_AdsType placement, Action grant);
  // Hands the goods over through the items-gained panel, which flies currencies to their counters and puts
  // the rest on the ship, and saves at once, so that nothing bought comes twice or goes.
  static void Grant(int item, int count);
  // Several kinds of goods at once, in one panel.
  static void Grant(const engine::OrderedMap<int, int>& items);
  // The same in their order; what comes twice adds up.
  static void Grant(const std::vector<GameItem>& items);
  // The HUD's counters, without the floating gain, as after a purchase.
  static void RefreshHud();
};

class MetaScreen : public engine::Component {
 public:
  static void Describe(engine::Type<MetaScreen>& type);
  void OnDestroy() override;

  // Holds the board and, with `stepHudAside`, has the HUD's groups step aside. The template's own clip brings
  // the screen in.
  void Open(bool stepHudAside);
  // Plays the closing clip, which stops the window's controls at once, gives the board back and destroys the
  // screen `seconds` later. With `resumeHud` the HUD's groups come back; with `deliverLoot` the ship brings
  // ashore what waits on it half a second later.
  void Close(bool resumeHud, bool deliverLoot, float seconds = kCloseSeconds);
  bool closing() const { return closing_; }

  static constexpr float kCloseSeconds = 0.35f;
  static constexpr float kLootAfter = 0.5f;

  engine::Ref<engine::ClipPlayer> theAni;

 private:
  void HoldBoard();
  void GiveBoardBack();

  BoardHold board_;
  bool closing_ = false;
};
