// The battle's one spell, dragged from its slot onto the field: fireball, healing circle or decoy (and the
// quit spell, which the tower never offers), its cooldown on the game clock, and the markers of a forced
// target.
#pragma once

#include "battle/units/battle_unit.h"
#include "data/vocabulary/enums.h"
#include "engine/core/date_time.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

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

// Places a marker on the target that the player forced by tapping.
class ForceTarget : public engine::Component {
 public:
  static void Describe(engine::Type<ForceTarget>& type);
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
  void OnDestroy() override;
  static engine::Ref<HealTarget> instance();
  static bool exists() { return static_cast<bool>(_instance); }
  static void Create(KY_BattleSuperBase& target);

  static inline engine::Ref<HealTarget> _instance;
  engine::Ref<engine::ClipPlayer> animationHere;
};
