/*
 * Sells drop boxes, missing resources and a hero's revival for gems, with a rewarded video as
 * another way to boxes and revival. The caller gets a popup from instance(), which opens one if
 * none is current, and fills it with Setup or SetTimer; taps drive it from there, and the hero
 * popup also counts down each frame. A gem purchase checks the balance, charges, delivers, saves
 * and closes, in that order. Close raises closing_, which makes later taps do nothing, and gives
 * up the static reference, so the next use gets a fresh popup during the fade.
 */
#include "meta/popups/quick_purchase.h"

#include <algorithm>

#include "board/boxes/drop_boxes.h"
#include "board/effects/map_effects.h"
#include "board/items/drag_block.h"
#include "data/profile/user_profile.h"
#include "data/save/save_data_manager.h"
#include "data/vocabulary/counter_ids.h"
#include "engine/animation/tween.h"
#include "engine/core/run_state.h"
#include "engine/scene/world.h"
#include "engine/text/unicode.h"
#include "engine/ui/canvas.h"
#include "hud/bars/counter_bars.h"
#include "hud/overlay/open_over_hud.h"
#include "hud/overlay/overlay_game_ui.h"
#include "platform/advertising/ads.h"
#include "services/clock/game_clock.h"
#include "services/common_util.h"
#include "services/game_signals.h"
#include "services/images/image_manager.h"
#include "services/lazy_utils.h"
#include "services/notices/gain_panel.h"
#include "services/notices/notice_lines.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

namespace {

constexpr int kVideoFailedText = 4000;
constexpr int kNotEnoughGemsText = 20003;
constexpr int kNoVideosLeftText = 20006;
constexpr float kCloseSeconds = 0.5f;
constexpr Color kAffordable = kWhite;
constexpr Color kTooDear{1, 0.36f, 0.3f, 1};

UserProfile& Profile() { return SaveDataManager::GetProfile(); }

void PlayEffectSound(std::string_view sound, float volume = 1) {
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound(sound, volume);
}

// The price turns red just when the purchase would be refused: both tests are `userGem < price`,
// so 15 gems for a price of 15 is still affordable.
void ShowPrice(FontPro* label, int price) {
  if (!label) return;
  label->SetText(std::to_string(price));
  label->color = Profile().userGem < price ? kTooDear : kAffordable;
}

// Grants through the items-gained panel, which also hands the goods over where there is none.
void Grant(ItemType item, int amount) {
  if (const Ref<QN_BlockGainNotice> panel = QN_BlockGainNotice::instance) {
    panel->ShowAddItem(item, amount, true);
  } else {
    CommonUtil::AddItem(item, amount);
  }
}

// The gems have been taken: the counter runs down to what is left.
void ShowGemsSpent() {
  const Ref<OverlayGameUI> hud = OverlayGameUI::Instance;
  if (hud && hud->Top_GemValue) hud->Top_GemValue->RefreshValue(Profile().userGem, true, false);
}

void RefreshDropBoxButton() {
  if (const Ref<DropItemManager> drops = DropItemManager::Instance) drops->SetupButton();
}

// The fade stops the window's controls at once; the popup is gone once it has faded.
void FadeOut(Component& popup, const Ref<ClipPlayer>& anim) {
  if (anim) anim->Play(CommonUtil::closeAni);
  DestroyAfter(&popup.object(), kCloseSeconds);
}

}  // namespace

// The drop boxes

void KY_PopupBuyBox::Describe(Type<KY_PopupBuyBox>& type) {
  type.Field("anim", &KY_PopupBuyBox::anim)
      .Field("box_40_NeedGemText", &KY_PopupBuyBox::box_40_NeedGemText)
      .Field("box_80_NeedGemText", &KY_PopupBuyBox::box_80_NeedGemText)
      .Field("freeBoxCount", &KY_PopupBuyBox::freeBoxCount)
      .Field("freeBoxNextTime", &KY_PopupBuyBox::freeBoxNextTime)
      .Operation("OnClickBuy1", &KY_PopupBuyBox::OnClickBuy1)
      .Operation("OnClickBuy2", &KY_PopupBuyBox::OnClickBuy2)
      .Operation("OnClickBuy3", &KY_PopupBuyBox::OnClickBuy3)
      .Operation("OnClickClose", &KY_PopupBuyBox::OnClickClose);
}

void KY_PopupBuyBox::OnDestroy() {
  // By now the reference may belong to a newer popup, which must keep it.
  if (_instance.get() == this) _instance = nullptr;
}

// Meant for use at once: after Close the popup lives only for the length of the fade, so a kept
// reference would dangle.
KY_PopupBuyBox& KY_PopupBuyBox::instance() {
  if (!_instance) _instance = OpenOverHud<KY_PopupBuyBox>("Prefabs/KY_PopupBuyBox");
  return *_instance;
}

int KY_PopupBuyBox::VideosLeft() {
  // The stored number counts videos already paid out today: 3 leaves 5 of 8, and anything above 8
  // gives 0, not a negative count.
  return std::max(0, kVideosPerDay - CommonUtil::GetIntMap(UserIntMapId::Shop_5BoxAdsBuy));
}

void KY_PopupBuyBox::ListenForNewDays() {
  struct Listening {
    bool on = false;
  };
  // Only the first call in a run gets past this and adds the handler.
  if (std::exchange(RunState<Listening>().on, true)) return;
  gameSignals().dayBegan.Add([] { CommonUtil::SetIntMap(UserIntMapId::Shop_5BoxAdsBuy, 0); });
}

void KY_PopupBuyBox::Setup() {
  ShowPrice(box_40_NeedGemText.get(), BOX40NEEDGEM);
  ShowPrice(box_80_NeedGemText.get(), BOX80NEEDGEM);
  PlayEffectSound("Touch_Popup");
  const int left = VideosLeft();
  if (freeBoxNextTime) {
    // The two labels take turns: with videos left the count shows, such as "5/8", and with none
    // the time until the next day takes its place.
    freeBoxNextTime->object().SetActive(left <= 0);
    if (left <= 0) freeBoxNextTime->SetText(LazyUtils::ToTimeLeft(LazyUtils::TimeUntilNextDay()));
  }
  if (freeBoxCount) {
    freeBoxCount->object().SetActive(left > 0);
    freeBoxCount->SetText(std::to_string(left) + "/" + std::to_string(kVideosPerDay));
  }
}

void KY_PopupBuyBox::OnClickBuy1() {
  if (closing_) return;
  PlayEffectSound("Touch_Cancel");
  if (VideosLeft() <= 0)
    return QN_BlockNotification::ShowMessage(GameLanguageManager::GetText(kNoVideosLeftText));
  // The video may pay after this popup has gone; the boxes come all the same, within the day's limit.
  const Ref<KY_PopupBuyBox> self = this;
  OneAdsManager::PlayRewardVideo(
      KY_AdsType::Shop_AdsBox,
      [self] {
        // Checked again because the count may have changed while the video ran. If two were
        // started with one left, the first to pay brings the counter to 8 and the second grants
        // nothing.
        if (VideosLeft() <= 0) return;
        CommonUtil::SetIntMap(UserIntMapId::Shop_5BoxAdsBuy,
                              CommonUtil::GetIntMap(UserIntMapId::Shop_5BoxAdsBuy) + 1);
        Grant(ItemType::Box, kBoxesPerVideo);
        if (self) self->Close();
        // Outside the check on the popup, as the boxes have arrived whether or not it still
        // exists.
        RefreshDropBoxButton();
      },
      [] { QN_BlockNotification::ShowMessage(GameLanguageManager::GetText(kVideoFailedText)); });
}

// The charge uses the same constant that Setup prints on the label, so the two can't differ.
void KY_PopupBuyBox::OnClickBuy2() { BuyBox(BOX40NEEDGEM, 30); }

void KY_PopupBuyBox::OnClickBuy3() { BuyBox(BOX80NEEDGEM, 60); }

// Both refusals come before anything changes: a closing popup ignores the tap, and too few gems
// leave it open with a notice.
void KY_PopupBuyBox::BuyBox(int gem, int boxNumber) {
  if (closing_) return;
  if (Profile().userGem < gem)
    return QN_BlockNotification::ShowMessage(GameLanguageManager::GetText(kNotEnoughGemsText));
  // The charge must come before ShowGemsSpent, which reads the balance from the profile, and
  // before the save, which would otherwise store the old one.
  CommonUtil::AddGem(-gem);
  Grant(ItemType::Box, boxNumber);
  ShowGemsSpent();
  SaveDataManager::SaveUserProfile_Locally();
  RefreshDropBoxButton();
  Close();
  PlayEffectSound("Touch_Cancel");
}

void KY_PopupBuyBox::OnClickClose() {
  // Close has this check too; here it also keeps a second tap from playing the sound again.
  if (closing_) return;
  Close();
  PlayEffectSound("Touch_Cancel");
}

void KY_PopupBuyBox::Close() {
  if (std::exchange(closing_, true)) return;
  // The next use makes a new popup, also while this one fades.
  if (_instance.get() == this) _instance = nullptr;
  FadeOut(*this, anim);
}

// A resource that an upgrade is missing

void KY_PopupBuyRes::Describe(Type<KY_PopupBuyRes>& type) {
  type.Field("itemIcon", &KY_PopupBuyRes::itemIcon)
      .Field("itemName", &KY_PopupBuyRes::itemName)
      .Field("gemText", &KY_PopupBuyRes::gemText)
      .Field("anim", &KY_PopupBuyRes::anim)
      .Operation("OnClickBuy", &KY_PopupBuyRes::OnClickBuy)
      .Operation("OnClickClose", &KY_PopupBuyRes::OnClickClose);
}

void KY_PopupBuyRes::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

KY_PopupBuyRes& KY_PopupBuyRes::instance() {
  if (!_instance) _instance = OpenOverHud<KY_PopupBuyRes>("Prefabs/KY_PopupBuyRes");
  return *_instance;
}

void KY_PopupBuyRes::Setup(int prefabKey, int value, Action buyAction) {
  // A further Setup on an open popup replaces the earlier action without running it.
  _action = std::move(buyAction);
  const ItemPair item = CommonUtil::ConvertPrefabKeyToItemPair(prefabKey);
  if (itemIcon) itemIcon->sprite = QN_ImageManager::GetItemImage(prefabKey);
  if (itemName) {
    itemName->SetText(TrimSpace(GameLanguageManager::GetStringById(item.itemId)) + " x" +
                      std::to_string(std::max(0, value)));
  }
  // Kept for OnClickBuy, which charges this amount and doesn't work the price out again.
  needGem = CommonUtil::BuyItemNeedGem(item, value);
  ShowPrice(gemText.get(), needGem);
}

void KY_PopupBuyRes::Setup(int itemType, int itemLv, int value, Action buyAction) {
  // Packs type and level into one key, which the other Setup needs for the picture and splits
  // again for name and price.
  Setup(CommonUtil::GeneratePrefabKey(itemType, itemLv), value, std::move(buyAction));
}

void KY_PopupBuyRes::OnClickBuy() {
  if (closing_) return;
  // A refusal leaves the popup open and its action in place, so the player can try again.
  if (Profile().userGem < needGem) {
    QN_BlockNotification::ShowMessage(GameLanguageManager::GetText(kNotEnoughGemsText));
    return PlayEffectSound("UI_Click");
  }
  CommonUtil::AddGem(-needGem);
  ShowGemsSpent();
  PlayEffectSound("Shop/Gem");
  // Emptied before it is called, so it can't run twice. It runs between the charge and the save,
  // so what it changes in the profile is stored together with the spent gems.
  if (const Action action = std::exchange(_action, nullptr)) action();
  SaveDataManager::SaveUserProfile_Locally();
  Close();
}

void KY_PopupBuyRes::OnClickClose() {
  if (closing_) return;
  // Dropped without running, as nothing was bought; whatever it captured is released now and not
  // at the end of the fade.
  _action = nullptr;
  Close();
  PlayEffectSound("Touch_Cancel");
}

void KY_PopupBuyRes::Close() {
  if (std::exchange(closing_, true)) return;
  if (_instance.get() == this) _instance = nullptr;
  FadeOut(*this, anim);
}

// A dead hero

namespace {

// A paid revive takes the whole wait off the hero's revive time, and never leaves it later than now, so that
// the revive that follows completes whatever the stored time was.
void CutTheWait(int heroKey, Ticks endTime) {
  // With now at 12:00, an end at 12:20 less the 30 minutes becomes 11:50, already past. An end at
  // 12:45 would become 12:15, still ahead, so now is taken.
  const Ticks revived = std::min(endTime - KY_PopupRestoreHero::kWaitCut, QN_TimeUtils::GetTimeNow());
  CommonUtil::SetCountDownValue(heroKey, revived);
}

}  // namespace

void KY_PopupRestoreHero::Describe(Type<KY_PopupRestoreHero>& type) {
  type.Field("itemIcon", &KY_PopupRestoreHero::itemIcon)
      .Field("gemText", &KY_PopupRestoreHero::gemText)
      .Field("restoreTimer", &KY_PopupRestoreHero::restoreTimer)
      .Field("anim", &KY_PopupRestoreHero::anim)
      .Operation("OnClickBuy", &KY_PopupRestoreHero::OnClickBuy)
      .Operation("OnClickVideo", &KY_PopupRestoreHero::OnClickVideo)
      .Operation("OnClickClose", &KY_PopupRestoreHero::OnClickClose);
}

void KY_PopupRestoreHero::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

KY_PopupRestoreHero& KY_PopupRestoreHero::instance() {
  if (!_instance) _instance = OpenOverHud<KY_PopupRestoreHero>("Prefabs/KY_PopupRestoreHero");
  return *_instance;
}

void KY_PopupRestoreHero::SetTimer(DragBlock& hero, Ticks end, Action action, Action closed) {
  myDb = &hero;
  StartCount = true;
  endTime = end;
  endAction = std::move(action);
  closedAction = std::move(closed);
  // No real second is -1, so the first frame writes the label even if the popup is set again with
  // the same time left.
  shownSecond_ = -1;
  if (itemIcon) itemIcon->sprite = QN_ImageManager::GetItemImage(hero.ItemKey());
  needGem = 5;
  ShowPrice(gemText.get(), needGem);
  PlayEffectSound("Touch_Popup");
  // Fills the timer label without waiting for a frame. If the end has already passed, this runs
  // both actions and closes the popup before SetTimer returns, so all fields have to be set by
  // this point.
  OnFrame(0);
}

void KY_PopupRestoreHero::OnFrame(float /*dt*/) {
  // False before SetTimer and again after Close, so a fading popup no longer counts.
  if (!StartCount) return;
  const Ticks remaining = endTime - QN_TimeUtils::GetTimeNow();
  // Exactly zero still counts as waiting; the hero is done once the time is past.
  if (remaining >= 0) {
    // The label changes once a second, which is all that it shows.
    const std::int64_t second = remaining / kTicksPerSecond;
    if (restoreTimer && second != shownSecond_) restoreTimer->SetText(LazyUtils::ToTimeLeft_1H(remaining));
    shownSecond_ = second;
    return;
  }
  // The wait ran out by itself, so nothing is charged. End comes before Close here as in the paid
  // ways, so the end action runs ahead of the closed action.
  StartCount = false;
  End();
  Close();
}

void KY_PopupRestoreHero::OnClickBuy() {
  if (closing_) return;
  if (Profile().userGem < needGem) {
    QN_BlockNotification::ShowMessage(GameLanguageManager::GetText(kNotEnoughGemsText));
    return PlayEffectSound("UI_Click");
  }
  const Ref<DragBlock> hero = myDb;
  // A hero that has left the board cannot be revived here, and costs nothing.
  if (!hero) return Close();
  CommonUtil::AddGem(-needGem);
  ShowGemsSpent();
  // Has to precede End, whose action revives the hero and should find the wait already over.
  CutTheWait(hero->ItemKey(), endTime);
  End();
  SaveDataManager::SaveUserProfile_Locally();
  MapEffectUtils::PlayHeroAppear(hero->object(), false);
  Close();
  PlayEffectSound("Shop/Gem");
}

void KY_PopupRestoreHero::OnClickVideo() {
  if (closing_) return;
  PlayEffectSound("UI_Click");
  const Ref<DragBlock> hero = myDb;
  if (!hero) return Close();
  // The video may pay after the popup or the hero has gone: the hero's time is kept all the same.
  const Ref<KY_PopupRestoreHero> self = this;
  // Key and end time are copied, as the callback may run when neither hero nor popup is there to
  // ask.
  const int heroKey = hero->ItemKey();
  const Ticks end = endTime;
  OneAdsManager::PlayRewardVideo(KY_AdsType::RestoreHero, [self, hero, heroKey, end] {
    // A hero that has come back by itself meanwhile must keep no revive time, or its next death would end at
    // once.
    if (const GameItemStatus* status = UserProfile::GetHeroStatus(heroKey); status && status->isDeath)
      CutTheWait(heroKey, end);
    if (hero) hero->CheckHeroDead();
    // A popup that is only fading can still do this, since Close leaves endAction alone. If the
    // countdown has already run it, End does nothing. With the popup gone its action is gone too,
    // and the hero is restored directly.
    if (self) {
      self->End();
    } else if (hero) {
      hero->RestoreHero();
    }
    SaveDataManager::SaveUserProfile_Locally();
    if (self) self->Close();
  });
}

// Closes without End, so the hero goes on waiting; the closed action still runs, through Close.
void KY_PopupRestoreHero::OnClickClose() {
  if (closing_) return;
  Close();
  PlayEffectSound("Touch_Cancel");
}

void KY_PopupRestoreHero::End() {
  // Cleared before the call, so countdown, purchase and video can't run it twice between them; an
  // empty action is skipped.
  if (const Action action = std::exchange(endAction, nullptr)) action();
}

void KY_PopupRestoreHero::Close() {
  if (std::exchange(closing_, true)) return;
  StartCount = false;
  myDb = nullptr;
  if (_instance.get() == this) _instance = nullptr;
  FadeOut(*this, anim);
  // Last, when the static reference is already cleared: an action that calls instance() gets a new
  // popup, not this one.
  if (const Action action = std::exchange(closedAction, nullptr)) action();
}
