/*
 * Holds what the popup screens share: paying and granting goods, and opening and closing a screen
 * over the board. Buy leads a purchase through a video or through Pay and passes on the action
 * that hands out the goods; the Grant overloads come together in one that gives them and saves.
 * Open holds the board and can hide the HUD groups, and Close undoes both, with OnDestroy
 * releasing the board if Close was never reached.
 */
#include "meta/screens/meta_screen.h"

#include "board/boxes/drop_boxes.h"
#include "board/input/board_touch.h"
#include "board/master/game_master.h"
#include "data/save/save_data_manager.h"
#include "engine/animation/tween.h"
#include "engine/scene/world.h"
#include "hud/overlay/overlay_game_ui.h"
#include "platform/advertising/ads.h"
#include "services/common_util.h"
#include "services/notices/gain_panel.h"
#include "services/notices/notice_lines.h"

using namespace engine;

namespace {

UserProfile& Profile() { return SaveDataManager::GetProfile(); }

// Any currency but coins reads the gem balance, so Pay refuses other types before asking.
int Balance(ItemType currency) { return currency == ItemType::Coin ? Profile().userCoin : Profile().userGem; }

}  // namespace

// Paying

bool MetaPurchase::Pay(ItemType currency, int price, ItemType notice) {
  if (currency != ItemType::Coin && currency != ItemType::Gem)
    throw std::invalid_argument("only coins and gems pay");
  // A price equal to the balance can be paid: 50 of 50 leaves 0. On refusal nothing is taken, and
  // the notice tells what the player lacks.
  if (Balance(currency) < price) {
    QN_BlockNotification::NotEnoughRes(notice);
    return false;
  }
  if (currency == ItemType::Coin) {
    CommonUtil::AddCoin(-price);
  } else {
    CommonUtil::AddGem(-price);
  }
  return true;
}

// With coins or gems the goods are granted at once, and only if the price was taken. With a video
// the action is handed to the ads manager and the price is not used.
void MetaPurchase::Buy(Payment payment, int price, KY_AdsType placement, Action grant) {
  switch (payment) {
    case Payment::Video: return OneAdsManager::PlayRewardVideo(placement, std::move(grant));
    case Payment::Coins:
      if (Pay(ItemType::Coin, price)) grant();
      return;
    case Payment::Gems:
      if (Pay(ItemType::Gem, price)) grant();
      return;
  }
}

void MetaPurchase::Grant(int item, int count) { Grant(OrderedMap<int, int>{{item, count}}); }

void MetaPurchase::Grant(const std::vector<GameItem>& items) {
  OrderedMap<int, int> goods;
  // Adds up entries of the same item, since the map holds one count for each: 2 and 3 of one item
  // become 5.
  for (const GameItem& item : items) goods[item.itemId] += item.carryNumber;
  Grant(goods);
}

void MetaPurchase::Grant(const OrderedMap<int, int>& items) {
  // With a panel the goods go through it, otherwise straight to the player. It is one or the
  // other, so nothing is granted twice.
  if (const Ref<QN_BlockGainNotice> panel = QN_BlockGainNotice::instance) {
    panel->ShowAddItem(items, true);
  } else {
    for (const auto& [item, count] : items) CommonUtil::AddItem(item, count);
  }
  SaveDataManager::SaveUserProfile_Locally();
}

void MetaPurchase::RefreshHud() {
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->RefreshTop3();
  if (const Ref<DropItemManager> drops = DropItemManager::Instance) drops->SetupButton();
}

// The screen

void MetaScreen::Describe(Type<MetaScreen>& type) { type.Field("theAni", &MetaScreen::theAni); }

void MetaScreen::OnDestroy() {
  // Gone without closing, as when the scene ends: the board must not stay still.
  GiveBoardBack();
}

void MetaScreen::Open(bool stepHudAside) {
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance; hud && stepHudAside) {
    hud->HideTopGp(true);
    hud->HideDownGp(true);
  }
  HoldBoard();
}

void MetaScreen::Close(bool resumeHud, bool deliverLoot, float seconds) {
  // Only the first call closes. Further taps while the screen fades would otherwise resume the HUD
  // and deliver the loot again.
  if (std::exchange(closing_, true)) return;
  if (theAni) theAni->Play(CommonUtil::closeAni);
  DestroyAfter(&object(), seconds);
  // The board is free as soon as closing begins, not after the seconds that the closing clip is
  // given.
  GiveBoardBack();
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance; hud && resumeHud) {
    hud->ResumeTopGp(true);
    hud->ResumeDownGp(true);
  }
  // Bound to nothing, since the screen is gone by then.
  if (deliverLoot) {
    DelayedCall(kLootAfter, [] {
      if (const Ref<GameMaster> master = GameMaster::instance) master->ShowLootDrop();
    });
  }
}

void MetaScreen::HoldBoard() { board_.Hold(); }

// Runs twice for a screen that was closed, from Close and again from OnDestroy, so a second
// release must do no harm.
void MetaScreen::GiveBoardBack() { board_.Release(); }
