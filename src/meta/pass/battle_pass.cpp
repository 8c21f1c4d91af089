/*
 * Keeps the season pass in the saved game and draws it from there: a tier number, the progress
 * within that tier, and claim flags packed into integer words for two tracks. Play reports arrive
 * through signals at AddProgress, which moves the tier on and refreshes the HUD and an open
 * screen. Setup opens or reuses the screen, rebuilds header and rows, and scrolls to what can be
 * claimed. A press on a row goes through the screen's Instance to Claim, which sets the flag
 * before granting the reward. Once a second the screen checks whether a new season has begun.
 */
#include "meta/pass/battle_pass.h"

#include "buildings/details/building_details.h"
#include "buildings/heroes/hero_details.h"
#include "data/profile/bitwise.h"
#include "data/save/save_data_manager.h"
#include "data/tables/reward_table.h"
#include "engine/core/format.h"
#include "engine/core/run_state.h"
#include "engine/host/host.h"
#include "engine/scene/world.h"
#include "engine/text/unicode.h"
#include "hud/overlay/open_over_hud.h"
#include "hud/overlay/overlay_game_ui.h"
#include "services/clock/daily_reset.h"
#include "services/common_util.h"
#include "services/game_signals.h"
#include "services/lazy_utils.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"
#include "services/texts/text_utils.h"

using namespace engine;

namespace {

constexpr std::string_view kTemplate = "Prefabs/KY_BattlePass";
constexpr int kCompleteText = 171;
constexpr int kSeasonDays = 30;
// A word of claim flags serves 30 tiers: tier k is flag k % 30 of word k / 30 of its track.
constexpr int kTiersPerWord = 30;

UserProfile& Profile() { return SaveDataManager::GetProfile(); }

const Table<BattlePassDetail>& Tiers() { return StaticRewardData::GetCampaginRewardList(); }

void PlaySound(std::string_view sound) {
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound(sound, 1);
}

void Show(const Ref<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Say(const Ref<FontPro>& label, std::string_view text) {
  if (label) label->SetText(text);
}

// The track is the id of its first word. Tier 29 is flag 29 of that word, and tier 30 is flag 0 of
// the next, so with thirty tiers each track needs two words that nothing else uses.
int ClaimWord(int track, int tier) { return track + tier / kTiersPerWord; }

bool IsTaken(int track, int tier) {
  return Bitwise::IsTrue(tier % kTiersPerWord, CommonUtil::GetIntMap(ClaimWord(track, tier)));
}

// Reads the word, sets one flag and writes it back, so the claims of the other tiers in that word
// are kept.
void Take(int track, int tier) {
  const int word = ClaimWord(track, tier);
  CommonUtil::SetIntMap(word, Bitwise::SetTrue(tier % kTiersPerWord, CommonUtil::GetIntMap(word)));
}

// Each row gives one item of each track.
GameItem FirstOf(const RewardAmounts& rewards) {
  // An empty reward gives a default GameItem, so callers need no separate case for it.
  return rewards.empty() ? GameItem() : GameItem(*rewards.begin());
}

void RefreshHudTier() {
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->RefreshTier();
}

}  // namespace

// A row

void KY_BattlePassCell::Describe(Type<KY_BattlePassCell>& type) {
  type.Field("middle_Tier", &KY_BattlePassCell::middle_Tier)
      .Field("normal_Cell", &KY_BattlePassCell::normal_Cell)
      .Field("gold_Cell", &KY_BattlePassCell::gold_Cell)
      .Field("normal_Count", &KY_BattlePassCell::normal_Count)
      .Field("gold_Count", &KY_BattlePassCell::gold_Count)
      .Field("normal_Mask", &KY_BattlePassCell::normal_Mask)
      .Field("normal_Flash", &KY_BattlePassCell::normal_Flash)
      .Field("normal_Tick", &KY_BattlePassCell::normal_Tick)
      .Field("gold_Mask", &KY_BattlePassCell::gold_Mask)
      .Field("gold_Flash", &KY_BattlePassCell::gold_Flash)
      .Field("gold_Tick", &KY_BattlePassCell::gold_Tick)
      .Operation("OnClickNormal", &KY_BattlePassCell::OnClickNormal)
      .Operation("OnClickGold", &KY_BattlePassCell::OnClickGold);
}

// Rows are reused on every refresh, so all marks are hidden here first; CheckState then turns on
// just those that apply.
void KY_BattlePassCell::Setup(int tier, GameItem normal, GameItem gold) {
  Id = tier;
  item_normal = normal;
  item_gold = gold;
  Say(middle_Tier, std::to_string(tier));
  if (normal_Cell) normal_Cell->Setup(normal);
  if (gold_Cell) gold_Cell->Setup(gold);
  Say(normal_Count, Format("x{}", normal.carryNumber));
  Say(gold_Count, Format("x{}", gold.carryNumber));
  for (const Ref<Object>& mark : {normal_Mask, normal_Flash, normal_Tick, gold_Mask, gold_Flash, gold_Tick})
    Show(mark, false);
}

// Rows at or above the current tier return untouched and rely on Setup having cleared them. With
// the current tier at 5, rows 1 to 4 get marks and row 5 stays plain. A row not yet set up has Id
// 999 and is skipped too.
void KY_BattlePassCell::CheckState(int nowTier, bool normalTaken, bool goldTaken) {
  if (Id >= nowTier) return;
  Show(normal_Tick, normalTaken);
  Show(normal_Flash, !normalTaken);
  Show(gold_Tick, goldTaken);
  Show(gold_Flash, !goldTaken);
}

void KY_BattlePassCell::CheckState() {
  CheckState(KY_BattlePass::GetCurrentTier(), KY_BattlePass::HaveTakenNormalReward(Id),
             KY_BattlePass::HaveTakenGoldReward(Id));
}

// Goes through Instance, which OnClickExit clears, so a press on a fading row does nothing while
// no other screen is open.
void KY_BattlePassCell::OnClickNormal() {
  if (const Ref<KY_BattlePass> pass = KY_BattlePass::Instance) pass->OnClickNormal(Id);
}

void KY_BattlePassCell::OnClickGold() {
  if (const Ref<KY_BattlePass> pass = KY_BattlePass::Instance) pass->OnClickGold(Id);
}

// The saved state

int KY_BattlePass::GetCurrentTier() { return Profile().battlePassTier; }

// A report counts only if its type is that of the current tier's objective. With 8 of 10 done, a
// report of 5 makes 13, so the tier goes up by one and progress restarts at 0; the extra 3 are
// lost. Past the last tier Find gives nothing and reports are ignored.
void KY_BattlePass::AddProgress(PassType type, int n) {
  UserProfile& profile = Profile();
  const BattlePassDetail* tier = Tiers().Find(profile.battlePassTier);
  if (!tier || tier->passType != type) return;
  // Wide, as a report may be as large as a coin gain.
  if (std::int64_t{profile.battlePassProgress} + n >= tier->progress) {
    ++profile.battlePassTier;
    profile.battlePassProgress = 0;
  } else {
    profile.battlePassProgress += n;
  }
  // Refreshed even when the tier stays the same, as the progress within it has changed.
  RefreshHudTier();
  // A claimed coin reward may itself be progress.
  if (const Ref<KY_BattlePass> pass = Instance) pass->Refresh();
}

void KY_BattlePass::ListenForProgress() {
  struct Listening {
    bool on = false;
  };
  // The flag is set by the first call and makes later ones return. A second subscription would
  // count every report twice.
  if (std::exchange(RunState<Listening>().on, true)) return;
  for (auto* signal : {&gameSignals().objectiveProgressed, &gameSignals().passProgressed})
    signal->Add([](PassType type, int n) { AddProgress(type, n); });
}

// Turns the track into the id of its first flag word; these ids must match those used by
// AddNormalReward and AddGoldReward, or claims would be stored where they are not looked for.
bool KY_BattlePass::HaveTaken(Track track, int tier) {
  return IsTaken(
      track == Track::Normal ? UserIntMapId::BattlePass_Norm_Reward : UserIntMapId::BattlePass_Gold_Reward,
      tier);
}

bool KY_BattlePass::HaveTakenNormalReward(int tier) { return HaveTaken(Track::Normal, tier); }
bool KY_BattlePass::HaveTakenGoldReward(int tier) { return HaveTaken(Track::Gold, tier); }
// Just sets the flag: neither this nor AddGoldReward checks the tier or hands anything out. Claim
// does both.
void KY_BattlePass::AddNormalReward(int tier) { Take(UserIntMapId::BattlePass_Norm_Reward, tier); }
void KY_BattlePass::AddGoldReward(int tier) { Take(UserIntMapId::BattlePass_Gold_Reward, tier); }

// Opening and closing

void KY_BattlePass::Describe(Type<KY_BattlePass>& type) {
  type.Base<MetaScreen>()
      .Field("top_NextTier", &KY_BattlePass::top_NextTier)
      .Field("top_Progress", &KY_BattlePass::top_Progress)
      .Field("top_TimeLeft", &KY_BattlePass::top_TimeLeft)
      .Field("top_Ojective", &KY_BattlePass::top_Ojective)
      .Field("top_BarFill", &KY_BattlePass::top_BarFill)
      .Field("cell_pf", &KY_BattlePass::cell_pf)
      .Field("scroll", &KY_BattlePass::scroll)
      .Operation("OnClickExit", &KY_BattlePass::OnClickExit);
}

void KY_BattlePass::OnCreate() {
  Instance = this;
  // The pattern row stays hidden; RefreshRows copies it and switches each copy on.
  if (cell_pf) cell_pf->object().SetActive(false);
}

void KY_BattlePass::OnStart() {
  // Set before SetHint, so that the HUD updates its hint with the screen already counted as
  // opened.
  opened = true;
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->SetHint();
}

void KY_BattlePass::OnDestroy() {
  // While this screen fades out, Setup may already have made another; its reference must survive.
  if (Instance.get() == this) Instance = nullptr;
  MetaScreen::OnDestroy();
}

void KY_BattlePass::Setup() {
  // A season may have ended since the game started: the new one is shown.
  QN_DailyReset::CheckChangeDay();
  // Comes after the day check, which may have begun a new season and so changed the tier.
  RefreshHudTier();
  if (!Instance) Instance = OpenOverHud<KY_BattlePass>(kTemplate);
  KY_BattlePass& pass = *Instance;
  if (pass.theAni) pass.theAni->Restart(CommonUtil::openAni);
  UI_BuildingDetails::ClosePanelIfExist();
  UI_HeroDetails::ClosePanelIfExist();
  pass.Refresh();
  // Needs the rows that Refresh has just made or updated; without any rows it returns at once.
  pass.ScrollToNews();
  PlaySound("Touch_Cancel");
  pass.MetaScreen::Open(true);
}

void KY_BattlePass::OnClickExit() {
  // A second press during the fade would otherwise close the screen again and repeat the sound.
  if (closing()) return;
  // The next Setup makes a new screen, also while this one fades.
  if (Instance.get() == this) Instance = nullptr;
  // What the rewards put on the ship comes ashore.
  Close(true, true);
  PlaySound("Touch_Popup");
}

// Showing

void KY_BattlePass::Refresh() {
  RefreshHeader();
  RefreshRows();
}

void KY_BattlePass::RefreshHeader() {
  const UserProfile& profile = Profile();
  // Find gives nothing once the last tier is passed; the header then shows the completion text, a
  // full bar and no objective.
  if (const BattlePassDetail* tier = Tiers().Find(profile.battlePassTier)) {
    Say(top_Progress, Format("{} / {}", profile.battlePassProgress, tier->progress));
    // The cast keeps the fraction: 3 of 10 fills 0.3 of the bar, where whole-number division would
    // leave it at 0 until the target.
    if (top_BarFill) top_BarFill->SetValue(static_cast<float>(profile.battlePassProgress) / tier->progress);
    Say(top_Ojective, ReplaceAll(GetTextUtils::GetObjectiveDesc(tier->passType), "<VALUE>",
                                 std::to_string(tier->progress)));
    Say(top_NextTier, std::to_string(profile.battlePassTier + 1));
  } else {
    Say(top_Progress, GameLanguageManager::GetText(kCompleteText));
    if (top_BarFill) top_BarFill->SetValue(1);
    Say(top_Ojective, "");
    Say(top_NextTier, "-");
  }
  RefreshTimeLeft();
}

void KY_BattlePass::RefreshTimeLeft() {
  // Kept as well as shown: OnFrame compares it with the saved start day to notice a new season.
  // Twelve days after the start, the label counts down the remaining 18.
  seasonShown_ = CommonUtil::GetCountDownValue(KY_CountItem::Campaign_StartDay);
  Say(top_TimeLeft,
      TrimSpace(LazyUtils::ToTimeLeft(seasonShown_ + kSeasonDays * kTicksPerDay - host().UtcNow())));
}

// Rows are matched to tiers by position, and a copy is made only when the list is too short, so
// repeated refreshes reuse the same rows instead of adding more.
void KY_BattlePass::RefreshRows() {
  const int now = GetCurrentTier();
  std::size_t row = 0;
  for (const auto& [tier, detail] : Tiers()) {
    if (row == cell_list.size()) {
      if (!cell_pf) return;
      const Ref<KY_BattlePassCell> made = Instantiate(*cell_pf, cell_pf->object().parent());
      made->transform().SetLocalScale(Vec3(1));
      cell_list.push_back(made);
    }
    KY_BattlePassCell& cell = *cell_list[row++];
    cell.object().name = Format("Tier{}", tier);
    cell.Setup(tier, FirstOf(detail.normalReward), FirstOf(detail.goldReward));
    // The copy comes from a hidden pattern, so it has to be switched on.
    cell.object().SetActive(true);
    cell.CheckState(now, HaveTakenNormalReward(tier), HaveTakenGoldReward(tier));
  }
}

// Rows run in tier order, so the first match is the lowest. With the current tier at 6 and the
// gold reward of tier 3 unclaimed, row 3 is shown; with everything claimed, row 6. When all tiers
// are passed and claimed, nothing matches and the last row set beforehand is used.
void KY_BattlePass::ScrollToNews() {
  if (!scroll || cell_list.empty()) return;
  const int now = GetCurrentTier();
  const Ref<KY_BattlePassCell>* shown = &cell_list.back();
  for (const Ref<KY_BattlePassCell>& cell : cell_list) {
    const bool waiting =
        cell->Id < now && (!HaveTakenNormalReward(cell->Id) || !HaveTakenGoldReward(cell->Id));
    if (waiting || cell->Id >= now) {
      shown = &cell;
      break;
    }
  }
  scroll->ScrollTo((*shown)->object());
}

// Works once a second rather than every frame, as the time left and the day check need no finer
// step.
void KY_BattlePass::OnFrame(float dt) {
  timer1s_ -= dt;
  if (timer1s_ > 0) return;
  timer1s_ = 1;
  // A season that ends while the screen is open gives way to the next one here.
  QN_DailyReset::CheckChangeDay();
  if (CommonUtil::GetCountDownValue(KY_CountItem::Campaign_StartDay) != seasonShown_) {
    RefreshHudTier();
    // Redraws rows as well as the header, since tier and claims belong to the season; this
    // includes the time left, hence the early return.
    return Refresh();
  }
  RefreshTimeLeft();
}

// Claiming

void KY_BattlePass::OnClickNormal(int tier) { Claim(Track::Normal, tier); }
void KY_BattlePass::OnClickGold(int tier) { Claim(Track::Gold, tier); }

// The tier must have a row, lie below the current one and be unclaimed on this track. With the
// current tier at 5, tier 4 can be claimed and tier 5 cannot. The tests stand here because rows
// forward every press, whatever marks they show.
void KY_BattlePass::Claim(Track track, int tier) {
  const BattlePassDetail* row = Tiers().Find(tier);
  if (closing() || !row || tier >= GetCurrentTier() || HaveTaken(track, tier)) {
    // Nothing is won, and the tune of a win would say otherwise.
    return PlaySound("UI_Click");
  }
  const GameItem reward = FirstOf(track == Track::Normal ? row->normalReward : row->goldReward);
  // Flagged before the grant saves, so that the save holds both or neither.
  if (track == Track::Normal) {
    AddNormalReward(tier);
  } else {
    AddGoldReward(tier);
  }
  // The grant may itself report progress and refresh the whole screen through AddProgress. The
  // flag is already set by then, so that refresh shows this reward as taken.
  MetaPurchase::Grant(reward.itemId, reward.carryNumber);
  PlaySound("Tune_Won");
  // Updates the claimed row alone, swapping its flash for a tick, so the list is neither rebuilt
  // nor scrolled.
  for (const Ref<KY_BattlePassCell>& cell : cell_list) {
    if (cell && cell->Id == tier) cell->CheckState();
  }
}
