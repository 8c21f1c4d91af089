/*
 * Runs the home overlay: counters, level, red dots, fading groups, sell mode and two boosts earned
 * by watching a video. Values flow from the saved profile to the labels, so a change to the
 * profile shows after the matching Refresh call. OnCreate registers initUI with the GameMaster,
 * and initUI fills the overlay from the profile. A boost is saved as its start time alone: its
 * Check method works out the end and sets the flag by which OnFrame counts down, and OnFrame calls
 * it again once the time is up.
 */
#include "hud/overlay/overlay_game_ui.h"

#include "battle/spells/spells.h"
#include "board/boxes/drop_boxes.h"
#include "board/effects/map_effects.h"
#include "board/grid/drag_block_manager.h"
#include "board/items/drag_block.h"
#include "board/master/game_master.h"
#include "data/save/save_data_manager.h"
#include "data/tables/reward_table.h"
#include "engine/core/format.h"
#include "engine/host/host.h"
#include "engine/scene/world.h"
#include "engine/text/unicode.h"
#include "hud/bars/counter_bars.h"
#include "hud/settings/game_settings.h"
#include "meta/adviser/adviser.h"
#include "meta/album/album.h"
#include "meta/daily/daily_reward.h"
#include "meta/pass/battle_pass.h"
#include "meta/popups/level_popups.h"
#include "meta/ranking/sim_ranking.h"
#include "meta/shop/master_shop.h"
#include "platform/advertising/ads.h"
#include "services/clock/game_clock.h"
#include "services/common_util.h"
#include "services/formulas/formula_util.h"
#include "services/lazy_utils.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

namespace {

constexpr Ticks kAutoMergeSpan = kTicksPerHour;
constexpr Ticks kSpeedUpSpan = 15 * kTicksPerMinute;
constexpr float kFadeSeconds = 0.4f;
constexpr int kPassCompleteText = 171;
constexpr int kPassRankText = 908804;
constexpr std::string_view kPopClip = "OverlayGameUI_PopIcon";

UserProfile& Profile() { return SaveDataManager::GetProfile(); }

// A damaged save may hold any number; within the calendar, an hour can be added to it.
Ticks AsTime(Ticks stored) { return std::clamp<Ticks>(stored, 0, kLastTick); }

// Accepts an unset reference, so that a scene may leave a part out and callers need no check of
// their own.
void Show(const Ref<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Pop(const Ref<ClipPlayer>& icon) {
  // Restarted, so that a second gain during the clip pops again.
  if (icon) icon->Restart(kPopClip);
}

// The red dot of a button, while its screen has not been opened in this run.
void ShowDot(const Ref<SuperBase>& button, bool shown) {
  // The dot has to be the first object in the button's `myObj`.
  if (button) button->myObj.at(0)->SetActive(shown);
}

}  // namespace

void OverlayGameUI::Describe(Type<OverlayGameUI>& type) {
  type.Base<CounterHud>()
      .Field("uiCamera", &OverlayGameUI::uiCamera)
      .Field("mainCanvas", &OverlayGameUI::mainCanvas)
      .Field("TopGpCanvas", &OverlayGameUI::TopGpCanvas)
      .Field("DownGpCanvas", &OverlayGameUI::DownGpCanvas)
      .Field("dailyBase", &OverlayGameUI::dailyBase)
      .Field("battlePassBase", &OverlayGameUI::battlePassBase)
      .Field("masterShopBase", &OverlayGameUI::masterShopBase)
      .Field("Top_GemValue", &OverlayGameUI::Top_GemValue)
      .Field("Top_CoinValue", &OverlayGameUI::Top_CoinValue)
      .Field("Top_ExpFill", &OverlayGameUI::Top_ExpFill)
      .Field("Top_Level", &OverlayGameUI::Top_Level)
      .Field("Top_ExpPercent", &OverlayGameUI::Top_ExpPercent)
      .Field("powerLabel", &OverlayGameUI::powerLabel)
      .Field("dropBoxButtonAnimation", &OverlayGameUI::dropBoxButtonAnimation)
      .Field("dropBoxButtons", &OverlayGameUI::dropBoxButtons)
      .Field("otherButtons", &OverlayGameUI::otherButtons)
      .Field("sellModeTitle", &OverlayGameUI::sellModeTitle)
      .Field("magicManager", &OverlayGameUI::magicManager)
      .Field("speedUpButton", &OverlayGameUI::speedUpButton)
      .Field("adviserButton", &OverlayGameUI::adviserButton)
      .Field("adviserTicked", &OverlayGameUI::adviserTicked)
      .Field("adviserNews", &OverlayGameUI::adviserNews)
      .Field("BP_Tier", &OverlayGameUI::BP_Tier)
      .Field("BP_Progress", &OverlayGameUI::BP_Progress)
      .Field("coinAnimation", &OverlayGameUI::coinAnimation)
      .Field("gemAnimation", &OverlayGameUI::gemAnimation)
      .Field("expAnimation", &OverlayGameUI::expAnimation)
      .Field("autoMergeBase", &OverlayGameUI::autoMergeBase)
      .Field("speedUpDropBoxBase", &OverlayGameUI::speedUpDropBoxBase)
      .Operation("OnClickShop", &OverlayGameUI::OnClickShop)
      .Operation("OnClickAddGemBtn", &OverlayGameUI::OnClickAddGemBtn)
      .Operation("OnClickSimRanking", &OverlayGameUI::OnClickSimRanking)
      .Operation("OnClickBattlePassBtn", &OverlayGameUI::OnClickBattlePassBtn)
      .Operation("OnClickSetting", &OverlayGameUI::OnClickSetting)
      .Operation("OnClickHoliday", &OverlayGameUI::OnClickHoliday)
      .Operation("OnClickLevelBtn", &OverlayGameUI::OnClickLevelBtn)
      .Operation("OnClickShowPower", &OverlayGameUI::OnClickShowPower)
      .Operation("OnClickAssist", &OverlayGameUI::OnClickAssist)
      .Operation("OnClickAlbum", &OverlayGameUI::OnClickAlbum)
      .Operation("OnClickSellMode", &OverlayGameUI::OnClickSellMode)
      .Operation("OnClickAutoMerge", &OverlayGameUI::OnClickAutoMerge)
      .Operation("OnClickSpeedUpDropBox", &OverlayGameUI::OnClickSpeedUpDropBox)
      .Operation("OnClickDropBox", &OverlayGameUI::OnClickDropBox)
      .Operation("OnDropBoxButtonShown", &OverlayGameUI::OnDropBoxButtonShown)
      .Operation("HideAllUI", &OverlayGameUI::HideAllUI)
      .Operation("ResumeAllUI", &OverlayGameUI::ResumeAllUI)
      .Operation("HideTopGp", &OverlayGameUI::HideTopGp)
      .Operation("ResumeTopGp", &OverlayGameUI::ResumeTopGp)
      .Operation("HideDownGp", &OverlayGameUI::HideDownGp)
      .Operation("ResumeDownGp", &OverlayGameUI::ResumeDownGp);
}

void OverlayGameUI::OnCreate() {
  CounterHud::OnCreate();
  Instance = this;
  // The callback holds a Ref instead of `this`: if the overlay has gone by the time it runs,
  // nothing happens.
  GameMaster::RegisterUIStartup([hud = Ref<OverlayGameUI>(this)] {
    if (hud) hud->initUI();
  });
  // Every entry into the home islands offers an interstitial. Only a ready one is asked for: a request drops
  // the one before it, which may be a video whose reward is still to be paid.
  if (host().advertising().IsInterstitialReady()) OneAdsManager::Play5SecVideo(KY_AdsType::None, {});
}

void OverlayGameUI::OnDestroy() {
  // When the next overlay has registered before this one goes, its entry must stay.
  if (Instance.get() == this) Instance = nullptr;
}

void OverlayGameUI::initUI() {
  // The sell mode belonged to the islands that were left, whose items and buttons are gone.
  if (std::exchange(isSellMode, false)) cannotAutoMerge = false;
  RefreshExp();
  const UserProfile& profile = Profile();
  // Without `showProcess`, so that filling in the wallet does not float up as if it had just been
  // earned.
  if (Top_CoinValue) Top_CoinValue->RefreshValue(profile.userCoin, false, true);
  if (Top_GemValue) Top_GemValue->RefreshValue(profile.userGem, false, true);
  refreshBattlePassBtn();
  if (const Ref<KY_MagicSkillManager> spells = KY_MagicSkillManager::instance) spells->SetSkill(false);
  SetHint();
  CheckHaveAutoMerge();
  CheckHaveSpeedUpDropBox();
  OneAdsManager::ShowBanner();
  RefreshPower();
}

void OverlayGameUI::OnFrame(float dt) {
  // Only a running boost costs anything, so that an idle frame does no work here.
  if (autoMerge && !cannotAutoMerge && !DragBlockManager::cannotAutoMerge) {
    const Ticks left = endTime - QN_TimeUtils::GetTimeNow();
    ShowCountdown(autoMergeBase.get(), left, autoMergeSecond_);
    countAutoMergeTime += dt;
    if (countAutoMergeTime >= autoMergePeriod) {
      // Its end is noticed at a tick of the merge, and that tick still merges.
      DragBlockManager::AutoMergeItem();
      // Set to 0 rather than lowered by the period, so that one long frame gives one merge and not
      // several to catch up.
      countAutoMergeTime = 0;
      if (left <= 0) CheckHaveAutoMerge();
    }
  }
  if (speedUpDropBox) {
    const Ticks left = speedUpEndTime - QN_TimeUtils::GetTimeNow();
    // The check clears the flag, resets the button and tells the drop boxes. It also leaves
    // OnFrame, so a step that must run each frame belongs above this block.
    if (left <= 0) return CheckHaveSpeedUpDropBox();
    ShowCountdown(speedUpDropBoxBase.get(), left, speedUpSecond_);
  }
}

void OverlayGameUI::RefreshUICoin() {
  // With `showProcess`, the difference from the last value joins the floating gain. After a
  // purchase it is negative and adds no number of its own, but the icon pops either way.
  if (Top_CoinValue) Top_CoinValue->RefreshValue(Profile().userCoin, true, true);
  PopReceiveItem(ItemType::Coin);
}

void OverlayGameUI::RefreshUIGem() {
  if (Top_GemValue) Top_GemValue->RefreshValue(Profile().userGem, true, true);
  PopReceiveItem(ItemType::Gem);
}

void OverlayGameUI::RefreshExp() {
  RefreshUILv();
  RefreshUIStar();
  PopReceiveItem(ItemType::Star);
}

void OverlayGameUI::RefreshUILv() {
  if (Top_Level) Top_Level->SetText(std::to_string(Profile().userLevel));
}

void OverlayGameUI::RefreshUIStar() {
  const UserProfile& profile = Profile();
  // Keeps the table lookups below within its levels, whatever number the save holds. The level
  // label shows the saved number unchanged.
  const int level = std::clamp(profile.userLevel, 1, StaticRewardData::kTopLevel);
  // The last level has no next one, and its bar stays full.
  std::int64_t percent = 100;
  float progress = 1;
  if (level < StaticRewardData::kTopLevel) {
    const std::int64_t from = StaticRewardData::GetLevelReqExp(level);
    const std::int64_t span = StaticRewardData::GetLevelReqExp(level + 1) - from;
    // `userExp` is a running total over all levels. If this level starts at 200 and the next at
    // 300, a total of 229 is 29 gained of 100, shown as 29%. A total outside the level shows as 0%
    // or 100%.
    const std::int64_t gained = std::clamp<std::int64_t>(profile.userExp - from, 0, span);
    // In whole numbers, which a float would round down from 29 to 28.99.
    percent = gained * 100 / span;
    progress = static_cast<float>(gained) / static_cast<float>(span);
  }
  if (Top_ExpPercent) Top_ExpPercent->SetText(Format("{}%", percent));
  if (Top_ExpFill) Top_ExpFill->SetValue(progress);
}

void OverlayGameUI::RefreshTop3() {
  RefreshExp();
  const UserProfile& profile = Profile();
  // The counters run to the saved values with no floating gain and no pop, unlike RefreshUICoin
  // and RefreshUIGem.
  if (Top_CoinValue) Top_CoinValue->RefreshValue(profile.userCoin, false, true);
  if (Top_GemValue) Top_GemValue->RefreshValue(profile.userGem, false, true);
}

void OverlayGameUI::RefreshPower() {
  if (powerLabel) powerLabel->InitValue(FormulaUtil::CalculateMyPower());
}

void OverlayGameUI::RefreshTier() {
  const UserProfile& profile = Profile();
  const auto& tiers = StaticRewardData::GetCampaginRewardList();
  // The profile's tier is the one being worked on, so with 30 tiers the pass is complete at 31,
  // not at 30.
  const bool complete = profile.battlePassTier > static_cast<int>(tiers.size());
  if (BP_Tier) {
    // The text itself says where the number goes, through `<NUM>`, so each language can place it
    // as it needs.
    BP_Tier->SetText(complete ? GameLanguageManager::GetText(kPassCompleteText)
                              : ReplaceAll(GameLanguageManager::GetText(kPassRankText), "<NUM>",
                                           std::to_string(profile.battlePassTier)));
  }
  if (BP_Progress) {
    const BattlePassDetail* tier = tiers.Find(profile.battlePassTier);
    // 3 of 12 fills a quarter. A tier that is not in the table, or that requires nothing, would
    // have no divisor: it shows a full bar once the pass is complete and an empty one before.
    BP_Progress->SetValue(tier && tier->progress > 0
                              ? static_cast<float>(profile.battlePassProgress) / tier->progress
                          : complete ? 1.0f
                                     : 0.0f);
  }
}

void OverlayGameUI::PopReceiveItem(ItemType type) {
  switch (type) {
    case ItemType::Star: return Pop(expAnimation);
    case ItemType::Coin: return Pop(coinAnimation);
    // The gem counter has an icon of its own, which pops rather than the coin's.
    case ItemType::Gem: return Pop(gemAnimation);
    // Other items have no counter here, so a caller may pass any type.
    default: return;
  }
}

void OverlayGameUI::SetHint() {
  // Each dot goes once its screen has been opened in this run; those screens connect here as they come.
  ShowDot(dailyBase, !KY_DailyReward::opened);
  ShowDot(battlePassBase, !KY_BattlePass::opened);
  ShowDot(masterShopBase, !KY_MasterShop::opened);
  RefreshAdviser();
}

void OverlayGameUI::RefreshAdviser() {
  const UserProfile& profile = Profile();
  // An id of 0 means that there is no task. The tick tests this too, because a progress of 0
  // against a requirement of 0 would otherwise count as done. With a task still in progress,
  // neither mark shows.
  const bool hasTask = profile.currentTaskId != 0;
  Show(adviserNews, !hasTask);
  Show(adviserTicked, hasTask && profile.currentTaskProgress >= profile.currentTaskRequire);
}

void OverlayGameUI::OnClickShop() {
  KY_MasterShop::Setup();
  // The page can be chosen only once Setup has run and there is a shop to ask.
  if (const Ref<KY_MasterShop> shop = KY_MasterShop::Instance) shop->OnClickTroopPage();
}

void OverlayGameUI::OnClickAddGemBtn() { KY_MasterShop::Setup(); }
void OverlayGameUI::OnClickHoliday() { KY_DailyReward::Setup(); }
void OverlayGameUI::OnClickAssist() { KY_Adviser::InitAndShow(); }
void OverlayGameUI::OnClickSetting() { KY_Setting::Setup(); }
void OverlayGameUI::OnClickAlbum() { KY_Ablum::Setup(); }
void OverlayGameUI::OnClickBattlePassBtn() { KY_BattlePass::Setup(); }
void OverlayGameUI::OnClickSimRanking() { QN_SimRanking::instance()->Wakeup(); }

void OverlayGameUI::OnClickLevelBtn() { KY_NextLevel::Setup(); }
void OverlayGameUI::OnClickShowPower() { KY_PowerPopup::Show(); }

void OverlayGameUI::OnClickSellMode() {
  isSellMode = !isSellMode;
  // Merging pauses for as long as items are on offer. SwitchSellMode does not touch this flag, so
  // a caller that goes there directly leaves merging as it was.
  cannotAutoMerge = isSellMode;
  SwitchSellMode(isSellMode);
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound("UI_Click", 1);
}

void OverlayGameUI::OnClickAutoMerge() {
  // A running boost is not extended: a new start would replace the old one, and the time left
  // would be lost.
  if (autoMerge) return;
  // The reward may come after this overlay has gone, and is kept all the same.
  OneAdsManager::PlayRewardVideo(KY_AdsType::AutoMerge, [] {
    // The start is written first, because the check reads it from the profile. The overlay is
    // looked up through `Instance`, as the one that asked for the video may have been replaced by
    // another.
    Profile().autoMergeStartTime = QN_TimeUtils::GetTimeNow();
    if (Instance) Instance->CheckHaveAutoMerge();
    SaveDataManager::SaveUserProfile_Locally();
  });
}

void OverlayGameUI::OnClickSpeedUpDropBox() {
  if (speedUpDropBox) return;
  OneAdsManager::PlayRewardVideo(KY_AdsType::SpeedUpDropBox, [] {
    // The same order as for merging: start time, check, save.
    Profile().speedUpDropBoxTime = QN_TimeUtils::GetTimeNow();
    if (Instance) Instance->CheckHaveSpeedUpDropBox();
    SaveDataManager::SaveUserProfile_Locally();
  });
}

void OverlayGameUI::CheckHaveAutoMerge() {
  startTime = AsTime(Profile().autoMergeStartTime);
  // A start at 10:00 ends at 11:00. Since the end follows from the saved start, the boost also
  // runs out while the game is closed.
  endTime = startTime + kAutoMergeSpan;
  autoMerge = endTime > QN_TimeUtils::GetTimeNow();
  // No countdown has a second of -1, so the next ShowCountdown is sure to write its text, even if
  // the old text was for the same second.
  autoMergeSecond_ = -1;
  ShowBoost(autoMergeBase.get(), autoMerge);
}

void OverlayGameUI::CheckHaveSpeedUpDropBox() {
  speedUpStartTime = AsTime(Profile().speedUpDropBoxTime);
  speedUpEndTime = speedUpStartTime + kSpeedUpSpan;
  speedUpDropBox = speedUpEndTime > QN_TimeUtils::GetTimeNow();
  speedUpSecond_ = -1;
  ShowBoost(speedUpDropBoxBase.get(), speedUpDropBox);
  // Told when the boost ends as well as when it starts, since this call is also what turns the
  // faster drops off.
  if (const Ref<DropItemManager> drops = DropItemManager::Instance) drops->EnableSpeedUp(speedUpDropBox);
}

// A Hide and its Resume share one Fade, so that each cancels the other's animation when it is
// still running.
void OverlayGameUI::HideAllUI(bool withAnimation) { SetShown(main_, false, withAnimation); }
void OverlayGameUI::ResumeAllUI(bool withAnimation) { SetShown(main_, true, withAnimation); }
void OverlayGameUI::HideTopGp(bool withAnimation) { SetShown(top_, false, withAnimation); }
void OverlayGameUI::ResumeTopGp(bool withAnimation) { SetShown(top_, true, withAnimation); }
void OverlayGameUI::HideDownGp(bool withAnimation) { SetShown(down_, false, withAnimation); }
void OverlayGameUI::ResumeDownGp(bool withAnimation) { SetShown(down_, true, withAnimation); }

void OverlayGameUI::ShowDropboxButtonOnly(bool needAnimation) {
  // Undoes an earlier HideAllUI at once, cutting short its fade, and then the other buttons are
  // switched off one by one.
  ResumeAllUI(false);
  Show(dropBoxButtons, true);
  for (const Ref<Object>& button : otherButtons) Show(button, false);
  Show(adviserButton, false);
  Show(speedUpButton, false);
  if (autoMergeBase) autoMergeBase->object().SetActive(false);
  if (needAnimation && dropBoxButtonAnimation) dropBoxButtonAnimation->Restart("DropBoxButton_Show");
}

void OverlayGameUI::SwitchSellMode(bool isOn) {
  // A copy of the types, since showing and hiding items is the board's business.
  for (const int type : DragBlockManager::dragItemMap.keys()) {
    // In the mode a type that sells gets true and true, and one that does not gets false and
    // false. On leaving, each type gets true and false, which brings back what was hidden and ends
    // the offer.
    const bool sellable = isOn && DragBlockManager::CheckCanSell(type);
    CommonUtil::EnableDisableAllTypeOfDragBlock(static_cast<ItemType>(type), !isOn || sellable, sellable);
  }
  // Comes after the loop, so that it has the last word on boxes if they are among the types there:
  // they are never on offer.
  CommonUtil::EnableDisableAllTypeOfDragBlock(ItemType::Box, !isOn, false);

  Show(sellModeTitle, isOn);
  for (const Ref<Object>& button : otherButtons) Show(button, !isOn);
  Show(magicManager, !isOn);
  Show(adviserButton, !isOn);
  Show(speedUpButton, !isOn);
  Show(dropBoxButtons, !isOn);
  if (autoMergeBase) autoMergeBase->object().SetActive(!isOn);
  // Leaving it, the spell bar decides for itself whether it shows.
  if (const Ref<KY_MagicSkillManager> spells = KY_MagicSkillManager::instance; spells && !isOn)
    spells->DetectIfShowIcon();
  // OnClickSellMode has set this already. It is set here for a caller that switches the mode
  // directly.
  isSellMode = isOn;
}

void OverlayGameUI::Sell_SelectedTroops(DragBlock& item) {
  // Tested again for the single item, so that a building or a type that cannot be sold is left as
  // it is, without ring or sale.
  if (item.isBuilding || !DragBlockManager::CheckCanSell(item.ItemKey())) return;
  // The ring and DoSellMe both need the item, so it is destroyed last.
  MapEffectUtils::PlayMergeRing(item.object(), true);
  item.DoSellMe();
  Destroy(item.object());
}

void OverlayGameUI::SetShown(Fade& fade, bool shown, bool withAnimation) {
  // A Fade names its group by a pointer to a member, which is looked up at each call. A scene
  // without that group makes the call do nothing.
  const Ref<CanvasGroup> group = this->*fade.group;
  if (!group) return;
  // An older fade left running would go on writing its own alpha and `interactable` over the new
  // state.
  fade.tween.Cancel();
  // At once, so that a hiding group takes no tap even in the frame that it starts to fade.
  group->interactable = shown;
  // Showing runs from 0 to 1 and hiding from 1 to 0; without animation the end, `1 - from`, is set
  // directly. The present alpha plays no part, so a group resumed when half faded starts again at
  // 0.
  const float from = shown ? 0.0f : 1.0f;
  group->alpha = withAnimation ? from : 1 - from;
  if (!withAnimation) return;
  fade.tween = tween::Value(this, from, 1 - from, kFadeSeconds, [group, shown](float alpha) {
    // The group may be destroyed before the fade is over.
    if (!group) return;
    group->alpha = alpha;
    // Written at each step as well, so a value set from elsewhere during the fade does not last.
    group->interactable = shown;
  });
}

void OverlayGameUI::ShowBoost(SuperBase* base, bool running) {
  if (!base) return;
  base->myText.at(0)->object().SetActive(running);
  // The button needs at least five objects in this order: 0, 2 and 4 show while the boost is idle,
  // 1 and 3 while it runs. Its first text is the countdown.
  for (const int idle : {0, 2, 4}) base->myObj.at(idle)->SetActive(!running);
  for (const int busy : {1, 3}) base->myObj.at(busy)->SetActive(running);
}

void OverlayGameUI::ShowCountdown(SuperBase* base, Ticks left, std::int64_t& shownSecond) {
  // Cut to whole seconds, so 59.9 s left counts as 59, and a time already past counts as 0. The
  // text is then made about once a second instead of each frame.
  const std::int64_t second = std::max<Ticks>(left, 0) / kTicksPerSecond;
  if (!base || second == shownSecond) return;
  // Refers to the caller's own member, so that the two boosts do not take each other's second for
  // their own.
  shownSecond = second;
  base->myText.at(0)->SetText(LazyUtils::ToTimeLeft_1HV2(left));
}

void OverlayGameUI::OnClickDropBox() {
  // Without a DropItemManager the tap has no effect.
  if (const Ref<DropItemManager> drops = DropItemManager::Instance) drops->OnClickDropItem();
}

void OverlayGameUI::OnDropBoxButtonShown() {
  // Passed on in the same way, and dropped if there is no manager to take it.
  if (const Ref<DropItemManager> drops = DropItemManager::Instance) drops->CallbackTutorial();
}
