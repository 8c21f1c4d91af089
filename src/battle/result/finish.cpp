/*
 * Shows the outcome of a battle and settles what follows from it. Setup turns the battle manager's
 * two ledgers into cells that start transparent, and a delayed routine then fades in the gains,
 * followed by the losses. Setup also credits a win and saves the profile. After a doubling video
 * the callback raises the loot ledger and runs Setup again, so Setup has to replace the cells and
 * the routine of an earlier run. The flags doubled_ and leaving_ stop late clicks and callbacks
 * from acting twice.
 */
#include "battle/result/finish.h"

#include "battle/overlay/camera_canvas.h"
#include "battle/scene/battle_manager.h"
#include "battle/spells/spells.h"
#include "board/master/game_master.h"
#include "board/master/scene_changer.h"
#include "data/profile/tutor_flags.h"
#include "data/save/save_data_manager.h"
#include "engine/animation/tween.h"
#include "engine/scene/world.h"
#include "hud/tutorial/tutor_manager.h"
#include "platform/advertising/ads.h"
#include "services/common_util.h"
#include "services/images/image_manager.h"
#include "services/sound/sound_handler.h"

using namespace engine;

namespace {

constexpr float kCellsAppear = 0.2f;
constexpr float kCellFades = 0.5f;
// Shorter than a single fade, so neighbouring cells overlap: with 10 cells the last starts about
// 0.9 seconds after the first and is fully visible at about 1.4.
constexpr float kCellsApart = 0.1f;
constexpr float kSceneChange = 0.5f;
constexpr int kFirstTutorialBoss = 15001;

// This relies on the order of the item types: whatever lies between Wood and Rock is merged across
// levels and gets the brown background.
bool IsResource(int itemKey) {
  return itemKey == ItemType::Coin || (itemKey >= ItemType::Wood && itemKey <= ItemType::Rock);
}

// Template key to amount: each level of a resource counts towards one entry, and stars are left to home.
OrderedMap<int, int> MergeLedger(const OrderedMap<int, int>& ledger) {
  OrderedMap<int, int> merged;
  for (const auto& [prefabKey, count] : ledger) {
    const ItemPair item = CommonUtil::ConvertPrefabKeyToItemPair(prefabKey);
    if (item.itemId == ItemType::Star) continue;
    const int amount =
        count * CommonUtil::CalItemValueByTypeAndLv(static_cast<ItemType>(item.itemId), item.itemLv);
    // Using the level 1 key for every level makes the entries meet: 3 wood of level 1 and 2 of
    // level 2 become one entry worth 3 times the first value plus 2 times the second. Other items
    // keep their own key, and so one cell for each level.
    const int key = IsResource(item.itemId) ? CommonUtil::GeneratePrefabKey(item.itemId, 1) : prefabKey;
    merged[key] += amount;
  }
  return merged;
}

void SetShown(const Ref<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// A cell.

void KY_FinishItem::Describe(Type<KY_FinishItem>& type) {
  type.Field("icon", &KY_FinishItem::icon)
      .Field("bg", &KY_FinishItem::bg)
      .Field("getValue", &KY_FinishItem::getValue)
      .Field("glowOutline", &KY_FinishItem::glowOutline)
      .Field("shiny", &KY_FinishItem::shiny)
      .Field("canvasGp", &KY_FinishItem::canvasGp);
}

void KY_FinishItem::FillData(int itemPrefabKey, int itemValue) {
  object().SetActive(true);
  // The cell is active but invisible until ShowItem fades it in.
  if (canvasGp) canvasGp->alpha = 0;
  _itemPair = CommonUtil::ConvertPrefabKeyToItemPair(itemPrefabKey);
  const int itemKey = _itemPair.itemId;
  // These types have one picture whatever their level; the rest are looked up by the full key,
  // which includes the level.
  const bool byType = CommonUtil::CheckIfBuilding(itemKey) || itemKey == ItemType::Coin ||
                      (itemKey >= ItemType::Wood && itemKey <= ItemType::Soul);
  if (icon) {
    icon->sprite = byType ? QN_ImageManager::GetItemImage(static_cast<ItemType>(itemKey))
                          : QN_ImageManager::GetItemImage(itemPrefabKey);
  }
  if (getValue) getValue->SetText(std::to_string(itemValue));
}

// Reads the item pair stored by FillData, so it must be called after it. The backgrounds belong to
// the panel, which is looked up among the cell's parents; without one the background stays
// unchanged.
void KY_FinishItem::SetRewardData() {
  const Ref<KY_Finish> panel = object().GetComponentInParent<KY_Finish>();
  if (!bg || !panel) return;
  const int itemKey = _itemPair.itemId;
  bg->sprite = IsResource(itemKey)         ? panel->brownBg
               : itemKey == ItemType::Soul ? panel->purpleBg
                                           : panel->blueBg;
}

void KY_FinishItem::SetLostData() {
  const Ref<KY_Finish> panel = object().GetComponentInParent<KY_Finish>();
  if (bg && panel) bg->sprite = panel->whiteBg;
}

// The panel.

void KY_Finish::Describe(Type<KY_Finish>& type) {
  type.Field("rewardText", &KY_Finish::rewardText)
      .Field("allItems", &KY_Finish::allItems)
      .Field("lostText", &KY_Finish::lostText)
      .Field("allLostItems", &KY_Finish::allLostItems)
      .Field("anim", &KY_Finish::anim)
      .Field("victoryIcon", &KY_Finish::victoryIcon)
      .Field("defeatedIcon", &KY_Finish::defeatedIcon)
      .Field("whiteBg", &KY_Finish::whiteBg)
      .Field("brownBg", &KY_Finish::brownBg)
      .Field("blueBg", &KY_Finish::blueBg)
      .Field("purpleBg", &KY_Finish::purpleBg)
      .Field("doubleRewardButton", &KY_Finish::doubleRewardButton)
      .Operation("OnClickGoMainScene", &KY_Finish::OnClickGoMainScene)
      .Operation("OnClickAdsForAward", &KY_Finish::OnClickAdsForAward);
}

void KY_Finish::Validate() const {
  // CellAt makes new cells by copying the last one, so each list needs at least one to copy from.
  if (allItems.empty() || allLostItems.empty())
    throw std::runtime_error("it needs a reward cell and a loss cell");
}

void KY_Finish::OnDestroy() {
  // The comparison keeps a panel that is going away from clearing a reference to another one.
  if (_instance.get() == this) _instance = nullptr;
}

Ref<KY_Finish> KY_Finish::instance() {
  if (!_instance) _instance = Instantiate<KY_Finish>("Prefabs/KY_Finish");
  return _instance;
}

void KY_Finish::Setup(bool isWin) {
  if (const Ref<KY_CameraCanvas> overlay = KY_CameraCanvas::instance) SetShown(overlay->BattleUI, false);
  // The spell has nothing left to fall on, and its slot would stand out over the dimmer.
  if (const Ref<KY_MagicSkillManager> spells = KY_MagicSkillManager::instance) {
    for (const Ref<QN_MagicSkillSlot>& slot : spells->skills) {
      if (slot) SetShown(&slot->object(), false);
    }
  }
  SetShown(victoryIcon, isWin);
  SetShown(defeatedIcon, !isWin);
  // All cells are hidden first, so those beyond the number of entries stay out of sight.
  for (const Ref<KY_FinishItem>& cell : allItems) SetShown(&cell->object(), false);
  for (const Ref<KY_FinishItem>& cell : allLostItems) SetShown(&cell->object(), false);

  const Ref<KY_BattleManager> battle = KY_BattleManager::instance;
  const OrderedMap<int, int> rewards = battle ? MergeLedger(battle->tempItemMap) : OrderedMap<int, int>{};
  int k = 0;
  for (const auto& [key, amount] : rewards) {
    // Cells are filled from index 0 without gaps, and ShowItem counts on that when it walks the
    // same lists by number.
    KY_FinishItem& cell = CellAt(allItems, k++);
    cell.FillData(key, amount);
    cell.SetRewardData();
    haveReward = true;
  }

  isWinThisTime = isWin;
  GameMaster::wasWin = isWin;
  // Both headings stay hidden until ShowItem reaches their part of the list.
  SetShown(rewardText ? &rewardText->object() : nullptr, false);
  SetShown(lostText ? &lostText->object() : nullptr, false);

  const OrderedMap<int, int> losses = battle ? MergeLedger(battle->lostMap) : OrderedMap<int, int>{};
  k = 0;
  for (const auto& [key, amount] : losses) {
    KY_FinishItem& cell = CellAt(allLostItems, k++);
    cell.FillData(key, amount);
    cell.SetLostData();
    haveLost = true;
  }

  // A video that would double nothing is not offered.
  const bool somethingToDouble = isWin || (battle && !battle->tempItemMap.empty());
  // The condition looks at the raw ledger, not the merged one, so a defeat that brought in only
  // stars still counts as having something to double.
  SetShown(doubleRewardButton,
           UserProfile::GetIntroStep() >= TutorFlags::FinishTutorialStep && somethingToDouble && !doubled_);

  // A routine from an earlier Setup would go on fading in cells that have just been reset. The
  // delayed call stops it once more, because two Setups in quick succession leave two calls
  // pending, and only the later routine may run. The counts are captured by value since both maps
  // are gone by then.
  showing_.Stop();
  const int gainLootNum = static_cast<int>(rewards.size());
  const int lostItemNum = static_cast<int>(losses.size());
  DelayedCall(this, kCellsAppear, [this, gainLootNum, lostItemNum] {
    showing_.Stop();
    showing_ = StartRoutine(*this, ShowItem(gainLootNum, lostItemNum));
  });

  if (isWin) {
    if (isBossMission && bossId != 0) {
      UserProfile::AddUnlockedRelic(bossId);
      if (bossId == kFirstTutorialBoss) UserProfile::UpdateIntroStep(23, 24);
    }
    // A win at user level 10 passes 2 * 10 + 1 = 21 experience.
    CommonUtil::AddExp(2 * SaveDataManager::GetProfile().userLevel + 1, false);
  }
  // Saving comes after the relic and the experience so that both are included. It also keeps loot
  // added just before Setup, as DefenceEndGame and the doubling video do.
  SaveDataManager::SaveUserProfile_Locally();
  if (SoundHandler::instance)
    SoundHandler::instance->PlayEffectSound(isWin ? "UI/win_game" : "UI/lose_game", 1);
}

KY_FinishItem& KY_Finish::CellAt(std::vector<Ref<KY_FinishItem>>& cells, int index) {
  // Every entry is shown: a long list gets more cells, and the panel scrolls.
  while (static_cast<int>(cells.size()) <= index) {
    // This refers to the cell itself and not to its place in the vector, so it stays valid when
    // push_back moves the storage. With 3 cells and index 4 the loop runs twice, each time copying
    // the newest cell and placing the copy right behind it, so the order on screen follows the
    // list.
    const KY_FinishItem& last = *cells.back();
    cells.push_back(Instantiate(last, last.object().parent()));
    cells.back()->object().SetSiblingIndex(last.object().siblingIndex() + 1);
  }
  return *cells[index];
}

Routine KY_Finish::ShowItem(int gainLootNum, int lostItemNum) {
  if (haveReward && rewardText) rewardText->object().SetActive(true);
  for (int i = 0; i < gainLootNum; ++i) {
    if (i >= static_cast<int>(allItems.size()) || !allItems[i]->canvasGp) continue;
    // The fade is started but not awaited; only the short pause below holds up the next cell. A
    // cell without a canvas group is skipped and costs no pause.
    tween::Member(*allItems[i]->canvasGp, &CanvasGroup::alpha, 1, kCellFades);
    co_await WaitSeconds(kCellsApart);
  }
  if (haveLost && lostText) lostText->object().SetActive(true);
  for (int i = 0; i < lostItemNum; ++i) {
    if (i >= static_cast<int>(allLostItems.size()) || !allLostItems[i]->canvasGp) continue;
    tween::Member(*allLostItems[i]->canvasGp, &CanvasGroup::alpha, 1, kCellFades);
    co_await WaitSeconds(kCellsApart);
  }
}

void KY_Finish::OnClickGoMainScene() {
  // Checked here as well as in SwitchBackToCastle, so that a second click does not report the raid
  // to the tutorial again.
  if (leaving_) return;
  if (TutorFlags::Tutor_TeachRaid) GX_TutorManager::OnFinishRaid();
  SwitchBackToCastle();
}

void KY_Finish::SwitchBackToCastle() {
  if (leaving_) return;
  // Set before the delay, which leaves the closing clip time to play while further clicks are
  // ignored.
  leaving_ = true;
  GameMaster::wasRaided = true;
  if (anim) anim->Play(CommonUtil::closeAni);
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound("UI_Click", 1);
  DelayedCall(this, kSceneChange, [] {
    if (RV_MapManager::instance) {
      RV_MapManager::instance->ChangeScene("MainGame");
    } else {
      LogError("The battle scene has no scene changer to take the player home");
    }
  });
}

void KY_Finish::OnClickAdsForAward() {
  if (doubled_ || leaving_) return;
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound("UI_Click", 1);
  // The video ends some time later, so the callback holds a reference it can test, and checks both
  // flags and the battle again before touching anything.
  const Ref<KY_Finish> panel = this;
  OneAdsManager::PlayRewardVideo(KY_AdsType::FinishDouble, [panel] {
    const Ref<KY_BattleManager> battle = KY_BattleManager::instance;
    if (!panel || panel->doubled_ || panel->leaving_ || !battle) return;
    // Must be set before Setup runs below, which would otherwise offer the button again.
    panel->doubled_ = true;
    for (auto& [key, count] : battle->tempItemMap) {
      // The battle's end has already put the count into the loot once, so adding it once more
      // doubles it. With a count of 5 the loot goes from 5 to 10, and the ledger is then raised to
      // 10 for the panel to show. Doubling the ledger first would add 10 and make 15.
      UserProfile::AddTempLootMap(key, count);
      count *= 2;
    }
    panel->Setup(panel->isWinThisTime);
    SetShown(panel->doubleRewardButton, false);
  });
}
