// The ranking ladder's screen: the season's countdown, the hundred rows of the ladder with the player's own
// row pinned below them, the doors to the name and flag editor and to the duel, and at the season's end the
// final rank with its rewards, whose claim begins a new season.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/clip_player.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "meta/ranking/sim_ladder.h"
#include "meta/screens/meta_screen.h"
#include "services/images/item_icon.h"
#include "services/widgets/font_pro.h"

// One row of the ladder; the player's pinned row and the editor's preview are rows too.
class QN_SimRankingCellView : public engine::Component {
 public:
  static void Describe(engine::Type<QN_SimRankingCellView>& type);

  void FillInfo(const SimRankingClass& _data);
  // Only the flag, as the editor's preview shows a flag before it is confirmed.
  void ShowFlag(int iconId);

  engine::Ref<engine::Image> BG;
  engine::Ref<FontPro> p_Rank, p_Score, p_Power;
  // The first label below the up and down marks shows the places.
  engine::Ref<engine::Object> p_RankUp, p_RankDown, p_RankNoChange;
  engine::Ref<FontPro> p_Name;
  engine::Ref<engine::Image> p_Icon;
  engine::Ref<engine::Object> rewardParent;
  engine::Ref<KY_ItemIcon> itemRef;  // hidden; the reward icons are made from it
  std::vector<engine::Ref<KY_ItemIcon>> allObj;
  engine::Color playerColor = engine::Color::FromBytes(164, 236, 74);  // tints the player's background
};

// Feeds the ladder to the recycling list, which makes only the rows in view.
class QN_SimRankingScrollController : public engine::Component {
 public:
  static void Describe(engine::Type<QN_SimRankingScrollController>& type);

  // Draws the rows anew from `Data`.
  void Reload();

  std::vector<SimRankingClass> Data;
  engine::Ref<engine::RecyclingList> myScroller;
};

class QN_SimRanking : public MetaScreen, public SimLadder {
 public:
  static void Describe(engine::Type<QN_SimRanking>& type);
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnDestroy() override;

  // The open screen, made from its template when there is none.
  static engine::Ref<QN_SimRanking> instance();
  // Holds the board and shows the loading cover a moment, also when the screen is open already.
  void Wakeup();
  // Shows the season's end, or lets the simulated players grow, ranks everyone and draws the ladder.
  void Setup();
  // Sorts and ranks the ladder and draws it with the pinned row; saves both files.
  void RefreshRanking();
  void ShowSeasonEnd();

  void OnClickGetReward();
  void Exit();
  void OnClickChangeData();
  void OnClickPvp();
  // Draws the pinned row from the player's own record.
  void DrawMyCell();

  // "2d 3h 4m" while more than a day is left, "05:04:03" in the last day, "00:00:00" once it is over.
  static std::string CountdownText(engine::Ticks left);

  static inline engine::Ref<QN_SimRanking> _instance;
  // The screen's clock, which its countdown moves on by whole seconds.
  static inline engine::Ticks myServerTime = 0;
  static inline bool GotTime = false;

  engine::Ticks day3EndDate = 0;
  engine::Ref<QN_SimRankingScrollController> _scrollController;
  engine::Ref<QN_SimRankingCellView> MyCell;
  engine::Ref<FontPro> TimeLeftFont;
  engine::Ref<FontPro> FinishBeforeRank, FinishBeforeScore;
  engine::Ref<engine::Object> FinishRewardParent;
  engine::Ref<KY_ItemIcon> itemRef;  // hidden; the season's rewards are made from it
  std::vector<engine::Ref<KY_ItemIcon>> allObj;
  engine::Ref<engine::Object> rankingPage, getRewardPage, loadingPage;
  engine::Ref<engine::ClipPlayer> animations, animations2;

 private:
  void ShowCountdown();
  void DeveloperKeys();

  float timer_ = 0;
  engine::Ticks shownSecond_ = -1;  // of the countdown, which is written once a second
};

// Shows each item on an icon under `parent`: those of `icons` first, then new ones made from the hidden
// `model`. Icons left over are hidden.
void ShowItemIcons(const std::vector<GameItem>& items, const engine::Ref<KY_ItemIcon>& model,
                   const engine::Ref<engine::Object>& parent, std::vector<engine::Ref<KY_ItemIcon>>& icons);
