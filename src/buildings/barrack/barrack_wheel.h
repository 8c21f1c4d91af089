// The barrack's wheel of the 19 troop cards, each with its recipe, stars and attack style, or a silhouette
// with what unlocks it. The dial turns under a finger and coasts; after a barrack upgrade it turns to the
// card that the new level opens and unveils it. While it is open the board is still.
#pragma once

#include <functional>
#include <vector>

#include "board/input/board_touch.h"
#include "data/vocabulary/enums.h"
#include "data/vocabulary/item_type.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/tween.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "services/widgets/font_pro.h"

class BarrackCard;

class BarrackManager : public engine::Component {
 public:
  static void Describe(engine::Type<BarrackManager>& type);
  void OnCreate() override;
  void OnDestroy() override;

  // Made from "Prefabs/KY_BarrackManager" when missing.
  static BarrackManager& GetInstance();
  void Init(bool hasNewCard, int newCardNumber);
  // Closes a wheel that is open, from another screen; the board is given its input back.
  static void ClosePanelIfExist(bool resumeUI);
  void OnRotate(engine::Vec2 rectDiff);
  void ShowNewCard();
  void ShowGreatJob();
  void OnClickExitNewFormula();
  void OnClickExitPanel();

  // The troop whose recipe a barrack level opens, which the wheel unveils after that upgrade; 0 for none.
  static int CardOpenedAtLevel(int barrackLevel);

  static inline engine::Ref<BarrackManager> instance;
  static inline bool canShowNow = true;

  engine::Ref<engine::ClipPlayer> animations;
  engine::Ref<engine::Object> upperPart;
  engine::Ref<FontPro> hpLabel, formulaLabel, titleLabel;
  engine::Ref<engine::Object> rotation;
  engine::Ref<engine::Object> cardHolder;
  engine::Ref<engine::Object> topLayer;
  engine::Ref<BarrackCard> cardRef;

  std::vector<engine::Ref<BarrackCard>> allCard;
  float Pos_Z = 0;  // degrees, 0 to 306
  int previousTopIndex = 0;
  bool lockRotation = false;
  engine::Ref<BarrackCard> currentTop;
  engine::Ref<BarrackCard> targetcard;
  int newCard = 0;
  bool showNewCard = false;
  bool readyForExit = false;
  // Runs once as the wheel is left, when what it covered shows again: the stars of the upgrade that opened
  // it.
  std::function<void()> afterClose;

 private:
  void AddCard(int key);
  // Draws the card above its neighbours.
  void Raise(const engine::Ref<BarrackCard>& card);
  void StopBoard();
  void GiveBoardBack();
  void EndPlain();
  void EndTutorial();

  bool opened_ = false;
  bool leaving_ = false;  // an exit is under way; nothing may start another
  BoardHold board_;
  bool fadedOut_ = false;
  engine::Tween turn_;
};

// Pointer down, drag and up turn the dial, which then coasts.
class BarrackCard : public engine::Component, public engine::PressHandler, public engine::DragHandler {
 public:
  static void Describe(engine::Type<BarrackCard>& type);
  void OnFrame(float dt) override;

  void Init(int number, int itemKey, int currentBarrackLv);
  void SetLock(bool isLock, int index, bool isLockedByBarrack, int reqLvOrItems);
  void SetupAtkType(bool isLock, int type);
  void UnlockCard();
  void NotifySlogan();
  void PlayUnveilCard();
  void PlayFallback();
  void OnClickAttackType();
  // The touch: down, each move, up.
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnBeginDrag(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;

  engine::Ref<engine::ClipPlayer> animations;
  std::vector<engine::Ref<engine::Object>> activatedParts, lockedParts;
  engine::Ref<FontPro> nameText, sloganText, unlockedHint;
  engine::Ref<engine::Image> coreIcon, iconBg, formulaIcon1, formulaIcon2;
  engine::Ref<engine::Object> melee, magic, shooter, healer, tank;
  std::vector<engine::Ref<engine::Image>> stars;

  int itemKey = 0;
  ItemType itemType = ItemType::None;
  int atkType = -1;
  int rarity = -1;
  engine::Vec2 lastMousePosition{0};
  engine::Vec3 _velocity{0};
  bool _underInertia = true;
  float _time = 0;
  float SmoothTime = 0.2f;

 private:
  // Frames since the finger last moved: one that rests before it lifts sets nothing coasting.
  int framesSinceDrag_ = 0;
};
