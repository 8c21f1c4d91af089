// The shop's daily offers: three troops on the troop page and six tools on the box page, rolled anew each day
// into the saved counters, so that they stay fixed for the day and survive restarts.
#include <algorithm>

#include "data/save/save_data_manager.h"
#include "data/tables/army_table.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "meta/shop/master_shop.h"
#include "platform/advertising/ads.h"
#include "services/common_util.h"
#include "services/lazy_utils.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

namespace {

// Must equal the number of consecutive row ids that start at IGI_Wood, since the tool rows are
// found by adding an index to it.
constexpr int kTools = 6;
constexpr int kToolGems = 15;
constexpr int kToolCoins = 100;
// Applies to troop prices alone. Tools have their two fixed prices above, and 15 gems against 100
// coins does not follow this rate.
constexpr int kCoinsPerGem = 6;
// Bounds the redraws in renew_Troop, which would never end if there were fewer candidates than
// offers.
constexpr int kRepeats = 100;

struct TroopOffer {
  ShopItemId row;
  int troopKey, payKey, boughtKey;
};
constexpr TroopOffer kTroopOffers[] = {
    {ShopItemId::IGI_TroopsI, UserIntMapId::Shop_TroopId_1, UserIntMapId::Shop_TroopPay_1,
     UserIntMapId::Shop_TroopBuyed_1},
    {ShopItemId::IGI_TroopsII, UserIntMapId::Shop_TroopId_2, UserIntMapId::Shop_TroopPay_2,
     UserIntMapId::Shop_TroopBuyed_2},
    {ShopItemId::IGI_TroopsIII, UserIntMapId::Shop_TroopId_3, UserIntMapId::Shop_TroopPay_3,
     UserIntMapId::Shop_TroopBuyed_3},
};

// The four counters of a tool follow each other: bought today, the day's stock, the level, the payment.
struct ToolOffer {
  ItemType item;
  int buyKey;
  // The renewal copies this into the saved counter, and the rows and purchases read the counter. A
  // changed number here therefore shows from the next renewal on.
  int stock;
  int maxKey() const { return buyKey + 1; }
  int lvKey() const { return buyKey + 2; }
  int payKey() const { return buyKey + 3; }
};
// The order must follow the row ids from IGI_Wood on: entry 0 fills the wood row, entry 5 the
// scroll row.
constexpr ToolOffer kToolOffers[kTools] = {
    {ItemType::Wood, UserIntMapId::Shop_Wood_Buy, 3},
    {ItemType::Rock, UserIntMapId::Shop_Stone_Buy, 3},
    {ItemType::Hammer, UserIntMapId::Shop_Harmmer_Buy, 1},
    {ItemType::Telescope, UserIntMapId::Shop_Telescope_Buy, 1},
    {ItemType::TreasureKey, UserIntMapId::Shop_Key_Buy, 1},
    {ItemType::Scroll, UserIntMapId::Shop_Scroll_Buy, 1},
};

int Get(int id) { return CommonUtil::GetIntMap(id); }
void Set(int id, int value) { CommonUtil::SetIntMap(id, value); }

// A uniform integer in [from, to).
int Roll(int from, int to) { return sharedRandom().Range(from, to); }

// An offer names a troop of ours that the table has; a day without a renewal yet leaves 0, which sells
// nothing, whatever the payment.
bool IsOffered(int templateKey) {
  // The last digit of a key is the level and the rest the unit: 1012 is unit 101 at level 2.
  const int unit = templateKey / 10;
  return CommonUtil::CheckIfFriendlyUnit(unit) && StaticArmyData::armyMap.Find(unit) != nullptr;
}

// A video maps to None, for which getTroopsCost gives 0.
ItemType CurrencyOf(Payment payment) {
  return payment == Payment::Coins  ? ItemType::Coin
         : payment == Payment::Gems ? ItemType::Gem
                                    : ItemType::None;
}

// Payments are saved as plain integers, so a code is tested before it is used as a Payment to buy.
bool IsPayment(int code) { return code >= 0 && code <= 2; }

void Show(const Ref<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

template <class Part>
Part* At(const std::vector<Ref<Part>>& parts, std::size_t index) {
  // Gives null for a list that is too short as well as for an unset entry, so callers can ask for
  // any part by its index.
  return index < parts.size() && parts[index] ? parts[index].get() : nullptr;
}

void ShowText(FontPro* label, bool shown) {
  if (label) label->object().SetActive(shown);
}

// The price part of a row: a currency and its amount, or the video mark in its place.
void ShowPrice(KY_MasterShopCell& cell, Payment payment, int price, const Ref<Object>& videoMark) {
  const bool video = payment == Payment::Video;
  Show(cell.PriceTag, !video);
  Show(videoMark, video);
  // The icon and amount keep their old contents, as the price tag is hidden.
  if (video) return;
  if (KY_ItemIcon* currency = At(cell.ItemIcon, 1)) currency->Setup(CurrencyOf(payment), 1);
  if (cell.Price_Real) cell.Price_Real->SetText(std::to_string(price));
}

}  // namespace

// Renewal

void KY_MasterShop::renew_Troop() {
  // At least 2, so that a player on level 1 is also offered units that unlock at level 2.
  const int level = std::max(2, SaveDataManager::GetProfile().userLevel);
  std::vector<int> candidates;
  for (const auto& [id, army] : StaticArmyData::armyMap) {
    if (CommonUtil::CheckIfFriendlyUnit(id) && army.unlockLv <= level) candidates.push_back(id);
  }
  if (candidates.empty()) {
    // A key of 0 is enough to take an offer off sale, so the payment and bought counters can stay
    // as they are.
    for (const TroopOffer& offer : kTroopOffers) Set(offer.troopKey, 0);
    return;
  }
  const int a = LazyUtils::Random(candidates);
  int b = LazyUtils::Random(candidates);
  int c = LazyUtils::Random(candidates);
  // Too few candidates leave equal offers.
  for (int i = 0; i < kRepeats && b == a; ++i) b = LazyUtils::Random(candidates);
  for (int i = 0; i < kRepeats && (c == a || c == b); ++i) c = LazyUtils::Random(candidates);

  // Offer 1 is never paid in gems, offer 2 never by video, offer 3 always in gems.
  const struct { int unit, lowestPayment, payments; } rolled[] = {{a, 0, 2}, {b, 1, 2}, {c, 2, 1}};
  for (std::size_t n = 0; n < std::size(kTroopOffers); ++n) {
    const TroopOffer& offer = kTroopOffers[n];
    // Roll leaves out its upper end, so troops are offered at level 2 or 3: unit 101 becomes key
    // 1012 or 1013.
    Set(offer.troopKey, CommonUtil::GeneratePrefabKey(rolled[n].unit, Roll(2, 4)));
    const int lowest = rolled[n].lowestPayment;
    // For offer 2 this is Roll(1, 3), which gives 1 for coins or 2 for gems. Offer 3 has one
    // possible payment and takes it without a roll.
    Set(offer.payKey, rolled[n].payments > 1 ? Roll(lowest, lowest + rolled[n].payments) : lowest);
    Set(offer.boughtKey, 0);
  }
}

void KY_MasterShop::renew_Item() {
  for (const ToolOffer& tool : kToolOffers) {
    Set(tool.buyKey, 0);
    Set(tool.lvKey(), 1);
    Set(tool.maxKey(), tool.stock);
    // 0, 1 or 2, so a tool may ask for a video, coins or gems.
    Set(tool.payKey(), Roll(0, 3));
  }
}

int KY_MasterShop::getTroopsCost(int templateKey, ItemType currency) {
  if (currency == ItemType::None) return 0;
  const GameArmy* army = StaticArmyData::armyMap.Find(templateKey / 10);
  if (!army) return kUnaffordable;
  // The remainder takes in part of the unit's number as well as the level. Key 1012 leaves 22 when
  // divided by 30, so with an unlock level of 3 it costs 15 + 22 = 37 gems, or 222 coins.
  const int gems = army->unlockLv * 5 + templateKey % 30;
  if (currency == ItemType::Gem) return gems;
  if (currency == ItemType::Coin) return gems * kCoinsPerGem;
  return kUnaffordable;
}

// The troop rows

void KY_MasterShop::check_Troop() {
  for (const TroopOffer& offer : kTroopOffers) {
    KY_MasterShopCell* cell = Cell(offer.row);
    if (!cell) continue;
    const int key = Get(offer.troopKey);
    const bool offered = IsOffered(key);
    const bool bought = Get(offer.boughtKey) > 0;
    // An offer that is missing is masked just like one already bought.
    Show(cell->BlackMask, bought || !offered);
    if (cell->Button) cell->Button->SetInteractable(offered && !bought);
    // With no valid unit behind the key there is no icon, name or price to look up.
    if (!offered) continue;

    if (KY_ItemIcon* goods = At(cell->ItemIcon, 0)) goods->Setup(key, 1);
    if (cell->Title) cell->Title->SetText(GameLanguageManager::GetStringById(key / 10));
    static constexpr std::string_view kNumerals[] = {"I", "II", "III"};
    if (FontPro* numeral = At(cell->OtherText, 1)) {
      const int level = key % 10;
      // The test keeps the index within the three numerals; a level outside 1 to 3 shows an empty
      // text.
      numeral->SetText(level >= 1 && level <= 3 ? kNumerals[level - 1] : "");
    }
    const int code = Get(offer.payKey);
    const Payment payment = static_cast<Payment>(code);
    const bool video = payment == Payment::Video || !IsPayment(code);
    ShowText(At(cell->OtherText, 0), video);
    Show(cell->PriceTag, !video);
    if (video) continue;
    if (KY_ItemIcon* currency = At(cell->ItemIcon, 1)) currency->Setup(CurrencyOf(payment), 1);
    if (cell->Price_Real) cell->Price_Real->SetText(std::to_string(getTroopsCost(key, CurrencyOf(payment))));
  }
}

void KY_MasterShop::buyTroop(int troopKey, int payKey, int boughtKey) {
  // Checked before anything is paid, so a second tap on a bought offer costs nothing.
  if (Get(boughtKey) > 0) return;
  const int key = Get(troopKey);
  const int code = Get(payKey);
  if (!IsOffered(key) || !IsPayment(code)) return;
  const Payment payment = static_cast<Payment>(code);
  MetaPurchase::Buy(payment, getTroopsCost(key, CurrencyOf(payment)), KY_AdsType::Shop_BuyTroop,
                    [key, troopKey, boughtKey] {
                      // A video pays later: the offer is still the one that was clicked, and still unbought.
                      if (Get(boughtKey) > 0 || Get(troopKey) != key) return;
                      // Marked as bought before the grant, so that the save made by Grant includes
                      // the mark.
                      Set(boughtKey, 1);
                      MetaPurchase::Grant(key, 1);
                      if (const Ref<KY_MasterShop> shop = Instance) {
                        shop->check_Troop();
                        shop->setTop();
                      }
                    });
}

// The tool rows

void KY_MasterShop::check_BuyTools() {
  if (!box_toolPf) return;
  // Rows are made once per shop and kept; later refreshes find the list full and only fill them
  // in.
  while (box_toolList.size() < kTools) {
    const Ref<KY_MasterShopCell> row = Instantiate(*box_toolPf, box_toolPf->object().parent());
    row->transform().SetLocalScale(Vec3(1));
    // The copy is made from a template that OnCreate switched off, so it has to be switched on.
    row->object().SetActive(true);
    box_toolList.push_back(row);
  }
  for (int i = 0; i < kTools; ++i) {
    const ShopItemId id = static_cast<ShopItemId>(ShopItemId::IGI_Wood + i);
    // Init empties cellList but keeps box_toolList, so a shop that is set up again registers its
    // existing rows here instead of making new ones.
    if (!cellList.Find(id)) {
      box_toolList[i]->Id = id;
      // Named for its row, as the fixed rows are, so that each can be told apart.
      box_toolList[i]->object().name = Format("Tool{}", static_cast<int>(id));
      cellList[id] = box_toolList[i];
    }
  }
  for (int i = 0; i < kTools; ++i) {
    const ToolOffer& tool = kToolOffers[i];
    KY_MasterShopCell* cell = Cell(static_cast<ShopItemId>(ShopItemId::IGI_Wood + i));
    if (!cell) continue;
    const int bought = Get(tool.buyKey);
    const int stock = Get(tool.maxKey());
    // With a stock of 3 and 1 bought, 2 are left: the label reads 2/3 and the bar is two thirds
    // full.
    const int left = std::max(stock - bought, 0);
    // A day without a renewal yet has no stock, and shows the first level.
    const int level = std::max(Get(tool.lvKey()), 1);
    if (KY_ItemIcon* goods = At(cell->ItemIcon, 0))
      goods->Setup(CommonUtil::GeneratePrefabKey(tool.item, level), 1);
    if (FontPro* count = At(cell->OtherText, 0)) count->SetText(Format("{}/{}", left, stock));
    if (Object* bar = At(cell->OtherRect, 0)) {
      if (const Ref<Image> fill = bar->GetComponent<Image>())
        fill->fillAmount = stock > 0 ? static_cast<float>(left) / static_cast<float>(stock) : 0;
    }
    const int code = Get(tool.payKey());
    const Payment payment = IsPayment(code) ? static_cast<Payment>(code) : Payment::Video;
    // For a video the amount passed does not matter, as ShowPrice returns before using it.
    ShowPrice(*cell, payment, payment == Payment::Gems ? kToolGems : kToolCoins,
              cell->OtherRect.size() > 3 ? cell->OtherRect[3] : nullptr);
    // The opposite of the test that begins buyTools, so a row can be tapped just while its
    // purchase would go through.
    const bool inStock = bought < stock;
    Show(cell->BlackMask, !inStock);
    // Parts 0 to 2 go with the stock. Part 3 is the video mark, which ShowPrice has already set
    // from the payment.
    for (std::size_t part = 0; part < 3; ++part) {
      if (Object* shown = At(cell->OtherRect, part)) shown->SetActive(inStock);
    }
    if (cell->Button) cell->Button->SetInteractable(inStock);
  }
}

void KY_MasterShop::buyTools(ItemType type, int lvKey, int buyKey, int maxKey, int payKey) {
  // Before the first renewal both counters are 0, so this also stops a purchase then.
  if (Get(buyKey) >= Get(maxKey)) return;
  const int level = Get(lvKey);
  const int code = Get(payKey);
  if (!IsPayment(code)) return;
  const Payment payment = static_cast<Payment>(code);
  const int price = payment == Payment::Gems ? kToolGems : payment == Payment::Coins ? kToolCoins : 0;
  // Level and item are fixed at the tap, while the counters are captured as keys so that their
  // values are read when the payment is through. If a new day has begun during the video, the
  // purchase counts against the new stock.
  MetaPurchase::Buy(payment, price, KY_AdsType::Shop_BuyTool, [type, level, buyKey, maxKey] {
    // A video pays later: the stock is counted again then.
    const int bought = Get(buyKey);
    if (bought >= Get(maxKey)) return;
    Set(buyKey, bought + 1);
    MetaPurchase::Grant(CommonUtil::GeneratePrefabKey(type, level), 1);
    if (const Ref<KY_MasterShop> shop = Instance) {
      shop->check_BuyTools();
      shop->setTop();
    }
  });
}
