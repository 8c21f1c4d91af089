/*
 * Runs both sides of the duel. Opponent and player each gather water over time and spend it on
 * cards that then cool down. KY_PvpAI draws a ladder entry, builds cards from it and lets a
 * routine try one at random; SetupRandomEnemy has to fill the list before that routine has
 * anything to play. KY_PvpSpawnHeroManager fills its slots from battleHeros once, in OnStart, and
 * hands a chosen point to the selected KY_PvpSpawnHeroSlot, which pays, cools down and flies the
 * unit in. The sides share no water; both reach the battle through KY_PvpManager::pvpInstance.
 */
#include "battle/arena/arena_cards.h"

#include <algorithm>

#include "battle/arena/arena_manager.h"
#include "battle/deploy/deploy_bar.h"
#include "battle/feedback/combat_feedback.h"
#include "battle/prepare/ready_go_slot.h"
#include "battle/ship/ship_point.h"
#include "battle/units/battle_unit.h"
#include "data/save/save_data_manager.h"
#include "data/tables/army_table.h"
#include "engine/animation/tween.h"
#include "engine/content/resources.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "meta/ranking/sim_ladder.h"
#include "services/common_util.h"
#include "services/sound/sound_handler.h"

using namespace engine;

namespace {

// The opponent's heroes are the consecutive keys from here, 70001 to 70005 with a count of five.
constexpr int kFirstHero = 70001;
constexpr int kOpponentHeroes = 5;
constexpr int kHeroWater = 5;
constexpr int kOpponentHeroCD = 5;
constexpr int kTroopBase = 12500;
constexpr int kPowerPerKind = 250;
// Nobody takes their own place on the ladder: the opponent stands up to this many places either way.
constexpr int kRankReach = 10;
// Three separate timers start together when a card is played: dust halfway through the flight, the
// unit's start and the landing. kUnitStarts equals kFlightSeconds so that the unit wakes as it
// lands; change the two together.
constexpr float kDustRises = 0.5f;
constexpr float kUnitStarts = 1;
constexpr float kFlightSeconds = 1;
constexpr float kLandingShake = 0.01f;

// The order has to follow RarityType from Common upwards, because FillData uses the distance from
// Common as the index. The words are also the names of the card sprites.
constexpr std::string_view kRarityNames[] = {"Common", "Fine", "Rare", "Epic", "Legendary"};

// Both ends are included: Range leaves out its upper bound, hence the + 1. Roll(1, 5) gives 1 to
// 5.
int Roll(int from, int to) { return sharedRandom().Range(from, to + 1); }

// Null when there is no QN_WorldSpaceCanvas; the new unit is then given a null parent.
Ref<Object> UnitGroup() {
  const Ref<QN_WorldSpaceCanvas> anchors = QN_WorldSpaceCanvas::instance;
  return anchors ? anchors->group : nullptr;
}

// The ranges of hero and troop cards that an opponent's ship carries.
struct Carried {
  int heroesFrom, heroesTo, troopsTo;
};
Carried ByShipLevel(int ship) {
  // A level below 0 counts as 0, and levels from 8 on share the last row. Ship level 6 allows one
  // or two heroes and up to four troop cards; the lower bound of one troop card is set in
  // MakeCards.
  switch (std::max(ship, 0)) {
    case 0: return {0, 0, 1};
    case 1: return {1, 1, 1};
    case 2:
    case 3: return {1, 1, 2};
    case 4: return {1, 1, 3};
    case 5: return {1, 2, 3};
    case 6: return {1, 2, 4};
    case 7: return {1, 3, 4};
    default: return {1, 3, 5};
  }
}

}  // namespace

// The opponent.

void KY_PvpAI::Describe(Type<KY_PvpAI>& type) { type.Field("fillOneWaterTime", &KY_PvpAI::fillOneWaterTime); }

void KY_PvpAI::OnCreate() {
  // An opponent already entered in the arena keeps its place. While pvpInstance is null nothing is
  // entered, so the arena has to exist first.
  if (const Ref<KY_PvpManager> arena = KY_PvpManager::pvpInstance; arena && !arena->enemyAI)
    arena->enemyAI = this;
}

std::optional<std::size_t> KY_PvpAI::DrawOpponent(const std::vector<SimRankingClass>& ladder, int ownRank,
                                                  const std::string& playerName) {
  const int count = static_cast<int>(ladder.size());
  // Whoever bears the player's name stands for the player, as the player's own entry does until the ladder
  // next takes up a new name.
  const auto isOther = [&](int index) {
    const SimRankingClass& entry = ladder[static_cast<std::size_t>(index)];
    return !SimLadder::IsPlayer(entry) && entry.name != playerName;
  };
  // Index i holds rank i + 1: from ten places above the player to ten below, the player's own left out.
  std::vector<int> near;
  // The bounds are clamped to the ladder: with ownRank 3 and 8 entries, the loop covers indices 0
  // to 7.
  for (int index = std::max(0, ownRank - kRankReach); index < std::min(ownRank + kRankReach, count);
       ++index) {
    if (isOther(index)) near.push_back(index);
  }
  // A rank that the ladder does not reach, as a ladder grown shorter leaves it, meets anyone else.
  if (near.empty()) {
    // With ownRank 50 on a ladder of 20 the loop above starts at 40 and does not run at all, so
    // this one goes through the whole ladder.
    for (int index = 0; index < count; ++index) {
      if (isOther(index)) near.push_back(index);
    }
  }
  if (near.empty()) return std::nullopt;
  return static_cast<std::size_t>(near[static_cast<std::size_t>(Roll(0, static_cast<int>(near.size()) - 1))]);
}

std::vector<PvpSpawnDetail> KY_PvpAI::MakeCards(const SimRankingClass& entry) {
  const int ship = SimLadder::GetBuilldingLvByStep(entry.step).at(ItemType::Ship);
  const Carried carried = ByShipLevel(ship);
  const int heroes = Roll(carried.heroesFrom, carried.heroesTo);
  const int troops = Roll(1, carried.troopsTo);

  std::vector<PvpSpawnDetail> cards;
  std::vector<int> heroKeys;
  for (int i = 0; i < kOpponentHeroes; ++i) heroKeys.push_back(kFirstHero + i);
  // Starting from all five keys and removing random ones until the wanted number is left means
  // that no hero comes up twice. The keys that remain stay in ascending order.
  while (static_cast<int>(heroKeys.size()) > heroes)
    heroKeys.erase(heroKeys.begin() + Roll(0, static_cast<int>(heroKeys.size()) - 1));
  for (const int key : heroKeys) {
    const int lv = Roll(1, 5);
    const int star = Roll(1, 2);
    PvpSpawnDetail& card = cards.emplace_back(key, lv, star);
    card.needWater = kHeroWater;
    // The opponent's heroes cool down for a fixed 5 seconds whatever their star, while a player's
    // hero takes 2 seconds for each star.
    card.needCD = kOpponentHeroCD;
    card.Count(kOpponentHeroCD);
  }
  // The integer division makes steps of 250 power: 600 / 250 gives 2 and so kind 12520. Negative
  // power counts as 0. All troop cards of one opponent share this kind and differ by level only,
  // so two of them may be alike.
  const int kind = kTroopBase + 10 * (std::max(entry.power, 0) / kPowerPerKind);
  for (int i = 0; i < troops; ++i) {
    const int level = Roll(1, 3);
    const ItemPair pair(kind / 10, level);
    const int cd = KY_PvpSpawnHeroSlot::CalNeedCDByPrefabId(pair);
    // The level goes into the last digit of the key, while the cost lookup takes the kind without
    // that digit: kind 12520 at level 3 gives key 12523 and the pair 1252, 3.
    PvpSpawnDetail& card = cards.emplace_back(kind + level, level, 1);
    card.needWater = KY_PvpSpawnHeroSlot::CalNeedWaterByPrefabId(pair);
    card.needCD = cd;
    card.Count(static_cast<float>(cd));
  }
  return cards;
}

void KY_PvpAI::SetupRandomEnemy() {
  const SimLadder::Ladder ladder = SimLadder::LoadData();
  const UserProfile& profile = SaveDataManager::GetProfile();
  if (const std::optional<std::size_t> drawn =
          DrawOpponent(ladder, profile.mySimRanking.currentRank, profile.playerName)) {
    // The ladder is local to this call, so the entry is copied.
    enemyData = ladder[*drawn];
  } else {
    // With nobody to draw, a default entry stands in, and cards are still made from it.
    enemyData = SimRankingClass{};
  }
  enemySpawnList = MakeCards(enemyData);
}

void KY_PvpAI::OnFrame(float dt) {
  if (currentWater < kMostWater) {
    _countFillOneWater += dt;
    if (_countFillOneWater >= fillOneWaterTime) {
      // The counter restarts at 0 and drops any excess: with frames of 0.3 seconds, the fourth
      // reaches 1.2 and yields one water, not 1.2. At most one is added in a frame.
      _countFillOneWater = 0;
      ++currentWater;
    }
  }
  for (PvpSpawnDetail& card : enemySpawnList) {
    // The value may end slightly below 0, which is why readiness is tested with > 0 and not by
    // equality.
    if (card.countCD > 0) card.countCD -= dt;
  }
}

// Each call starts another endless routine, so calling this twice would leave two of them playing
// cards.
void KY_PvpAI::StartAction() { StartRoutine(*this, CardRoutine()); }

Routine KY_PvpAI::CardRoutine() {
  co_await NextFrame();
  while (true) {
    co_await WaitSeconds(static_cast<float>(Roll(1, 5)));
    // The jump leads back to the wait above, so an empty list does not spin within one frame.
    if (enemySpawnList.empty()) continue;
    // The result is ignored: a card that cannot be paid for or is still cooling costs the opponent
    // this turn, and the next try rolls anew.
    EnemyCreateArmy(Roll(0, static_cast<int>(enemySpawnList.size()) - 1));
  }
}

// Water and cool-down are charged at the very end, so each return of false leaves both as they
// were.
bool KY_PvpAI::EnemyCreateArmy(int index) {
  if (index < 0 || index >= static_cast<int>(enemySpawnList.size())) return false;
  PvpSpawnDetail& card = enemySpawnList[static_cast<std::size_t>(index)];
  if (currentWater < card.needWater || card.countCD > 0) return false;
  const Ref<KY_PvpManager> arena = KY_PvpManager::pvpInstance;
  if (!arena || arena->allEnemySpawnPt.empty()) return false;
  const Ref<Object> unitTemplate = LoadTemplate(Format("Battle/{}", card.spawnPrefabId));
  if (!unitTemplate) return false;
  const std::vector<Ref<KY_SpawnPoint>>& points = arena->allEnemySpawnPt;
  const Ref<KY_SpawnPoint> point =
      points[static_cast<std::size_t>(Roll(0, static_cast<int>(points.size()) - 1))];
  if (!point) return false;
  const Ref<Object> placed =
      Instantiate(*unitTemplate, point->transform().position(), point->transform().rotation(), UnitGroup());
  const Ref<KY_AStarBase> unit = placed->GetComponent<KY_AStarBase>();
  if (!unit) {
    // The object has already been placed by now, so it has to be removed again when it turns out
    // not to be a unit.
    Destroy(placed);
    return false;
  }
  unit->myType = MyTypeEnum::Enemy;
  unit->myStar = card.star;
  unit->myLevel = card.lv;
  placed->tag = "Enemy";
  // The opponent's units are the player's kinds: they wear the opponent's colour and stand on its layer.
  placed->SetLayerWithChildren(8);
  if (const Ref<Object> stand = placed->Find("Base")) {
    if (const Ref<ModelRenderer> renderer = stand->GetComponent<ModelRenderer>())
      renderer->color = Color::FromBytes(0xE8, 0x45, 0x3C);
  }
  unit->SetTarget(arena->myBuilding.get());
  // Type, star, level and target are set before this call, so that they are in place when the unit
  // sets itself up.
  unit->SetupData();
  currentWater -= card.needWater;
  card.countCD = static_cast<float>(card.needCD);
  return true;
}

// A card of the player.

void KY_PvpSpawnHeroSlot::Describe(Type<KY_PvpSpawnHeroSlot>& type) {
  type.Field("iconSlot", &KY_PvpSpawnHeroSlot::iconSlot)
      .Field("selected", &KY_PvpSpawnHeroSlot::selected)
      .Field("hpBar", &KY_PvpSpawnHeroSlot::hpBar)
      .Field("spentWater", &KY_PvpSpawnHeroSlot::spentWater)
      .Field("monsterIconAnim", &KY_PvpSpawnHeroSlot::monsterIconAnim)
      .Field("CDGp", &KY_PvpSpawnHeroSlot::CDGp)
      .Field("cdFill", &KY_PvpSpawnHeroSlot::cdFill)
      .Field("cardBack", &KY_PvpSpawnHeroSlot::cardBack)
      .Operation("OnClickMe", &KY_PvpSpawnHeroSlot::OnClickMe);
}

int KY_PvpSpawnHeroSlot::CalNeedWaterByPrefabId(const ItemPair& pair) {
  if (CommonUtil::CheckIfHero(pair.itemId)) return kHeroWater;
  // The conversion cuts the fraction off: level 1 costs 2, level 2 costs 5 and level 3 costs 7.
  return static_cast<int>(2.5f * static_cast<float>(pair.itemLv));
}

int KY_PvpSpawnHeroSlot::CalNeedCDByPrefabId(const ItemPair& pair) {
  // Heroes are measured by star and troops by level: a hero with 2 stars takes 4 seconds, a level
  // 3 troop 6.
  return 2 * (CommonUtil::CheckIfHero(pair.itemId) ? pair.heroStar : pair.itemLv);
}

void KY_PvpSpawnHeroSlot::FillData(const ItemPair& _data) {
  myData = _data;
  if (selected) selected->SetActive(false);
  const bool hero = CommonUtil::CheckIfHero(_data.itemId);
  if (iconSlot) iconSlot->FillViewData(_data.itemId, hero ? _data.heroStar : _data.itemLv, true);
  if (cardBack) {
    const GameArmy* army = StaticArmyData::armyMap.Find(_data.itemId);
    const int last = static_cast<int>(std::size(kRarityNames)) - 1;
    // A unit that is not in the army table gets the Common card, and a rarity outside the list is
    // clamped to its nearest end.
    const int rarity = army ? std::clamp(army->rarity - RarityType::Common, 0, last) : 0;
    cardBack->sprite = resources().Load<Sprite>(Format("Sprite/Battle/DeployCard/{}", kRarityNames[rarity]));
  }
  needWater = CalNeedWaterByPrefabId(_data);
  if (spentWater) spentWater->SetText(std::to_string(needWater));
  SetCanSpawnUI();
}

void KY_PvpSpawnHeroSlot::OnClickMe() {
  // Here spawned means that the card is cooling down. Such a card ignores the click altogether,
  // with no selection and no sound.
  if (spawned) return;
  if (const Ref<KY_PvpSpawnHeroManager> bar = KY_PvpSpawnHeroManager::instance) bar->OnClickSlot(*this);
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound("Touch_Cancel", 1);
}

void KY_PvpSpawnHeroSlot::SpawnHero(Vec3 _pos) {
  const Ref<KY_PvpSpawnHeroManager> bar = KY_PvpSpawnHeroManager::instance;
  if (!bar || bar->currentWater < needWater || spawned) {
    if (monsterIconAnim) monsterIconAnim->PlayDefault();
    return;
  }
  const std::string path = Format("Battle/{}", CommonUtil::GeneratePrefabKey(myData.itemId, myData.itemLv));
  // The template is loaded before any water is taken, so a unit without one costs nothing.
  const Ref<Object> unitTemplate = LoadTemplate(path);
  if (!unitTemplate) {
    LogError("There is no unit template {}", path);
    return;
  }
  bar->currentWater -= needWater;
  bar->RefreshWater();
  bar->RefreshWaterSlider();
  if (selected) selected->SetActive(false);

  const Ref<KY_PvpManager> arena = KY_PvpManager::pvpInstance;
  // The unit sets out from the ship; without one it starts at the landing point itself.
  const Vec3 start = arena && arena->myShip ? arena->myShip->transform().position() : _pos;
  const Ref<Object> unitObject =
      Instantiate(*unitTemplate, start, unitTemplate->transform().localRotation(), UnitGroup());
  const Ref<KY_AStarBase> unit = unitObject->GetComponent<KY_AStarBase>();
  const Ref<PathAgent> agent = unitObject->GetComponent<PathAgent>();
  // It waits, out of the battle, until it has landed.
  if (unit) {
    unit->SetEnabled(false);
    if (arena) unit->SetTarget(arena->enemyBuilding.get());
    // A bar is made only for a unit that has a place for it and does not carry one yet.
    if (unit->hpBarPoint && !unit->hpBar) {
      const Ref<Object> unitBar = Instantiate("Prefabs/HpBar_Player", unit->hpBarPoint);
      unitBar->transform().SetLocalPosition(Vec3(0));
      unitBar->transform().SetLocalScale(Vec3(1));
      unit->hpBar = unitBar->GetComponentInChildren<QN_HPBar>(Inactive::Include);
    }
    unit->hpBar_Icon = hpBar;
    unit->pvpSlot = this;
    unit->posKey = myData.posKey;
  }
  if (agent) agent->SetEnabled(false);

  // This marks the card as spawned and has to come before GetCurrentSlot below, which would
  // otherwise pick the very card just played.
  SetCDingUI(CalNeedCDByPrefabId(myData));
  if (const Ref<QN_WorldSpaceCanvas> anchors = QN_WorldSpaceCanvas::instance; anchors && anchors->shipPoint)
    anchors->shipPoint->ShipJump();
  const Ref<Animator> animator = unitObject->GetComponent<Animator>();
  if (animator) animator->SetTrigger("Jump");
  bar->GetCurrentSlot();

  DelayedCall(object(), kDustRises,
              [_pos] { Instantiate("Particle/Player_Landing_KY")->transform().SetPosition(_pos); });
  CommonUtil::Fly3DTo3DOnlyFly(
      *unitObject, _pos,
      [animator] {
        // The callback runs after this method has returned, so it holds its own copy of the
        // animator reference.
        if (animator) animator->SetTrigger("Landing");
        ShakeCameraElastic::StaticShakeCameraElastic(kLandingShake);
      },
      kFlightSeconds, 1);
  DelayedCall(object(), kUnitStarts, [unit, agent] {
    if (unit) unit->SetEnabled(true);
    if (agent) agent->SetEnabled(true);
  });
}

void KY_PvpSpawnHeroSlot::SetCDingUI(int _sec) {
  cdCounter = 0;
  cdTime = static_cast<float>(_sec);
  spawned = true;
  if (CDGp) CDGp->SetActive(true);
  if (cdFill) cdFill->fillAmount = 0;
  Grey(true);
}

void KY_PvpSpawnHeroSlot::OnFrame(float dt) {
  if (!spawned) return;
  cdCounter += dt;
  // A cool-down of 0 seconds would divide by zero; it shows as full and ends in this same frame.
  if (cdFill) cdFill->fillAmount = cdTime > 0 ? std::min(cdCounter / cdTime, 1.0f) : 1;
  if (cdCounter >= cdTime) {
    // Cleared before SetCanSpawnUI, so that this card can be chosen at once if the bar has no
    // selection.
    spawned = false;
    SetCanSpawnUI();
  }
}

void KY_PvpSpawnHeroSlot::SetCanSpawnUI() {
  Grey(false);
  if (CDGp) CDGp->SetActive(false);
  if (const Ref<KY_PvpSpawnHeroManager> bar = KY_PvpSpawnHeroManager::instance; bar && !bar->currentSlot)
    bar->GetCurrentSlot();
}

void KY_PvpSpawnHeroSlot::Grey(bool grey) {
  if (!iconSlot) return;
  // Inactive images are included, so a part that is shown later already has the right look.
  for (const Ref<Image>& image : iconSlot->object().GetComponentsInChildren<Image>(Inactive::Include)) {
    if (image) image->grey = grey;
  }
}

// The player's bar.

void KY_PvpSpawnHeroManager::Describe(Type<KY_PvpSpawnHeroManager>& type) {
  type.Field("heroSlots", &KY_PvpSpawnHeroManager::heroSlots)
      .Field("fillOneWaterTime", &KY_PvpSpawnHeroManager::fillOneWaterTime)
      .Field("waterFillSlider", &KY_PvpSpawnHeroManager::waterFillSlider)
      .Field("waterText", &KY_PvpSpawnHeroManager::waterText);
}

void KY_PvpSpawnHeroManager::OnCreate() { instance = this; }

// The slots reach the bar through instance, which OnCreate has set by now.
void KY_PvpSpawnHeroManager::OnStart() { Setup(); }

void KY_PvpSpawnHeroManager::OnDestroy() {
  // Only the bar that is still registered clears the entry, so an older bar going away does not
  // wipe out a newer one.
  if (instance.get() == this) instance = nullptr;
}

void KY_PvpSpawnHeroManager::Setup() {
  RefreshWater();
  RefreshWaterSlider();
  for (std::size_t i = 0; i < heroSlots.size(); ++i) {
    if (!heroSlots[i]) continue;
    KY_PvpSpawnHeroSlot& slot = *heroSlots[i];
    if (i < battleHeros.size()) slot.FillData(battleHeros[i]);
    // Slots beyond the units brought along are hidden: three units and five slots leave the last
    // two off. Units beyond the number of slots get no card.
    slot.object().SetActive(i < battleHeros.size());
  }
  if (!heroSlots.empty() && heroSlots[0] && !battleHeros.empty()) OnClickSlot(*heroSlots[0]);
}

void KY_PvpSpawnHeroManager::OnFrame(float dt) {
  const Ref<KY_PvpManager> arena = KY_PvpManager::pvpInstance;
  // The player's water stands still until the battle has started and again while it is full. The
  // partial count is kept when full, so filling resumes from there once a card is paid for.
  if (!arena || !arena->startBattle || currentWater >= kMostWater) return;
  _countFillOneWater += dt;
  if (_countFillOneWater >= fillOneWaterTime) {
    _countFillOneWater = 0;
    ++currentWater;
    RefreshWater();
  }
  // The slider moves with each frame of filling, while the number changes only when a whole water
  // is gained.
  RefreshWaterSlider();
}

void KY_PvpSpawnHeroManager::RefreshWater() {
  if (waterText) waterText->SetText(std::to_string(currentWater));
}

void KY_PvpSpawnHeroManager::RefreshWaterSlider() {
  // The seconds counted so far are added as a part of one water: 4 water and 0.5 seconds give 4.5
  // / 10 = 0.45 at the default of one second for each water. A full store ignores the count, so
  // the slider does not pass its end.
  const float filled = currentWater >= kMostWater ? kMostWater : _countFillOneWater + currentWater;
  if (waterFillSlider) waterFillSlider->SetValue(filled / kMostWater);
}

void KY_PvpSpawnHeroManager::OnClickSlot(KY_PvpSpawnHeroSlot& _slot) {
  // The old mark goes off before the new one goes on, so choosing the selected card again leaves
  // it marked.
  if (currentSlot && currentSlot->selected) currentSlot->selected->SetActive(false);
  currentSlot = &_slot;
  if (_slot.selected) _slot.selected->SetActive(true);
}

void KY_PvpSpawnHeroManager::SpawnHero(Vec3 _pos) {
  if (currentSlot) currentSlot->SpawnHero(_pos);
}

void KY_PvpSpawnHeroManager::GetCurrentSlot() {
  // The cards shown come first; while every one of them cools down, the selection stays where it is.
  for (const Ref<KY_PvpSpawnHeroSlot>& slot : heroSlots) {
    // Setup shows the slots from the front, so the first hidden one marks the end of the cards in
    // use.
    if (!slot || !slot->object().activeSelf()) break;
    // The search begins at the first slot each time, so the leftmost ready card is chosen and not
    // the one after the card just played.
    if (!slot->spawned) {
      OnClickSlot(*slot);
      return;
    }
  }
}
