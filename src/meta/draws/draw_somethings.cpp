#include "meta/draws/draw_somethings.h"
#include "hud/tutorial/tutor_manager.h"

#include "board/master/game_master.h"
#include "buildings/details/building_details.h"
#include "data/profile/user_profile.h"
#include "data/save/save_data_manager.h"
#include "data/tables/equipment_table.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "hud/bars/counter_bars.h"
#include "hud/overlay/overlay_game_ui.h"
#include "meta/draws/buy_chest.h"
#include "platform/advertising/ads.h"
#include "services/common_util.h"
#include "services/notices/notice_lines.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

namespace {

constexpr int kNotEnoughGemsText = 20003;
// Before this tutorial step a draw gives one of the two first heroes.
constexpr int kAllHeroesFromStep = 3;

UserProfile& Profile() { return SaveDataManager::GetProfile(); }

void ShowDetailPanel(bool shown) { UI_BuildingDetails::GetInstance().object().SetActive(shown); }

// What a reveal that the holder opened hid: the detail panel, and the HUD.
void GiveBackWhatTheRevealHid() {
  ShowDetailPanel(true);
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->ResumeAllUI(false);
}

void ShowGemsSpent() {
  const Ref<OverlayGameUI> hud = OverlayGameUI::Instance;
  if (hud && hud->Top_GemValue) hud->Top_GemValue->RefreshValue(Profile().userGem, true, false);
}

// The reveal that draws go into: the open one, or a new one whose closing gives the detail panel back.
KY_BuyChest& RevealFor(std::string_view path) {
  if (!KY_BuyChest::instance) {
    KY_BuyChest::instance = KY_BuyChest::Open(path);
    ShowDetailPanel(false);
    KY_BuyChest::instance->closeCb = [] { GiveBackWhatTheRevealHid(); };
    // Else that callback would never run, and the panel would stay hidden.
    KY_BuyChest::instance->SetFromMasterShop();
  }
  return *KY_BuyChest::instance;
}

}  // namespace

void KY_DrawSomethings::Describe(Type<KY_DrawSomethings>& type) { (void)type; }

void KY_DrawSomethings::OnCreate() { _instance = this; }

void KY_DrawSomethings::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

KY_DrawSomethings& KY_DrawSomethings::instance() {
  if (!_instance) _instance = Instantiate<KY_DrawSomethings>("Prefabs/KY_DrawSomethings");
  return *_instance;
}

std::vector<PairValue> KY_DrawSomethings::ReturnDrawList(DrawTypeEnum type) {
  const int cards = type == DrawTypeEnum::SuperDraw_10 || type == DrawTypeEnum::NormalDraw_10 ? 10 : 1;
  std::vector<PairValue> list;
  for (int i = 0; i < cards; ++i) {
    int hero = 0;
    if (UserProfile::GetIntroStep() < kAllHeroesFromStep) {
      hero = sharedRandom().Range(kFirstHero, kSecondHero + 1);
      Profile().initialCharacter = hero;
    } else {
      hero = sharedRandom().Range(kFirstHero, kLastHero + 1);
    }
    list.emplace_back(hero, 1);
  }
  return list;
}

int KY_DrawSomethings::RarityForRoll(DrawTypeEnum type, int roll) {
  switch (type) {
    case DrawTypeEnum::WeaponEnhanceDraw_1:
      if (roll > 90) return 5;
      if (roll >= 71) return 4;
      if (roll >= 46) return 3;
      return 2;
    case DrawTypeEnum::WeaponDraw_1: return roll > 75 ? 3 : 2;
    default: return 2;
  }
}

std::vector<PairValue> KY_DrawSomethings::ReturnDrawItemList(DrawTypeEnum type) {
  const int rarity = RarityForRoll(type, sharedRandom().Range(0, 100));
  return {PairValue(StaticItemData::RandomItem(rarity), 1)};
}

int KY_DrawSomethings::Price(DrawTypeEnum type) {
  switch (type) {
    case DrawTypeEnum::SuperDraw_1:
    case DrawTypeEnum::WeaponDraw_1: return SUPERDRAWGEM;
    case DrawTypeEnum::SuperDraw_10: return SUPERDRAWGEM * 9;
    default: return 0;
  }
}

void KY_DrawSomethings::DoDrawFunction(DrawTypeEnum type, bool isRedraw) {
  const int price = isRedraw ? 0 : Price(type);
  if (Profile().userGem < price)
    return QN_BlockNotification::ShowMessage(GameLanguageManager::GetText(kNotEnoughGemsText));
  auto pay = [price] {
    if (price == 0) return;
    CommonUtil::AddGem(-price);
    ShowGemsSpent();
  };

  // The epic kind is drawn again only from its own reveal, and draws epic gear again: as the plain kind it
  // would hand out plain gear for the epic offer's video.
  const bool epicGear = type == DrawTypeEnum::WeaponEnhanceDraw_1 && isRedraw && KY_BuyChest::instance;
  if (type == DrawTypeEnum::WeaponDraw_1 || epicGear) {
    const bool opened = !KY_BuyChest::instance;
    KY_BuyChest& reveal = RevealFor("Prefabs/KY_BuyChest_ITEM");
    // The equipment waits on the ship, and comes ashore once the reveal has closed. A reveal opened by
    // another keeps its opener's callback, which gives back what the opener hid and brings the piece ashore:
    // a second delivery here would run before the opener's camera has come back.
    if (opened) {
      reveal.closeCb = [] {
        GiveBackWhatTheRevealHid();
        if (const Ref<GameMaster> master = GameMaster::instance) master->ShowLootDrop();
        GX_TutorManager::OnDrawNewItem();
      };
    }
    pay();
    reveal.SetupWeapon1(epicGear);
    reveal.GetData(ReturnDrawItemList(type));
    return;
  }

  if (type == DrawTypeEnum::FreeDraw_1) {
    OneAdsManager::PlayRewardVideo(KY_AdsType::None, [] {
      KY_BuyChest& reveal = RevealFor("Prefabs/KY_BuyChest");
      reveal.GetData(ReturnDrawList(DrawTypeEnum::FreeDraw_1));
      reveal.SetupFree();
    });
    SaveDataManager::SaveUserProfile_Locally();
    return;
  }
  if (type == DrawTypeEnum::WeaponEnhanceDraw_1) {
    SaveDataManager::SaveUserProfile_Locally();
    return;
  }

  KY_BuyChest& reveal = RevealFor("Prefabs/KY_BuyChest");
  reveal.GetData(ReturnDrawList(type));
  switch (type) {
    case DrawTypeEnum::SuperDraw_1: reveal.SetupSuper1(); break;
    case DrawTypeEnum::SuperDraw_10: reveal.SetupSuper10(); break;
    case DrawTypeEnum::NormalDraw_1: reveal.SetupNormal1(); break;
    default: reveal.SetupNormal10(); break;
  }
  pay();
  SaveDataManager::SaveUserProfile_Locally();
}
