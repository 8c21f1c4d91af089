/*
 * Runs three popups about the player's level. A level reached arrives as a signal; its reward is
 * granted and saved at once, and the popup appears after a delay, then closes by tap or timer. The
 * next-level and power popups open on demand and read the profile at that moment. A static
 * reference in each class points to the current popup and is cleared on closing or destruction,
 * and an exit flag makes the closing steps run once. Both reward lists are drawn from the same
 * level table through FillIcons, which copies a hidden model icon as needed.
 */
#include "meta/popups/level_popups.h"

#include <algorithm>

#include "data/save/save_data_manager.h"
#include "data/tables/reward_table.h"
#include "engine/animation/tween.h"
#include "engine/core/format.h"
#include "engine/core/run_state.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "hud/overlay/open_over_hud.h"
#include "hud/overlay/overlay_game_ui.h"
#include "services/common_util.h"
#include "services/formulas/formula_util.h"
#include "services/game_signals.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"
#include "services/texts/text_utils.h"

using namespace engine;

namespace {

constexpr float kLevelUpCloseSeconds = 0.35f;
constexpr float kNextLevelCloseSeconds = 0.35f;
constexpr float kPowerCloseSeconds = 0.3f;
constexpr int kTopLevelText = 902002;

UserProfile& Profile() { return SaveDataManager::GetProfile(); }

void PlayEffectSound(std::string_view sound, float volume = 1) {
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound(sound, volume);
}

void PlayClip(const Ref<ClipPlayer>& player, std::string_view clip) {
  if (player) player->Restart(clip);
}

void Say(const Ref<FontPro>& label, std::string_view text) {
  if (label) label->SetText(text);
}

// Gives null outside 1 to kTopLevel, so a caller may ask for the level after the top one:
// FillIcons takes the null row and just hides its icons.
const RewardDetail* LevelRow(int level) {
  if (level < 1 || level > StaticRewardData::kTopLevel) return nullptr;
  return &StaticRewardData::GetLevelUpDetail(level);
}

// Shows one entry of a reward on each icon, reusing those made before and making more from `model`; the
// icons left over are hidden.
void FillIcons(std::vector<Ref<KY_ItemIcon>>& icons, const KY_ItemIcon& model, const RewardDetail* row) {
  // Icons destroyed since the last fill go first, so that the index below counts live ones alone.
  std::erase_if(icons, [](const Ref<KY_ItemIcon>& icon) { return !icon; });
  for (const Ref<KY_ItemIcon>& icon : icons) icon->object().SetActive(false);
  if (!row) return;
  std::size_t i = 0;
  for (const auto& [type, amount] : row->normalReward) {
    // Skipped before an icon is taken, so an empty entry leaves no gap in the row.
    if (type == ItemType::None) continue;
    // The index grows by one per shown entry and so can't pass the size: with two icons and three
    // entries, the third finds i at 2 and makes one more.
    if (i == icons.size()) {
      const Ref<KY_ItemIcon> made = Instantiate(model, model.object().parent());
      made->transform().SetLocalScale(Vec3(1));
      icons.push_back(made);
    }
    // Taken after the push_back, which may move the vector's storage and would leave an earlier
    // reference dangling.
    const Ref<KY_ItemIcon>& icon = icons[i++];
    icon->Setup(type, amount);
    icon->object().SetActive(true);
  }
}

}  // namespace

// The level-up

void KY_LevelUpPop::Describe(Type<KY_LevelUpPop>& type) {
  type.Field("theAni", &KY_LevelUpPop::theAni)
      .Field("oldLv", &KY_LevelUpPop::oldLv)
      .Field("nextLv", &KY_LevelUpPop::nextLv)
      .Field("superExit", &KY_LevelUpPop::superExit)
      .Field("item_pf", &KY_LevelUpPop::item_pf)
      .Operation("OnClickExit", &KY_LevelUpPop::OnClickExit)
      .Operation("Ani_EndAni", &KY_LevelUpPop::Ani_EndAni);
}

void KY_LevelUpPop::ListenForLevels() {
  struct Listening {
    bool on = false;
  };
  // The exchange raises the flag and tells what it was, so just the first call adds the handler. A
  // second handler would grant each level's reward twice.
  if (std::exchange(RunState<Listening>().on, true)) return;
  gameSignals().levelReached.Add([](int level) { Setup(level); });
}

void KY_LevelUpPop::OnCreate() {
  Instance = this;
  gameSignals().levelUpPopup = &object();
  // The model stays hidden; FillIcons turns on the copies made from it.
  if (item_pf) item_pf->object().SetActive(false);
}

void KY_LevelUpPop::OnDestroy() {
  // A newer popup may have taken over Instance while this one faded; its registration must then
  // stay, here and in the signals.
  if (Instance.get() != this) return;
  Instance = nullptr;
  gameSignals().levelUpPopup = nullptr;
}

void KY_LevelUpPop::Setup(int level) {
  addReward(level);
  // Bound to nothing, as the reward has been granted whatever scene comes next; each call finds the popup
  // anew.
  DelayedCall(kShowDelay, [level] {
    // The popup is used below without a null check, so Instance must be set once this returns;
    // OnCreate does that when a new one is opened.
    checkInstance();
    const Ref<KY_LevelUpPop> popup = Instance;
    popup->init();
    // Stores the level that setReward looks up, so it has to come first.
    popup->refresh(level);
    popup->setReward();
    // Closes the popup that it filled: one made afresh for a later level keeps its own three seconds.
    DelayedCall(kShownSeconds, [popup] {
      // The reference is empty if the popup has been destroyed by then; if it is merely fading,
      // OnClickExit returns at once.
      if (popup) popup->OnClickExit();
    });
  });
}

void KY_LevelUpPop::addReward(int level) {
  // A level without a row grants nothing, yet the profile is still saved.
  if (const RewardDetail* row = LevelRow(level)) {
    for (const auto& [type, amount] : row->normalReward) {
      if (type != ItemType::None) CommonUtil::AddItem(type, amount);
    }
  }
  // Saved before anything is shown, so that nothing can take the reward away.
  SaveDataManager::SaveUserProfile_Locally();
}

void KY_LevelUpPop::checkInstance() {
  // One that is leaving is left to go; the newer level gets a popup of its own.
  if (Instance && !Instance->exiting) return;
  OpenOverHud<KY_LevelUpPop>("Prefabs/KY_LevelUpPop");
}

// The exit button is off until Ani_EndAni turns it on. The timed close calls OnClickExit directly
// and does not depend on the button.
void KY_LevelUpPop::init() {
  if (superExit) {
    if (const Ref<Button> button = superExit->GetComponent<Button>()) button->SetInteractable(false);
  }
  PlayClip(theAni, "UI_LevelUp_Enter");
  PlayEffectSound("UI/MilestoneGood", 0.5f);
}

void KY_LevelUpPop::refresh(int newLv) {
  _level = newLv;
  Say(oldLv, std::to_string(newLv - 1));
  Say(nextLv, std::to_string(newLv));
}

void KY_LevelUpPop::setReward() {
  if (item_pf) FillIcons(item_list, *item_pf, LevelRow(_level));
}

void KY_LevelUpPop::Ani_EndAni() {
  // Once the popup is leaving, the button must not come back to life.
  if (!superExit || exiting) return;
  if (const Ref<Button> button = superExit->GetComponent<Button>()) button->SetInteractable(true);
}

void KY_LevelUpPop::OnClickExit() {
  // Whichever comes first, tap or timer, does the closing; the other stops here, so the icons fly
  // and the loot signal goes out once.
  if (std::exchange(exiting, true)) return;
  PlayClip(theAni, CommonUtil::closeAni);
  DestroyAfter(&object(), kLevelUpCloseSeconds);
  flyAniCheck();
  gameSignals().lootDropWanted.Emit();
  PlayEffectSound("Touch_Cancel");
}

// Currencies and boxes fly to their counters; they were granted when the level was reached.
void KY_LevelUpPop::flyAniCheck() {
  for (const Ref<KY_ItemIcon>& icon : item_list) {
    // Hidden icons may still hold an item from an earlier, longer reward.
    if (!icon || !icon->object().activeSelf()) continue;
    const int id = icon->GetItem().itemId;
    // Relies on the order of ItemType: what lies from Star to GoldBox, both included, flies. A
    // value inserted between them would fly too.
    if (id < ItemType::Star || id > ItemType::GoldBox) continue;
    const Object& from = icon->Icon ? icon->Icon->object() : icon->object();
    CommonUtil::Fly2DToLeftTop(static_cast<ItemType>(id), kFlownCopies, from);
  }
}

// What the next level brings

void KY_NextLevel::Describe(Type<KY_NextLevel>& type) {
  type.Field("theAni", &KY_NextLevel::theAni)
      .Field("level", &KY_NextLevel::level)
      .Field("progress", &KY_NextLevel::progress)
      .Field("cell", &KY_NextLevel::cell)
      .Field("bar", &KY_NextLevel::bar)
      .Field("rewards", &KY_NextLevel::rewards)
      .Field("topLevelNote", &KY_NextLevel::topLevelNote)
      .Operation("OnClickExit", &KY_NextLevel::OnClickExit);
}

void KY_NextLevel::OnCreate() {
  Instance = this;
  if (cell) cell->object().SetActive(false);
}

void KY_NextLevel::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void KY_NextLevel::Setup() {
  checkInstance();
  const Ref<KY_NextLevel> popup = Instance;
  popup->init();
  popup->refresh();
  PlayEffectSound("Touch_Cancel");
}

void KY_NextLevel::checkInstance() {
  if (!Instance) OpenOverHud<KY_NextLevel>("Prefabs/KY_NextLevel");
}

void KY_NextLevel::init() { PlayClip(theAni, CommonUtil::openAni); }

void KY_NextLevel::refresh() {
  // Keeps the level within the table: a stored 0 is treated as 1, and one above the top as the
  // top.
  _nowLevel = std::clamp(Profile().userLevel, 1, StaticRewardData::kTopLevel);
  setText();
  setReward();
}

void KY_NextLevel::setText() {
  Say(level, std::to_string(_nowLevel));
  // The top level has no next one: its bar stays full and nothing is left to win.
  const bool top = _nowLevel >= StaticRewardData::kTopLevel;
  if (rewards) rewards->SetActive(!top);
  if (topLevelNote) topLevelNote->SetActive(top);
  if (top) {
    Say(progress, GameLanguageManager::GetText(kTopLevelText));
    if (bar) bar->SetValue(1);
    return;
  }
  // Experience is a running total, so both numbers are taken relative to the level's start. With
  // thresholds of 100 and 250, a total of 180 shows "80 / 150" and fills the bar to about 0.53.
  const int from = StaticRewardData::GetLevelReqExp(_nowLevel);
  const int span = StaticRewardData::GetLevelReqExp(_nowLevel + 1) - from;
  // std::clamp needs its upper bound not below the lower, so a level's threshold must not be less
  // than the one before it.
  const int gained = std::clamp(Profile().userExp - from, 0, span);
  Say(progress, Format("{} / {}", gained, span));
  // Two equal thresholds give a span of 0, shown as a full bar instead of a division by zero.
  if (bar) bar->SetValue(span > 0 ? static_cast<float>(gained) / static_cast<float>(span) : 1.0f);
}

void KY_NextLevel::setReward() {
  if (cell) FillIcons(list, *cell, LevelRow(_nowLevel + 1));
}

void KY_NextLevel::OnClickExit() {
  if (std::exchange(exiting_, true)) return;
  // A tap on the level button while this one fades opens a new one.
  if (Instance.get() == this) Instance = nullptr;
  PlayClip(theAni, CommonUtil::closeAni);
  DestroyAfter(&object(), kNextLevelCloseSeconds);
  PlayEffectSound("Touch_Cancel");
}

// The player's power

void KY_PowerPopup::Describe(Type<KY_PowerPopup>& type) {
  type.Field("animations", &KY_PowerPopup::animations)
      .Field("powerLabel", &KY_PowerPopup::powerLabel)
      .Field("levels", &KY_PowerPopup::levels)
      .Field("points", &KY_PowerPopup::points)
      .Operation("OnClickExit", &KY_PowerPopup::OnClickExit);
}

void KY_PowerPopup::Show() {
  // A second tap before the HUD has gone opens nothing more.
  if (instance_) return;
  instance_ = OpenOverHud<KY_PowerPopup>("Prefabs/KY_PowerPopup");
}

void KY_PowerPopup::OnStart() {
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->HideAllUI(false);
  PlayClip(animations, "Pop_BuildingContentPage");
  // The total comes from the formula and is not summed from the rows below, so a change to their
  // points leaves it as it is.
  Say(powerLabel, std::to_string(FormulaUtil::CalculateMyPower()));

  struct Part {
    ItemType building;
    int each;
  };
  // `each` is points per building level: a castle at level 3 shows 300. The order must match that
  // of the labels in `levels` and `points`.
  static constexpr Part kParts[] = {{ItemType::Castle, 100},    {ItemType::Ship, 60}, {ItemType::Barrack, 60},
                                    {ItemType::MagicTower, 50}, {ItemType::Pier, 40}, {ItemType::Farm, 30}};
  for (std::size_t i = 0; i < std::size(kParts); ++i) {
    const int built = UserProfile::GetBuildingLevel(kParts[i].building);
    // The label lists may be shorter than the table; rows without a label are skipped.
    if (i < levels.size()) Say(levels[i], GetTextUtils::LevelTag(built));
    if (i < points.size()) Say(points[i], Format("{}", built * kParts[i].each));
  }
}

void KY_PowerPopup::OnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
  // Gone without its exit, as when it is destroyed by other means: the HUD must not stay hidden.
  if (exiting_) return;
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->ResumeAllUI(false);
}

// instance_ stays set until OnDestroy, so Show opens nothing while this popup fades.
void KY_PowerPopup::OnClickExit() {
  if (std::exchange(exiting_, true)) return;
  PlayClip(animations, "Pop_BuildingContentPage_Exit");
  // The HUD returns while the popup is still fading; exiting_ keeps OnDestroy from resuming it a
  // second time.
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->ResumeAllUI(true);
  DestroyAfter(&object(), kPowerCloseSeconds);
}
