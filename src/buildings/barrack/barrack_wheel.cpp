/*
 * Builds a dial of troop cards, turns it under the finger or by a tween, and takes it down again.
 * Init settles which card is to be unveiled, makes the cards from a template and holds the board.
 * The cards take the touches and pass the movement to OnRotate, which keeps the angle and lifts
 * the card nearest the top. ShowNewCard either frees the dial or turns it to the new card, which
 * OnClickExitNewFormula must dismiss before the dial and the exit work. Both ways out set
 * leaving_, release the board, run afterClose and destroy the object half a second later.
 */
#include "buildings/barrack/barrack_wheel.h"

#include <cmath>

#include "board/grid/drag_block_manager.h"
#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/islands/island_sets.h"
#include "board/islands/merge_score.h"
#include "board/items/merge_rules.h"
#include "buildings/panel/building_panel.h"
#include "data/profile/tutor_flags.h"
#include "data/profile/user_profile.h"
#include "data/save/save_data_manager.h"
#include "data/tables/army_table.h"
#include "engine/content/resources.h"
#include "engine/scene/world.h"
#include "engine/text/unicode.h"
#include "hud/overlay/overlay_game_ui.h"
#include "services/common_util.h"
#include "services/images/image_manager.h"
#include "services/notices/notice_lines.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"
#include "services/texts/text_utils.h"

using namespace engine;

namespace {

constexpr int kFirstCard = ItemType::RabbitWarrior;
constexpr int kLastKey = 1269;  // one past the troops; a key without a unit row is passed over
constexpr float kCardAngle = 17;
// Eighteen steps of 17 degrees, which is room for 19 cards. A change of kCardAngle or of the
// number of cards has to be carried over here.
constexpr float kMaxAngle = 306;  // the last card at the top
// At this rate one card, 17 degrees, takes a drag of about 243 pixels.
constexpr float kDegreesPerPixel = 0.07f;
constexpr float kRevealTitleVolume = 0.5f;
constexpr float kCardTickVolume = 0.35f;
// A plain fact, not a warning: in the ink of the kit's texts, since the notice plate is light.
constexpr Color kStyleNoticeColor = Color::FromBytes(0x23, 0x30, 0x5e);

constexpr int kRecipeNumberText = 249;
constexpr int kAttackStyleText = 250;
constexpr int kUnlockByLevelText = 260;
constexpr int kUnlockByItemText = 261;

std::string Text(int id) { return TrimSpace(GameLanguageManager::GetText(id)); }

// None in a scene without sound.
SoundHandler* Sounds() { return SoundHandler::instance.get(); }

// The face of a card in the colour of its rarity; a dark one while it is locked.
Asset<Sprite> CardFace(int rarity) {
  // Indexed by the distance from Common, so the order here must follow the order of the rarities.
  static constexpr std::string_view kNames[] = {"Common", "Uncommon", "Rare", "Epic", "Legendary"};
  if (rarity < RarityType::Common || rarity > RarityType::Legendary)
    return resources().Load<Sprite>("Sprite/Barrack/Locked");
  return resources().Load<Sprite>(Format("Sprite/UI/Card/{}", kNames[rarity - RarityType::Common]));
}

void SetGrey(Image& image, bool grey) {
  // The image manager does the greying where there is one; otherwise the image's own flag is set.
  if (QN_ImageManager::instance) return QN_ImageManager::instance->SetGrayImage(image, grey);
  image.grey = grey;
}

void Show(const Ref<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

int BarrackLevel() { return UserProfile::GetBuildingLevel(ItemType::Barrack); }

}  // namespace

// The wheel

void BarrackManager::Describe(Type<BarrackManager>& type) {
  type.Field("animations", &BarrackManager::animations)
      .Field("upperPart", &BarrackManager::upperPart)
      .Field("hpLabel", &BarrackManager::hpLabel)
      .Field("formulaLabel", &BarrackManager::formulaLabel)
      .Field("titleLabel", &BarrackManager::titleLabel)
      .Field("rotation", &BarrackManager::rotation)
      .Field("cardHolder", &BarrackManager::cardHolder)
      .Field("topLayer", &BarrackManager::topLayer)
      .Field("cardRef", &BarrackManager::cardRef)
      .Operation("ShowNewCard", &BarrackManager::ShowNewCard)
      .Operation("ShowGreatJob", &BarrackManager::ShowGreatJob)
      .Operation("OnClickExitNewFormula", &BarrackManager::OnClickExitNewFormula)
      .Operation("OnClickExitPanel", &BarrackManager::OnClickExitPanel);
}

void BarrackManager::OnCreate() { instance = this; }

// Also the safety net for a wheel that did not leave by its own exits: the board is released and
// canShowNow is raised, without which a tap on the barrack would open no further wheel.
void BarrackManager::OnDestroy() {
  // Whatever ended the wheel, a scene change included, the board must not stay still.
  GiveBoardBack();
  allCard.clear();
  currentTop = nullptr;
  // A newer wheel may already have registered itself, and its reference must survive the end of
  // this one.
  if (instance == this) instance = nullptr;
  canShowNow = true;
}

BarrackManager& BarrackManager::GetInstance() {
  if (!instance) instance = Instantiate<BarrackManager>("Prefabs/KY_BarrackManager");
  return *instance;
}

int BarrackManager::CardOpenedAtLevel(int barrackLevel) {
  // The level's own entry in the card table runs ahead of the recipes from level 4 on, so the recipes decide.
  for (const auto& [troop, level] : MergeRuleEngine::tables().barrackUnlockLv) {
    // The first match in the table wins. Keys outside the troop range are skipped, since the wheel
    // has no card for them.
    if (level == barrackLevel && troop >= kFirstCard && troop < kLastKey) return troop;
  }
  return 0;
}

// Called right after GetInstance. The dial starts locked and without an exit; ShowNewCard, or
// OnClickExitNewFormula after a reveal, opens both.
void BarrackManager::Init(bool hasNewCard, int newCardNumber) {
  if (std::exchange(opened_, true)) return;  // one wheel shows its cards once
  canShowNow = false;
  // Only a card of this wheel can be revealed; any other would leave the dial locked and no way out.
  const bool known =
      newCardNumber >= kFirstCard && newCardNumber <= kLastKey && StaticArmyData::armyMap.Find(newCardNumber);
  // Both reveal fields must be set before the cards are made below, because BarrackCard::Init
  // reads them from the wheel to keep the new card locked until it is unveiled.
  showNewCard = hasNewCard && known;
  newCard = showNewCard ? newCardNumber : 0;
  lockRotation = true;
  readyForExit = false;

  for (int key = kFirstCard; key <= kLastKey; ++key) {
    if (StaticArmyData::armyMap.Find(key)) AddCard(key);
  }
  if (!allCard.empty()) Raise(allCard.front());

  animations->Play("Barrack_Show");
  if (OverlayGameUI::Instance) OverlayGameUI::Instance->HideAllUI(true);
  // The upper part stays away during a reveal and returns in OnClickExitNewFormula.
  if (showNewCard) Show(upperPart, false);
  StopBoard();

  const int level = BarrackLevel();
  titleLabel->SetText(Format("{} - {}", GetTextUtils::LevelTag(level), Text(ItemType::Barrack)));
  formulaLabel->SetText(Format("x{}", level + 1));
}

// The size of the list before the card is added gives its place. The third card has count 2, so it
// gets the number 3 and lies at -34 degrees; the dial turned to +34 brings it upright at the top.
void BarrackManager::AddCard(int key) {
  const int count = static_cast<int>(allCard.size());
  const Transform& sample = cardRef->transform();
  const Ref<BarrackCard> card = Instantiate(*cardRef, cardRef->object().parent());
  card->Init(count + 1, key, BarrackLevel());
  Transform& pose = card->transform();
  pose.SetLocalPosition(sample.localPosition());
  pose.SetLocalScale(Vec3(1));
  pose.SetLocalEulerAngles(Vec3(0, 0, -kCardAngle * static_cast<float>(count)));
  card->object().SetActive(true);
  allCard.push_back(card);
}

// One card at a time sits in the top layer. The old one goes back while the new one is still in
// the holder, so the holder is complete and the place is simply the list index plus one: the card
// at index 4 returns as child 5. Taking the new card out first would shift the cards behind it by
// one.
void BarrackManager::Raise(const Ref<BarrackCard>& card) {
  if (currentTop && currentTop != card && currentTop->object().parent() != cardHolder) {
    const auto at = std::ranges::find(allCard, currentTop);
    currentTop->object().SetParent(cardHolder, Keep::LocalPose);
    // After the hidden template, which stays first.
    currentTop->object().SetSiblingIndex(static_cast<int>(at - allCard.begin()) + 1);
  }
  currentTop = card;
  if (card && card->object().parent() != topLayer) card->object().SetParent(topLayer, Keep::LocalPose);
}

void BarrackManager::StopBoard() { board_.Hold(); }

// Reached twice in an ordinary exit, once as the wheel is left and again from OnDestroy, so a
// second release must do no harm.
void BarrackManager::GiveBoardBack() { board_.Release(); }

// Unlike the exit button this does not wait for readyForExit, so it can cut a reveal short.
// canShowNow stays down until OnDestroy raises it, which keeps a tap on the barrack from fetching
// the wheel that is fading out.
void BarrackManager::ClosePanelIfExist(bool resumeUI) {
  if (!instance || instance->leaving_) return;
  BarrackManager& wheel = *instance;
  wheel.leaving_ = true;
  wheel.readyForExit = false;
  // A turn still running would go on raising and unveiling its card during the exit.
  wheel.turn_.Cancel();
  wheel.animations->Play("Building_PageExit");
  DragBlockManager::RemoveHighlight();
  if (resumeUI && OverlayGameUI::Instance) OverlayGameUI::Instance->ResumeAllUI(true);
  // The screen that closed the wheel takes over; the board is live again beneath it.
  wheel.GiveBoardBack();
  // The callback is taken out of the field before it runs, so it cannot run a second time even if
  // it leads back here.
  if (const auto after = std::exchange(wheel.afterClose, nullptr)) after();
  // The object goes with the component: a faded screen left standing would still catch touches.
  const Ref<BarrackManager> self = &wheel;
  DelayedCall(&wheel, 0.5f, [self] {
    if (self) Destroy(&self->object());
  });
}

void BarrackManager::OnRotate(Vec2 rectDiff) {
  if (lockRotation) return;
  // A finger moving left gives a negative x and so a larger angle, which brings later cards up.
  // From 0, a move of -100 pixels gives 7 degrees and leaves card 0 on top; -130 pixels gives 9.1,
  // past the half step of 8.5, and card 1 takes over.
  Pos_Z = std::clamp(Pos_Z - kDegreesPerPixel * rectDiff.x, 0.0f, kMaxAngle);
  rotation->transform().SetLocalEulerAngles(Vec3(0, 0, Pos_Z));
  // Halves go to the even neighbour.
  const int top = static_cast<int>(std::nearbyint(Pos_Z / kCardAngle));
  // While the same card stays nearest the top there is nothing to raise and no click to play.
  if (top == previousTopIndex) return;
  previousTopIndex = top;
  // The angle limit is fixed, so with fewer cards than it allows for, the dial can turn past the
  // last one.
  if (top >= static_cast<int>(allCard.size())) return;
  Raise(allCard[top]);
  // A click for each card that comes to the top, under the finger and while the dial coasts.
  if (Sounds()) Sounds()->PlayEffectSound("UI_Click", kCardTickVolume);
}

// Without a card to reveal the dial is free at once and the exit follows 0.3 seconds later. With
// one, both stay locked until the player dismisses the unveiled card.
void BarrackManager::ShowNewCard() {
  if (leaving_) return;
  if (!showNewCard) {
    lockRotation = false;
    const Ref<BarrackManager> self = this;
    DelayedCall(this, 0.3f, [self] {
      if (self && !self->leaving_) self->readyForExit = true;
    });
    return;
  }
  // The angle is counted from the key, while AddCard spaces the cards by their place in the list.
  // The two agree as long as no key between the first card and this one lacks a unit row.
  const int index = newCard - kFirstCard;
  const auto found = std::ranges::find_if(
      allCard, [this](const Ref<BarrackCard>& card) { return card->itemKey == newCard; });
  if (found == allCard.end()) return;
  const Ref<BarrackCard> card = *found;
  const float goal = kCardAngle * static_cast<float>(index);
  if (Sounds()) Sounds()->PlayEffectSound("UI/FlipCard", 1);
  turn_.Cancel();
  // The turn takes longer the further the card lies: index 5 means 85 degrees in 0.9 seconds.
  turn_ = tween::Value(this, 0.0f, goal, 0.4f + 0.1f * static_cast<float>(index),
                       [this, card, goal](float angle) {
                         rotation->transform().SetLocalEulerAngles(Vec3(0, 0, angle));
                         // From here on OnClickExitNewFormula has a card to dismiss; before the
                         // turn begins, a click there only makes its sound.
                         targetcard = card;
                         Raise(card);
                         card->PlayUnveilCard();
                         // The dial's stored angle is put at the goal, so the first drag after the
                         // reveal goes on from the new card and does not jump back to 0.
                         Pos_Z = goal;
                         // The callback can run many times in one turn, and fadedOut_ lets the
                         // fade of the other cards start just once.
                         if (!std::exchange(fadedOut_, true)) animations->Play("Barrack_FadeOutCards");
                       });
  // Tells OnRotate that this card is already on top, so the first small drag neither raises it
  // again nor clicks.
  previousTopIndex = static_cast<int>(found - allCard.begin());
}

void BarrackManager::ShowGreatJob() {
  if (leaving_) return;
  animations->Play("Barrack_Show_Title");
  if (Sounds()) Sounds()->PlayEffectSound("Merge/BigMap_Unlocking_Drum_SRC", kRevealTitleVolume);
}

void BarrackManager::OnClickExitNewFormula() {
  if (Sounds()) Sounds()->PlayEffectSound("UI_Click", 1);
  if (!targetcard || leaving_) return;
  // Emptying targetcard makes a second click harmless: it stops at the check above.
  std::exchange(targetcard, nullptr)->PlayFallback();
  animations->Play("Barrack_Remove_Title");
  Show(upperPart, true);
  const Ref<BarrackManager> self = this;
  // The dial and the exit stay locked for one more second while the card falls back and the title
  // goes.
  DelayedCall(this, 1, [self] {
    if (!self || self->leaving_) return;
    self->lockRotation = false;
    self->readyForExit = true;
  });
}

void BarrackManager::OnClickExitPanel() {
  if (!readyForExit || leaving_) return;
  // Set before anything else happens, so that neither a second tap nor ClosePanelIfExist, called
  // from something below, can start another exit.
  leaving_ = true;
  readyForExit = false;
  lockRotation = true;

  animations->Play("Building_PageExit");
  if (OverlayGameUI::Instance) OverlayGameUI::Instance->ResumeAllUI(true);
  DragBlockManager::RemoveHighlight();
  if (Sounds()) Sounds()->PlayEffectSound("Touch_Cancel", 1);
  GiveBoardBack();
  CommonUtil::checkNextLv();
  if (const auto after = std::exchange(afterClose, nullptr)) after();

  // The first barrack's own wheel ends the tutorial; one opened by a tap on it while it is still unbuilt
  // must not raise the farm before it.
  const bool endsTutorial =
      UserProfile::GetIntroStep() == TutorFlags::FinishTutorialStep && BarrackLevel() >= 1;
  if (endsTutorial && TouchCamera::instance && IslandBlock_Mother::instance &&
      !IslandBlock_Mother::instance->farmIslands.empty()) {
    // After the board is given back, so that the glide holds the camera until it arrives.
    const Vec3 farm = IslandBlock_Mother::instance->farmIslands.back()->transform().position();
    TouchCamera::instance->MoveToTarget(Vec3(farm.x, 0, farm.z), 0.55f);
  }
  const Ref<BarrackManager> self = this;
  DelayedCall(this, 0.5f, [self, endsTutorial] {
    if (!self) return;
    endsTutorial ? self->EndTutorial() : self->EndPlain();
  });
}

void BarrackManager::EndPlain() {
  canShowNow = true;
  Destroy(object());
}

void BarrackManager::EndTutorial() {
  // The step is moved on and the save lock lifted before the profile is saved, so the stored
  // profile already has the tutorial behind it.
  UserProfile::UpdateIntroStep(TutorFlags::FinishTutorialStep, TutorFlags::FinishFirstBarrack);
  if (IslandBlock_Mother::instance) IslandBlock_Mother::instance->ShowFarmIsland(false);
  TutorFlags::Tutorial_LockSaveInternal = false;
  SaveDataManager::SaveUserProfile_Locally();
  if (MergeScoreManager::instance) MergeScoreManager::instance->RefreshNextUnlock();
  if (const Ref<KYBuildingManager3> panel = KYBuildingManager3::GetInstance()) panel->ShowUpgradeTarget();
  Destroy(object());
  canShowNow = true;
}

// One card

void BarrackCard::Describe(Type<BarrackCard>& type) {
  type.Field("animations", &BarrackCard::animations)
      .Field("activatedParts", &BarrackCard::activatedParts)
      .Field("lockedParts", &BarrackCard::lockedParts)
      .Field("nameText", &BarrackCard::nameText)
      .Field("sloganText", &BarrackCard::sloganText)
      .Field("unlockedHint", &BarrackCard::unlockedHint)
      .Field("coreIcon", &BarrackCard::coreIcon)
      .Field("iconBg", &BarrackCard::iconBg)
      .Field("formulaIcon1", &BarrackCard::formulaIcon1)
      .Field("formulaIcon2", &BarrackCard::formulaIcon2)
      .Field("melee", &BarrackCard::melee)
      .Field("magic", &BarrackCard::magic)
      .Field("shooter", &BarrackCard::shooter)
      .Field("healer", &BarrackCard::healer)
      .Field("tank", &BarrackCard::tank)
      .Field("stars", &BarrackCard::stars)
      .Field("SmoothTime", &BarrackCard::SmoothTime)
      .Operation("UnlockCard", &BarrackCard::UnlockCard)
      .Operation("NotifySlogan", &BarrackCard::NotifySlogan)
      .Operation("OnClickAttackType", &BarrackCard::OnClickAttackType);
}

// The number is the card's place on the wheel counted from 1 and is shown only while the card is
// locked. The wheel must already hold its reveal fields when this runs.
void BarrackCard::Init(int number, int _itemKey, int currentBarrackLv) {
  itemKey = _itemKey;
  itemType = static_cast<ItemType>(_itemKey);
  // The picture's name is the key with a 1 written after it, so key 1260 loads
  // "Sprite/Monsters/12601".
  coreIcon->sprite = resources().Load<Sprite>(Format("Sprite/Monsters/{}1", itemKey));

  const GameArmy* row = StaticArmyData::armyMap.Find(itemKey);
  atkType = row ? row->attackType : AtkType::None;
  rarity = row ? row->rarity : RarityType::None;
  for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
    // The first star is always lit and each further one needs one more step of rarity: a Rare
    // card, two steps above Common, lights three.
    SetGrey(*stars[i], i > 0 && rarity < RarityType::Common + i);
  }

  const MergeRuleEngine::Tables& rules = MergeRuleEngine::tables();
  if (const auto* recipe = rules.resultToFormula.Find(itemKey)) {
    formulaIcon1->sprite = resources().Load<Sprite>(Format("Sprite/Monsters/{}1", recipe->first));
    formulaIcon2->sprite = resources().Load<Sprite>(Format("Sprite/ItemIcon/{}1", recipe->second));
  }
  SetupAtkType(false, atkType);

  const BarrackManager* wheel = BarrackManager::instance.get();
  const bool revealed = wheel && wheel->showNewCard && wheel->newCard == itemKey;
  // The first card is never locked, whatever the tables say. For the others a barrack level takes
  // precedence, and the relic table is asked only when the troop has no level entry.
  if (itemKey != kFirstCard) {
    if (const int* level = rules.barrackUnlockLv.Find(itemKey)) {
      // The card about to be unveiled is drawn locked although its level is reached, so that
      // UnlockCard has something to open. Otherwise a card that needs level 4 is locked at barrack
      // level 3 and open at 4.
      if (revealed || currentBarrackLv < *level) return SetLock(true, number, true, *level);
    } else if (const int* relic = rules.unlockRelicItem.Find(itemKey)) {
      if (revealed || !UserProfile::CheckIfUnlockOrRelic(*relic)) return SetLock(true, number, false, *relic);
    }
  }
  SetLock(false, 0, false, 0);
}

void BarrackCard::SetLock(bool isLock, int index, bool isLockedByBarrack, int reqLvOrItems) {
  if (isLock) {
    // Black at half opacity turns the troop's picture into a silhouette.
    coreIcon->color = Color{0, 0, 0, 0.5f};
    SetupAtkType(true, atkType);
    iconBg->sprite = CardFace(RarityType::None);
    nameText->SetText("???");
    sloganText->SetText(ReplaceAll(Text(kRecipeNumberText), "<NUM>", std::to_string(index)));
    const std::string hint =
        ReplaceAll(Text(isLockedByBarrack ? kUnlockByLevelText : kUnlockByItemText), "<BR>", "<br>");
    unlockedHint->SetText(isLockedByBarrack ? ReplaceAll(hint, "<NUM>", std::to_string(reqLvOrItems))
                                            : ReplaceAll(hint, "<ITEM>", Text(reqLvOrItems)));
  } else {
    coreIcon->color = kWhite;
    SetupAtkType(false, atkType);
    nameText->SetText(Text(itemKey));
    // The slogan's text id is derived from the key: 1260 has its name at 1260 and its slogan at
    // 12605.
    sloganText->SetText(Text(itemKey * 10 + 5));
    iconBg->sprite = CardFace(rarity);
  }
  for (const Ref<Object>& part : lockedParts) Show(part, isLock);
  for (const Ref<Object>& part : activatedParts) Show(part, !isLock);
}

// Shows the one badge that matches the type; a locked card, or a type that matches none, shows no
// badge.
void BarrackCard::SetupAtkType(bool isLock, int type) {
  Show(melee, !isLock && type == AtkType::Melee);
  Show(shooter, !isLock && type == AtkType::Shooter);
  Show(magic, !isLock && type == AtkType::Magic);
  Show(healer, !isLock && type == AtkType::Healer);
  Show(tank, !isLock && type == AtkType::Tank);
}

void BarrackCard::UnlockCard() {
  SetLock(false, 0, false, 0);
  if (Sounds()) Sounds()->PlayEffectSound("Merge/BigMap_Unlocking_SRC", 1);
}

void BarrackCard::NotifySlogan() {
  if (BarrackManager::instance) BarrackManager::instance->ShowGreatJob();
}

void BarrackCard::PlayUnveilCard() { animations->Restart("Barrack_Card_Unveil"); }

void BarrackCard::PlayFallback() { animations->Play("Barrack_Card_Fallback"); }

void BarrackCard::OnClickAttackType() {
  // The attack type's value doubles as the text id of its name, so the two numberings must stay
  // together.
  QN_BlockNotification::ShowMessage(Text(kAttackStyleText) + " " + Text(atkType), kStyleNoticeColor);
}

void BarrackCard::OnFrame(float dt) {
  ++framesSinceDrag_;
  if (_underInertia && _time <= SmoothTime) {
    // The coasting repeats the last drag step each frame, slowed by a share equal to the time
    // already run. With frames of 0.02 seconds, a step of 10 pixels gives 10, 10, 9.8, then about
    // 9.4, until SmoothTime has passed.
    if (BarrackManager::instance) BarrackManager::instance->OnRotate(Vec2(_velocity));
    _velocity = Lerp(_velocity, Vec3(0), std::clamp(_time, 0.0f, 1.0f));
    _time += dt;
  } else {
    _underInertia = false;
    _time = 0;
  }
}

void BarrackCard::OnPointerDown(const PointerEvent& event) {
  lastMousePosition = event.position;
  // A finger on the wheel catches it.
  if (BarrackManager::instance) {
    // Each card coasts on its own account, and the one still moving the dial need not be the one
    // touched, so all of them are stopped.
    for (const Ref<BarrackCard>& card : BarrackManager::instance->allCard) {
      card->_underInertia = false;
      card->_velocity = Vec3(0);
    }
  }
}

void BarrackCard::OnBeginDrag(const PointerEvent& event) {
  // The press may have gone to a button on the card, which records nothing here.
  lastMousePosition = event.start;
}

void BarrackCard::OnDrag(const PointerEvent& event) {
  // The movement since the last event, in pixels and not per second; it is both the turn made now
  // and the step with which the coasting begins.
  _velocity = Vec3(event.position - lastMousePosition, 0);
  framesSinceDrag_ = 0;
  if (BarrackManager::instance) BarrackManager::instance->OnRotate(Vec2(_velocity));
  lastMousePosition = event.position;
}

void BarrackCard::OnPointerUp(const PointerEvent& /*event*/) {
  // OnDrag sets the counter to 0 and each frame adds one, so a finger that has rested for three
  // frames lets go of a dial that stays where it is.
  if (framesSinceDrag_ > 2) _velocity = Vec3(0);
  _underInertia = true;
  _time = 0;
}
