/*
 * Fills the shop's rows, counts down to the next renewal, and routes each tap to a purchase paid
 * by gems, coins or a rewarded video. Setup and DrawReturn both go through Open, whose Init must
 * register the rows by id before Refresh can find them. A tapped row passes its id to
 * OnClickBuyBtn, which picks the handler; the saved counters, not the rows, decide what is still
 * for sale. Video rewards may arrive when the shop has gone, so their callbacks look at the static
 * Instance again. Closing clears Instance first, so that a fading shop is never taken for the
 * current one.
 */
#include "meta/shop/master_shop.h"

#include "buildings/details/building_details.h"
#include "buildings/heroes/hero_details.h"
#include "data/save/save_data_manager.h"
#include "engine/core/format.h"
#include "engine/core/run_state.h"
#include "engine/host/host.h"
#include "engine/scene/world.h"
#include "engine/text/unicode.h"
#include "hud/overlay/open_over_hud.h"
#include "hud/overlay/overlay_game_ui.h"
#include "meta/draws/buy_chest.h"
#include "meta/draws/draw_somethings.h"
#include "meta/popups/quick_purchase.h"
#include "platform/advertising/ads.h"
#include "services/clock/daily_reset.h"
#include "services/common_util.h"
#include "services/flights/flights.h"
#include "services/game_signals.h"
#include "services/lazy_utils.h"
#include "services/notices/notice_lines.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

namespace {

constexpr std::string_view kTemplate = "Prefabs/KY_MasterShop";
constexpr int kFreeInText = 610;
constexpr int kNoVideosLeftText = 20006;
constexpr int kVideoBoxes = 10;
constexpr int kVideoCoins = 50;

// The rows whose draw is free by video once in a while, and otherwise costs gems.
struct DrawRow {
  // Also the key by which BuyDraw and RefreshDrawRows find the row, so the order of the table does
  // not matter.
  ShopItemId id;
  KY_CountItem countdown;  // the device's time of the last free draw
  // The length of the wait for the next free draw; until it has passed, the draw costs `gems`.
  int days;
  int gems;
  KY_AdsType placement;
  DrawTypeEnum draw;
};
// For example, the enhance row is free by video once more than 7 days have passed since its last
// free draw, and costs 100 gems until then.
constexpr DrawRow kDrawRows[] = {
    {ShopItemId::IGI_DailyWeapon, KY_CountItem::Shop_DailyWeaponSeeDate, 1, 50, KY_AdsType::Shop_DailyWeapon,
     DrawTypeEnum::WeaponDraw_1},
    {ShopItemId::IGI_EnhanceWeapon, KY_CountItem::Shop_EnhanceWeaponSeeDate, 7, 100,
     KY_AdsType::Shop_EnhanceWeapon, DrawTypeEnum::WeaponEnhanceDraw_1},
    {ShopItemId::IGI_RandomHero, KY_CountItem::Shop_RandomHero, 5, 100, KY_AdsType::Shop_RandomHero,
     DrawTypeEnum::SuperDraw_1},
};

UserProfile& Profile() { return SaveDataManager::GetProfile(); }

void PlaySound(std::string_view sound) {
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound(sound, 1);
}

// Unset parts are skipped, since a row leaves unset whatever it does not use.
void Show(const Ref<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Say(const Ref<FontPro>& label, std::string_view text) {
  if (label) label->SetText(text);
}

// Strictly more than the period since the last free draw: exactly a day after it, gems are still asked.
bool IsFreeNow(const DrawRow& row) {
  return host().UtcNow() - CommonUtil::GetCountDownTime(row.countdown) > row.days * kTicksPerDay;
}

}  // namespace

// A row

void KY_MasterShopCell::Describe(Type<KY_MasterShopCell>& type) {
  type.Field("Id", &KY_MasterShopCell::Id)
      .Field("Title", &KY_MasterShopCell::Title)
      .Field("SubTitle", &KY_MasterShopCell::SubTitle)
      .Field("ItemIcon", &KY_MasterShopCell::ItemIcon)
      .Field("PriceTag", &KY_MasterShopCell::PriceTag)
      .Field("Price_Real", &KY_MasterShopCell::Price_Real)
      .Field("Button", &KY_MasterShopCell::Button)
      .Field("TimeLeft", &KY_MasterShopCell::TimeLeft)
      .Field("BlackMask", &KY_MasterShopCell::BlackMask)
      .Field("OtherText", &KY_MasterShopCell::OtherText)
      .Field("OtherRect", &KY_MasterShopCell::OtherRect)
      .Operation("OnClickBuy", &KY_MasterShopCell::OnClickBuy);
}

// A new row starts without its sold-out mask; the refresh of its page puts the mask back where the
// counters ask for it.
void KY_MasterShopCell::OnCreate() { Show(BlackMask, false); }

void KY_MasterShopCell::OnClickBuy() {
  // Instance is empty once the shop has begun to close, so a late tap on a fading row reaches no
  // shop unless a new one is already open.
  if (const Ref<KY_MasterShop> shop = KY_MasterShop::Instance) shop->OnClickBuyBtn(Id);
}

void KY_MasterShopCell::SetTimeLeft(Ticks target) {
  Say(TimeLeft, LazyUtils::ToTimeLeft(target - host().UtcNow()));
}

// Opening and closing

void KY_MasterShop::Describe(Type<KY_MasterShop>& type) {
  type.Base<MetaScreen>()
      .Field("cellLink", &KY_MasterShop::cellLink)
      .Field("top_Coin", &KY_MasterShop::top_Coin)
      .Field("top_Gem", &KY_MasterShop::top_Gem)
      .Field("top_Box", &KY_MasterShop::top_Box)
      .Field("gem_btn", &KY_MasterShop::gem_btn)
      .Field("box_btn", &KY_MasterShop::box_btn)
      .Field("troop_btn", &KY_MasterShop::troop_btn)
      .Field("gem_Page", &KY_MasterShop::gem_Page)
      .Field("box_Page", &KY_MasterShop::box_Page)
      .Field("troop_Page", &KY_MasterShop::troop_Page)
      .Field("box_toolPf", &KY_MasterShop::box_toolPf)
      .Field("box_refreshTime", &KY_MasterShop::box_refreshTime)
      .Field("troop_refreshTime", &KY_MasterShop::troop_refreshTime)
      .Operation("OnClickGemPage", &KY_MasterShop::OnClickGemPage)
      .Operation("OnClickBoxPage", &KY_MasterShop::OnClickBoxPage)
      .Operation("OnClickTroopPage", &KY_MasterShop::OnClickTroopPage)
      .Operation("OnClickExit", &KY_MasterShop::OnClickExit);
}

void KY_MasterShop::OnCreate() {
  Instance = this;
  if (box_toolPf) box_toolPf->object().SetActive(false);
  // A day that begins while the shop is open renews its rows; the renewal itself listens from the start.
  gameSignals().dayBegan.Add(this, [this] { Refresh(); });
}

void KY_MasterShop::OnStart() {
  // Static, so it outlives the shop that sets it.
  opened = true;
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->SetHint();
}

void KY_MasterShop::OnDestroy() {
  // A closing shop is destroyed after its fade, when a newer one may already be registered;
  // clearing Instance without this test would cut the new shop off from its rows and callbacks.
  if (Instance.get() == this) Instance = nullptr;
  MetaScreen::OnDestroy();
}

KY_MasterShop& KY_MasterShop::Open() {
  // An open shop is reused and only initialised again, so at most one current shop exists.
  if (!Instance) Instance = OpenOverHud<KY_MasterShop>(kTemplate);
  KY_MasterShop& shop = *Instance;
  // The HUD's counters step aside with its groups: what is bought flies to the shop's own.
  if (shop.top_Coin) Flights::LendCounter(ItemType::Coin, shop.top_Coin->object());
  if (shop.top_Gem) Flights::LendCounter(ItemType::Gem, shop.top_Gem->object());
  shop.Init();
  return shop;
}

void KY_MasterShop::Init() {
  // Emptied first because Init also runs on a shop that is already open. Two linked rows with the
  // same id leave the later one registered, and only that one is refreshed.
  cellList.clear();
  for (const Ref<KY_MasterShopCell>& cell : cellLink) {
    if (cell) cellList[cell->Id] = cell;
  }
  // Rows made for the tools are registered again as they are refreshed.
  if (theAni) theAni->Restart(CommonUtil::openAni);
  // The detail panels of buildings and heroes are closed so that they do not stay open along with
  // the shop.
  UI_BuildingDetails::ClosePanelIfExist();
  UI_HeroDetails::ClosePanelIfExist();
  PlaySound("Touch_Popup");
  // A day may have begun since the game started; the offers renew before they are shown.
  QN_DailyReset::CheckChangeDay();
}

void KY_MasterShop::Setup() {
  KY_MasterShop& shop = Open();
  // The base must be named here: the shop's own Open() without arguments hides MetaScreen::Open.
  // The page is selected before the refresh, because the clock is written only for the page that
  // is current.
  shop.MetaScreen::Open(true);
  shop.SelectPage(pageType::gem);
  shop.Refresh();
}

void KY_MasterShop::DrawReturn() {
  // Starting the draw closed the former shop and cleared Instance, so this normally builds a new
  // one, and the board, given back by that closing, is held again below.
  KY_MasterShop& shop = Open();
  // The HUD's groups stayed aside while the reveal was on.
  shop.MetaScreen::Open(false);
  // The draw rows are refreshed with the troop page, so the player comes back to where the draw
  // was bought.
  shop.SelectPage(pageType::troop);
  shop.Refresh();
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->ResumeAllUI(true);
}

void KY_MasterShop::OnClickExit() {
  // A second tap during the fade would otherwise start the closing, and the return of the HUD,
  // once more.
  if (closing()) return;
  // The next Setup makes a new shop, also while this one fades.
  if (Instance.get() == this) Instance = nullptr;
  Close(true, true);
  PlaySound("Touch_Cancel");
}

void KY_MasterShop::RenewShop() {
  // Works on saved counters alone and touches no row, so it can run with no shop open; an open
  // shop shows the result through its own dayBegan listener.
  CommonUtil::SetIntMap(UserIntMapId::Shop_DailyGemAdsBuy, 0);
  CommonUtil::SetIntMap(UserIntMapId::Shop_5BoxAdsBuy, 0);
  renew_Troop();
  renew_Item();
}

void KY_MasterShop::ListenForNewDays() {
  struct Listening {
    bool on = false;
  };
  // The exchange sets the flag and returns its former value: the first call gets false and goes on
  // to add the listener, and later calls in the run get true and leave. Without it, each call
  // would add another renewal per day, rolling the offers again.
  if (std::exchange(RunState<Listening>().on, true)) return;
  gameSignals().dayBegan.Add([] { RenewShop(); });
}

// Pages

void KY_MasterShop::OnClickGemPage() { ShowPage(pageType::gem); }
void KY_MasterShop::OnClickBoxPage() { ShowPage(pageType::box); }
void KY_MasterShop::OnClickTroopPage() { ShowPage(pageType::troop); }

void KY_MasterShop::ShowPage(pageType page) {
  // Selected first, since ShowClock below looks at nowPageType to choose the label.
  SelectPage(page);
  RefreshPage(page);
  PlaySound("Touch_Cancel");
  ShowClock();
}

void KY_MasterShop::SelectPage(pageType page) {
  nowPageType = page;
  Show(gem_Page, page == pageType::gem);
  Show(box_Page, page == pageType::box);
  Show(troop_Page, page == pageType::troop);
  ShowTabs();
}

void KY_MasterShop::ShowTabs() {
  // The current tab shows its raised face; the others show the one beneath it.
  for (const auto& [tab, page] :
       {std::pair{gem_btn, pageType::gem}, {box_btn, pageType::box}, {troop_btn, pageType::troop}}) {
    if (tab) tab->object().SetActive(page == nowPageType);
  }
}

void KY_MasterShop::Refresh() {
  // The counters at the top belong to no page, so they are written here and after purchases, not
  // by the one-second refresh.
  setTop();
  ShowTabs();
  RefreshPage(pageType::gem);
  RefreshPage(pageType::box);
  RefreshPage(pageType::troop);
  ShowClock();
}

void KY_MasterShop::setTop() {
  const UserProfile& profile = Profile();
  Say(top_Coin, std::to_string(profile.userCoin));
  Say(top_Gem, std::to_string(profile.userGem));
  Say(top_Box, std::to_string(profile.normalBox));
  MetaPurchase::RefreshHud();
}

void KY_MasterShop::RefreshPage(pageType page) {
  switch (page) {
    case pageType::gem: return RefreshGemRow();
    // The box page has two sources: the video row is refreshed here, and the tool rows are built
    // and filled by check_BuyTools.
    case pageType::box: RefreshBoxRow(); return check_BuyTools();
    case pageType::troop: RefreshDrawRows(); return check_Troop();
  }
}

void KY_MasterShop::OnFrame(float dt) {
  _timer1s -= dt;
  if (_timer1s > 0) return;
  // Set back to a full second rather than increased by one, so a long frame causes one refresh and
  // not a burst of them.
  _timer1s = 1;
  // A day that begins meanwhile renews the offers, and the dayBegan listener refreshes the rows.
  QN_DailyReset::CheckChangeDay();
  // The visible page alone is redone each second, which keeps its countdowns moving; a hidden page
  // is refreshed when its tab is tapped.
  RefreshPage(nowPageType);
  ShowClock();
}

void KY_MasterShop::ShowClock() {
  const std::string left = LazyUtils::ToTimeLeft_1HV2(LazyUtils::TimeUntilNextDay());
  // The gem page has no such label; its row shows the time left itself once its videos are used
  // up.
  if (nowPageType == pageType::box) Say(box_refreshTime, left);
  if (nowPageType == pageType::troop) Say(troop_refreshTime, left);
}

KY_MasterShopCell* KY_MasterShop::Cell(ShopItemId id) {
  const Ref<KY_MasterShopCell>* cell = cellList.Find(id);
  // Null both for an id that was never registered and for a row reference that is empty. The
  // refresh methods skip such a row, so a template may lack it.
  return cell && *cell ? cell->get() : nullptr;
}

// Rows

void KY_MasterShop::RefreshGemRow() {
  KY_MasterShopCell* cell = Cell(ShopItemId::ADS_GemDaily);
  if (!cell) return;
  const int watched = CommonUtil::GetIntMap(UserIntMapId::Shop_DailyGemAdsBuy);
  const bool usedUp = watched >= DAILY_GEM_ADS;
  Show(cell->BlackMask, usedUp);
  if (cell->Button) cell->Button->SetInteractable(!usedUp);
  // Shows what is left, not what was watched: with 2 a day, one watched video gives 1/2. The lower
  // bound of 0 keeps a counter above the limit from showing a negative number.
  Say(cell->Price_Real, Format("{}/{}", std::max(DAILY_GEM_ADS - watched, 0), DAILY_GEM_ADS));
  if (usedUp) cell->SetTimeLeft(LazyUtils::NextMidNight());
}

void KY_MasterShop::RefreshBoxRow() {
  KY_MasterShopCell* cell = Cell(ShopItemId::IGI_Box01);
  if (!cell) return;
  const int left = KY_PopupBuyBox::VideosLeft();
  // The count comes from the box popup, the same source that BuyBoxesByVideo asks, so the row and
  // the purchase agree on when the videos have run out.
  Say(cell->Price_Real, Format("{}/{}", left, DAILY_5BOX_ADS));
  Show(cell->BlackMask, left <= 0);
  if (left <= 0) cell->SetTimeLeft(LazyUtils::NextMidNight());
}

void KY_MasterShop::RefreshDrawRows() {
  for (const DrawRow& row : kDrawRows) {
    KY_MasterShopCell* cell = Cell(row.id);
    if (!cell) continue;
    // The hero row is switched on at each refresh, whatever state it had before.
    if (row.id == ShopItemId::IGI_RandomHero) cell->object().SetActive(true);
    const bool free = IsFreeNow(row);
    // The gem price and the free label exclude each other. Both are set on each pass, because a
    // row can turn free while the page is open.
    Show(cell->PriceTag, !free);
    if (!cell->OtherText.empty() && cell->OtherText[0]) cell->OtherText[0]->object().SetActive(free);
    if (free) {
      // Clears the countdown that an earlier pass may have left.
      Say(cell->TimeLeft, "");
      continue;
    }
    // The moment the wait ends. With 7 days and a last free draw on Monday at noon, this is the
    // next Monday at noon, and the text counts down to it.
    const Ticks freeAt = CommonUtil::GetCountDownTime(row.countdown) + row.days * kTicksPerDay;
    Say(cell->TimeLeft, ReplaceAll(GameLanguageManager::GetText(kFreeInText), "<VALUE>",
                                   LazyUtils::ToTimeLeft(freeAt - host().UtcNow())));
  }
}

// Buying

void KY_MasterShop::OnClickBuyBtn(ShopItemId id) {
  PlaySound("UI_Click");
  // While the shop fades, a tap still makes its sound but buys nothing.
  if (closing()) return;
  switch (id) {
    case ShopItemId::ADS_GemDaily: return BuyGems();
    case ShopItemId::IGI_Box01: return BuyBoxesByVideo();
    // 10 gems for 20 boxes, or 0.5 gems a box; the next row takes 18 for 40, which is 0.45 a box.
    case ShopItemId::IGI_Box02: return BuyBoxes(10, 20);
    case ShopItemId::IGI_Box03: return BuyBoxes(18, 40);
    case ShopItemId::IGI_DailyWeapon:
    case ShopItemId::IGI_EnhanceWeapon:
    case ShopItemId::IGI_RandomHero: return BuyDraw(id);
    case ShopItemId::IGI_TroopsI:
      // The three keys must belong to the same offer as in kTroopOffers, which the refresh and the
      // renewal use. They are plain integers, so a mix-up compiles without complaint.
      return buyTroop(UserIntMapId::Shop_TroopId_1, UserIntMapId::Shop_TroopPay_1,
                      UserIntMapId::Shop_TroopBuyed_1);
    case ShopItemId::IGI_TroopsII:
      return buyTroop(UserIntMapId::Shop_TroopId_2, UserIntMapId::Shop_TroopPay_2,
                      UserIntMapId::Shop_TroopBuyed_2);
    case ShopItemId::IGI_TroopsIII:
      return buyTroop(UserIntMapId::Shop_TroopId_3, UserIntMapId::Shop_TroopPay_3,
                      UserIntMapId::Shop_TroopBuyed_3);
    case ShopItemId::IGI_Wood:
      // The arguments run level, bought, stock, payment, while the counters are stored as bought,
      // stock, level, payment. The keys must match the offsets in ToolOffer, or a purchase would
      // read other counters than its row shows.
      return buyTools(ItemType::Wood, UserIntMapId::Shop_Wood_Lv, UserIntMapId::Shop_Wood_Buy,
                      UserIntMapId::Shop_Wood_Max, UserIntMapId::Shop_Wood_Pay);
    case ShopItemId::IGI_Rock:
      return buyTools(ItemType::Rock, UserIntMapId::Shop_Stone_Lv, UserIntMapId::Shop_Stone_Buy,
                      UserIntMapId::Shop_Stone_Max, UserIntMapId::Shop_Stone_Pay);
    case ShopItemId::IGI_Harmmer:
      return buyTools(ItemType::Hammer, UserIntMapId::Shop_Harmmer_Lv, UserIntMapId::Shop_Harmmer_Buy,
                      UserIntMapId::Shop_Harmmer_Max, UserIntMapId::Shop_Harmmer_Pay);
    case ShopItemId::IGI_Telescope:
      return buyTools(ItemType::Telescope, UserIntMapId::Shop_Telescope_Lv, UserIntMapId::Shop_Telescope_Buy,
                      UserIntMapId::Shop_Telescope_Max, UserIntMapId::Shop_Telescope_Pay);
    case ShopItemId::IGI_TreasureKey:
      return buyTools(ItemType::TreasureKey, UserIntMapId::Shop_Key_Lv, UserIntMapId::Shop_Key_Buy,
                      UserIntMapId::Shop_Key_Max, UserIntMapId::Shop_Key_Pay);
    case ShopItemId::IGI_Scroll:
      return buyTools(ItemType::Scroll, UserIntMapId::Shop_Scroll_Lv, UserIntMapId::Shop_Scroll_Buy,
                      UserIntMapId::Shop_Scroll_Max, UserIntMapId::Shop_Scroll_Pay);
    case ShopItemId::Coin_01: return BuyCoins(Payment::Video, 0, kVideoCoins);
    // 5 gems for 100 coins is 20 coins a gem; the next row gives 500 for 20, or 25 a gem.
    case ShopItemId::Coin_02: return BuyCoins(Payment::Gems, 5, 100);
    case ShopItemId::Coin_03: return BuyCoins(Payment::Gems, 20, 500);
  }
}

void KY_MasterShop::BuyGems() {
  // The masked row takes no tap; this holds for a second tap before the mask shows.
  if (CommonUtil::GetIntMap(UserIntMapId::Shop_DailyGemAdsBuy) >= DAILY_GEM_ADS) return;
  OneAdsManager::PlayRewardVideo(KY_AdsType::Shop_AdsGem, [] {
    // Read again when the reward arrives, since another video may have counted or a new day begun
    // since the tap.
    const int watched = CommonUtil::GetIntMap(UserIntMapId::Shop_DailyGemAdsBuy);
    if (watched >= DAILY_GEM_ADS) return;
    // Raised before the grant, because Grant saves at once: the save then holds both the gems and
    // the used video.
    CommonUtil::SetIntMap(UserIntMapId::Shop_DailyGemAdsBuy, watched + 1);
    MetaPurchase::Grant(ItemType::Gem, FREE_GEM_VALUE);
    // The shop may have closed during the video. The gems are granted either way, and only the
    // display depends on an open shop.
    if (const Ref<KY_MasterShop> shop = Instance) {
      shop->RefreshGemRow();
      shop->setTop();
    }
  });
}

void KY_MasterShop::BuyBoxesByVideo() {
  if (KY_PopupBuyBox::VideosLeft() <= 0)
    return QN_BlockNotification::ShowMessage(GameLanguageManager::GetText(kNoVideosLeftText));
  OneAdsManager::PlayRewardVideo(KY_AdsType::Shop_AdsBox, [] {
    // Asked again for the reward, as in BuyGems, so that the limit also holds when the count
    // changed during the video.
    if (KY_PopupBuyBox::VideosLeft() <= 0) return;
    CommonUtil::SetIntMap(UserIntMapId::Shop_5BoxAdsBuy,
                          CommonUtil::GetIntMap(UserIntMapId::Shop_5BoxAdsBuy) + 1);
    MetaPurchase::Grant(ItemType::Box, kVideoBoxes);
    if (const Ref<KY_MasterShop> shop = Instance) {
      shop->RefreshPage(pageType::box);
      shop->setTop();
    }
  });
}

void KY_MasterShop::BuyBoxes(int gems, int boxes) {
  // Pay takes the gems or shows its notice and takes nothing, so nothing may be granted before it
  // says yes.
  if (!MetaPurchase::Pay(ItemType::Gem, gems, ItemType::GemPack)) return;
  MetaPurchase::Grant(ItemType::Box, boxes);
  setTop();
}

void KY_MasterShop::BuyCoins(Payment payment, int price, int coins) {
  // The lambda captures the amount and not the shop, because with a video it may run after this
  // shop has been destroyed.
  MetaPurchase::Buy(payment, price, KY_AdsType::Shop_AdsCoin, [coins] {
    MetaPurchase::Grant(ItemType::Coin, coins);
    if (const Ref<KY_MasterShop> shop = Instance) shop->setTop();
  });
}

void KY_MasterShop::BuyDraw(ShopItemId id) {
  // The result is used without a test for "not found": an id sent here by OnClickBuyBtn must have
  // a row in kDrawRows.
  const DrawRow& row = *std::ranges::find(kDrawRows, id, &DrawRow::id);
  buy = [type = row.draw] { StartDraw(type); };
  if (IsFreeNow(row)) {
    const KY_CountItem countdown = row.countdown;
    // The action is copied into the callback, since the member `buy` goes with the shop and is
    // replaced by the next draw that is tapped.
    OneAdsManager::PlayRewardVideo(row.placement, [action = buy, countdown] {
      action();
      // The wait starts anew when the video pays, not at the tap, so a video that brings no reward
      // leaves the draw free. Draws paid in gems do not move this date.
      CommonUtil::SetCountDownValue(countdown, host().UtcNow());
    });
    return;
  }
  // Not saved here: the reveal saves the price with the draw once it is confirmed, so that leaving the game
  // before then loses neither.
  if (MetaPurchase::Pay(ItemType::Gem, row.gems)) buy();
}

void KY_MasterShop::StartDraw(DrawTypeEnum type) {
  // The hero draw has its own reveal template and draw list; both weapon draws share the other
  // template.
  const bool hero = type == DrawTypeEnum::SuperDraw_1;
  if (!KY_BuyChest::instance)
    KY_BuyChest::instance = KY_BuyChest::Open(hero ? "Prefabs/KY_BuyChest" : "Prefabs/KY_BuyChest_ITEM");
  KY_BuyChest& reveal = *KY_BuyChest::instance;
  if (hero) {
    reveal.GetData(KY_DrawSomethings::ReturnDrawList(DrawTypeEnum::SuperDraw_1));
    reveal.SetupSuper1();
  } else {
    reveal.SetupWeapon1(type == DrawTypeEnum::WeaponEnhanceDraw_1);
    reveal.GetData(KY_DrawSomethings::ReturnDrawItemList(type));
  }
  reveal.SetFromMasterShop();
  // Captures nothing, because the shop that started the draw is gone by the time the reveal
  // closes; DrawReturn opens the shop again by itself.
  reveal.closeCb = [] { DrawReturn(); };
  MetaPurchase::RefreshHud();
  // The reveal covers the HUD, which it gives back when it reopens the shop.
  if (const Ref<KY_MasterShop> shop = Instance) {
    // Cleared before the closing, so that DrawReturn cannot pick up the fading shop. The local
    // reference still reaches it for Close, which leaves the HUD aside and the ship's loot
    // waiting.
    Instance = nullptr;
    shop->Close(false, false);
  }
}
