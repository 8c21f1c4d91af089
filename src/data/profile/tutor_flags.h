// The tutorial's steps and flags, which the whole game reads. GX_TutorManager derives from this.
#pragma once

#include "data/profile/user_profile.h"

struct TutorFlags {
  // Values of the profile's introStep.
  static constexpr int FinishTutorialStep = 13;
  static constexpr int FinishFirstBarrack = 14;
  static constexpr int FinishCastleLv2 = 17;
  static constexpr int FinishIntroShop = 18;
  static constexpr int IntroRockCave = 19;

  static constexpr int AddTileFromTutorial = 8;
  static constexpr int AddTileFromExtraFarm = 3;

  // The tiles that the tutorial has so far added to the castle's allowance.
  static int GetTileFromTutorial() {
    const int step = UserProfile::GetIntroStep();
    return (step >= FinishTutorialStep ? AddTileFromTutorial : 0) +
           (step >= FinishFirstBarrack ? AddTileFromExtraFarm : 0);
  }

  // Nothing is saved in the middle of a lesson, so that a restart begins it again.
  static inline bool Tutorial_LockSaveInternal = false;
  static constexpr bool& Tutorial_LockSave = Tutorial_LockSaveInternal;
  // Nothing may be moved into an upgrade, and none is offered.
  static inline bool LockMoveUpgradeRes = false;

  // The lessons under way.
  static inline bool Tutor_TeachTapDropbox = false;
  static inline bool Tutor_TouchBoxExplode = false;
  static inline bool Tutor_TouchBoxOnWater = false;
  static inline bool Tutor_TeachMergeItemNow = false;
  static inline bool Tutor_TeachRaid = false;
  static inline bool Tutor_TeachUpgradeHero = false;
  static inline bool Tutor_TeachBuilding = false;
  static inline bool Tutor_IntroduceCave = false;
  static inline bool isTeachingDragHeroItem = false;

  // As a new process has them: scripted runs that stand for a restart begin here.
  static void Reset() {
    for (bool* flag :
         {&Tutorial_LockSaveInternal, &LockMoveUpgradeRes, &Tutor_TeachTapDropbox, &Tutor_TouchBoxExplode,
          &Tutor_TouchBoxOnWater, &Tutor_TeachMergeItemNow, &Tutor_TeachRaid, &Tutor_TeachUpgradeHero,
          &Tutor_TeachBuilding, &Tutor_IntroduceCave, &isTeachingDragHeroItem})
      *flag = false;
  }
};
