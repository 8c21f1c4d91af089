// The shop: three pages of rows that sell drop boxes, coins, gems, draws and the day's troop and tool offers
// for gems, coins or rewarded videos, with their daily limits and the renewal that a new day brings.
#pragma once

#include <functional>
#include <vector>

#include "data/vocabulary/counter_ids.h"
#include "engine/core/date_time.h"
#include "engine/core/ordered_map.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "meta/screens/meta_screen.h"
#include "services/images/item_icon.h"
#include "services/widgets/font_pro.h"

// One row of the shop. Any part that a row does not use is left unset.
class KY_MasterShopCell : public engine::Component {
 public:
  static void Describe(engine::Type<KY_MasterShopCell>& type);
  void OnCreate() override;

  void OnClickBuy();
  // The time until `target` of the device's clock.
  void SetTimeLeft(engine::Ticks target);

  ShopItemId Id = ShopItemId::ADS_GemDaily;
  engine::Ref<FontPro> Title, SubTitle;
  std::vector<engine::Ref<KY_ItemIcon>> ItemIcon;  // the goods, then the currency
  engine::Ref<engine::Object> PriceTag;
  engine::Ref<FontPro> Price_Real;
  engine::Ref<engine::Button> Button;
  engine::Ref<FontPro> TimeLeft;
  engine::Ref<engine::Object> BlackMask;  // sold out
  // The free-by-video label of draw and troop rows, or a tool row's stock; a troop's level numeral.
  std::vector<engine::Ref<FontPro>> OtherText;
  // A tool row's stock bar, the parts that show while stock is left, and its video mark.
  std::vector<engine::Ref<engine::Object>> OtherRect;
};

class KY_MasterShop : public MetaScreen {
 public:
  enum class pageType { gem = 0, box = 1, troop = 2 };
  using Action = std::function<void()>;

  static void Describe(engine::Type<KY_MasterShop>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnDestroy() override;

  // Opens the shop on its gem page, or sets up the open one anew.
  static void Setup();
  // Reopens the shop on its troop page after a reveal that a draw row started.
  static void DrawReturn();
  // The daily renewal: the day's video counters and the troop and tool offers.
  static void RenewShop();
  // A new day renews the shop. Listens for the rest of the run; calling it again changes nothing.
  static void ListenForNewDays();

  void OnClickGemPage();
  void OnClickBoxPage();
  void OnClickTroopPage();
  void OnClickBuyBtn(ShopItemId id);
  void OnClickExit();
  void Refresh();
  void setTop();

  // The troop and tool offers.
  static void renew_Troop();
  static void renew_Item();
  void check_Troop();
  void check_BuyTools();
  // The three counters of the offer: its unit's template key, its payment, whether it was bought.
  static void buyTroop(int troopKey, int payKey, int boughtKey);
  static void buyTools(ItemType type, int lvKey, int buyKey, int maxKey, int payKey);
  // 999999 for a unit that the table lacks or a currency that pays nothing; 0 for a video.
  static int getTroopsCost(int templateKey, ItemType currency);

  static inline engine::Ref<KY_MasterShop> Instance;
  static inline bool opened = false;

  static constexpr int DAILY_5BOX_ADS = 8;
  static constexpr int DAILY_GEM_ADS = 2;
  static constexpr int FREE_GEM_VALUE = 10;
  static constexpr int kUnaffordable = 999999;

  std::vector<engine::Ref<KY_MasterShopCell>> cellLink;
  engine::Ref<FontPro> top_Coin, top_Gem, top_Box;
  engine::Ref<engine::Image> gem_btn, box_btn, troop_btn;
  engine::Ref<engine::Object> gem_Page, box_Page, troop_Page;
  engine::Ref<KY_MasterShopCell> box_toolPf;  // hidden; the tool rows are made from it, beside it
  engine::Ref<FontPro> box_refreshTime, troop_refreshTime;

  engine::OrderedMap<ShopItemId, engine::Ref<KY_MasterShopCell>> cellList;
  std::vector<engine::Ref<KY_MasterShopCell>> box_toolList;
  pageType nowPageType = pageType::gem;
  float _timer1s = 1;
  Action buy;

 private:
  static KY_MasterShop& Open();
  void Init();
  // Shows the page and its tab, with the refresh, sound and clock of a tab's tap.
  void ShowPage(pageType page);
  void SelectPage(pageType page);
  void ShowTabs();
  void RefreshPage(pageType page);
  void ShowClock();
  KY_MasterShopCell* Cell(ShopItemId id);

  void RefreshGemRow();
  void RefreshBoxRow();
  void RefreshDrawRows();
  void BuyGems();
  void BuyBoxesByVideo();
  void BuyBoxes(int gems, int boxes);
  void BuyCoins(Payment payment, int price, int coins);
  void BuyDraw(ShopItemId id);
  // Starts the reveal of a draw, and closes the shop for it: the reveal reopens it once confirmed.
  static void StartDraw(DrawTypeEnum type);
};
