#include "meta/adviser/adviser.h"

#include <limits>

#include "battle/prepare/ready_go.h"
#include "board/grid/drag_block_manager.h"
#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/islands/island_sets.h"
#include "data/profile/user_profile.h"
#include "data/save/save_data_manager.h"
#include "engine/core/run_state.h"
#include "engine/text/unicode.h"
#include "hud/overlay/open_over_hud.h"
#include "hud/overlay/overlay_game_ui.h"
#include "hud/tutorial/tutor_hand.h"
#include "platform/advertising/ads.h"
#include "services/game_signals.h"
#include "services/notices/notice_lines.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

namespace {

constexpr std::string_view kTemplate = "Prefabs/KY_Adviser";
constexpr int kObjectiveTexts = 250000;  // + the objective
constexpr int kNothingToMergeText = 295;
// Merging troops, which follows it, is never a task.
constexpr int kLastObjective = PassType::LootWood;
constexpr int kBigRewardFrom = 900;
constexpr int kBigRewardLevel = 5;
constexpr int kDifficultyPerCastleLevel = 40;
// Wood, rock and soul of levels 1 to 7, the order in which the hint looks for a pair.
constexpr int kMergeHintKeys[] = {10031, 10032, 10033, 10034, 10035, 10036, 10037, 10051, 10052, 10053, 10054,
                                  10055, 10056, 10057, 10061, 10062, 10063, 10064, 10065, 10066, 10067};

UserProfile& Profile() { return SaveDataManager::GetProfile(); }

AdviserTask SavedTask() {
  const UserProfile& profile = Profile();
  return {static_cast<PassType>(profile.currentTaskId), profile.currentTaskRequire, profile.currentTaskReward,
          profile.currentTaskRewardLv};
}

bool Done(const UserProfile& profile) {
  return profile.currentTaskId != 0 && profile.currentTaskProgress >= profile.currentTaskRequire;
}

// How many of the objective's units one step of difficulty asks for.
int Factor(PassType objective) {
  switch (objective) {
    case PassType::KillEnemy: return 5;
    case PassType::KillCastle: return 1;
    case PassType::LootCoin: return 50;
    case PassType::MergeItem: return 10;
    case PassType::LootWood: return 20;
    default: return 0;
  }
}

void RefreshBadge() {
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->RefreshAdviser();
}

void HideWorldHand() {
  if (const Ref<GX_TutorHand> hand = GX_TutorHand::instance) hand->SetActive(false);
}

void SetShown(const Ref<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Say(const Ref<FontPro>& label, std::string_view text) {
  if (label) label->SetText(text);
}

void PlaySound(std::string_view sound) {
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound(sound, 1);
}

void DrawTaskIfNone() {
  UserProfile& profile = Profile();
  if (profile.currentTaskId != PassType::None) return;
  const AdviserTask task =
      KY_Adviser::DrawTask(sharedRandom(), UserProfile::GetBuildingLevel(ItemType::Castle));
  profile.currentTaskId = task.objective;
  profile.currentTaskRequire = task.require;
  profile.currentTaskReward = task.reward;
  profile.currentTaskRewardLv = task.rewardLv;
  profile.currentTaskProgress = 0;
  // Kept from the moment it is seen: a restart must not deal a new one for free.
  SaveDataManager::SaveUserProfile_Locally();
}

}  // namespace

void KY_Adviser::Describe(Type<KY_Adviser>& type) {
  type.Base<MetaScreen>()
      .Field("coin", &KY_Adviser::coin)
      .Field("gem", &KY_Adviser::gem)
      .Field("box", &KY_Adviser::box)
      .Field("coinLabel", &KY_Adviser::coinLabel)
      .Field("gemLabel", &KY_Adviser::gemLabel)
      .Field("boxLabel", &KY_Adviser::boxLabel)
      .Field("taskLabel", &KY_Adviser::taskLabel)
      .Field("progressLabel", &KY_Adviser::progressLabel)
      .Field("progressBar", &KY_Adviser::progressBar)
      .Field("hintButton", &KY_Adviser::hintButton)
      .Field("collectButton", &KY_Adviser::collectButton)
      .Operation("OnClickCollect", &KY_Adviser::OnClickCollect)
      .Operation("OnClickHint", &KY_Adviser::OnClickHint)
      .Operation("OnClickRefresh", &KY_Adviser::OnClickRefresh)
      .Operation("OnClickExit", &KY_Adviser::OnClickExit);
}

void KY_Adviser::OnCreate() { instance = this; }

void KY_Adviser::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
  MetaScreen::OnDestroy();
}

// The task

void KY_Adviser::OnIncreaseProgress(PassType type, int value) {
  UserProfile& profile = Profile();
  if (profile.currentTaskId == PassType::None || type != profile.currentTaskId) return;
  // A task left undone while coins pour in must not wrap round to below zero.
  const std::int64_t sum = std::int64_t{profile.currentTaskProgress} + std::max(0, value);
  profile.currentTaskProgress =
      static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
  // Written with the next save of whatever reported it.
  RefreshBadge();
}

void KY_Adviser::ListenForProgress() {
  struct Listening {
    bool on = false;
  };
  if (std::exchange(RunState<Listening>().on, true)) return;
  for (auto* signal : {&gameSignals().objectiveProgressed, &gameSignals().adviserProgressed})
    signal->Add([](PassType type, int value) { OnIncreaseProgress(type, value); });
}

AdviserTask KY_Adviser::MakeTask(int levelDraw, int kindDraw, int objectiveDraw, int difficultyDraw,
                                 int castleLevel) {
  const int difficulty = difficultyDraw + kDifficultyPerCastleLevel * castleLevel;
  const int base = difficulty >= 850 ? 4 : difficulty >= 600 ? 3 : difficulty < 400 ? 1 : 2;
  const auto objective = static_cast<PassType>(objectiveDraw);
  return {.objective = objective,
          .require = base * Factor(objective),
          .reward = kindDraw,
          .rewardLv = levelDraw < kBigRewardFrom ? 1 : kBigRewardLevel};
}

AdviserTask KY_Adviser::DrawTask(Random& random, int castleLevel) {
  // One at a time, in the order that the rule names them.
  const int level = random.Range(0, 1000);
  const int kind = random.Range(1, 7);
  const int objective = random.Range(PassType::KillEnemy, kLastObjective + 1);
  const int difficulty = random.Range(0, 1000);
  return MakeTask(level, kind, objective, difficulty, castleLevel);
}

OrderedMap<int, int> KY_Adviser::Reward(int kind, int level) {
  const int n = std::max(1, level);
  const bool coins = kind == 1 || kind == 4 || kind == 5;
  const bool gems = kind == 2 || kind == 4 || kind == 6;
  const bool boxes = kind == 3 || kind == 5 || kind == 6;
  OrderedMap<int, int> reward;
  if (coins) reward[ItemType::Coin] = n * BASE_COIN;
  if (gems) reward[ItemType::Gem] = n * BASE_GEM;
  if (boxes) reward[ItemType::Box] = n * BASE_BOX;
  return reward;
}

// The popup

void KY_Adviser::InitAndShow() {
  if (instance) return;
  const Ref<KY_Adviser> popup = OpenOverHud<KY_Adviser>(kTemplate);
  popup->Open(false);
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->HideAllUI(false);
  popup->Show();
}

void KY_Adviser::Show() {
  PlaySound("Touch_Popup");
  RefreshTask();
  isCollected = false;
}

void KY_Adviser::RefreshTask() {
  DrawTaskIfNone();
  FillInData();
}

void KY_Adviser::FillInData() {
  const AdviserTask task = SavedTask();
  const int progress = Profile().currentTaskProgress;
  // A damaged save may ask for nothing: that task is done.
  if (progressBar)
    progressBar->SetValue(task.require > 0 ? std::min(1.0f, static_cast<float>(progress) / task.require) : 1);
  Say(progressLabel, std::to_string(std::min(progress, task.require)) + "/" + std::to_string(task.require));
  Say(taskLabel, ReplaceAll(GameLanguageManager::GetText(kObjectiveTexts + task.objective), "<VALUE>",
                            std::to_string(task.require)));
  const bool done = Done(Profile());
  SetShown(collectButton, done);
  SetShown(hintButton, !done);

  const OrderedMap<int, int> reward = Reward(task.reward, task.rewardLv);
  SetShown(coin, reward.contains(ItemType::Coin));
  SetShown(gem, reward.contains(ItemType::Gem));
  SetShown(box, reward.contains(ItemType::Box));
  const int n = std::max(1, task.rewardLv);
  Say(coinLabel, "x" + std::to_string(n * BASE_COIN));
  Say(gemLabel, "x" + std::to_string(n * BASE_GEM));
  Say(boxLabel, "x" + std::to_string(n * BASE_BOX));
}

void KY_Adviser::OnClickCollect() {
  if (std::exchange(isCollected, true) || closing()) return;
  UserProfile& profile = Profile();
  if (!Done(profile)) return;
  const OrderedMap<int, int> reward = Reward(profile.currentTaskReward, profile.currentTaskRewardLv);
  // Before the reward, whose coins must not count toward the next task, and saved with it.
  profile.currentTaskId = PassType::None;
  profile.currentTaskProgress = 0;
  MetaPurchase::Grant(reward);
  OnClickExit();
}

void KY_Adviser::OnClickHint() {
  if (closing()) return;
  const Ref<TouchCamera> camera = TouchCamera::instance;
  const PassType objective = static_cast<PassType>(Profile().currentTaskId);
  // First, so that the board is the player's again while the camera glides.
  OnClickExit();
  if (objective == PassType::MergeItem) {
    const auto tiles = GX_TutorHand::TeachDragToMergeTwoItem(2, true, kMergeHintKeys);
    if (tiles.size() < 2) {
      HideWorldHand();
      return QN_BlockNotification::ShowMessage(kNothingToMergeText);
    }
    if (camera) camera->MoveToTarget(GX_TutorHand::TilePoint(*tiles.front()), kGlideSeconds);
    DragBlockManager::onDragCallback = HideWorldHand;
    return;
  }
  // Every other task is done on a raid, which the ship sets out on.
  const Ref<IslandBlock_Mother> islands = IslandBlock_Mother::instance;
  if (!islands || !islands->shipPoint) return;
  const Vec3 ship = islands->shipPoint->transform().position();
  if (camera) camera->MoveToTarget(ship, kGlideSeconds);
  GX_TutorHand::GetHand()->PointToPosition(ship, kGlideSeconds).DoPress(true);
  KY_ReadyGoBattleManager::onEnterCallback = HideWorldHand;
}

void KY_Adviser::OnClickRefresh() {
  if (closing()) return;
  // The video may pay after the popup has gone: the new task is kept all the same.
  OneAdsManager::PlayRewardVideo(KY_AdsType::Refresh_Task, [] {
    Profile().currentTaskId = PassType::None;
    // Saved at once, as a purchase is.
    DrawTaskIfNone();
    if (const Ref<KY_Adviser> popup = instance) popup->FillInData();
    RefreshBadge();
  });
}

void KY_Adviser::OnClickExit() {
  if (closing()) return;
  // The next opening makes a new popup, also while this one fades.
  if (instance.get() == this) instance = nullptr;
  Close(false, false, kCloseSeconds);
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) {
    hud->RefreshAdviser();
    hud->ResumeAllUI(true);
  }
}
