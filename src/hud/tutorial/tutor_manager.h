// The tutorial's step machine of the home scene: 0.2 s after every start of the scene it performs the start
// actions of the saved step; the end of a step is seen by hooks across the game, which advance the step and
// run the machine again.
#pragma once

#include <vector>

#include "data/profile/tutor_flags.h"
#include "engine/scene/component.h"

class DragBlock;
class DropBoxItem;
class IslandMilestone;

class GX_TutorManager : public engine::Component, public TutorFlags {
 public:
  static void Describe(engine::Type<GX_TutorManager>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // Performs the saved step.
  static void RunNextTutorial();

  // The first lesson's drop boxes (step 9).
  static void OnDropButtonShown();
  static void OnClickDropBoxButton(DropBoxItem& box);
  // The template key of what a bursting box becomes while the lesson scripts it.
  static int GetItemIDOnTapDropBox();
  static void NotifyTapOnBoxExplode();
  static void NotifyTapOnWaterBox(DropBoxItem& box);
  // A merge while a merge lesson runs; `skipIncreaseMergeTime` shows the demonstration again without
  // counting.
  static void OnMergeItem(bool skipIncreaseMergeTime);

  // Returns home from the tutorial's raid.
  static void OnFinishRaid();
  // The mine cave's first trip has ended, won or lost; its outcome is saved next.
  static void OnFinishMining();

  // The mine cave's introduction: the panel over the building opened, and closed again.
  static void OnClickBuildingUpgradeMenu();
  static void OnCloseBuildingUpgradeMenu();
  static void ShowCaveInfo();
  static void OnClickMineCave();

  // A tile raised by merges has opened a milestone group: the camera goes there and the group is presented.
  static void OnUnlockMilestoneIslands(IslandMilestone& milestone);
  // The milestone's title has closed.
  static void OnFinishUnlockIsland();

  // The equipment lesson after the first draw.
  static void OnDrawNewItem();
  static void OnStartDragging(DragBlock& item);

  static void OnClickFortPanel();
  static void OnWinBoss(int bossId) { (void)bossId; }

  // No boxes in stock and only the drop-box button on the HUD, in its lesson look.
  static void DisableDropBoxButtonByTutorial();
  // The gift over the shop building, until the shop has been visited.
  static void GenericHint();

  static inline engine::Ref<GX_TutorManager> instance;

  static constexpr float kStartDelay = 0.2f;
  static constexpr float kTargetGlide = 0.55f;
  static constexpr engine::Vec3 DefaultPosition{2.52f, 72, -71.95f};
  static constexpr engine::Vec3 IntroGameViewZoom_02{2, 59.46214f, -60.59f};
  static constexpr engine::Vec3 IntroGameUpgrade_01{1.896f, 59.46214f, -58.311f};

  // The lesson's counts: button taps, scripted items handed out, boxes burst and merges.
  int tapDropBox = 0;
  int tap5Box = 0;
  int touchedBoxToExplode = 0;
  int mergeTime = 0;
  // The boxes that the button dropped during the lesson, in order.
  std::vector<engine::Ref<DropBoxItem>> dropBoxSet;

 private:
  void StartStep(int step);
  void ResetLesson();
  // What the lessons of steps 10 to 12 begin with: the counts anew, the locks, no boxes, the camera held.
  void BeginLesson();
  // The first box of the lesson that still stands unburst.
  DropBoxItem* GetFreeBox() const;
};
