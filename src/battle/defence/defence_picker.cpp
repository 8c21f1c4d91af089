/*
 * Lets the player mark up to four troops on the home board as defenders, then start the defence or
 * close the picker. The profile's defencePosKeyMap is the lasting record, a list of tile keys; the
 * slots mirror it and are changed together with it. Setup puts the board into select mode, hiding
 * other items and stopping drags and merges, and each way out has to undo that. Closing restores
 * the board at once and fades out, while starting the raid leaves the board to the scene change
 * and ends only the select mode.
 */
#include "battle/defence/defence_picker.h"

#include <algorithm>

#include "battle/prepare/ready_go.h"
#include "board/grid/drag_block_manager.h"
#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "board/master/scene_changer.h"
#include "buildings/details/building_details.h"
#include "buildings/heroes/hero_details.h"
#include "buildings/heroes/hero_upgrade_panel.h"
#include "buildings/panel/building_panel.h"
#include "data/profile/tutor_flags.h"
#include "data/save/save_data_manager.h"
#include "engine/content/resources.h"
#include "engine/core/format.h"
#include "engine/scene/world.h"
#include "engine/text/unicode.h"
#include "hud/overlay/open_over_hud.h"
#include "hud/overlay/overlay_game_ui.h"
#include "services/common_util.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"
#include "services/texts/text_utils.h"

using namespace engine;

namespace {

constexpr std::string_view kTemplate = "Prefabs/KY_ReadyGoDefenceManager";
constexpr int kDefenderSlots = 4;
constexpr int kFirstTroop = 1201, kLastTroop = 1299;
constexpr float kCloseSeconds = 0.3f;

UserProfile& Profile() { return SaveDataManager::GetProfile(); }

void PlaySound(std::string_view clip) {
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound(clip, 1);
}

// While defenders are picked only buildings, heroes and troops stay on the board, and the boxes rest.
void ShowBoardFor(bool picking) {
  // The types are copied out first, so that the loop does not rely on dragItemMap staying as it is
  // while items are switched.
  std::vector<int> types;
  for (const auto& [type, levels] : DragBlockManager::dragItemMap) types.push_back(type);
  for (const int type : types) {
    // When the picker closes, `!picking` shows each type again; while it is open, type 850 or 1210
    // stays and 1150 goes.
    const bool stays = (type >= 801 && type <= 899) || (type >= kFirstTroop && type <= kLastTroop);
    CommonUtil::EnableDisableAllTypeOfDragBlock(static_cast<ItemType>(type), !picking || stays, false);
  }
  // Set after the loop, so this has the last word on boxes.
  CommonUtil::EnableDisableAllTypeOfDragBlock(ItemType::Box, !picking, false);
}

// The panels over the buildings and heroes, the HUD's buttons at the sides and the ways into battle step
// aside while the picker lies over the board, as they do for the pre-battle screen: a tap meant for a troop
// must not open a hero's sheet.
void StepAside(bool aside) {
  const bool tutorialOver = UserProfile::GetIntroStep() >= TutorFlags::FinishTutorialStep;
  if (aside) {
    UI_HeroDetails::ClosePanelIfExist();
    UI_BuildingDetails::ClosePanelIfExist();
  }
  // During the tutorial the lessons say which panels show.
  if (tutorialOver) {
    KYBuildingManager3::SetVisual(!aside);
    KYUpgradeHero2::SetVisualAll(!aside);
  }
  // During the tutorial the raid button stays hidden even when the picker closes, while the mine
  // button below comes back either way.
  if (RaidButton::instance) RaidButton::instance->SetVisible(!aside && tutorialOver);
  if (MineButton::instance) MineButton::instance->SetVisible(!aside);
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) {
    for (const Ref<Object>& button : hud->otherButtons) {
      if (button) button->SetActive(!aside);
    }
    for (const Ref<Object>& button : {hud->adviserButton, hud->speedUpButton}) {
      if (button) button->SetActive(!aside);
    }
    if (hud->autoMergeBase) hud->autoMergeBase->object().SetActive(!aside);
  }
}

// Undoes the three switches that Setup turns on. A new one there needs its counterpart here, since
// OnDestroy, OnClickRaid and Leave all rely on this.
void LeaveSelectMode() {
  KY_ReadyGoDefenceManager::isDefenseSelectMode = false;
  BoardPicking::SetStopDragItemGlobally(false);
  OverlayGameUI::BlockAutoMerge(false);
}

// Null when there is no board, no tile at that key or nothing on the tile.
Ref<DragBlock> ItemOn(int positionKey) {
  const Ref<DragBlockManager> board = DragBlockManager::instance;
  const Ref<IslandBlock> tile = board ? board->islandGrid.Get(positionKey) : nullptr;
  return tile ? tile->dragItem : nullptr;
}

}  // namespace

void KY_ReadyGoDefenceManager::Describe(Type<KY_ReadyGoDefenceManager>& type) {
  type.Field("allSlot", &KY_ReadyGoDefenceManager::allSlot)
      .Field("animations", &KY_ReadyGoDefenceManager::animations)
      .Operation("OnClickRaid", &KY_ReadyGoDefenceManager::OnClickRaid)
      .Operation("OnClickClose", &KY_ReadyGoDefenceManager::OnClickClose);
}

void KY_ReadyGoDefenceManager::OnCreate() { _instance = this; }

void KY_ReadyGoDefenceManager::OnDestroy() {
  // After OnClickClose the instance is already null or a newer picker, so the old one, destroyed
  // once it has faded, returns here and leaves the select mode of the new one alone.
  if (_instance.get() != this) return;
  _instance = nullptr;
  // A picker that goes with its scene must not leave the next board unable to drag.
  if (isDefenseSelectMode) LeaveSelectMode();
}

// Not a plain look-up: asking for the instance opens the picker when there is none.
Ref<KY_ReadyGoDefenceManager> KY_ReadyGoDefenceManager::instance() {
  if (!_instance) _instance = OpenOverHud<KY_ReadyGoDefenceManager>(kTemplate);
  return _instance;
}

void KY_ReadyGoDefenceManager::Setup() {
  isDefenseSelectMode = true;
  BoardPicking::SetStopDragItemGlobally(true);
  // The merge boost would merge what the picker hides, and a tap in sell mode would sell a defender.
  OverlayGameUI::BlockAutoMerge(true);
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->SwitchSellMode(false);
  unlockedSlot = kDefenderSlots;
  // With six slot objects, 0 to 3 become empty and 4 and 5 locked. SetEmpty strikes the defender
  // of a filled slot from the save, so this expects slots that hold nobody yet.
  for (int i = 0; i < static_cast<int>(allSlot.size()); ++i) {
    if (!allSlot[i]) continue;
    if (i < unlockedSlot) {
      allSlot[i]->SetEmpty();
    } else {
      allSlot[i]->SetLocked();
    }
  }
  const std::vector<int> defenders = Profile().defencePosKeyMap;
  // The smallest of the three keeps the index inside both lists: six marks, four unlocked slots
  // and three slot objects show three. Marks beyond that stay in the profile unseen.
  const int shown =
      std::min({static_cast<int>(defenders.size()), unlockedSlot, static_cast<int>(allSlot.size())});
  for (int i = 0; i < shown; ++i) {
    const auto saved = Profile().gridMap.find(defenders[i]);
    // A mark whose tile holds nothing any more has nobody to show.
    if (saved == Profile().gridMap.end() || !allSlot[i]) continue;
    allSlot[i]->FillData(defenders[i], CommonUtil::ConvertPrefabKeyToItemPair(saved->second));
  }
  ShowBoardFor(true);
  StepAside(true);
  PlaySound("Tune_Water");
}

// Marks a tapped troop: its tile goes into the saved list, a flag onto the block and its picture
// into the first free slot.
void KY_ReadyGoDefenceManager::FillInSelectedTroops(DragBlock& block) {
  if (leaving_) return;
  const int key = block.ItemKey();
  // Buildings stay visible while picking, so they can be tapped too; they only get the refusing
  // sound.
  if (key < kFirstTroop || key > kLastTroop) return PlaySound("Tune_Wrong");
  const int tileKey = CommonUtil::ConvertVectorToPositionKey(Ref<Object>(&block.object()));
  std::vector<int>& defenders = Profile().defencePosKeyMap;
  // A tile is listed once. Tapping a marked troop again does nothing; it is released through its
  // slot.
  if (std::ranges::find(defenders, tileKey) != defenders.end()) return;
  // Bounds the search to the unlocked slots, so a locked one is never taken for a free one. With
  // slots 0 and 2 filled, the next troop goes to slot 1.
  const int usable = std::min(unlockedSlot, static_cast<int>(allSlot.size()));
  const auto empty =
      std::find_if(allSlot.begin(), allSlot.begin() + usable,
                   [](const Ref<KY_ReadyGoDefenceSlot>& slot) { return slot && !slot->filled(); });
  if (empty == allSlot.begin() + usable) return PlaySound("Tune_Wrong");
  // The save marks the tile and not the troop. That holds while picking because Setup has stopped
  // all dragging.
  defenders.push_back(tileKey);
  block.CreateDefenceFlag();
  block.PlayPopEffect();
  (*empty)->FillData(tileKey,
                     CommonUtil::ConvertPrefabKeyToItemPair(CommonUtil::GeneratePrefabKey(key, block.level)));
  SaveDataManager::SaveUserProfile_Locally();
}

void KY_ReadyGoDefenceManager::OnClickRaid() {
  if (leaving_) return;
  // Shared with OnClickClose: whichever button comes first wins, and FillInSelectedTroops takes no
  // more troops.
  leaving_ = true;
  // Until the defence's scene takes over, a tap must not open another screen over this one.
  if (const Ref<BoardPicking> picking = BoardPicking::instance) picking->SetEnabled(false);
  if (const Ref<RV_MapManager> changer = RV_MapManager::instance) {
    changer->ChangeScene("qq_defence");
  } else {
    LogWarning("there is no scene changer to load `qq_defence`");
  }
  // The hidden items are not brought back, as the scene is about to change, but the select mode is
  // static and would outlast it.
  LeaveSelectMode();
  PlaySound("Map/Touch_Dock");
}

void KY_ReadyGoDefenceManager::OnClickClose() {
  if (leaving_) return;
  leaving_ = true;
  // The board is given back at once, while the picker is still fading for 0.3 seconds.
  Leave();
  if (animations) animations->Play(CommonUtil::closeAni);
  DestroyAfter(Ref<Entity>(&object()), kCloseSeconds);
  PlaySound("Touch_Cancel");
}

void KY_ReadyGoDefenceManager::Leave() {
  // A picker opened while this one fades out is a new one.
  _instance = nullptr;
  ShowBoardFor(false);
  StepAside(false);
  LeaveSelectMode();
}

void KY_ReadyGoDefenceSlot::Describe(Type<KY_ReadyGoDefenceSlot>& type) {
  type.Field("haveObj", &KY_ReadyGoDefenceSlot::haveObj)
      .Field("noObj", &KY_ReadyGoDefenceSlot::noObj)
      .Field("lockedObj", &KY_ReadyGoDefenceSlot::lockedObj)
      .Field("heroName", &KY_ReadyGoDefenceSlot::heroName)
      .Field("heroIcon", &KY_ReadyGoDefenceSlot::heroIcon)
      .Field("stars", &KY_ReadyGoDefenceSlot::stars)
      .Operation("OnClickMe", &KY_ReadyGoDefenceSlot::OnClickMe);
}

// Shows one of the three looks and hides the other two; parts that are not set are passed over.
void KY_ReadyGoDefenceSlot::Show(const Ref<Object>& shown) {
  for (const Ref<Object>& part : {haveObj, noObj, lockedObj}) {
    if (part) part->SetActive(part == shown);
  }
}

void KY_ReadyGoDefenceSlot::SetEmpty() {
  Show(noObj);
  // A posKey of 0 means that nobody is held. The key is needed for the erase and so is cleared
  // only afterwards, and the profile is saved only if a mark was really removed.
  if (posKey != 0) {
    // The defender leaves the saved list at once, as it joined it.
    if (std::erase(SaveDataManager::GetProfile().defencePosKeyMap, posKey) > 0)
      SaveDataManager::SaveUserProfile_Locally();
  }
  posKey = 0;
  pair = {};
}

// Unlike SetEmpty, this leaves the saved list untouched.
void KY_ReadyGoDefenceSlot::SetLocked() {
  pair = {};
  posKey = 0;
  Show(lockedObj);
}

// Only shows the defender. The mark is already in the profile: Setup reads it from there, and
// FillInSelectedTroops adds it first.
void KY_ReadyGoDefenceSlot::FillData(int positionKey, const ItemPair& item) {
  Show(haveObj);
  posKey = positionKey;
  pair = item;
  if (heroName)
    heroName->SetText(Format("{} {}", TrimSpace(GameLanguageManager::GetText(item.itemId)),
                             GetTextUtils::LevelTag(item.itemLv)));
  if (heroIcon) {
    const std::string path =
        Format("Sprite/Monsters/{}", CommonUtil::GeneratePrefabKey(item.itemId, item.itemLv));
    // A picture that does not exist leaves the icon empty; it is looked for before it is loaded.
    heroIcon->sprite = resources().Has("sprite", path) ? resources().Load<Sprite>(path) : nullptr;
  }
  for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
    // Level 3 lights the first three stars, and a level above the number of stars lights them all.
    if (stars[i]) stars[i]->SetActive(i < item.itemLv);
  }
}

void KY_ReadyGoDefenceSlot::OnClickMe() {
  if (!filled()) return;
  // Has to come before SetEmpty, which clears the posKey that finds the block. If the tile is
  // empty by now, the slot is still cleared.
  if (const Ref<DragBlock> defender = ItemOn(posKey)) defender->RemoveDefenceFlag();
  PlaySound("Touch_Cancel");
  SetEmpty();
}
