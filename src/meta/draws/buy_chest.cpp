/*
 * Plays a finished draw as a timed sequence and keeps its result apart from the profile until it
 * is confirmed. A Setup method sets the look, the price and the draw type, while GetData takes the
 * cards and starts the sequence; GetData reads nothing that a Setup sets, and DoDrawFunction calls
 * the two in either order. ShowCard then fills the bar of one card, and a timer or a tap leads
 * through OnClickSkip to the next. The draw-again buttons hand the draw type to KY_DrawSomethings,
 * which finds this reveal through the shared instance and calls GetData on it again.
 * OnClickConfirm saves, closes and gives back the world and the HUD that GetData hid.
 */
#include "meta/draws/buy_chest.h"

#include <algorithm>
#include <cmath>

#include "data/profile/user_profile.h"
#include "data/save/save_data_manager.h"
#include "data/tables/army_table.h"
#include "data/tables/equipment_table.h"
#include "data/vocabulary/item_keys.h"
#include "engine/animation/tween.h"
#include "engine/content/resources.h"
#include "engine/core/format.h"
#include "engine/scene/world.h"
#include "hud/overlay/open_over_hud.h"
#include "hud/overlay/overlay_game_ui.h"
#include "meta/draws/draw_somethings.h"
#include "platform/advertising/ads.h"
#include "platform/screen/main_camera.h"
#include "services/common_util.h"
#include "services/formulas/formula_util.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

namespace {

constexpr float kCloseSeconds = 0.35f;

UserProfile& Profile() { return SaveDataManager::GetProfile(); }

void PlaySound(std::string_view sound, float volume = 1) {
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound(sound, volume);
}

// Both ends count as heroes. This test picks the picture folder, decides whether the star bar uses
// saved stars, and chooses how a card is saved, so a new hero id must fall inside the range.
bool IsHero(int itemId) { return itemId >= 70000 && itemId <= 71000; }

Asset<Sprite> CardPicture(int itemId) {
  return resources().Load<Sprite>(IsHero(itemId) ? Format("Sprite/Monsters/{}", itemId)
                                                 : Format("Sprite/Weapon/{}", itemId));
}

// A rarity's value, from 200 (Common) to 204 (Legendary), names the card of its colour.
void ShowRarity(const Ref<FontPro>& label, const Ref<Image>& frame, int rarity) {
  static constexpr std::string_view kCards[] = {"Common", "Uncommon", "Rare", "Epic", "Legendary"};
  if (label) label->SetText(GameLanguageManager::GetStringById(rarity));
  const int index = rarity - static_cast<int>(RarityType::Common);
  if (frame && index >= 0 && index < static_cast<int>(std::size(kCards)))
    frame->sprite = resources().Load<Sprite>(Format("Sprite/UI/Card/{}", kCards[index]));
}

void Show(const Ref<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Switches the object that holds the main camera, so the world itself keeps its state while the
// reveal covers it.
void ShowWorld(bool shown) {
  if (const Ref<MainCamera> camera = MainCamera::instance) camera->object().SetActive(shown);
}

void Say(const Ref<FontPro>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void KY_BuyChest::Describe(Type<KY_BuyChest>& type) {
  type.Field("anim", &KY_BuyChest::anim)
      .Field("skipBtn", &KY_BuyChest::skipBtn)
      .Field("drawAgainCost", &KY_BuyChest::drawAgainCost)
      .Field("drawAgainVideo", &KY_BuyChest::drawAgainVideo)
      .Field("boxLeftCount", &KY_BuyChest::boxLeftCount)
      .Field("currentIcon", &KY_BuyChest::currentIcon)
      .Field("cardFrame", &KY_BuyChest::cardFrame)
      .Field("currentName", &KY_BuyChest::currentName)
      .Field("currentRarity", &KY_BuyChest::currentRarity)
      .Field("currentStar", &KY_BuyChest::currentStar)
      .Field("currentStarExpText", &KY_BuyChest::currentStarExpText)
      .Field("currentStarExpFillBar", &KY_BuyChest::currentStarExpFillBar)
      .Field("item_disable", &KY_BuyChest::item_disable)
      .Field("saveItem", &KY_BuyChest::saveItem)
      .Operation("OnClickSkip", &KY_BuyChest::OnClickSkip)
      .Operation("OnClickDrawAgain", &KY_BuyChest::OnClickDrawAgain)
      .Operation("OnClickReDrawAgainNew", &KY_BuyChest::OnClickReDrawAgainNew)
      .Operation("OnClickConfirm", &KY_BuyChest::OnClickConfirm);
}

Ref<KY_BuyChest> KY_BuyChest::Open(std::string_view path) { return OpenOverHud<KY_BuyChest>(path); }

void KY_BuyChest::OnDestroy() {
  // Another reveal may have taken the shared place already, and it must not be cleared from here.
  if (instance.get() == this) instance = nullptr;
  // Gone without being confirmed, as when the scene ends: the world and the HUD must not stay hidden.
  if (closing_) return;
  ShowWorld(true);
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->ResumeAllUI(false);
}

// The set-ups

void KY_BuyChest::SetPrice(int gems) {
  if (!drawAgainCost) return;
  drawAgainCost->object().SetActive(gems > 0);
  if (gems <= 0) return;
  drawAgainCost->myText.at(0)->SetText(std::to_string(gems));
}

void KY_BuyChest::SetupSuper1() {
  if (anim) anim->SetBool("isEpic", true);
  Show(skipBtn, false);
  SetPrice(KY_DrawSomethings::SUPERDRAWGEM);
  drawType = DrawTypeEnum::SuperDraw_1;
}

void KY_BuyChest::SetupSuper10() {
  if (anim) {
    anim->SetBool("isEpic", true);
    anim->SetBool("is10", true);
  }
  // Ten cards for the price of nine, the same sum that KY_DrawSomethings::Price charges for this
  // type.
  SetPrice(KY_DrawSomethings::SUPERDRAWGEM * 9);
  drawType = DrawTypeEnum::SuperDraw_10;
}

void KY_BuyChest::SetupNormal1() {
  if (anim) anim->SetBool("isEpic", false);
  Show(skipBtn, false);
  SetPrice(KY_DrawSomethings::NORMALDRAWGEM);
  drawType = DrawTypeEnum::NormalDraw_1;
}

void KY_BuyChest::SetupNormal10() {
  if (anim) {
    anim->SetBool("isEpic", false);
    anim->SetBool("is10", true);
  }
  SetPrice(KY_DrawSomethings::NORMALDRAWGEM * 10);
  drawType = DrawTypeEnum::NormalDraw_10;
}

void KY_BuyChest::SetupFree() {
  if (anim) anim->SetBool("isEpic", false);
  Show(skipBtn, false);
  SetPrice(0);
  drawType = DrawTypeEnum::FreeDraw_1;
}

void KY_BuyChest::SetupWeapon1(bool isEpic) {
  if (anim) {
    anim->SetBool("isEpic", isEpic);
    anim->SetBool("is10", false);
  }
  Show(skipBtn, false);
  SetPrice(0);
  // What a draw again draws: the epic offer's reveal draws epic gear again.
  drawType = isEpic ? DrawTypeEnum::WeaponEnhanceDraw_1 : DrawTypeEnum::WeaponDraw_1;
}

// The cards

void KY_BuyChest::GetData(std::vector<PairValue> allItems) {
  // While the closing animation plays the object still exists, but its draw is already saved; a
  // new one started here could no longer be confirmed.
  if (closing_) return;
  // Copied before the list is moved from below. This copy is what ConfirmUpdateToSave writes, and
  // it is static, so the reveal that started a draw last decides what it holds.
  lastDrawItems = allItems;
  // A bar or an automatic advance left from the draw before must not act on the new cards.
  CancelTweens(&object());
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->HideAllUI(false);
  ShowWorld(false);
  KY_DrawSomethings::instance().object().SetActive(false);

  tempCurrentItems = std::move(allItems);
  // A draw that was not confirmed leaves nothing behind, not even in the star bars.
  tempHeroStatusMap.clear();
  Say(boxLeftCount, std::to_string(tempCurrentItems.size()));

  if (anim) {
    anim->Play("BuyChest_ANIM_Start");
    anim->ResetTrigger("Next");
    anim->ResetTrigger("Skip");
  }
  PlaySound("UI_UnlockTreasure");
  DelayedCall(this, 0.85f, [] { PlaySound("UI/MilestoneGood"); });

  // The summary holders follow the order of the list, and those beyond its length are hidden. The
  // cards themselves are turned from the end of the list, so the last filled holder matches the
  // first card shown.
  for (std::size_t i = 0; i < saveItem.size(); ++i) {
    const Ref<SuperBase>& holder = saveItem[i];
    if (!holder) continue;
    holder->object().SetActive(i < tempCurrentItems.size());
    if (i < tempCurrentItems.size()) holder->myImage.at(0)->sprite = CardPicture(tempCurrentItems[i].itemId);
  }

  _index = 0;
  nextStep = 0;
  // Blocks skipping and drawing again until the first card is up; before that, the bar values
  // still belong to the draw before.
  drawing_ = true;
  DelayedCall(this, kFirstCardDelay, [this] {
    drawing_ = false;
    ShowCard();
  });
}

// Shows the card at _index as it stood before its gain, then schedules the gain. Untouched, a card
// takes 0.75 s of waiting, 0.5 s of filling and 5 s of rest, 6.25 s in all, before Advance runs.
void KY_BuyChest::ShowCard() {
  nextStep = 0;
  const int count = static_cast<int>(tempCurrentItems.size());
  if (count == 0) return;
  if (count >= 10) DelayedCall(this, kSkipButtonDelay, [this] { Show(skipBtn, true); });
  // Of ten cards, _index 0 shows element 9 with 9 left, and _index 9 shows element 0 with 0 left.
  Say(boxLeftCount, std::to_string(count - _index - 1));

  // The last drawn comes first.
  const PairValue& card = tempCurrentItems[static_cast<std::size_t>(count - 1 - _index)];
  if (currentIcon) currentIcon->sprite = CardPicture(card.itemId);
  int lv = 0;
  int exp = 0;
  if (IsHero(card.itemId)) {
    if (const GameArmy* army = StaticArmyData::armyMap.Find(card.itemId))
      ShowRarity(currentRarity, cardFrame, static_cast<int>(army->rarity));
    // The same hero can come up several times in one draw. The scratch entry carries the running
    // total from card to card, so a second copy starts where the first one ended, while the saved
    // status stays untouched.
    GameItemStatus* status = tempHeroStatusMap.Find(card.itemId);
    if (!status) {
      // The bar starts where the hero's saved stars stand.
      GameItemStatus scratch(1, card.itemId);
      if (const GameItemStatus* saved = UserProfile::GetHeroStatus(card.itemId))
        scratch.starExp = saved->starExp;
      tempHeroStatusMap[card.itemId] = scratch;
      status = tempHeroStatusMap.Find(card.itemId);
    }
    lv = FormulaUtil::CalHeroExpToStar(status->starExp);
    exp = FormulaUtil::CalHeroCurrentExp(status->starExp);
    // Added only after lv and exp are read: this card starts from the old total and the next copy
    // from the new one. The saved game gains 1 for a card whatever its value, so bar and save
    // agree as long as a hero's card has the value 1, as ReturnDrawList makes it.
    status->starExp += card.value;
  } else if (const GameItemDetail* item = StaticItemData::GetItem(card.itemId)) {
    // Shifts an item's rarity onto the scale that heroes use: 2 becomes 201, Uncommon, and 5
    // becomes 204, Legendary.
    ShowRarity(currentRarity, cardFrame, item->rarity + 199);
  }
  Say(currentName, GameLanguageManager::GetStringById(card.itemId));
  PlaySound("UI/FlipCard");

  for (std::size_t k = 0; k < currentStar.size(); ++k) {
    if (!currentStar[k]) continue;
    currentStar[k]->myObj.at(0)->SetActive(static_cast<int>(k) < lv);
    currentStar[k]->myObj.at(1)->SetActive(false);
  }

  // A hero of lv stars climbs the step from lv to lv + 1; equipment shows the first step.
  const int need = FormulaUtil::CalHeroNextStarLevelNeed(std::max(lv - 1, 0));
  Say(currentStarExpText, Format("{}/{}", exp, need));
  if (currentStarExpFillBar) {
    currentStarExpFillBar->SetValue(static_cast<float>(exp) / static_cast<float>(need));
    if (const Ref<Object> fill = currentStarExpFillBar->fill)
      if (const Ref<Image> image = fill->GetComponent<Image>())
        image->sprite = resources().Load<Sprite>("Sprite/UI/BarFill/Blue");
  }
  // Kept as members so that a tap can jump to the end of the bar without the tween. The sum may
  // pass the need; it is shown as it is and not carried into the next star.
  tempFinalExp = exp + card.value;
  tempNextStarNeedExp = need;
  tempFinalStar = lv;

  const float from = static_cast<float>(exp);
  const float to = static_cast<float>(tempFinalExp);
  DelayedCall(this, kBarDelay, [this, from, to, need, lv] {
    tween::Value(this, from, to, kBarSeconds, [this, need, lv](float v) {
      ShowBarAt(v, need, lv);
    }).OnComplete([this] {
      // Ends on the exact total, whatever value the last tick of the tween had.
      ShowBarAt(static_cast<float>(tempFinalExp), tempNextStarNeedExp, tempFinalStar);
      DelayedCall(this, kAutoAdvanceSeconds, [this] { Advance(); });
    });
  });
}

// Called for each tick of the tween and once for the end value. With 2 stars and a step from 4 to
// 5 of 5, a value of 4.6 shows "4/5" with the bar at 0.92; at 5 the bar turns green and slot 2,
// the third star, lights up.
void KY_BuyChest::ShowBarAt(float value, int need, int star) {
  // From the first tick on, the next tap moves to the next card instead of completing this bar.
  nextStep = 1;
  const int whole = static_cast<int>(std::floor(value));
  Say(currentStarExpText, Format("{}/{}", whole, need));
  if (currentStarExpFillBar) currentStarExpFillBar->SetValue(need > 0 ? value / static_cast<float>(need) : 1);
  if (whole < need) return;
  if (currentStarExpFillBar && currentStarExpFillBar->fill)
    if (const Ref<Image> image = currentStarExpFillBar->fill->GetComponent<Image>()) {
      const Asset<Sprite> green = resources().Load<Sprite>("Sprite/UI/BarFill/Green");
      // Later ticks find the green picture already set, so the tune plays once for a card;
      // ShowCard puts the blue one back.
      if (image->sprite != green) PlaySound("Tune_Star", 0.8f);
      image->sprite = green;
    }
  if (currentStar.empty()) return;
  // The stars owned fill slots 0 to star - 1, so slot star is the one gained. At full stars the
  // last slot is used again.
  const std::size_t slot =
      static_cast<std::size_t>(std::min<int>(star, static_cast<int>(currentStar.size()) - 1));
  if (const Ref<SuperBase>& holder = currentStar[slot]) {
    holder->myObj.at(0)->SetActive(true);
    holder->myObj.at(1)->SetActive(true);
  }
}

void KY_BuyChest::Advance() { OnClickSkip(); }

// Serves both the tap and the timer. The first call on a card whose bar has not started completes
// the bar, and the next one turns the card. A draw of one card ignores both, so its card stays
// until it is confirmed or drawn again.
void KY_BuyChest::OnClickSkip() {
  if (closing_ || drawing_ || tempCurrentItems.size() == 1) return;
  CancelTweens(&object());
  if (nextStep == 0) {
    if (anim) anim->SetTrigger("Next");
    ShowBarAt(static_cast<float>(tempFinalExp), tempNextStarNeedExp, tempFinalStar);
    return;
  }
  // ShowCard brings the button back shortly after each card of a draw of ten or more; after the
  // last card it stays hidden.
  Show(skipBtn, false);
  ++_index;
  if (_index < static_cast<int>(tempCurrentItems.size())) {
    if (anim) anim->SetTrigger("Next");
    ShowCard();
  } else {
    if (anim) anim->SetTrigger("Skip");
    CancelTweens(&object());
  }
}

// Drawing again

void KY_BuyChest::OnClickDrawAgain() {
  if (closing_ || drawing_) return;
  // A reveal opened by another caller is the one that the draw goes into.
  instance = this;
  // Not a redraw, so the price of the type is checked and charged again. With too few gems only a
  // message appears, and the cards on show remain.
  KY_DrawSomethings::instance().DoDrawFunction(drawType, false);
}

void KY_BuyChest::OnClickReDrawAgainNew() {
  if (closing_ || drawing_) return;
  const KY_AdsType placement = drawType == DrawTypeEnum::WeaponDraw_1 ? KY_AdsType::Shop_DailyWeapon
                               : drawType == DrawTypeEnum::WeaponEnhanceDraw_1
                                   ? KY_AdsType::Shop_EnhanceWeapon
                                   : KY_AdsType::Shop_RandomHero;
  const Ref<KY_BuyChest> self = this;
  const DrawTypeEnum type = drawType;
  OneAdsManager::PlayRewardVideo(placement, [self, type] {
    // Closed meanwhile: the draw it showed is settled, and the video draws nothing more.
    if (!self || self->closing_) return;
    // Needed before the call: DoDrawFunction draws epic gear again only when it finds an open
    // reveal here, and for the other kinds an empty place would open a second reveal.
    instance = self;
    KY_DrawSomethings::instance().DoDrawFunction(type, true);
  });
}

// Confirming

void KY_BuyChest::OnClickConfirm() {
  // The flag goes up first, so that a second tap during the closing animation cannot add the stars
  // twice.
  if (std::exchange(closing_, true)) return;
  CancelTweens(&object());
  ConfirmUpdateToSave();
  // Cleared now and not on destruction, so that a draw made within the 0.35 s of closing opens a
  // reveal of its own.
  if (instance.get() == this) instance = nullptr;
  if (const Ref<ClipPlayer> player = object().GetComponent<ClipPlayer>()) player->Play(CommonUtil::closeAni);
  DestroyAfter(&object(), kCloseSeconds);
  // Comes before the callback, which may bring the drawn equipment ashore and needs the camera
  // back by then.
  ShowWorld(true);
  if (isFromMasterShop && closeCb) {
    // Taken out of the member before it runs, so it can run only once.
    if (const Action action = std::exchange(closeCb, nullptr)) action();
  } else if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) {
    // Nobody else will give the HUD back.
    hud->ResumeAllUI(false);
  }
}

// Adds the gains anew on each call; the closing flag in OnClickConfirm is what keeps it to one
// call for a reveal.
void KY_BuyChest::ConfirmUpdateToSave() {
  UserProfile& profile = Profile();
  bool equipment = false;
  for (const PairValue& card : lastDrawItems) {
    // Each card by what it is, so that a hero of any kind of draw is owned and gains its star.
    if (IsHero(card.itemId)) {
      // A hero not yet owned gets an entry and is noted as loot; one already owned gains only the
      // star point below. The entry must exist before that line, which uses the result of Find
      // unchecked.
      if (!profile.heroStatusMap.Find(card.itemId)) {
        profile.heroStatusMap[card.itemId] = GameItemStatus(1, card.itemId);
        UserProfile::AddTempLootMap(card.itemId, 1);
      }
      profile.heroStatusMap.Find(card.itemId)->starExp += 1;
    } else {
      equipment = true;
      UserProfile::AddTempLootMap(card.itemId, 1);
    }
  }
  if (equipment)
    for (const Ref<Object>& part : item_disable) Show(part, false);
  SaveDataManager::SaveUserProfile_Locally();
}
