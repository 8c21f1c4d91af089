#include "battle/prepare/ready_go.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "battle/arena/arena_cards.h"
#include "battle/deploy/deploy_bar.h"
#include "battle/field/field_pieces.h"
#include "battle/prepare/ready_go_slot.h"
#include "battle/result/finish.h"
#include "battle/ship/ship_point.h"
#include "board/grid/drag_block_manager.h"
#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/islands/island_sets.h"
#include "board/items/drag_block.h"
#include "board/master/scene_changer.h"
#include "buildings/details/building_details.h"
#include "buildings/heroes/hero_details.h"
#include "buildings/heroes/hero_upgrade_panel.h"
#include "buildings/panel/building_panel.h"
#include "data/profile/tutor_flags.h"
#include "data/save/save_data_manager.h"
#include "engine/animation/tween.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/scene/world.h"
#include "engine/text/unicode.h"
#include "hud/overlay/open_over_hud.h"
#include "hud/overlay/overlay_game_ui.h"
#include "hud/tutorial/tutor_hand.h"
#include "hud/tutorial/tutor_manager.h"
#include "meta/popups/quick_purchase.h"
#include "platform/advertising/ads.h"
#include "platform/analytics/analytics.h"
#include "services/common_util.h"
#include "services/formulas/formula_util.h"
#include "services/notices/notice_lines.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

namespace {

constexpr std::string_view kTemplate = "Prefabs/KY_ReadyGoBattleManager";
constexpr int kRaidTitleText = 302;
constexpr int kBossBonusText = 433;
constexpr int kLeaveLessonText = 139;
constexpr int kPickThreeText = 140;
// The system's own notice, shown as it stands.
constexpr std::string_view kNoUnitNotice = "No Hero Batlle";
constexpr int kLessonUnits = 3;
constexpr int kMineCaveIntroStep = 20;
constexpr int kMineMapOffset = 100000;
constexpr int kMineLevelsLower = 3;
constexpr float kFlySeconds = 0.5f;
constexpr float kCloseSeconds = 0.3f;
constexpr float kButtonFadeSeconds = 0.3f;
constexpr float kGlideSeconds = 0.35f;
// Of the screen, from the bottom left: the part that neither the panel with its hint nor the HUD's top bar
// covers, and the band into which a place outside it is brought.
constexpr float kSeenLeft = 0.08f, kSeenRight = 0.92f, kSeenBottom = 0.45f, kSeenTop = 0.9f;
constexpr float kBroughtLeft = 0.2f, kBroughtRight = 0.8f, kBroughtBottom = 0.5f, kBroughtTop = 0.75f;

UserProfile& Profile() { return SaveDataManager::GetProfile(); }

void PlaySound(std::string_view clip) {
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound(clip, 1);
}

bool IsHeroKey(int key) { return key >= 70000 && key <= 70999; }

void LoadScene(const std::string& name) {
  if (const Ref<RV_MapManager> changer = RV_MapManager::instance) {
    changer->ChangeScene(name);
  } else {
    LogWarning("there is no scene changer to load `{}`", name);
  }
}

std::string RaidMapName(int level) { return Format("{}", FormulaUtil::GetBattleMapListByUserLevel(level)); }

// Once the ship has sailed: the tutorial's raid, the boss, or a raid for the player's level.
void AfterDeparture() {
  const int step = UserProfile::GetIntroStep();
  if (step < TutorFlags::FinishTutorialStep) {
    OneAdsManager::Play5SecVideo(KY_AdsType::None, [] { LoadScene("tut02"); });
    return;
  }
  if (KY_ReadyGoBattleManager::GetStartFrom() == ItemType::KillTarget) {
    OneAdsManager::Play5SecVideo(KY_AdsType::None, [] { LoadScene("Boss_01"); });
  } else {
    // The map is picked when the advertisement is done, for the level the player has then.
    OneAdsManager::Play5SecVideo(KY_AdsType::None, [] { LoadScene(RaidMapName(Profile().userLevel)); });
  }
  MyDataAnalytics::TallyfinData_SendGoBattleIntroStep(step);
}

// Sends the ship off and runs `then` once it has sailed; without a ship on the islands it runs at once.
void SailAway(std::function<void()> then) {
  const Ref<IslandBlock_Mother> islands = IslandBlock_Mother::instance;
  if (islands && islands->KYShipPoint) return islands->KYShipPoint->ShipLeave_MainGame(std::move(then));
  then();
}

}  // namespace

Ref<Object> KY_ReadyGoBattleManager::WaitingPlace() {
  if (KY_ReadyGoBattleManager::GetStartFrom() == ItemType::MineCave) {
    const Ref<DragBlock> cave = DragBlockManager::GetTargetHeroOrBuilding(ItemType::MineCave);
    return cave ? Ref<Object>(&cave->object()) : nullptr;
  }
  const Ref<IslandBlock_Mother> islands = IslandBlock_Mother::instance;
  return islands && islands->shipIsland ? Ref<Object>(&islands->shipIsland->object()) : nullptr;
}

namespace {

// The units are seen to go aboard: a ship that the panel would hide comes up above it, and a mine cave off
// the screen comes into it.
void BringWaitingPlaceIntoView() {
  const Ref<TouchCamera> camera = TouchCamera::instance;
  const Ref<Object> place = KY_ReadyGoBattleManager::WaitingPlace();
  if (!camera || !place) return;
  const Vec2 size(screen().width(), screen().height());
  const Vec2 seen = Vec2(camera->camera().WorldToScreen(place->transform().position())) / size;
  if (seen.x >= kSeenLeft && seen.x <= kSeenRight && seen.y >= kSeenBottom && seen.y <= kSeenTop) return;
  const Vec2 wanted(std::clamp(seen.x, kBroughtLeft, kBroughtRight),
                    std::clamp(seen.y, kBroughtBottom, kBroughtTop));
  camera->MoveToTarget(camera->GroundAt(size * (Vec2(0.5f) + seen - wanted)), kGlideSeconds);
}

void ShowHudButtons(bool shown) {
  const Ref<OverlayGameUI> hud = OverlayGameUI::Instance;
  if (!hud) return;
  for (const Ref<Object>& button : hud->otherButtons) {
    if (button) button->SetActive(shown);
  }
  if (hud->adviserButton) hud->adviserButton->SetActive(shown);
  if (hud->speedUpButton) hud->speedUpButton->SetActive(shown);
  // The merge boost merges nothing while units are picked, so its button steps aside too; a wide screen
  // would show it beside the panel.
  if (hud->autoMergeBase) hud->autoMergeBase->object().SetActive(shown);
}

// Every board item of a type that a battle takes stays; the rest hide until the screen closes.
bool StaysInSelectMode(int type) {
  return (type >= 800 && type <= 899) || IsHeroKey(type) || (type >= 1201 && type <= 1299);
}

void ShowBoardFor(bool selecting) {
  std::vector<int> types;
  for (const auto& [type, levels] : DragBlockManager::dragItemMap) types.push_back(type);
  for (const int type : types) {
    CommonUtil::EnableDisableAllTypeOfDragBlock(static_cast<ItemType>(type),
                                                !selecting || StaysInSelectMode(type), false);
  }
  CommonUtil::EnableDisableAllTypeOfDragBlock(ItemType::Box, !selecting, false);
}

// While units are picked the boost merges nothing, lest it raise items that the screen hides.
void LeaveSelectMode() {
  KY_ReadyGoBattleManager::isBattleSelectMode = false;
  BoardPicking::SetStopDragItemGlobally(false);
  OverlayGameUI::BlockAutoMerge(false);
}

// Runs `hide` and logs what fails in it: the screen opens all the same.
template <class Hide>
void HideHudPanels(Hide hide) {
  try {
    hide();
  } catch (const std::exception& failure) {
    LogWarning("putting the panels away for a battle failed: {}", failure.what());
  }
}

}  // namespace

void KY_ReadyGoBattleManager::Describe(Type<KY_ReadyGoBattleManager>& type) {
  type.Field("goButton", &KY_ReadyGoBattleManager::goButton)
      .Field("goPvpButton", &KY_ReadyGoBattleManager::goPvpButton)
      .Field("startDefButton", &KY_ReadyGoBattleManager::startDefButton)
      .Field("closeButton", &KY_ReadyGoBattleManager::closeButton)
      .Field("canvas", &KY_ReadyGoBattleManager::canvas)
      .Field("animations", &KY_ReadyGoBattleManager::animations)
      .Field("title", &KY_ReadyGoBattleManager::title)
      .Field("killTargetBonus", &KY_ReadyGoBattleManager::killTargetBonus)
      .Field("allRaidParts", &KY_ReadyGoBattleManager::allRaidParts)
      .Field("allMineParts", &KY_ReadyGoBattleManager::allMineParts)
      .Field("allKillParts", &KY_ReadyGoBattleManager::allKillParts)
      .Field("allFortParts", &KY_ReadyGoBattleManager::allFortParts)
      .Field("allSlot", &KY_ReadyGoBattleManager::allSlot)
      .Field("allSlotHero", &KY_ReadyGoBattleManager::allSlotHero)
      .Operation("OnClickRaid", &KY_ReadyGoBattleManager::OnClickRaid)
      .Operation("OnClickGoPvp", &KY_ReadyGoBattleManager::OnClickGoPvp)
      .Operation("OnClickClose", &KY_ReadyGoBattleManager::OnClickClose)
      .Operation("OnClickStartDefend", &KY_ReadyGoBattleManager::OnClickStartDefend);
}

void KY_ReadyGoBattleManager::OnCreate() {
  _instance = this;
  const int shipLevel = UserProfile::GetBuildingLevel(ItemType::Ship);
  unlockedHero = FormulaUtil::GetUnlockedHeroSlot(shipLevel);
  unlockedSlot = FormulaUtil::GetUnlockArmySlot(shipLevel);
}

void KY_ReadyGoBattleManager::OnStart() {
  if (canvas && OverlayGameUI::Instance) canvas->ShowOn(OverlayGameUI::Instance->uiCamera);
  OneAdsManager::HideBanner();
}

void KY_ReadyGoBattleManager::OnDestroy() {
  if (_instance.get() != this) return;
  _instance = nullptr;
  if (canvas) canvas->ShowOn(nullptr);
  // A screen that goes with its scene must not leave the next board unable to drag.
  if (isBattleSelectMode) LeaveSelectMode();
}

Ref<KY_ReadyGoBattleManager> KY_ReadyGoBattleManager::instance() {
  if (!_instance) _instance = OpenOverHud<KY_ReadyGoBattleManager>(kTemplate);
  return _instance;
}

void KY_ReadyGoBattleManager::Setup(int itemType, int bossId, bool isPvpBattle) {
  isPvp = isPvpBattle;
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->SwitchSellMode(false);
  ShowHudButtons(false);
  if (isBattleSelectMode) return;
  if (onEnterCallback) std::exchange(onEnterCallback, nullptr)();

  hasChangedDefend = false;
  KY_Finish::isBossMission = false;
  KY_Finish::bossId = 0;
  if (RaidButton::instance) RaidButton::instance->SetVisible(false);
  if (MineButton::instance) MineButton::instance->SetVisible(false);
  if (startDefButton) startDefButton->SetActive(false);

  startFrom = itemType;
  if (itemType == ItemType::Fort) {
    const int fortLevel = UserProfile::GetBuildingLevel(ItemType::Fort);
    unlockedHero = FormulaUtil::GetUnlockedHeroSlotForFort(fortLevel);
    unlockedSlot = FormulaUtil::GetUnlockedArmySlotForFort(fortLevel);
  }
  // The template holds as many slots as the screen can use; the counts must not run past them.
  unlockedSlot = std::clamp(unlockedSlot, 0, static_cast<int>(allSlot.size()));
  unlockedHero = std::clamp(unlockedHero, 0, static_cast<int>(allSlotHero.size()));

  const auto showParts = [](const std::vector<Ref<Object>>& parts, bool shown) {
    for (const Ref<Object>& part : parts) {
      if (part) part->SetActive(shown);
    }
  };
  showParts(allRaidParts, itemType == ItemType::Ship);
  showParts(allMineParts, itemType == ItemType::MineCave);
  showParts(allKillParts, itemType == ItemType::KillTarget);
  showParts(allFortParts, itemType == ItemType::Fort);

  const auto setTitle = [this](int textId) {
    if (title) title->SetText(TrimSpace(GameLanguageManager::GetText(textId)));
  };
  switch (itemType) {
    case ItemType::Ship: setTitle(kRaidTitleText); break;
    case ItemType::MineCave: setTitle(ItemType::MineCave); break;
    case ItemType::Fort:
      setTitle(ItemType::Fort);
      if (goButton) goButton->SetActive(false);
      if (startDefButton) startDefButton->SetActive(true);
      break;
    case ItemType::KillTarget: {
      KY_Finish::isBossMission = true;
      KY_Finish::bossId = bossId;
      setTitle(bossId);
      const Ref<BossTarget> marker = BossTarget::GetTarget(bossId);
      if (killTargetBonus) {
        killTargetBonus->SetText(ReplaceAll(TrimSpace(GameLanguageManager::GetText(kBossBonusText)), "<NUM>",
                                            Format("{}", marker ? marker->gemBonus : 0)));
      }
      break;
    }
    default: break;
  }

  isBattleSelectMode = true;
  BoardPicking::SetStopDragItemGlobally(true);
  OverlayGameUI::BlockAutoMerge(true);
  KY_SpawnHeroManager::battleHeros.clear();
  KY_PvpSpawnHeroManager::battleHeros.clear();

  for (int i = 0; i < static_cast<int>(allSlot.size()); ++i) {
    if (!allSlot[i]) continue;
    if (i < unlockedSlot) {
      allSlot[i]->SetEmpty(true);
    } else {
      allSlot[i]->SetLocked(i, false);
    }
  }
  for (int i = 0; i < static_cast<int>(allSlotHero.size()); ++i) {
    if (!allSlotHero[i]) continue;
    if (i < unlockedHero) {
      allSlotHero[i]->SetEmpty(true);
    } else {
      allSlotHero[i]->SetLocked(i, true);
    }
  }

  if (itemType == ItemType::Fort) FillDefenders();
  ShowBoardFor(true);
  CheckIfTutor();
  PlaySound("Tune_Water");
  AutoFill();
  BringWaitingPlaceIntoView();

  if (goPvpButton) goPvpButton->SetActive(isPvp);
  if (goButton && itemType != ItemType::Fort) goButton->SetActive(!isPvp);
}

void KY_ReadyGoBattleManager::FillDefenders() {
  const Ref<DragBlockManager> manager = DragBlockManager::instance;
  if (!manager) return;
  const std::vector<int> defenders = Profile().defencePosKeyMap;
  for (int i = 0; i < static_cast<int>(defenders.size()); ++i) {
    const int key = defenders[i];
    const Ref<IslandBlock> tile = manager->islandGrid.Get(key);
    if (!tile || !tile->dragItem) continue;
    const auto saved = Profile().gridMap.find(key);
    const bool hero = saved != Profile().gridMap.end() && saved->second >= 70000 && saved->second <= 71000;
    const auto& slots = hero ? allSlotHero : allSlot;
    if (i >= static_cast<int>(slots.size()) || !slots[i]) continue;
    slots[i]->FillData(*tile->dragItem);
    slots[i]->SetPositionKeyForDef(key);
  }
}

void KY_ReadyGoBattleManager::AutoFill() {
  int heroes = 0;
  for (const auto& [heroKey, status] : Profile().heroStatusMap) {
    if (heroes >= unlockedHero) break;
    if (status.isDeath) continue;
    const Ref<DragBlock> hero = DragBlockManager::GetTargetHeroOrBuilding(static_cast<ItemType>(heroKey));
    if (!hero) continue;
    FillInSelectedTroops(hero.get());
    ++heroes;
  }
  // The set changes under a fill that replaces; walk a copy.
  std::vector<Ref<DragBlock>> troops(DragBlockManager::allTroopBlocks.begin(),
                                     DragBlockManager::allTroopBlocks.end());
  int picked = 0;
  for (const Ref<DragBlock>& troop : troops) {
    if (picked >= unlockedSlot) break;
    if (!troop) continue;
    FillInSelectedTroops(troop.get());
    ++picked;
  }
}

bool KY_ReadyGoBattleManager::IsPicked(const DragBlock& block) const {
  for (const auto* slots : {&allSlot, &allSlotHero}) {
    for (const Ref<KY_ReadyGoSlot>& slot : *slots) {
      if (slot && slot->myDB.get() == &block) return true;
    }
  }
  return false;
}

void KY_ReadyGoBattleManager::FlyToWaitingPlace(DragBlock& block) {
  const Ref<Object> place = WaitingPlace();
  const Ref<IslandBlock_Mother> islands = IslandBlock_Mother::instance;
  const Ref<KY_ShipPoint> ship = startFrom != ItemType::MineCave && islands ? islands->KYShipPoint : nullptr;
  PlaySound("Merge/flyToShip");
  if (!place) return block.object().SetActive(false);
  // A unit picked again on its way home turns round rather than fly two ways at once.
  CancelTweens(block.object());
  const Ref<DragBlock> unit = &block;
  CommonUtil::Fly3DTo3DOnlyFly(
      block.object(), place->transform().position(),
      [unit, ship] {
        // A unit sent back while on its way stays in view.
        if (!unit || !unit->selectedForRaid) return;
        unit->object().SetActive(false);
        if (ship) ship->ShipJump();
      },
      kFlySeconds, 1);
}

void KY_ReadyGoBattleManager::FillInSelectedTroops(DragBlock* block) {
  if (!block) return;
  // A unit on its way to the ship is still on the board for a moment: it takes one slot only.
  if (IsPicked(*block)) return;
  const int key = block->ItemKey();
  if (ItemKeys::CheckIfHero(key)) {
    if (const GameItemStatus* status = UserProfile::GetHeroStatus(key); status && status->isDeath) {
      const Ref<DragBlock> dead = block;
      KY_PopupRestoreHero::instance().SetTimer(*block, CommonUtil::GetCountDownTime(key), [dead] {
        if (dead) dead->RestoreHero();
      });
      return;
    }
  }

  const bool hero = IsHeroKey(key);
  const auto& slots = hero ? allSlotHero : allSlot;
  const int usable = std::min(hero ? unlockedHero : unlockedSlot, static_cast<int>(slots.size()));
  const bool fort = startFrom == ItemType::Fort;

  Ref<KY_ReadyGoSlot> target;
  for (int i = 0; i < usable; ++i) {
    if (slots[i] && !slots[i]->myDB) {
      target = slots[i];
      break;
    }
  }
  if (target && fort) {
    std::vector<int>& defenders = Profile().defencePosKeyMap;
    const int tileKey = CommonUtil::ConvertVectorToPositionKey(Ref<Object>(&block->object()));
    if (std::find(defenders.begin(), defenders.end(), tileKey) != defenders.end()) return;
    defenders.push_back(tileKey);
    block->CreateDefenceFlag();
    block->PlayPopEffect();
    target->FillData(*block);
    target->SetPositionKeyForDef(tileKey);
    hasChangedDefend = true;
  } else if (target) {
    target->FillData(*block);
    FlyToWaitingPlace(*block);
  } else {
    if (fort || usable <= 0) return;
    // The cursor is shared by both kinds; past this kind's slots it starts again at the first.
    if (switchNum >= usable) switchNum = 0;
    const Ref<KY_ReadyGoSlot> replaced = slots[switchNum];
    if (!replaced) return;
    replaced->OnClickMe();
    replaced->FillData(*block);
    FlyToWaitingPlace(*block);
    switchNum = switchNum + 1 < usable ? switchNum + 1 : 0;
  }
  block->selectedForRaid = true;
  CheckIfTutor();
}

int KY_ReadyGoBattleManager::CalculateAllTroops() const {
  int filled = 0;
  for (const auto* slots : {&allSlot, &allSlotHero}) {
    for (const Ref<KY_ReadyGoSlot>& slot : *slots) {
      if (slot && slot->myDB) ++filled;
    }
  }
  return filled;
}

void KY_ReadyGoBattleManager::CheckIfTutor() {
  if (closeButton) closeButton->SetActive(!TutorFlags::Tutor_TeachRaid);
  // The cave's lesson sends down the mine whoever is aboard.
  const bool cave = TutorFlags::Tutor_IntroduceCave && startFrom == ItemType::MineCave;
  if (!TutorFlags::Tutor_TeachRaid && !cave) return;
  const int aboard = CalculateAllTroops();
  if (cave && aboard == 0) {
    if (GX_TutorHand2D::instance) GX_TutorHand2D::instance->SetActive(false);
    return;
  }
  // The next fighter to bring aboard, or Go once three are.
  if (TutorFlags::Tutor_TeachRaid && aboard < kLessonUnits) {
    if (GX_TutorHand2D::instance) GX_TutorHand2D::instance->SetActive(false);
    constexpr std::array kFighters{70001, 70002, 12501, 12502};
    const std::vector<Ref<IslandBlock>> found = GX_TutorHand::GetAllWithSameItem(1, true, kFighters);
    if (found.empty() || !found.front() || !found.front()->dragItem) return;
    // On the fighter's tile: one taken off the ship is still on its way back there.
    if (const Ref<GX_TutorHand> hand = GX_TutorHand::GetHand())
      hand->PointToPosition(GX_TutorHand::TilePoint(*found.front()), 0).DoPress(true);
    return;
  }
  if (GX_TutorHand::instance) GX_TutorHand::instance->SetActive(false);
  GX_TutorHand2D::PressOn(goButton, GX_TutorHand2D::kButtonScale);
}

std::vector<ItemPair> KY_ReadyGoBattleManager::PickedUnits() const {
  std::vector<ItemPair> picked;
  for (const auto* slots : {&allSlot, &allSlotHero}) {
    const int usable = slots == &allSlot ? unlockedSlot : unlockedHero;
    for (int i = 0; i < usable && i < static_cast<int>(slots->size()); ++i) {
      const Ref<KY_ReadyGoSlot>& slot = (*slots)[i];
      if (!slot || !slot->myDB) continue;
      DragBlock& unit = *slot->myDB;
      picked.emplace_back(unit.ItemKey(), unit.level, unit.OriginalPositionKey());
    }
  }
  return picked;
}

void KY_ReadyGoBattleManager::Depart(bool withBanner) {
  leaving_ = true;
  LeaveSelectMode();
  // Until the battle's scene takes over, a tap on the mine cave or the ship would open a new screen and
  // clear the units just handed over; the next home scene brings its own picking.
  if (const Ref<BoardPicking> picking = BoardPicking::instance) picking->SetEnabled(false);
  KYUpgradeHero2::heroUpgradePanels.clear();
  KYBuildingManager3::RemoveAllPanel();
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->HideAllUI(false);
  Destroy(object());
  PlaySound("Map/Touch_Dock");
  if (withBanner) OneAdsManager::ShowBanner();
}

void KY_ReadyGoBattleManager::OnClickRaid() {
  if (leaving_) return;
  if (GX_TutorHand2D::instance) GX_TutorHand2D::instance->SetActive(false);
  if (TutorFlags::Tutor_TeachRaid && CalculateAllTroops() < kLessonUnits) {
    QN_BlockNotification::ShowMessage(kPickThreeText);
    return PlaySound("Tune_Wrong");
  }
  KY_SpawnHeroManager::battleHeros = PickedUnits();
  if (KY_SpawnHeroManager::battleHeros.empty()) return QN_BlockNotification::ShowMessage(kNoUnitNotice);

  if (startFrom == ItemType::MineCave) {
    const int mapId =
        FormulaUtil::GetBattleMapListByUserLevel(std::max(1, Profile().userLevel - kMineLevelsLower)) +
        kMineMapOffset;
    OneAdsManager::Play5SecVideo(KY_AdsType::None, [mapId] {
      LoadScene(Format("{}", mapId));
      MyDataAnalytics::TallyfinData_SendGoMineCaveIntroStep(UserProfile::GetIntroStep());
    });
  } else {
    SailAway(AfterDeparture);
  }
  Depart(true);
}

void KY_ReadyGoBattleManager::OnClickGoPvp() {
  if (leaving_) return;
  KY_PvpSpawnHeroManager::battleHeros = PickedUnits();
  if (KY_PvpSpawnHeroManager::battleHeros.empty()) return QN_BlockNotification::ShowMessage(kNoUnitNotice);
  SailAway([] { LoadScene("qq_attack"); });
  Depart(false);
  MyDataAnalytics::TallyfinData_SendGoPvp();
}

void KY_ReadyGoBattleManager::OnClickClose() {
  if (leaving_) return;
  if (TutorFlags::Tutor_TeachRaid) {
    QN_BlockNotification::ShowMessage(kLeaveLessonText);
    return PlaySound("Tune_Wrong");
  }
  leaving_ = true;
  // A screen opened while this one fades out is a new one.
  _instance = nullptr;
  ShowBoardFor(false);
  LeaveSelectMode();
  const bool fort = startFrom == ItemType::Fort;
  if (!fort) {
    for (const auto* slots : {&allSlot, &allSlotHero}) {
      for (const Ref<KY_ReadyGoSlot>& slot : *slots) {
        if (!slot || !slot->myDB) continue;
        slot->myDB->selectedForRaid = false;
        slot->FlyToOriPos();
      }
    }
  }
  if (animations) animations->Play(CommonUtil::closeAni);
  if (RaidButton::instance) RaidButton::instance->ResumeExit();
  if (MineButton::instance) MineButton::instance->ResumeExit();
  ShowHudButtons(true);
  // The cave's lesson points at the cave again.
  if (TutorFlags::Tutor_IntroduceCave && startFrom == ItemType::MineCave) GX_TutorManager::ShowCaveInfo();
  DestroyAfter(Ref<Entity>(&object()), kCloseSeconds);
  if (fort && hasChangedDefend) SaveDataManager::SaveUserProfile_Locally();
  DragBlockManager::RemoveHighlight();
  PlaySound("Touch_Cancel");
  OneAdsManager::ShowBanner();
}

void KY_ReadyGoBattleManager::OnClickStartDefend() {
  if (leaving_) return;
  leaving_ = true;
  LoadScene("qq_defence");
  LeaveSelectMode();
}

// The HUD's buttons.

namespace {

// Brings a button back from nothing, so that it cannot be tapped while it fades in.
void FadeIn(const Ref<CanvasGroup>& group) {
  if (!group) return;
  group->object().SetActive(true);
  group->alpha = 0;
  group->interactable = false;
  tween::Member(*group, &CanvasGroup::alpha, 1.0f, kButtonFadeSeconds).OnComplete([group] {
    if (group) group->interactable = true;
  });
}

void ShowUpgradePanels() {
  if (UserProfile::GetIntroStep() < TutorFlags::FinishTutorialStep) return;
  KYUpgradeHero2::SetVisualAll(true);
  KYBuildingManager3::SetVisual(true);
}

// Both buttons and the panels over the board step aside for the pre-battle screen.
void StepAside(const Ref<CanvasGroup>& pressed, bool closeBuildingDetails) {
  HideHudPanels([pressed, closeBuildingDetails] {
    if (pressed) pressed->object().SetActive(false);
    KYBuildingManager3::SetVisual(false);
    if (UserProfile::GetIntroStep() >= TutorFlags::FinishTutorialStep) KYUpgradeHero2::SetVisualAll(false);
    UI_HeroDetails::ClosePanelIfExist();
    if (closeBuildingDetails) UI_BuildingDetails::ClosePanelIfExist();
    if (MineButton::instance) MineButton::instance->SetVisible(false);
    if (RaidButton::instance) RaidButton::instance->SetVisible(false);
  });
}

// And come back when it closes, the pressed one fading in.
void ComeBack(const Ref<CanvasGroup>& pressed) {
  FadeIn(pressed);
  if (MineButton::instance) MineButton::instance->ShowButton();
  if (RaidButton::instance) RaidButton::instance->ShowButton();
  ShowUpgradePanels();
}

}  // namespace

void RaidButton::Describe(Type<RaidButton>& type) {
  type.Field("canvasGroup", &RaidButton::canvasGroup).Operation("OnClickRaid", &RaidButton::OnClickRaid);
}

void RaidButton::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void RaidButton::OnClickRaid() {
  // A screen is open already: a second tap opens nothing.
  if (KY_ReadyGoBattleManager::isBattleSelectMode) return;
  StepAside(canvasGroup, true);
  KY_ReadyGoBattleManager::instance()->Setup(ItemType::Ship, 0, false);
}

void RaidButton::SetVisible(bool visible) { object().SetActive(visible); }

void RaidButton::ResumeExit() { ComeBack(canvasGroup); }

void MineButton::Describe(Type<MineButton>& type) {
  type.Field("canvasGroup", &MineButton::canvasGroup).Operation("OnClickRaid", &MineButton::OnClickRaid);
}

void MineButton::OnStart() { SetVisible(true); }

void MineButton::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void MineButton::OnClickRaid() {
  if (KY_ReadyGoBattleManager::isBattleSelectMode) return;
  // Unlike the raid button, it leaves the building details as they are.
  StepAside(canvasGroup, false);
  KY_ReadyGoBattleManager::instance()->Setup(ItemType::MineCave, 0, false);
}

// The cave's battle is not offered before its lesson, whoever asks for the button.
void MineButton::SetVisible(bool visible) {
  object().SetActive(visible && UserProfile::GetIntroStep() >= kMineCaveIntroStep);
}

void MineButton::ResumeExit() { ComeBack(canvasGroup); }
