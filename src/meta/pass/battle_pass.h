// The season pass: thirty tiers, each with one objective that play counts towards, passed one after another,
// and two rewards on each passed tier, one on the normal track and one on the gold track, each claimed once a
// season. The daily reset begins a new season every 30 days.
#pragma once

#include <vector>

#include "data/vocabulary/enums.h"
#include "data/vocabulary/records.h"
#include "engine/core/date_time.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "meta/screens/meta_screen.h"
#include "services/images/item_icon.h"
#include "services/widgets/font_pro.h"

// One tier's row: its number and its two rewards, each with a mark for what may be claimed and one for what
// has been.
class KY_BattlePassCell : public engine::Component {
 public:
  static void Describe(engine::Type<KY_BattlePassCell>& type);

  // Shows the tier and its rewards, without marks.
  void Setup(int tier, GameItem normal, GameItem gold);
  // Below the current tier each track shows its tick if taken, else its flash; other rows stay plain.
  void CheckState(int nowTier, bool normalTaken, bool goldTaken);
  // The same, from the saved game.
  void CheckState();
  void OnClickNormal();
  void OnClickGold();

  int Id = 999;  // the tier, once set up
  engine::Ref<FontPro> middle_Tier;
  GameItem item_normal, item_gold;
  engine::Ref<KY_ItemIcon> normal_Cell, gold_Cell;
  engine::Ref<FontPro> normal_Count, gold_Count;
  engine::Ref<engine::Object> normal_Mask, normal_Flash, normal_Tick;
  engine::Ref<engine::Object> gold_Mask, gold_Flash, gold_Tick;
};

class KY_BattlePass : public MetaScreen {
 public:
  static void Describe(engine::Type<KY_BattlePass>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnDestroy() override;

  // Opens the screen, or shows the open one anew.
  static void Setup();
  static int GetCurrentTier();
  // What play reports: progress of the current tier's objective, which passes the tier when it reaches the
  // target. The excess is dropped, so a report passes one tier at most. Changes the saved game without
  // saving it: the callers save.
  static void AddProgress(PassType type, int n);
  // The objectives that play reports reach the pass. Listens for the rest of the run; calling it again
  // changes nothing.
  static void ListenForProgress();

  // The claim flags of a season.
  static bool HaveTakenNormalReward(int tier);
  static bool HaveTakenGoldReward(int tier);
  static void AddNormalReward(int tier);
  static void AddGoldReward(int tier);

  // Grants the tier's reward of that track and saves at once, if the tier has been passed and the reward is
  // not yet taken; otherwise does nothing.
  void OnClickNormal(int tier);
  void OnClickGold(int tier);
  void OnClickExit();
  // The header and every row, from the saved game.
  void Refresh();

  static inline engine::Ref<KY_BattlePass> Instance;
  // Set once the screen has started in this run; the HUD's red dot goes then.
  static inline bool opened = false;

  engine::Ref<FontPro> top_NextTier, top_Progress, top_TimeLeft, top_Ojective;
  engine::Ref<engine::Bar> top_BarFill;
  engine::Ref<KY_BattlePassCell> cell_pf;  // hidden; the rows are made from it, beside it
  engine::Ref<engine::ScrollView> scroll;
  std::vector<engine::Ref<KY_BattlePassCell>> cell_list;  // by tier, from 1

 private:
  enum class Track { Normal, Gold };

  static bool HaveTaken(Track track, int tier);
  void Claim(Track track, int tier);
  void RefreshHeader();
  void RefreshTimeLeft();
  void RefreshRows();
  // The row of the first reward waiting to be claimed, else the current tier's.
  void ScrollToNews();

  float timer1s_ = 1;
  engine::Ticks seasonShown_ = 0;
};
