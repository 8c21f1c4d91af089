// The pointing hand that shows the player what to tap or drag: one in the world over the board, one in the
// interface. Beside its gestures it finds on the board the items that a demonstration needs.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/scene/component.h"

class DragBlock;
class IslandBlock;

class GX_TutorHand : public engine::Component {
 public:
  static void Describe(engine::Type<GX_TutorHand>& type);
  void OnEnable() override { RefreshSize(); }
  void OnLateFrame(float dt) override;
  void OnDestroy() override;

  // The hand in the world, made on first use.
  static engine::Ref<GX_TutorHand> GetHand();

  // Cancels whatever the hand was showing.
  void SetActive(bool isActive);
  // The fingertip lands on the target, where a player who follows it touches: a fingertip set off from a
  // building's foot rests on whatever stands in front of it.
  GX_TutorHand& PointToPosition(engine::Vec3 target, float time);
  GX_TutorHand& DoPress(bool isRepeat);
  void DoUnpress();
  void DoFadeIn();
  void DoFadeOut();
  void SetSelectRing(bool enable);
  void RefreshSize();
  // Press at the start, carry to the end, let go, and again, until the hand is told otherwise.
  void LoopDrag(engine::Vec3 startPos, engine::Vec3 endPos, float time);

  // The tiles holding the first of the template keys that at least `requiredNumber` tiles hold, in the order
  // of the saved board; with `checkEnable`, items picked for a raid are left out.
  static std::vector<engine::Ref<IslandBlock>> GetAllWithSameItem(int requiredNumber, bool checkEnable,
                                                                  std::span<const int> prefabId);
  static std::vector<engine::Ref<IslandBlock>> SearchResources(std::span<const int> target) {
    return GetAllWithSameItem(1, false, target);
  }
  // Each demonstration leaves the hand as it was, or hides it, when the board lacks what it needs.
  static std::vector<engine::Ref<IslandBlock>> TeachDragToMergeTwoItem(int requiredNumber, bool noUse,
                                                                       std::span<const int> prefabId);
  static void TeachUpgradeToDrag(std::span<const int> targetCharacter);
  static void TeachDragItemToHero(int targetItem, std::span<const int> targetCharacter);
  static void SearchResourcesForBuilding(int building, std::span<const int> resPrefabID);

  // Where the hand points at a tile: its rising part, which carries the item.
  static engine::Vec3 TilePoint(const IslandBlock& tile);

  static inline engine::Ref<GX_TutorHand> instance;
  static inline bool isShowing = false;

  // What the hand shows now: where it points, and for a looping drag where the drag begins and ends.
  engine::Vec3 pointedAt{0};
  std::optional<engine::Vec3> dragFrom, dragTo;

  engine::Ref<engine::Animator> animatorHere;
  engine::Ref<engine::Object> selectRing;
  // In the interface, the picture of the hand, which lies to the lower right of the fingertip: it is turned
  // over to the other side where the screen's edge would cut it.
  engine::Ref<engine::Object> picture;
  float scale = 3.5f;

  static constexpr float kDemoTime = 2;

 private:
  void CancelMotion();
  void KeepPictureOnScreen();

  engine::Tween move_;
  std::optional<engine::Vec3> pictureAt_;  // where the template puts the picture, unturned
};

// The hand in the interface: the same component, from its own template.
struct GX_TutorHand2D {
  // With a parent, the hand moves below it, its fingertip at the middle of the parent's rectangle, and takes
  // `defaultScale`; without one it stays where it is. PointToPosition puts the fingertip on the point itself.
  static engine::Ref<GX_TutorHand> GetHand(engine::Ref<engine::Object> parent = nullptr,
                                           float defaultScale = 1);
  // The hand on a control, pressing the middle of it again and again.
  static void PressOn(const engine::Ref<engine::Object>& control, float defaultScale);

  static inline engine::Ref<GX_TutorHand> instance;
  static constexpr float kUiScale = 1;  // the template is drawn in interface units
  // Its size on the HUD's buttons, which the lessons' other controls share.
  static constexpr float kButtonScale = 4;
};
