// The adviser: one task at a time (beat enemies, topple castles, gain coins, merge items or loot wood),
// counted as the game reports play, with a reward of coins, gems or drop boxes once it is done, a hint that
// points the way, and a new task for a video. The task lives in the saved game, so it outlasts the popup and
// a restart.
#pragma once

#include "data/vocabulary/enums.h"
#include "engine/core/ordered_map.h"
#include "engine/core/random.h"
#include "engine/ui/slider.h"
#include "meta/screens/meta_screen.h"
#include "services/widgets/font_pro.h"

// A task as the profile keeps it.
struct AdviserTask {
  PassType objective = PassType::None;
  int require = 0;
  int reward =
      0;  // the kind: 1 coins, 2 gems, 3 boxes, 4 coins and gems, 5 coins and boxes, 6 gems and boxes
  int rewardLv = 0;  // 1 or 5; the amounts are multiplied by it

  bool operator==(const AdviserTask&) const = default;
};

class KY_Adviser : public MetaScreen {
 public:
  static void Describe(engine::Type<KY_Adviser>& type);
  void OnCreate() override;
  void OnDestroy() override;

  // Opens the popup over the hidden HUD, with a task drawn if there is none.
  static void InitAndShow();
  // Counts play toward the task of that objective; anything else, or a value below 0, counts nothing.
  static void OnIncreaseProgress(PassType type, int value);
  // The game's reports of play reach the task. Listens for the rest of the run; calling it again changes
  // nothing.
  static void ListenForProgress();

  void Show();
  // Draws a new task when there is none, and shows it.
  void RefreshTask();
  void FillInData();

  void OnClickCollect();
  void OnClickHint();
  void OnClickRefresh();
  void OnClickExit();

  // The task that these draws make, each from the half-open range it is drawn from, in this order: the reward
  // level [0, 1000), its kind [1, 7), the objective [1, 6), the difficulty [0, 1000).
  static AdviserTask MakeTask(int levelDraw, int kindDraw, int objectiveDraw, int difficultyDraw,
                              int castleLevel);
  static AdviserTask DrawTask(engine::Random& random, int castleLevel);
  // Item type to amount, coins first, then gems, then drop boxes.
  static engine::OrderedMap<int, int> Reward(int kind, int level);

  static inline engine::Ref<KY_Adviser> instance;

  static constexpr int BASE_COIN = 20;
  static constexpr int BASE_GEM = 2;
  static constexpr int BASE_BOX = 3;
  static constexpr float kCloseSeconds = 0.3f;
  static constexpr float kGlideSeconds = 0.3f;

  bool isCollected = false;  // one collect for each opening
  engine::Ref<engine::Object> coin, gem, box;
  engine::Ref<FontPro> coinLabel, gemLabel, boxLabel, taskLabel, progressLabel;
  engine::Ref<engine::Bar> progressBar;
  engine::Ref<engine::Object> hintButton, collectButton;
};
