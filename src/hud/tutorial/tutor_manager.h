// The tutorial's step machine of the home scene: 0.2 s after every start of the scene it performs the start
// actions of the saved step; the end of a step is seen by hooks across the game, which advance the step and
// run the machine again.
#pragma once

#include "data/profile/tutor_flags.h"
#include "engine/scene/component.h"

class IslandMilestone;

class GX_TutorManager : public engine::Component, public TutorFlags {
 public:
  static void Describe(engine::Type<GX_TutorManager>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // Performs the saved step.
  static void RunNextTutorial();

  // A tile raised by merges has opened a milestone group: the camera goes there and the group is presented.
  static void OnUnlockMilestoneIslands(IslandMilestone& milestone);
  // The milestone's title has closed.
  static void OnFinishUnlockIsland();
  // The gift over the shop building, until the shop has been visited.
  static void GenericHint();

  static inline engine::Ref<GX_TutorManager> instance;

  static constexpr float kStartDelay = 0.2f;
  static constexpr float kTargetGlide = 0.55f;
};
