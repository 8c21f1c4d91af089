// Merge progress: each merge fills the banner over the next tile, and a full banner raises that tile out of
// the sea. It also shows the next few tiles in the water with the bonus items that wait on them.
#pragma once

#include "engine/animation/clip_player.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

class IslandBlock;

class MergeScoreManager : public engine::Component {
 public:
  static void Describe(engine::Type<MergeScoreManager>& type);
  void OnCreate() override;
  void OnDestroy() override;

  // Adds the progress of one merge made at `position`.
  void CreateScore(engine::Vec3 position);
  void RefreshNextUnlock();
  // The tile of `blocks` at unlocked tiles - initial tiles + delta, or none past the end.
  static engine::Ref<IslandBlock> GetNextUnlockIsland(int delta);
  static void HideNextTarget();
  // The castle's allowance and the tutorial's tiles.
  static int TileLimit();

  static inline engine::Ref<MergeScoreManager> instance;

  engine::Ref<engine::Object> unlockBanner;
  engine::Ref<engine::Image> currentBar;
  engine::Ref<engine::CanvasGroup> unlockBarCanvas;
  engine::Ref<engine::ClipPlayer> animations;
};
