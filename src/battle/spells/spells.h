// The battle's one spell, dragged from its slot onto the field: fireball, healing circle or decoy (and the
// quit spell, which the tower never offers), its cooldown on the game clock, and the markers of a forced
// target.
#pragma once

#include "battle/units/battle_unit.h"
#include "data/vocabulary/enums.h"
#include "engine/animation/clip_player.h"
#include "engine/core/date_time.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_events.h"
#include "services/widgets/font_pro.h"

class QN_MagicSkillSlot;
class QN_MagicSkillBase;

class KY_MagicSkillManager : public engine::Component {
 public:
  static void Describe(engine::Type<KY_MagicSkillManager>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void SetSkill(bool battle);
  void DetectIfShowIcon();
  static float CalMagicDmg(MagicEnum magic, int lv);
  static float CalMagicDist(MagicEnum magic, int lv);

  static inline engine::Ref<KY_MagicSkillManager> instance;
  std::vector<engine::Ref<QN_MagicSkillSlot>> skills;
  // The battle's touch is busy: a spell is dragged, or a landing is under way.
  bool isUsingSkill = false;
};

// The slot of a spell: a tap on it while it cools down offers a video that ends the cooldown; a drag from it
// carries the spell onto the field and casts it where the finger lets go.
class QN_MagicSkillSlot : public engine::Component, public engine::PressHandler, public engine::DragHandler {
 public:
  static constexpr int kCooldownSeconds = 1800;

  static void Describe(engine::Type<QN_MagicSkillSlot>& type);
  void OnFrame(float dt) override;

  void FillInfo(MagicEnum magic, bool battle);
  void SetLocked();
  void SetCanUse();
  QN_MagicSkillBase* CreateSkill();
  void OnClickInstant();

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;
  void OnPointerClick(const engine::PointerEvent& event) override;
  void OnBeginDrag(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnEndDrag(const engine::PointerEvent& event) override;

  // The spell's template, by spell; empty for none.
  static std::string_view TemplateOf(MagicEnum magic);

  engine::Ref<engine::Image> skillIcon;
  engine::Ref<engine::Image> skillIconGray;  // a round fill over the icon, as much as is left to wait
  engine::Ref<FontPro> cdTime;
  engine::Ref<FontPro> skillName;
  MagicEnum mySkill = MagicEnum::None;
  int Lv = 1;
  engine::Ticks cdEndTime = 0;
  bool locked = false;
  int CDTotalSec = kCooldownSeconds;

 private:
  void ShowRemaining(engine::Ticks left);
  // Moves the dragged spell to the ground under the finger, if the finger is over the ground.
  void FollowPointer(engine::Vec2 screenPoint);
  void EndDrag(bool cast);

  // A drag that took a spell out of this slot, until it ends.
  bool dragging_ = false;
  engine::Ref<QN_MagicSkillBase> dragged_;
  int shownSeconds_ = -1;
};

// The spell object, made when a drag begins: its range circle follows the finger, and activating its main
// object casts it.
class QN_MagicSkillBase : public engine::Component {
 public:
  static void Describe(engine::Type<QN_MagicSkillBase>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void StartUseSkill();
  bool cast() const { return cast_; }

  // The spell being dragged, until it is cast.
  static inline engine::Ref<QN_MagicSkillBase> instance;
  float detectDist = 1;
  float damage = 10;
  engine::Ref<engine::Object> circleForShow;
  engine::Ref<engine::Object> mainObj;
  // Parts of the effect drawn for a radius of 1, which grow with the spell's radius as the circle does.
  std::vector<engine::Ref<engine::Object>> areaObjects;
  // Shown only while the finger carries the spell.
  std::vector<engine::Ref<engine::Object>> dragObjects;

 private:
  bool cast_ = false;
};

// What the effects share: the spell object they belong to, and the moment they act, which the template may
// put off to match its picture (a fireball acts when it lands).
class KY_MagicEffect : public engine::Component {
 public:
  static void Describe(engine::Type<KY_MagicEffect>& type);
  void OnCreate() override;
  void OnEnable() override;

  // The effect's action; it runs once.
  void AnimationEvent_EnableAttack();

  engine::Ref<QN_MagicSkillBase> magicBase;
  float actAfter = 0;  // seconds from the cast

 protected:
  virtual void Act() = 0;
  // The units of the list within the spell's radius of this object.
  std::vector<engine::Ref<KY_AStarBase>> InRange(
      const std::vector<engine::Ref<KY_BattleSuperBase>>& list) const;
  void DestroySpellAfter(float seconds);

 private:
  bool acted_ = false;
};

// Fireball: damage to every enemy within the radius.
class KY_MagicRangeDamage : public KY_MagicEffect {
 public:
  static void Describe(engine::Type<KY_MagicRangeDamage>& type) { type.Base<KY_MagicEffect>(); }

 protected:
  void Act() override;
};

// Healing circle: hit points back to every own unit within the radius.
class KY_MagicRangeAddHp : public KY_MagicEffect {
 public:
  static void Describe(engine::Type<KY_MagicRangeAddHp>& type) { type.Base<KY_MagicEffect>(); }

 protected:
  void Act() override;
};

// Decoy: a dummy flies from the ship to the cast point, and the enemies near it go for it for a while.
class KY_MagicSpawnArmy : public KY_MagicEffect {
 public:
  static constexpr float kLureSeconds = 5;

  static void Describe(engine::Type<KY_MagicSpawnArmy>& type);

  engine::Ref<KY_AStarBase> attracter;

 protected:
  void Act() override;

 private:
  void OnLanded();
  void Release();

  std::vector<engine::Ref<KY_AStarBase>> lured_;
};

// Quit: the battle is lost.
class KY_MagicExit : public KY_MagicEffect {
 public:
  static void Describe(engine::Type<KY_MagicExit>& type) { type.Base<KY_MagicEffect>(); }

 protected:
  void Act() override;
};

// Places a marker on the target that the player forced by tapping.
class ForceTarget : public engine::Component {
 public:
  static void Describe(engine::Type<ForceTarget>& type);
  void OnCreate() override;
  void OnDestroy() override;
  // The marker, made from its template when there is none.
  static engine::Ref<ForceTarget> instance();
  static bool exists() { return static_cast<bool>(_instance); }
  static void Create(KY_BattleSuperBase& target);

  static inline engine::Ref<ForceTarget> _instance;
  engine::Ref<engine::ClipPlayer> animationHere;
};

// Its twin for a heal target, which nothing places.
class HealTarget : public engine::Component {
 public:
  static void Describe(engine::Type<HealTarget>& type);
  void OnCreate() override;
  void OnDestroy() override;
  static engine::Ref<HealTarget> instance();
  static bool exists() { return static_cast<bool>(_instance); }
  static void Create(KY_BattleSuperBase& target);

  static inline engine::Ref<HealTarget> _instance;
  engine::Ref<engine::ClipPlayer> animationHere;
};

// A screen button that the finger may carry anywhere; let go, it keeps to the screen's edges and snaps to
// one it comes near, where its arrow points off the screen.
class MoveSkillButton : public engine::Component, public engine::DragHandler {
 public:
  static void Describe(engine::Type<MoveSkillButton>& type);
  void OnStart() override;
  void OnFrame(float dt) override;

  void OnBeginDrag(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnEndDrag(const engine::PointerEvent& event) override;

  engine::Ref<engine::Object> refCanvas;
  engine::Ref<engine::Object> snapObject;
  float edgeTopRatio = 0, edgeDownRatio = 0, edgeLeftRatio = 0, edgeRightRatio = 0, snapRatio = 0;
  float scaleRatio = 1, edgeTop = 0, edgeDown = 0, edgeLeft = 0, edgeRight = 0, snapDistance = 0;
  float screenwidth = 0, screenheight = 0;
  bool isDragging = false;

 private:
  void PlaceAt(engine::Vec2 screenPoint);
};
