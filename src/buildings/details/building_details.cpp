/*
 * Decides what a tap on a building does and runs the popup with that building's figures.
 * ShowDetail first tries to collect coins or wood, or sends the player on to a wheel, shop, tower
 * or battle; what is left goes to InitData, which shows the parts for one building and starts its
 * one-second timer. Locked treasure boxes use the same popup, while open ones lead through a
 * camera zoom to a draw. isShow tells whether the popup is up, and the timers must be cancelled
 * whenever it is filled anew or hidden.
 */
#include "buildings/details/building_details.h"

#include <algorithm>

#include "battle/prepare/ready_go.h"
#include "board/boxes/drop_boxes.h"
#include "board/effects/map_effects.h"
#include "board/grid/drag_block_manager.h"
#include "board/islands/island_block.h"
#include "board/islands/island_sets.h"
#include "board/items/drag_block.h"
#include "board/master/game_master.h"
#include "buildings/barrack/barrack_wheel.h"
#include "buildings/details/magic_tower.h"
#include "buildings/heroes/hero_details.h"
#include "buildings/heroes/hero_upgrade_panel.h"
#include "buildings/panel/building_panel.h"
#include "buildings/upgrade/upgrade_camera.h"
#include "data/profile/tutor_flags.h"
#include "data/save/save_data_manager.h"
#include "data/tables/building_table.h"
#include "engine/animation/tween.h"
#include "engine/core/format.h"
#include "engine/host/host.h"
#include "engine/scene/world.h"
#include "engine/text/unicode.h"
#include "hud/overlay/overlay_game_ui.h"
#include "hud/tutorial/tutor_hand.h"
#include "hud/tutorial/tutor_manager.h"
#include "meta/draws/buy_chest.h"
#include "meta/draws/draw_somethings.h"
#include "meta/shop/master_shop.h"
#include "platform/advertising/ads.h"
#include "services/clock/game_clock.h"
#include "services/common_util.h"
#include "services/formulas/battle_stats.h"
#include "services/formulas/formula_util.h"
#include "services/lazy_utils.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"
#include "services/texts/text_utils.h"

using namespace engine;

namespace {

constexpr std::string_view kEquipmentReveal = "Prefabs/KY_BuyChest_ITEM";

constexpr int kHpText = 180;
constexpr int kStoredText = 264;
constexpr int kCastleLevelLockText = 265;
constexpr int kLandText = 266;
constexpr int kAttackText = 268;
constexpr int kMinersText = 273;
constexpr int kTilesToGoText = 276;
constexpr int kBeatBossText = 280;
constexpr int kRebuildTowerText = 281;
constexpr int kCoinsInText = 908808;
constexpr int kWoodInText = 908809;
constexpr int kBoxInText = 908810;
constexpr int kBoxesFullText = 908811;

// A smaller stock is not collected: with 9 coins a tap on the farm opens the popup, with 10 it
// takes them.
constexpr int kCollectFrom = 10;
constexpr int kCaveCastleLevel = 3;
constexpr int kCaveIntroStep = 20;
constexpr int kFirstBossRelic = 15001;
constexpr int kFarmLessonStep = 15;
constexpr int kFarmVideoCoins = 60;
constexpr int kLumberVideoWood = 5;
constexpr int kPierVideoBoxes = 10;
// Long enough for a second tap of the same finger, short enough that a refused video can be asked again.
constexpr float kVideoDebounceSeconds = 1;

UserProfile& Profile() { return SaveDataManager::GetProfile(); }

std::string Trimmed(int id) { return TrimSpace(GameLanguageManager::GetText(id)); }

void PlaySound(std::string_view clip) {
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound(clip, 1);
}

// Labels and parts may be missing from the popup; Say and Show then do nothing.
void Say(const Ref<FontPro>& label, std::string_view text) {
  if (label) label->SetText(text);
}

void Show(const Ref<Object>& part, bool shown) {
  if (part) part->SetActive(shown);
}

std::string Figure(int textId, const auto& value) {
  return Format("{}<br><color=yellow>{}</color>", Trimmed(textId), value);
}

// Null for a building without a table row; the callers then show or count 0.
const GameBuilding* RowOf(ItemType building) { return StaticBuildingData::buildingMap.Find(building); }

// Here and in the two calculations below, whatever is not the farm is treated as the lumber mill,
// so only these two may be passed.
KY_CountItem StampOf(ItemType building) {
  return building == ItemType::Farm ? KY_CountItem::Building_Farm_CollectCoin
                                    : KY_CountItem::Building_Lumber_CollectCoin;
}

int HourlyOf(ItemType building) {
  const GameBuilding* row = RowOf(building);
  if (!row) return 0;
  const int level = UserProfile::GetBuildingLevel(building);
  return building == ItemType::Farm ? BattleUitls::CalBuildingFarmCollectCoinPerHour(level, *row)
                                    : BattleUitls::CalBuildingLumberCollectWoodPerHour(level, *row);
}

// "30 coins in", before the time that the batch takes.
std::string Hourly(int textId, ItemType building) {
  return ReplaceAll(Trimmed(textId), "<NUM>", std::to_string(HourlyOf(building)));
}

int CapacityOf(ItemType building) {
  const GameBuilding* row = RowOf(building);
  const int level = UserProfile::GetBuildingLevel(building);
  return !row                         ? 0
         : building == ItemType::Farm ? BattleUitls::CalBuildingFarmCollectCoinMax(level, *row)
                                      : BattleUitls::CalBuildingLumberCollectWoodCapacity(level, *row);
}

// The whole hours are taken; the part of an hour that has run goes on counting.
void ConsumeHours(ItemType building) {
  // Used as the seconds already run in the current hour, despite its name. After 2 hours and 25
  // minutes it is 1500, so the stamp moves to 1500 seconds ago and the next hour is full in 2100
  // seconds.
  const int intoHour = FormulaUtil::CalBuildingNextCollectItemTimeLeft(building);
  Wallet::SetCountDownValue(StampOf(building), QN_TimeUtils::GetTimeNow() - intoHour * kTicksPerSecond);
}

// At most ten coins are seen flying, and at least one, but the whole amount is added: 60 coins fly
// as 10. Without a farm on the board the coins are paid all the same.
void PayCoins(int amount) {
  if (const Ref<DragBlock> farm = DragBlockManager::GetTargetHeroOrBuilding(ItemType::Farm))
    CommonUtil::FlyObj_Exp(ItemType::Coin, std::clamp(amount, 1, 10), farm->object(), false);
  CommonUtil::AddCoin(amount);
  DelayedCall(1, [] {
    if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->RefreshUICoin();
  });
}

// The wood takes one of two routes, never both: it flies out of the mill when the board can show
// that, or else goes into the loot map.
void PayWood(int amount) {
  const Ref<GameMaster> master = GameMaster::instance;
  const Ref<DragBlock> lumber = DragBlockManager::GetTargetHeroOrBuilding(ItemType::Lumber);
  if (master && lumber) {
    master->DoFlyOutRes(ItemType::Wood, amount, lumber->object());
  } else {
    GameMaster::AddTempLootMapWithMerge(ItemType::Wood, amount);
  }
}

// Returns false when the stock is too small, which tells ShowDetail to open the popup instead. The
// stock is read before the payment, because paying also moves the stamp it is reckoned from.
bool Collect(ItemType building) {
  const int stock = FormulaUtil::CalGetBuildingCollectItem(building);
  if (stock < kCollectFrom) return false;
  if (building == ItemType::Farm) {
    UI_BuildingDetails::GetCoinFromFarm(stock);
  } else {
    UI_BuildingDetails::GetWoodFromLumber(stock);
  }
  DragBlockManager::RemoveHighlight();
  if (const Ref<DragBlock> item = DragBlockManager::GetTargetHeroOrBuilding(building))
    item->DestroyFlowHint();
  return true;
}

void CloseOtherPanels() {
  UI_HeroDetails::ClosePanelIfExist();
  BarrackManager::ClosePanelIfExist(true);
}

// The upgrade panels over the board would stand among the units to be picked; closing the screen brings them
// back.
void PutPanelsAwayForBattle() {
  KYBuildingManager3::SetVisual(false);
  // The hero panel is left alone until the tutorial is finished.
  if (UserProfile::GetIntroStep() >= TutorFlags::FinishTutorialStep) KYUpgradeHero2::SetVisualAll(false);
}

}  // namespace

// The three refresh operations are called by name from the repeating timers, so their names here
// must match the strings given to CallRepeating and CancelCalls.
void UI_BuildingDetails::Describe(Type<UI_BuildingDetails>& type) {
  type.Field("movingPart", &UI_BuildingDetails::movingPart)
      .Field("animations", &UI_BuildingDetails::animations)
      .Field("buildingIcon", &UI_BuildingDetails::buildingIcon)
      .Field("buildingLevelName", &UI_BuildingDetails::buildingLevelName)
      .Field("hpPoint", &UI_BuildingDetails::hpPoint)
      .Field("attackLabel", &UI_BuildingDetails::attackLabel)
      .Field("castle", &UI_BuildingDetails::castle)
      .Field("pier", &UI_BuildingDetails::pier)
      .Field("barrack", &UI_BuildingDetails::barrack)
      .Field("farm", &UI_BuildingDetails::farm)
      .Field("cave", &UI_BuildingDetails::cave)
      .Field("fort", &UI_BuildingDetails::fort)
      .Field("shop", &UI_BuildingDetails::shop)
      .Field("lumber", &UI_BuildingDetails::lumber)
      .Field("islandLabel", &UI_BuildingDetails::islandLabel)
      .Field("adsIncom", &UI_BuildingDetails::adsIncom)
      .Field("capacityLabel", &UI_BuildingDetails::capacityLabel)
      .Field("incomeLabel", &UI_BuildingDetails::incomeLabel)
      .Field("boxCapacity", &UI_BuildingDetails::boxCapacity)
      .Field("boxAddPerHour", &UI_BuildingDetails::boxAddPerHour)
      .Field("adsLumber", &UI_BuildingDetails::adsLumber)
      .Field("lumberCapLabel", &UI_BuildingDetails::lumberCapLabel)
      .Field("lumberIncome", &UI_BuildingDetails::lumberIncome)
      .Field("hpPart", &UI_BuildingDetails::hpPart)
      .Field("farmPart", &UI_BuildingDetails::farmPart)
      .Field("castlePart", &UI_BuildingDetails::castlePart)
      .Field("hireHeroButton", &UI_BuildingDetails::hireHeroButton)
      .Field("pierPart", &UI_BuildingDetails::pierPart)
      .Field("attackPart", &UI_BuildingDetails::attackPart)
      .Field("lumberPart", &UI_BuildingDetails::lumberPart)
      .Field("lockedPart", &UI_BuildingDetails::lockedPart)
      .Field("lockedStatement", &UI_BuildingDetails::lockedStatement)
      .Field("treasureBox", &UI_BuildingDetails::treasureBox)
      .Field("magicTower", &UI_BuildingDetails::magicTower)
      .Operation("OnClickExit", &UI_BuildingDetails::OnClickExit)
      .Operation("OnClickHireHero", &UI_BuildingDetails::OnClickHireHero)
      .Operation("OnClickAdsGetCoin", &UI_BuildingDetails::OnClickAdsGetCoin)
      .Operation("OnClickAdsGetWood", &UI_BuildingDetails::OnClickAdsGetWood)
      .Operation("OnClickAdsGetBox", &UI_BuildingDetails::OnClickAdsGetBox)
      .Operation("Disable", &UI_BuildingDetails::Disable)
      .Operation("RefreshFarmTimer", &UI_BuildingDetails::RefreshFarmTimer)
      .Operation("RefreshLumberTimer", &UI_BuildingDetails::RefreshLumberTimer)
      .Operation("refreshDropBtn", &UI_BuildingDetails::refreshDropBtn);
}

void UI_BuildingDetails::OnCreate() { instance = this; }

void UI_BuildingDetails::OnDestroy() {
  // Only the current popup may clear the shared state; one that has been replaced leaves its
  // successor's alone.
  if (instance.get() != this) return;
  instance = nullptr;
  isShow = false;
}

UI_BuildingDetails& UI_BuildingDetails::GetInstance() {
  if (!instance) instance = Instantiate<UI_BuildingDetails>("Prefabs/KY_BuildingDetails");
  return *instance;
}

// Hides the popup quietly. ClosePanelIfExist goes through the exit button's path instead, which
// also removes the highlight and plays the cancel sound.
void UI_BuildingDetails::CheckIfRemoveExistingPanel() {
  if (isShow && instance) instance->HideBox();
}

void UI_BuildingDetails::ClosePanelIfExist() {
  // A popup that is not up has nothing to close, and says nothing.
  if (isShow && instance) instance->OnClickExit();
}

// The level passed in only decides whether an ordinary building counts as built, and is handed on
// for the kill target. The popup itself shows the level stored in the profile. A case that returns
// has dealt with the tap; one that breaks goes on to the checks below.
void UI_BuildingDetails::ShowDetail(ItemType buildingType, int level) {
  switch (buildingType) {
    case ItemType::Farm:
      // Too little to collect: the farm's popup opens instead.
      if (!CheckCollectingCoin()) break;
      PlaySound("Tune_Star");
      if (UserProfile::GetIntroStep() == kFarmLessonStep) {
        // Saved with the coins: a lesson begun again would ask for coins that the farm no longer holds.
        UserProfile::UpdateIntroStepDirect(kFarmLessonStep + 1);
        SaveDataManager::SaveUserProfile_Locally();
        if (GX_TutorHand::instance) GX_TutorHand::instance->SetActive(false);
        GX_TutorManager::RunNextTutorial();
      }
      return;
    case ItemType::Lumber:
      if (CheckCollectingLumber()) return;
      break;
    case ItemType::Barrack:
      // While a wheel is open or still fading out, a tap on the barrack only makes its sound.
      if (BarrackManager::canShowNow) {
        BarrackManager::GetInstance().Init(false, 0);
        CheckIfRemoveExistingPanel();
        UI_HeroDetails::ClosePanelIfExist();
      }
      PlaySound("Town/Touch_TreasureBox");
      return;
    case ItemType::Ship:
      // The ship does not answer before the tutorial is finished.
      if (UserProfile::GetIntroStep() < TutorFlags::FinishTutorialStep) return;
      DragBlockManager::RemoveHighlight();
      CheckIfRemoveExistingPanel();
      CloseOtherPanels();
      if (RaidButton::instance) {
        RaidButton::instance->OnClickRaid();
      } else {
        KY_ReadyGoBattleManager::instance()->Setup(ItemType::Ship, 0, false);
      }
      return;
    case ItemType::Shop:
      if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->OnClickAddGemBtn();
      // The hint over the shop is taken away on the first visit only, and the flag remembers that.
      if (CommonUtil::GetIntMap(UserIntMapId::Shop_First_Gift) == 0) {
        CommonUtil::SetIntMap(UserIntMapId::Shop_First_Gift, 1);
        if (const Ref<DragBlock> item = DragBlockManager::GetTargetHeroOrBuilding(ItemType::Shop))
          item->DestroyFlowHint();
      }
      PlaySound("Tune_Star");
      return;
    default: break;
  }

  const int saved = UserProfile::GetBuildingLevel(buildingType);
  // A mine that has a level leads straight to its battle; one without goes on to the popup, which
  // says what it is waiting for.
  if (buildingType == ItemType::MineCave && saved > 0) {
    CloseOtherPanels();
    // The mine's button puts the panels over the board away, as it does when it is tapped itself.
    if (MineButton::instance) {
      MineButton::instance->OnClickRaid();
    } else {
      PutPanelsAwayForBattle();
      KY_ReadyGoBattleManager::instance()->Setup(ItemType::MineCave, 0, false);
    }
    GX_TutorManager::OnClickMineCave();
    PlaySound("Map/Touch_Mushroom_Small");
    return;
  }
  if (buildingType == ItemType::KillTarget) {
    PutPanelsAwayForBattle();
    CloseOtherPanels();
    KY_ReadyGoBattleManager::instance()->Setup(ItemType::KillTarget, level, false);
    PlaySound("Map/Tune_Sudden");
    return;
  }
  // The tower follows the same rule as the mine: built, it has a screen of its own; unbuilt, it
  // gets the popup with its reason.
  if (buildingType == ItemType::MagicTower && saved > 0) {
    UI_MagicTower::GetInstance().Init();
    CloseOtherPanels();
    PlaySound("Map/Tune_Won");
    return;
  }
  // Unbuilt buildings have nothing to show. The mine and the tower are let through because their
  // popup explains why they are locked.
  if (buildingType != ItemType::MineCave && buildingType != ItemType::MagicTower && level <= 0) return;
  GetInstance().InitData(saved, buildingType);
  CloseOtherPanels();
}

void UI_BuildingDetails::ShowTreasureBox(DragBlock& box) {
  const Ref<SpecialBuilding> special = box.GetComponent<SpecialBuilding>();
  // A box whose key is already recorded has been opened and does not answer again.
  if (!special || UserProfile::CheckIfUnlockOrRelic(special->questKey)) return;
  const Ref<IslandBlock_Mother> islands = IslandBlock_Mother::instance;
  const int first = islands ? static_cast<int>(islands->initialIslands.size()) : 0;
  // Land still to be won, counting the starting islands. With 4 of those, 10 required and 12 tiles
  // unlocked, need is 4 + 10 - 12 + 1 = 3; at 15 tiles it is 0 and the box opens.
  const int need = first + special->GetRequiredUnlockTile() - Profile().unlockedTiles + 1;
  if (need > 0) {
    GetInstance().ShowTreasureBoxInternal(box, need);
    PlaySound("Town/Touch_TreasureBox");
    return;
  }
  // Open: the camera closes in on the box, which is drawn from.
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->HideAllUI(true);
  // The box may be gone by the time the zoom ends, so it is held by reference and checked before
  // use.
  const Ref<DragBlock> held = box;
  UpgradeCamera::GetInstance({}).ZoomIn(box, [held, special] {
    if (held && special) OnClickTreasureBoxOnMap(*held, *special);
  });
}

void UI_BuildingDetails::OnClickTreasureBoxOnMap(DragBlock& box, SpecialBuilding& special) {
  const Ref<KY_BuyChest> reveal = KY_BuyChest::Open(kEquipmentReveal);
  // Nothing is recorded before the reveal exists, so without one the box still counts as unopened.
  if (!reveal) return;
  const Ref<DragBlock> held = box;
  // Runs when the reveal is closed: the loot drops first, then the camera draws back, and its
  // callback restores the HUD, plays the effect at the box and removes it. The effect needs the
  // box's object and so comes before it is switched off.
  reveal->closeCb = [held] {
    if (GameMaster::instance) GameMaster::instance->ShowLootDrop();
    UpgradeCamera::GetInstance([held] {
      if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->ResumeAllUI(true);
      if (held) {
        MapEffectUtils::PlayHeroAppear(held->object(), true);
        held->object().SetActive(false);
        Destroy(held->object());
      }
      GX_TutorManager::OnDrawNewItem();
    }).ZoomOut();
  };
  // The key is recorded before the draw, so the box is spent whatever comes out of it.
  UserProfile::AddUnlockedRelic(special.questKey);
  reveal->SetupWeapon1(false);
  reveal->SetFromMasterShop();
  std::vector<PairValue> drawn = KY_DrawSomethings::ReturnDrawItemList(DrawTypeEnum::WeaponEnhanceDraw_1);
  // The reveal gets a single item, even if the draw returns more.
  if (drawn.size() > 1) drawn.resize(1);
  reveal->GetData(std::move(drawn));
}

// Fills the popup for one building, also when it is already up for another, so everything the last
// one left is reset first.
void UI_BuildingDetails::InitData(int level, ItemType buildingType) {
  // Without this the timer of the building shown before would go on writing its labels and asking
  // for its hints.
  CancelCalls(*this);
  // -1 stands for no stock shown yet: the first ShowStock then fills the label without touching
  // the hint over the building.
  shownStock_ = -1;
  videoAsked_ = false;
  isShow = true;
  movingPart->SetActive(true);
  animations->Restart("Pop_BuildingDetails");

  Say(buildingLevelName,
      Format("{}<color=yellow> ({})</color>", Trimmed(buildingType), GetTextUtils::LevelTag(level)));
  const GameBuilding* row = RowOf(buildingType);
  Say(hpPoint, Figure(kHpText, row ? BattleUitls::CalHpBuilding(level, *row) : 0));
  // Must come before the parts are shown, and before the health line is set: HideAllParts leaves
  // that one on, and the next line takes it away for a building without a row.
  HideAllParts();
  Show(hpPart, row != nullptr);

  switch (buildingType) {
    case ItemType::Castle:
      Show(attackPart, true);
      Show(castle, true);
      Show(castlePart, true);
      Show(hireHeroButton, true);
      Say(attackLabel, Figure(kAttackText, row ? BattleUitls::CalAttackBuilding(level, *row) : 0));
      Say(islandLabel, Figure(kLandText, Profile().unlockedTiles + TutorFlags::GetTileFromTutorial()));
      PlaySound("Town/Touch_Guild");
      break;
    case ItemType::Farm:
      Show(farm, true);
      Show(farmPart, true);
      Say(adsIncom, Format("+{}", kFarmVideoCoins));
      // Called once directly, since the first repeat comes a second later and the labels would
      // show old text until then.
      RefreshFarmTimer();
      CallRepeating(*this, "RefreshFarmTimer", 1, 1);
      PlaySound("Map/Touch_Tree");
      break;
    case ItemType::Lumber:
      Show(lumber, true);
      Show(lumberPart, true);
      // What the video pays, whatever the mill makes in an hour.
      Say(adsLumber, Format("+{}", kLumberVideoWood));
      RefreshLumberTimer();
      CallRepeating(*this, "RefreshLumberTimer", 1, 1);
      PlaySound("Map/Touch_Tree");
      break;
    case ItemType::MineCave:
      Show(cave, true);
      Say(buildingLevelName, Trimmed(buildingType));
      Show(hpPart, false);
      // One reason is given at a time, the castle's level before the tutorial step. With both met,
      // no lock is shown.
      if (UserProfile::GetBuildingLevel(ItemType::Castle) < kCaveCastleLevel) {
        Show(lockedPart, true);
        Say(lockedStatement,
            ReplaceAll(Trimmed(kCastleLevelLockText), "<NUM>", std::to_string(kCaveCastleLevel)));
      } else if (UserProfile::GetIntroStep() < kCaveIntroStep) {
        Show(lockedPart, true);
        Say(lockedStatement, Trimmed(kMinersText));
      }
      PlaySound("Town/Touch_Blacksmith");
      break;
    case ItemType::Pier:
      Show(pier, true);
      Show(pierPart, true);
      // This first call comes before the timer is set up, so at a full pier its cancel finds
      // nothing yet; the first repeat then ends the timer.
      refreshDropBtn();
      CallRepeating(*this, "refreshDropBtn", 1, 1);
      PlaySound("Map/Touch_Dock");
      break;
    case ItemType::MagicTower:
      // A disc with nothing in it would read as a fault: the site shows its tower to come.
      Show(magicTower, true);
      Say(buildingLevelName, Trimmed(buildingType));
      Show(hpPart, false);
      // The boss's relic comes first; only with it in hand does the popup ask for the tower to be
      // rebuilt.
      if (!UserProfile::CheckIfUnlockOrRelic(kFirstBossRelic)) {
        Show(lockedPart, true);
        Say(lockedStatement, ReplaceAll(Trimmed(kBeatBossText), "<NAME>", Trimmed(kFirstBossRelic)));
      } else if (level <= 0) {
        Show(lockedPart, true);
        Say(lockedStatement, Trimmed(kRebuildTowerText));
      }
      PlaySound("Map/Touch_Mushroom_Small");
      break;
    case ItemType::Fort: Show(fort, true); break;
    case ItemType::Barrack: Show(barrack, true); break;
    case ItemType::Shop: Show(shop, true); break;
    default: break;
  }
}

// Shares the popup's body with the buildings but has no figures and no timer, so it only stops the
// old calls, hides all parts and the health line, and states the number of tiles to go.
void UI_BuildingDetails::ShowTreasureBoxInternal(DragBlock& box, int need) {
  CancelCalls(*this);
  isShow = true;
  Say(buildingLevelName, Trimmed(box.ItemKey()));
  movingPart->SetActive(true);
  HideAllParts();
  Show(hpPart, false);
  Show(lockedPart, true);
  Show(treasureBox, true);
  animations->Restart("Pop_BuildingDetails");
  Say(lockedStatement,
      ReplaceAll(Trimmed(kTilesToGoText), "<NUM>", Format("<color=yellow>{}</color>", need)));
}

// The health line is in the list but is switched on again at the end, as most buildings show it;
// callers that do not want it must hide it after this call.
void UI_BuildingDetails::HideAllParts() {
  for (const Ref<Object>* part :
       {&castle, &pier, &barrack, &farm, &cave, &fort, &shop, &lumber, &treasureBox, &magicTower, &hpPart,
        &farmPart, &castlePart, &hireHeroButton, &pierPart, &attackPart, &lumberPart, &lockedPart}) {
    Show(*part, false);
  }
  Show(hpPart, true);
}

// The flag falls before the clip starts, because Disable reads it to tell a popup that is going
// from one that has been opened again.
void UI_BuildingDetails::HideBox() {
  isShow = false;
  animations->Restart("Hide_BuildingDetails");
  CancelCalls(*this);
}

void UI_BuildingDetails::OnClickExit() {
  // The hide clip stops the popup's controls at once; this holds for a tap in the same frame.
  if (!isShow) return;
  HideBox();
  DragBlockManager::RemoveHighlight();
  PlaySound("Touch_Cancel");
}

void UI_BuildingDetails::OnClickHireHero() {
  // As in OnClickExit, a tap that arrives after the popup has begun to hide does nothing.
  if (!isShow) return;
  HideBox();
  DragBlockManager::RemoveHighlight();
  KY_MasterShop::Setup();
  if (const Ref<KY_MasterShop> shop = KY_MasterShop::Instance) shop->OnClickTroopPage();
}

// Shared by the three video buttons. One request is let through per second, and the reward runs
// only from the callback handed to the ad. It pays first and closes the popup after, through
// static calls that do not need this object.
void UI_BuildingDetails::OfferVideo(KY_AdsType placement, std::function<void()> reward) {
  if (!isShow || videoAsked_) return;
  videoAsked_ = true;
  DelayedCall(this, kVideoDebounceSeconds, [this] { videoAsked_ = false; });
  // The popup has done its work once the video pays, and may be gone by then.
  OneAdsManager::PlayRewardVideo(placement, [reward = std::move(reward)] {
    reward();
    CheckIfRemoveExistingPanel();
  });
}

// A video's reward leaves the building's stock as it is.
void UI_BuildingDetails::OnClickAdsGetCoin() {
  OfferVideo(KY_AdsType::FarmGetCoin, [] {
    PayCoins(kFarmVideoCoins);
    SaveDataManager::SaveUserProfile_Locally();
  });
}

void UI_BuildingDetails::OnClickAdsGetWood() {
  OfferVideo(KY_AdsType::LumberGetWood, [] {
    PayWood(kLumberVideoWood);
    SaveDataManager::SaveUserProfile_Locally();
  });
}

void UI_BuildingDetails::OnClickAdsGetBox() {
  OfferVideo(KY_AdsType::PierGetBox, [] {
    // The boxes are added first, so that the drop button is set up from the new count and the save
    // includes them.
    CommonUtil::AddBox(kPierVideoBoxes, true);
    if (const Ref<DropItemManager> drops = DropItemManager::Instance) drops->SetupButton();
    SaveDataManager::SaveUserProfile_Locally();
  });
}

void UI_BuildingDetails::Disable() {
  // A popup opened again while it was going keeps its body.
  if (!isShow) movingPart->SetActive(false);
}

// Runs every second but writes only when the stock has changed. A change from 30 to 60 refreshes
// the hint as well; the first call after opening, with shownStock_ at -1, does not.
void UI_BuildingDetails::ShowStock(ItemType building) {
  const int stock = FormulaUtil::CalGetBuildingCollectItem(building);
  if (stock == shownStock_) return;
  const bool isFarm = building == ItemType::Farm;
  // The hint over the building follows a new batch at once.
  if (shownStock_ >= 0) {
    if (const Ref<DragBlock> item = DragBlockManager::GetTargetHeroOrBuilding(building)) {
      isFarm ? item->CheckFarmFlowHint() : item->CheckLumberFlowHint();
    }
  }
  shownStock_ = stock;
  Say(isFarm ? capacityLabel : lumberCapLabel,
      Figure(kStoredText, Format("{}/{}", stock, CapacityOf(building))));
}

void UI_BuildingDetails::RefreshFarmTimer() {
  // What remains of the current hour: 1500 seconds into it, 2100 are left, shown as the time until
  // the next batch.
  const Ticks left =
      (3600 - FormulaUtil::CalBuildingNextCollectItemTimeLeft(ItemType::Farm)) * kTicksPerSecond;
  Say(incomeLabel, Format("{} <br><color=yellow>{}</color>", Hourly(kCoinsInText, ItemType::Farm),
                          LazyUtils::ToTimeLeft_1HV2(left)));
  ShowStock(ItemType::Farm);
}

void UI_BuildingDetails::RefreshLumberTimer() {
  const Ticks left =
      (3600 - FormulaUtil::CalBuildingNextCollectItemTimeLeft(ItemType::Lumber)) * kTicksPerSecond;
  Say(lumberIncome, Format("{} <br><color=yellow>{}</color>", Hourly(kWoodInText, ItemType::Lumber),
                           LazyUtils::ToTimeLeft_1HV2(left)));
  ShowStock(ItemType::Lumber);
}

void UI_BuildingDetails::refreshDropBtn() {
  UserProfile& profile = Profile();
  const Ticks period = static_cast<Ticks>(FormulaUtil::GetNormalBoxTime()) * kTicksPerSecond;
  const Ticks now = host().UtcNow();
  // A box is due once more than a full period has passed since the last fill. The button is set up
  // again only if the count really changed.
  if (now - profile.lastFillBoxTime > period) {
    const int before = profile.normalBox;
    DropItemManager::CheckBoxTime();
    if (profile.normalBox != before) {
      if (const Ref<DropItemManager> drops = DropItemManager::Instance) drops->SetupButton();
    }
  }
  const int capacity = FormulaUtil::GetMaxNormalBox();
  if (profile.normalBox < capacity) {
    // Kept between zero and one period, so a clock that was set back cannot show a longer wait.
    // With a period of 600 seconds and the last fill 250 seconds ago, 350 are left.
    const Ticks left = std::clamp<Ticks>(profile.lastFillBoxTime + period - now, 0, period);
    Say(boxAddPerHour,
        Format("{} <br><color=yellow>{}</color>", Trimmed(kBoxInText), LazyUtils::ToTimeLeft_1HV2(left)));
  } else {
    // A full pier has nothing to count down, so its timer stops; InitData starts it again the next
    // time the pier is shown.
    CancelCalls(*this, "refreshDropBtn");
    Say(boxAddPerHour, Trimmed(kBoxesFullText));
  }
  Say(boxCapacity, Format("{}<br>{}/{}", Trimmed(kStoredText), profile.normalBox, capacity));
}

bool UI_BuildingDetails::CheckCollectingCoin() { return Collect(ItemType::Farm); }

bool UI_BuildingDetails::CheckCollectingLumber() { return Collect(ItemType::Lumber); }

// The payment and the moved stamp go into the same save. Saving between the two would store coins
// whose hours could be collected again.
void UI_BuildingDetails::GetCoinFromFarm(int amount) {
  PayCoins(amount);
  ConsumeHours(ItemType::Farm);
  SaveDataManager::SaveUserProfile_Locally();
}

// The same order as for the farm: pay, use up the whole hours, then save.
void UI_BuildingDetails::GetWoodFromLumber(int amount) {
  PayWood(amount);
  ConsumeHours(ItemType::Lumber);
  SaveDataManager::SaveUserProfile_Locally();
}
