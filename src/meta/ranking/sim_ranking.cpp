/*
 * Shows the ladder and runs its three-day season. Setup decides between two pages: while a reward
 * waits it shows the season's end, otherwise it loads and grows the ladder and hands over to
 * RefreshRanking, which sorts, ranks, draws and saves it. OnFrame moves the screen's clock and its
 * countdown, which switches to the season's end when time runs out; claiming the reward there
 * starts a new season and runs Setup again. The rows draw from the list held by the scroll
 * controller, while the pinned row draws from the player's own record in the profile, so both have
 * to be kept in step.
 */
#include "meta/ranking/sim_ranking.h"

#include "battle/prepare/ready_go.h"
#include "data/save/save_data_manager.h"
#include "engine/animation/tween.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "engine/text/unicode.h"
#include "hud/overlay/open_over_hud.h"
#include "meta/ranking/ranking_change_data.h"
#include "services/clock/game_clock.h"
#include "services/clock/time_texts.h"
#include "services/common_util.h"
#include "services/developer_keys.h"
#include "services/formulas/formula_util.h"
#include "services/sound/sound_handler.h"

using namespace engine;

namespace {

constexpr std::string_view kTemplate = "Prefabs/QN_SimRanking";
constexpr std::string_view kCloseClip = "PopupItem_Off";
constexpr std::string_view kClaimClip = "FadeOut025s";
// The loading cover shows for these two spans, one after the other.
constexpr float kLoadingSeconds = 0.5f;
constexpr float kLoadingTail = 0.15f;

UserProfile& Profile() { return SaveDataManager::GetProfile(); }
// A reference into the profile: writing through it changes the player's record there, but it
// reaches the disk only when the profile is saved.
SimRankingClass& Own() { return Profile().mySimRanking; }

void Show(const Ref<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Say(const Ref<FontPro>& label, std::string_view text) {
  if (label) label->SetText(text);
}

void PlaySound(std::string_view sound) {
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound(sound, 1);
}

// The held space key races the simulated players on, for trying the ladder out.
bool DeveloperKeyHeld(Key key) { return HARBORFOLD_DEVELOPER && !input().textEntry && input().Held(key); }

}  // namespace

void ShowItemIcons(const std::vector<GameItem>& items, const Ref<KY_ItemIcon>& model,
                   const Ref<Object>& parent, std::vector<Ref<KY_ItemIcon>>& icons) {
  // Icons whose objects are gone leave empty references. They are dropped first, so that the loops
  // below can use each remaining one without a check.
  std::erase_if(icons, [](const Ref<KY_ItemIcon>& icon) { return !icon; });
  if (!model || !parent) return;
  model->object().SetActive(false);
  // Only the shortfall is made: with 3 icons and 4 items one is added. Going back to 3 items later
  // hides the fourth instead of destroying it, which suits rows that are refilled while scrolling.
  while (icons.size() < items.size()) {
    const Ref<Object> made = Instantiate(model->object(), parent);
    made->transform().SetLocalPosition(Vec3(0));
    made->transform().SetLocalScale(Vec3(1));
    icons.push_back(made->GetComponent<KY_ItemIcon>());
  }
  for (std::size_t i = 0; i < icons.size(); ++i) {
    // Set for every icon, because the model was just switched off and a reused icon may have been
    // hidden by a shorter list.
    icons[i]->object().SetActive(i < items.size());
    if (i < items.size()) icons[i]->Setup(items[i]);
  }
}

// A row

void QN_SimRankingCellView::Describe(Type<QN_SimRankingCellView>& type) {
  type.Field("BG", &QN_SimRankingCellView::BG)
      .Field("p_Rank", &QN_SimRankingCellView::p_Rank)
      .Field("p_Score", &QN_SimRankingCellView::p_Score)
      .Field("p_Power", &QN_SimRankingCellView::p_Power)
      .Field("p_RankUp", &QN_SimRankingCellView::p_RankUp)
      .Field("p_RankDown", &QN_SimRankingCellView::p_RankDown)
      .Field("p_RankNoChange", &QN_SimRankingCellView::p_RankNoChange)
      .Field("p_Name", &QN_SimRankingCellView::p_Name)
      .Field("p_Icon", &QN_SimRankingCellView::p_Icon)
      .Field("rewardParent", &QN_SimRankingCellView::rewardParent)
      .Field("itemRef", &QN_SimRankingCellView::itemRef)
      .Field("playerColor", &QN_SimRankingCellView::playerColor);
}

void QN_SimRankingCellView::FillInfo(const SimRankingClass& _data) {
  object().SetActive(true);
  Say(p_Rank, std::to_string(_data.currentRank));

  const SimLadder::RankMark mark = SimLadder::MarkOf(_data);
  // Shows one of the three marks and hides the others. The number is written only on the up or
  // down mark that is shown, since no change has no places to tell.
  const auto showMark = [&mark](const Ref<Object>& shown, SimLadder::Mark kind) {
    if (!shown) return;
    shown->SetActive(mark.mark == kind);
    if (mark.mark != kind || kind == SimLadder::Mark::NoChange) return;
    if (const Ref<FontPro> places = shown->GetComponentInChildren<FontPro>())
      places->SetText(std::to_string(mark.places));
  };
  showMark(p_RankUp, SimLadder::Mark::Up);
  showMark(p_RankDown, SimLadder::Mark::Down);
  showMark(p_RankNoChange, SimLadder::Mark::NoChange);

  Say(p_Power, std::to_string(_data.power));
  Say(p_Name, _data.name);
  Say(p_Score, std::to_string(_data.score));
  ShowFlag(_data.iconId);
  // Written in both cases, since a recycled row may have shown the player before. The pinned row
  // is tinted only because its record carries the player's mark too.
  if (BG) BG->color = SimLadder::IsPlayer(_data) ? playerColor : kWhite;
  // The row's own icons are handed back in each time, so refilling it reuses them.
  ShowItemIcons(SimLadder::CheckGetWhichRewardByRank(_data.currentRank), itemRef, rewardParent, allObj);
}

void QN_SimRankingCellView::ShowFlag(int iconId) {
  if (p_Icon) p_Icon->sprite = SimLadder::FlagSprite(iconId);
}

// The list

void QN_SimRankingScrollController::Describe(Type<QN_SimRankingScrollController>& type) {
  type.Field("myScroller", &QN_SimRankingScrollController::myScroller);
}

void QN_SimRankingScrollController::Reload() {
  if (!myScroller) return;
  myScroller->Reload(static_cast<int>(Data.size()),
                     [self = Ref<QN_SimRankingScrollController>(this)](Object& row, int index) {
                       const Ref<QN_SimRankingCellView> cell = row.GetComponent<QN_SimRankingCellView>();
                       // The callback can run after Reload has returned, when the controller may
                       // be gone or its list shorter than the count given. Such a row is left as
                       // it was.
                       if (self && cell && index < static_cast<int>(self->Data.size()))
                         cell->FillInfo(self->Data[index]);
                     });
}

// The screen

void QN_SimRanking::Describe(Type<QN_SimRanking>& type) {
  type.Base<MetaScreen>()
      .Field("_scrollController", &QN_SimRanking::_scrollController)
      .Field("MyCell", &QN_SimRanking::MyCell)
      .Field("TimeLeftFont", &QN_SimRanking::TimeLeftFont)
      .Field("FinishBeforeRank", &QN_SimRanking::FinishBeforeRank)
      .Field("FinishBeforeScore", &QN_SimRanking::FinishBeforeScore)
      .Field("FinishRewardParent", &QN_SimRanking::FinishRewardParent)
      .Field("itemRef", &QN_SimRanking::itemRef)
      .Field("rankingPage", &QN_SimRanking::rankingPage)
      .Field("getRewardPage", &QN_SimRanking::getRewardPage)
      .Field("loadingPage", &QN_SimRanking::loadingPage)
      .Field("animations", &QN_SimRanking::animations)
      .Field("animations2", &QN_SimRanking::animations2)
      .Operation("OnClickGetReward", &QN_SimRanking::OnClickGetReward)
      .Operation("Exit", &QN_SimRanking::Exit)
      .Operation("OnClickChangeData", &QN_SimRanking::OnClickChangeData)
      .Operation("OnClickPvp", &QN_SimRanking::OnClickPvp);
}

Ref<QN_SimRanking> QN_SimRanking::instance() {
  // An opening that follows Exit finds the reference cleared and makes a new screen, even if the
  // old one is still fading out.
  if (!_instance) _instance = OpenOverHud<QN_SimRanking>(kTemplate);
  return _instance;
}

void QN_SimRanking::OnStart() {
  // The pinned row draws this record, and FillInfo knows the player by this mark. It must be set
  // before Setup draws.
  Own().RefreshSec = kPlayerMark;
  myServerTime = QN_TimeUtils::GetTimeNow();
  GotTime = true;
  Setup();
}

void QN_SimRanking::OnDestroy() {
  // Exit has cleared the reference already, and a newer screen may have taken it since. Only a
  // reference to this screen may be cleared.
  if (_instance.get() == this) _instance = nullptr;
  CancelTweens(&object());
  MetaScreen::OnDestroy();
}

void QN_SimRanking::Wakeup() {
  Open(true);
  PlaySound("Touch_Popup");
  Show(loadingPage, true);
  // Two delays in a row, 0.5 and then 0.15 seconds, so the cover hides after 0.65.
  DelayedCall(this, kLoadingSeconds,
              [this] { DelayedCall(this, kLoadingTail, [this] { Show(loadingPage, false); }); });
}

void QN_SimRanking::Setup() {
  _scrollController->Data.clear();
  myServerTime = QN_TimeUtils::GetTimeNow();
  UserProfile& profile = Profile();
  if (!profile.simRankingDay_3_CanGetReward) {
    // A start time of 0 means that no season has begun, so the first opening begins one. The
    // profile is saved when AssignRanks ranks the player further down.
    if (profile.simRankingDay_3_StartTime == 0) {
      profile.simRankingDay_3_StartTime = myServerTime;
      day3EndDate = myServerTime + kSeason;
    } else {
      // The start comes from the saved game and may be any number. Clamping it to a season before
      // the last tick keeps the sum within the calendar.
      day3EndDate = std::clamp<Ticks>(profile.simRankingDay_3_StartTime, 0, kLastTick - kSeason) + kSeason;
      // Once set, the flag holds the screen on the season's end, also in later openings, until the
      // reward is claimed.
      if (day3EndDate <= myServerTime) profile.simRankingDay_3_CanGetReward = true;
    }
  }
  if (profile.simRankingDay_3_CanGetReward) return ShowSeasonEnd();

  Show(getRewardPage, false);
  Show(rankingPage, true);
  // A reference, not a copy: what is loaded and grown here is the very list that the rows draw.
  std::vector<SimRankingClass>& ladder = _scrollController->Data;
  ladder = LoadData();
  GrowSimPlayers(ladder, myServerTime);
  SaveData(ladder);
  RefreshRanking();
  // No real second equals -1 while time is left, so the countdown is written at once.
  shownSecond_ = -1;
  ShowCountdown();
}

// The order counts. Ranks come from positions, so sorting goes first; the pinned row shows the
// rank that AssignRanks puts in the own record, so it is drawn after that; saving goes last so
// that the file holds the new ranks.
void QN_SimRanking::RefreshRanking() {
  std::vector<SimRankingClass>& ladder = _scrollController->Data;
  SortByScore(ladder);
  AssignRanks(ladder, myServerTime);
  _scrollController->Reload();
  const UserProfile& profile = Profile();
  Own().iconId = profile.iconId;
  Own().name = profile.playerName;
  Own().power = FormulaUtil::CalculateMyPower();
  DrawMyCell();
  SaveData(ladder);
}

void QN_SimRanking::DrawMyCell() {
  if (MyCell) MyCell->FillInfo(Own());
}

void QN_SimRanking::OnFrame(float dt) {
  DeveloperKeys();
  timer_ += dt;
  if (timer_ > 1) {
    myServerTime += kTicksPerSecond;
    timer_ = 0;
  }
  // The countdown rests while the reward page is up, so a finished season does not set the page up
  // anew on every frame.
  if (rankingPage && rankingPage->activeSelf()) ShowCountdown();
}

void QN_SimRanking::ShowCountdown() {
  const Ticks left = day3EndDate - myServerTime;
  if (left <= 0) {
    Say(TimeLeftFont, CountdownText(left));
    // Set before the page is shown, because OnClickGetReward refuses a claim without it.
    Profile().simRankingDay_3_CanGetReward = true;
    return ShowSeasonEnd();
  }
  // Written once a second, so that an idle frame makes no text.
  const Ticks second = left / kTicksPerSecond;
  // exchange stores the new second and returns the old one, so the text is written only when the
  // two differ.
  if (std::exchange(shownSecond_, second) != second) Say(TimeLeftFont, CountdownText(left));
}

std::string QN_SimRanking::CountdownText(Ticks left) {
  if (left <= 0) return "00:00:00";
  // Exactly one day left is not more than a day, so it falls through to the clock form: 1 * 24 + 0
  // hours gives 24:00:00.
  if (left > kTicksPerDay) return TrimSpace(TimeTexts::ToTimeLeft(left));
  // Whole hours, so that the last day begins at 24:00:00.
  const SpanParts parts(left);
  return Format("{:02}:{:02}:{:02}", parts.days * 24 + parts.hours, parts.minutes, parts.seconds);
}

void QN_SimRanking::DeveloperKeys() {
  if (!HARBORFOLD_DEVELOPER) return;
  // Shows the page without setting the claim flag, so the claim button there does nothing unless a
  // reward is really due.
  if (DeveloperKeyPressed(Key{'b'})) ShowSeasonEnd();
  if (!DeveloperKeyHeld(Key::Space) || !rankingPage || !rankingPage->activeSelf()) return;
  for (SimRankingClass& entry : _scrollController->Data) {
    if (IsPlayer(entry)) continue;
    entry.score = std::max(0, entry.score + sharedRandom().Range(-10, 15) + entry.power / 700 - 2);
    if (entry.name == Own().name) Own().score = entry.score;
  }
  RefreshRanking();
}

void QN_SimRanking::ShowSeasonEnd() {
  Show(rankingPage, false);
  Show(getRewardPage, true);
  // The rank is the one AssignRanks last stored. The ladder is not loaded or ranked again for this
  // page.
  Say(FinishBeforeRank, std::to_string(Own().currentRank));
  Say(FinishBeforeScore, std::to_string(Own().score));
  ShowItemIcons(CheckGetWhichRewardByRank(Own().currentRank), itemRef, FinishRewardParent, allObj);
}

void QN_SimRanking::OnClickGetReward() {
  UserProfile& profile = Profile();
  // Once only, however fast the taps come.
  if (!profile.simRankingDay_3_CanGetReward || closing()) return;
  if (animations2) animations2->Restart(kClaimClip);
  // Has to come before RandomNewSimRanking, which sets the rank to 0 and would turn any reward
  // into the last list.
  for (const GameItem& reward : CheckGetWhichRewardByRank(Own().currentRank))
    CommonUtil::AddItem(reward.itemId, reward.carryNumber);
  // Cleared, and the new start set, before the new ladder is made, since making it saves the
  // profile. Left set, the flag would send Setup back to this page.
  profile.simRankingDay_3_CanGetReward = false;
  profile.simRankingDay_3_StartTime = myServerTime;
  std::vector<SimRankingClass> ladder = RandomNewSimRanking(myServerTime);
  // Setup empties the controller's list and reads the ladder from the file, so the new one must be
  // saved before that.
  SaveData(ladder);
  _scrollController->Data = std::move(ladder);
  SaveDataManager::SaveUserProfile_Locally();
  MetaPurchase::RefreshHud();
  PlaySound("UI_WarmTone");
  Setup();
}

void QN_SimRanking::Exit() {
  if (closing()) return;
  // The next opening makes a new screen, also while this one goes.
  if (_instance.get() == this) _instance = nullptr;
  if (animations) animations->Play(kCloseClip);
  PlaySound("Touch_Cancel");
  Close(true, true, kCloseSeconds);
}

void QN_SimRanking::OnClickChangeData() {
  if (closing()) return;
  KY_RankingChangeData::instance()->Setup();
}

void QN_SimRanking::OnClickPvp() {
  if (closing()) return;
  // This screen starts closing before the duel's preparation opens, so it gives up its place and
  // its hold on the board first.
  Exit();
  KY_ReadyGoBattleManager::instance()->Setup(ItemType::Ship, 0, true);
}
