/*
 * Runs an arena duel from the opening card to the claim of the winnings. StartFlow readies both
 * bases, draws the opponent, shows the versus card and only then sets startBattle, which lets
 * landing taps through and is cleared again when the duel is decided. Falls of a base reach
 * CheckPvpEnd, and TimeOut passes its verdict through the same flags, so decided_, timedOut_ and
 * timeOutWin_ together settle which event counts. The end card changes and saves the ladder score
 * as it appears, while the winnings are held in the card until they are claimed. The cloning pad
 * works apart from this flow.
 */
#include "battle/arena/arena_manager.h"

#include "battle/arena/arena_cards.h"
#include "battle/deploy/deploy_bar.h"
#include "battle/feedback/combat_feedback.h"
#include "battle/spells/spells.h"
#include "battle/units/battle_unit.h"
#include "board/items/drag_block.h"
#include "board/master/scene_changer.h"
#include "data/save/save_data_manager.h"
#include "engine/animation/tween.h"
#include "engine/core/format.h"
#include "engine/core/frame_time.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/template.h"
#include "meta/ranking/sim_ladder.h"
#include "services/common_util.h"
#include "services/formulas/formula_util.h"
#include "services/sound/sound_handler.h"
#include "services/widgets/counting_label.h"

using namespace engine;

namespace {

constexpr float kTapLength = 999999;
constexpr LayerMask kLandingLayer = MaskOf(7);
constexpr float kCountStep = 0.05f;
constexpr float kScoreCountsAfter = 1.5f;
constexpr float kHomeAfterClaim = 0.5f;
constexpr float kCloneAfter = 0.1f;
constexpr float kCloneOffset = 0.2f;
// A base's bar is read across the field, beyond the units' own.
constexpr float kBaseBarScale = 1.7f;

// The winnings' bases: wood, rock, souls and coins.
constexpr std::array<float, 4> kBaseAmounts = {2, 1.5f, 1, 2.5f};
// Index for index with kBaseAmounts and with the label and amount arrays of KY_PvpEndUI: a new
// order here must be made in all of them, or a claim grants one item under another's number.
constexpr std::array<int, 4> kAmountItems = {ItemType::Wood, ItemType::Rock, ItemType::Soul, ItemType::Coin};

constexpr Color kGainColor = Color::FromBytes(0x4F, 0xBE, 0x26);
constexpr Color kLossColor = Color::FromBytes(0xEE, 0x44, 0x38);

// A reference into the profile, so what the end card writes through it is what the next save
// stores.
SimRankingClass& Own() { return SaveDataManager::GetProfile().mySimRanking; }

// Parts of a card may be left unset: this and Play pass over a null one, so the cards need no
// tests of their own.
void Say(const Ref<Label>& label, std::string_view text) {
  if (label) label->SetText(text);
}

void Play(const Ref<ClipPlayer>& player, std::string_view clip) {
  if (player) player->Play(clip);
}

}  // namespace

// The controller.

void KY_PvpManager::Describe(Type<KY_PvpManager>& type) {
  type.Base<KY_BattleManager>()
      .Field("myShip", &KY_PvpManager::myShip)
      .Field("myBuilding", &KY_PvpManager::myBuilding)
      .Field("enemyBuilding", &KY_PvpManager::enemyBuilding)
      .Field("enemyAI", &KY_PvpManager::enemyAI)
      .Field("versusSeconds", &KY_PvpManager::versusSeconds)
      .Field("closeSeconds", &KY_PvpManager::closeSeconds)
      .Field("endCardDelay", &KY_PvpManager::endCardDelay)
      .Operation("CheckPvpEnd", &KY_PvpManager::CheckPvpEnd);
}

void KY_PvpManager::OnCreate() {
  // Set before the base's OnCreate, so that whatever runs in there already finds this controller.
  pvpInstance = this;
  KY_BattleManager::OnCreate();
}

void KY_PvpManager::OnDestroy() {
  // A later controller may have taken the place already; only the one still registered clears it.
  if (pvpInstance.get() == this) pvpInstance = nullptr;
  KY_BattleManager::OnDestroy();
}

// The base's OnStart is not called: StartFlow is the whole opening of a duel.
void KY_PvpManager::OnStart() {
  // The ship lies at its mooring from the start: the player's units fly from it.
  CreateShip();
  // A ship set beforehand is kept; the one from CreateShip only fills an empty field.
  if (!myShip && ship) myShip = &ship->object();
  StartRoutine(*this, StartFlow());
}

// With the default fields the battle opens two frames and 3 + 1 seconds after the start. Until
// then startBattle is false, so taps do nothing and the opponent does not act.
Routine KY_PvpManager::StartFlow() {
  co_await NextFrame();
  // The exchange sets the flag and reads its old value in one step, so SetupData runs once for
  // this controller even if the flow is started again.
  if (!std::exchange(basesSetUp_, true)) {
    for (const Ref<KY_AStarBase>& base : {myBuilding, enemyBuilding}) {
      if (base) base->SetupData();
    }
  }
  co_await NextFrame();
  // Both bases' bars show from the start, once their own start has hidden them: what is at stake is seen
  // before either is hit.
  for (const Ref<KY_AStarBase>& base : {myBuilding, enemyBuilding}) {
    if (!base || !base->hpBar) continue;
    base->hpBar->object().SetActive(true);
    base->hpBar->transform().SetLocalScale(Vec3(kBaseBarScale));
    base->hpBar->RefreshHp(*base);
  }
  // The opponent has to be drawn before the versus card reads enemyData; CheckPvpEnd hands the
  // same record to the end card.
  if (enemyAI) enemyAI->SetupRandomEnemy();
  const Ref<KY_PvpBattleUI> cards = KY_PvpBattleUI::instance;
  if (cards && cards->pvpStartUI && enemyAI) cards->pvpStartUI->Setup(enemyAI->enemyData);
  co_await WaitSeconds(versusSeconds);
  if (cards && cards->pvpStartUI) cards->pvpStartUI->CloseUI();
  co_await WaitSeconds(closeSeconds);
  startBattle = true;
  if (enemyAI) enemyAI->StartAction();
}

// The null test is needed: an unset base would otherwise equal a null member and count as one.
bool KY_PvpManager::IsBase(const KY_BattleSuperBase* member) const {
  return member && (member == myBuilding.get() || member == enemyBuilding.get());
}

int KY_PvpManager::HpOf(const Ref<KY_AStarBase>& base) { return base ? base->currentHp() : 0; }

void KY_PvpManager::OnFrame(float /*dt*/) {
  if (startBattle) HandleLandingTaps();
}

// A press on one of the player's landing points is remembered in hitedSpawnPt, and the lift of the
// same finger is passed to LetGoOfLandingPoint.
void KY_PvpManager::HandleLandingTaps() {
  const Touch* touch = input().primary();
  if (!touch) return;
  if (touch->phase == TouchPhase::Began) {
    // Noted before the tests below, so the lift of this finger is handled even when its press met
    // the UI, a spell or no landing point.
    pressing_ = touch->id;
    const Ref<Camera> camera = Camera::Main();
    if (!camera || CommonUtil::IsPointerOverUIObject()) return;
    if (const Ref<KY_MagicSkillManager> spells = KY_MagicSkillManager::instance;
        spells && spells->isUsingSkill)
      return;
    // The landing points alone: a unit that stands on one must not keep the press from it.
    const std::optional<RayHit> hit = Raycast(camera->ScreenRay(touch->position), kTapLength, kLandingLayer);
    // The tag is read from the collider's own object, while the KY_SpawnPoint may sit on a parent
    // of it.
    if (!hit || !hit->collider || hit->collider->object().tag != "GameController") return;
    const Ref<KY_SpawnPoint> point = hit->collider->object().GetComponentInParent<KY_SpawnPoint>();
    if (!point || point->isEnemy) return;
    hitedSpawnPt = point;
    point->Press();
    return;
  }
  // A lift of another finger than the one that pressed is ignored.
  if (!touch->lifted() || touch->id != pressing_) return;
  pressing_ = -1;
  LetGoOfLandingPoint(*touch);
}

// Takes the first fall that counts and shows the end card endCardDelay seconds later. After a
// time-out won at 300 hit points to 200, for example, the opponent's base falling still passes,
// but the player's base falling does not.
void KY_PvpManager::CheckPvpEnd(bool isWin) {
  if (decided_) return;
  // Once the battle's own end has begun, only the fall that a won time-out brings about ends the duel: its
  // sweep fells the opponent's base.
  if (ended() && !(timedOut_ && timeOutWin_ && isWin)) return;
  decided_ = true;
  startBattle = false;
  // A base can fall while StartFlow is still waiting; left running, it would set startBattle again
  // and start the opponent's actions.
  StopRoutines(*this);
  // Copied into the delayed call, so the end card does not depend on enemyAI still being there
  // seconds later. Without an enemyAI the card gets a default record.
  const SimRankingClass opponent = enemyAI ? enemyAI->enemyData : SimRankingClass{};
  DelayedCall(this, endCardDelay, [opponent, isWin] {
    const Ref<KY_PvpBattleUI> cards = KY_PvpBattleUI::instance;
    if (cards && cards->pvpEndtUI) cards->pvpEndtUI->Setup(opponent, isWin);
  });
}

void KY_PvpManager::TimeOut() {
  if (decided_ || ended()) return;
  timedOut_ = true;
  // Both flags are set before BattleEndGame, because CheckPvpEnd reads them when that end fells a
  // base. At 500 to 500 the player wins, and a missing base counts as 0.
  timeOutWin_ = HpOf(myBuilding) >= HpOf(enemyBuilding);
  BattleEndGame(timeOutWin_, false);
}

// The versus card.

void KY_PvpStartUI::Describe(Type<KY_PvpStartUI>& type) {
  type.Field("anim", &KY_PvpStartUI::anim)
      .Field("myName", &KY_PvpStartUI::myName)
      .Field("myPower", &KY_PvpStartUI::myPower)
      .Field("myRanking", &KY_PvpStartUI::myRanking)
      .Field("myIcon", &KY_PvpStartUI::myIcon)
      .Field("enemyName", &KY_PvpStartUI::enemyName)
      .Field("enemyPower", &KY_PvpStartUI::enemyPower)
      .Field("enemyRanking", &KY_PvpStartUI::enemyRanking)
      .Field("enemyIcon", &KY_PvpStartUI::enemyIcon)
      .Operation("CloseUI", &KY_PvpStartUI::CloseUI);
}

void KY_PvpStartUI::Setup(const SimRankingClass& _enemyData) {
  object().SetActive(true);
  Play(anim, "PvpStartUi");
  const UserProfile& profile = SaveDataManager::GetProfile();
  Say(myName, profile.playerName);
  // Worked out on the spot, where the end card prints the power kept in the ranking record.
  Say(myPower, std::to_string(FormulaUtil::CalculateMyPower()));
  Say(myRanking, std::to_string(Own().currentRank));
  if (myIcon) myIcon->sprite = SimLadder::FlagSprite(profile.iconId);
  Say(enemyName, _enemyData.name);
  Say(enemyPower, std::to_string(_enemyData.power));
  Say(enemyRanking, std::to_string(_enemyData.currentRank));
  if (enemyIcon) enemyIcon->sprite = SimLadder::FlagSprite(_enemyData.iconId);
}

// Only plays the closing clip; StartFlow's wait of closeSeconds gives it time before the battle
// opens.
void KY_PvpStartUI::CloseUI() { Play(anim, "PvpCloseUi"); }

// The end card.

void KY_PvpEndUI::Describe(Type<KY_PvpEndUI>& type) {
  type.Field("anim", &KY_PvpEndUI::anim)
      .Field("MyIcon", &KY_PvpEndUI::MyIcon)
      .Field("MyName", &KY_PvpEndUI::MyName)
      .Field("MyPower", &KY_PvpEndUI::MyPower)
      .Field("MyRanking", &KY_PvpEndUI::MyRanking)
      .Field("myScore", &KY_PvpEndUI::myScore)
      .Field("getScore", &KY_PvpEndUI::getScore)
      .Field("getScoreBG", &KY_PvpEndUI::getScoreBG)
      .Field("getWoodValue", &KY_PvpEndUI::getWoodValue)
      .Field("getRockValue", &KY_PvpEndUI::getRockValue)
      .Field("getSoulValue", &KY_PvpEndUI::getSoulValue)
      .Field("getCoinValue", &KY_PvpEndUI::getCoinValue)
      .Field("WinObj", &KY_PvpEndUI::WinObj)
      .Field("LoseObj", &KY_PvpEndUI::LoseObj)
      .Field("AdDoubleObj", &KY_PvpEndUI::AdDoubleObj)
      .Operation("OnClickAdDouble", &KY_PvpEndUI::OnClickAdDouble)
      .Operation("OnClickClaim", &KY_PvpEndUI::OnClickClaim)
      .Operation("CloseUI", &KY_PvpEndUI::CloseUI);
}

// The difference in rank is added to a fixed 15 for a win or taken with 15 off for a loss. At rank
// 100 against rank 105 a win gives -5 + 15 = 10 and a loss -5 - 15 = -20.
int KY_PvpEndUI::ScoreChange(int ownRank, int enemyRank, bool isWin) {
  return ownRank - enemyRank + (isWin ? 15 : -15);
}

int KY_PvpEndUI::NewScore(int score, int change) { return std::max(0, score + change); }

// Each item draws its own factor, and Range leaves out its upper bound: 3 to 9 for a win, 0 to 2
// for a loss. Only the product is cut to a whole number, so rock won with factor 3 is 1.5 + 4 =
// 5.5. Lost with factor 1 it is 1, and with factor 0 nothing.
std::array<float, 4> KY_PvpEndUI::DrawAmounts(bool isWin) {
  std::array<float, 4> amounts{};
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    const float base = kBaseAmounts[i];
    if (isWin) {
      const int k = sharedRandom().Range(3, 10);
      amounts[i] = base + static_cast<float>(static_cast<int>(base * static_cast<float>(k)));
    } else {
      const int k = sharedRandom().Range(0, 3);
      amounts[i] = static_cast<float>(static_cast<int>(base * static_cast<float>(k)));
    }
  }
  return amounts;
}

// The score is changed and saved here, as the card appears; the winnings are only drawn and shown,
// and reach the profile in OnClickClaim.
void KY_PvpEndUI::Setup(const SimRankingClass& _enemyData, bool isWin) {
  // One card a duel: what it changes, it changes once.
  if (shown) return;
  shown = true;
  object().SetActive(true);
  Play(anim, "StartPvpEndUI");
  const UserProfile& profile = SaveDataManager::GetProfile();
  SimRankingClass& own = Own();
  Say(MyName, profile.playerName);
  Say(MyPower, std::to_string(own.power));
  Say(MyRanking, std::to_string(own.currentRank));
  if (MyIcon) MyIcon->sprite = SimLadder::FlagSprite(profile.iconId);
  if (WinObj) WinObj->SetActive(isWin);
  if (LoseObj) LoseObj->SetActive(!isWin);

  const std::array<float, 4> amounts = DrawAmounts(isWin);
  getWood = amounts[0];
  getRock = amounts[1];
  getSoul = amounts[2];
  getCoin = amounts[3];

  const int change = ScoreChange(own.currentRank, _enemyData.currentRank, isWin);
  Say(getScore, isWin ? Format("+{}", change) : Format("{:+}", change));
  const Color tint = isWin ? kGainColor : kLossColor;
  if (getScoreBG) getScoreBG->color = tint;

  // The label must take the old score before the next line overwrites it, since it later counts
  // from there to the new one.
  if (myScore) myScore->InitValue(own.score);
  // The floor acts on the score, not on the change shown: a score of 8 with a change of -20
  // becomes 0 while the card still reads -20.
  own.score = NewScore(own.score, change);
  const Ref<CountingLabel> score = myScore;
  const int newScore = own.score;
  DelayedCall(this, kScoreCountsAfter, [score, newScore] {
    if (score) score->AssignNewValue(newScore, kCountStep);
  });

  const std::array labels = {getWoodValue, getRockValue, getSoulValue, getCoinValue};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // Cut in the same way as in OnClickClaim, so the number shown is the number granted: 5.5 shows
    // and pays 5.
    if (labels[i]) labels[i]->InitValue(static_cast<int>(amounts[i]));
  }
  SaveDataManager::SaveUserProfile_Locally();
}

// Doubles the held amounts once. Nothing is granted or saved here; the claim pays what the fields
// then hold.
void KY_PvpEndUI::OnClickAdDouble() {
  if (std::exchange(clicked2, true)) return;
  // The fraction is doubled along with the rest: 5.5 rock, shown as 5, becomes 11 and not 10.
  getWood *= 2;
  getRock *= 2;
  getSoul *= 2;
  getCoin *= 2;
  const std::array labels = {getWoodValue, getRockValue, getSoulValue, getCoinValue};
  const std::array amounts = {getWood, getRock, getSoul, getCoin};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (labels[i]) labels[i]->AssignNewValue(static_cast<int>(amounts[i]), kCountStep);
  }
  if (AdDoubleObj) AdDoubleObj->SetActive(false);
}

void KY_PvpEndUI::OnClickClaim() {
  // The scene changes only half a second later; the flag keeps further taps in that time from
  // paying again.
  if (std::exchange(clicked, true)) return;
  // Claimed, the winnings can no longer be doubled.
  clicked2 = true;
  const std::array amounts = {getWood, getRock, getSoul, getCoin};
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    const int amount = static_cast<int>(amounts[i]);
    // A lost duel can draw 0 of an item, and then nothing is added for it.
    if (amount > 0) CommonUtil::AddItem(kAmountItems[i], amount);
  }
  SaveDataManager::SaveUserProfile_Locally();
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound("Touch_Cancel", 1);
  // Called without `this`, unlike the score count in Setup, so the way home does not hang on the
  // card.
  DelayedCall(kHomeAfterClaim, [] {
    if (const Ref<RV_MapManager> scenes = RV_MapManager::instance) scenes->ChangeScene("MainGame");
  });
}

void KY_PvpEndUI::CloseUI() { object().SetActive(false); }

void KY_PvpBattleUI::Describe(Type<KY_PvpBattleUI>& type) {
  type.Field("pvpStartUI", &KY_PvpBattleUI::pvpStartUI).Field("pvpEndtUI", &KY_PvpBattleUI::pvpEndtUI);
}

void KY_PvpBattleUI::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

// The pad that clones.

void KY_PvpDoubleCube::Describe(Type<KY_PvpDoubleCube>& type) {
  type.Field("tagT", &KY_PvpDoubleCube::tagT)
      .Field("main", &KY_PvpDoubleCube::main)
      .Field("showTime", &KY_PvpDoubleCube::showTime)
      .Field("showCD", &KY_PvpDoubleCube::showCD);
}

void KY_PvpDoubleCube::OnFrame(float dt) {
  if (!main) return;
  countTime += dt;
  const bool showing = main->activeSelf();
  // One timer serves both phases: showTime while `main` shows, showCD while it is hidden, so 6 and
  // 6 make a cycle of twelve seconds. Which phase comes first depends on whether `main` starts
  // active.
  if (countTime >= (showing ? showTime : showCD)) {
    main->SetActive(!showing);
    countTime = 0;
  }
}

// A pad with no `main` set never blinks, and so clones at all times.
void KY_PvpDoubleCube::OnTriggerEnter(Collider& other) {
  // Only while it shows: the pad that the player sees is the one that works.
  if (main && !main->activeSelf()) return;
  const Ref<KY_AStarBase> unit = other.object().GetComponentInParent<KY_AStarBase>();
  if (!unit || unit->object().tag != tagT || unit->IsBuilding()) return;
  DelayedCall(this, kCloneAfter, [unit] {
    // Tested after the delay and not before: the unit may have died meanwhile, and if it touched
    // the pad twice the first call has already cleared canSplit.
    if (!unit || !unit->canSplit || unit->isDead()) return;
    // Range(0, 2) gives 0 or 1, so x and z each move by 0.2 one way or the other and the twin
    // lands on one of four diagonals, at the same height.
    const Vec3 at =
        unit->transform().position() + Vec3(sharedRandom().Range(0, 2) == 0 ? -kCloneOffset : kCloneOffset, 0,
                                            sharedRandom().Range(0, 2) == 0 ? -kCloneOffset : kCloneOffset);
    unit->SetSplit(false);
    const Ref<Object> clone =
        Instantiate(unit->object(), at, unit->transform().rotation(), unit->object().parent());
    if (const Ref<KY_AStarBase> twin = clone->GetComponent<KY_AStarBase>()) {
      // The twin appears 0.2 away on each axis, where it may well touch the pad itself; without
      // this it could be cloned in turn.
      twin->SetSplit(false);
      twin->SetTarget(unit->myTarget());
    }
  });
}
