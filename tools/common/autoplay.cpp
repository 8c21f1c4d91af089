#include "common/autoplay.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "battle/arena/arena_cards.h"
#include "battle/arena/arena_manager.h"
#include "battle/deploy/deploy_bar.h"
#include "battle/feedback/combat_feedback.h"
#include "battle/prepare/ready_go.h"
#include "battle/result/finish.h"
#include "battle/scene/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "data/profile/saved_records.h"
#include "data/save/profile_json.h"
#include "data/save/save_data_manager.h"
#include "data/tables/army_table.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/navigation/walk_map.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "meta/ranking/sim_ladder.h"
#include "services/clock/game_clock.h"
#include "services/formulas/formula_util.h"

using namespace engine;

namespace {

constexpr int kFirstHero = ItemType::ArcherFox;
constexpr int kHeroes = 6;
constexpr double kArrivalLimit = 8;       // seconds for the ship to come in
constexpr double kBetweenLandings = 0.4;  // a finger moves on to the next point
constexpr double kStep = 0.5;             // how often the field is looked at
constexpr float kStuckSeconds = 8;
constexpr float kStuckReach = 0.15f;

int MapNumber(const std::string& map) {
  return map.find_first_not_of("0123456789") == std::string::npos ? std::stoi(map) : 0;
}

// The player level of a raid map by its number 1 to 30.
int RaidLevel(int n) { return n <= 24 ? (n - 1) / 3 + 1 : 9; }

Vec2 Finger(const Vec3& point) {
  const Vec2 seen(Camera::Main()->WorldToScreen(point));
  return {seen.x, screen().size().y - seen.y};
}

// Without the profile that the constructor reads a hero's stars from: the party is made before its profile.
ItemPair Unit(int id, int level, int tile) {
  ItemPair unit;
  unit.itemType = static_cast<ItemType>(id);
  unit.itemId = id;
  unit.itemLv = level;
  unit.posKey = 10001000 + tile;
  return unit;
}

// How much a unit weighs in a fight: its hit points times its blow.
float Power(int id, int star, int level, const GameItemStatus* status) {
  return static_cast<float>(KY_AStarBase::CalHp(id, star, level, status)) *
         static_cast<float>(std::max(1, KY_AStarBase::CalAtk(id, star, level, status)));
}

// The strongest units that together weigh no more than that share of the whole, in the party's order.
std::vector<ItemPair> Share(const std::vector<ItemPair>& units, const std::vector<float>& power,
                            float share) {
  std::vector<std::size_t> order(units.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) { return power[a] > power[b]; });
  const float whole = std::accumulate(power.begin(), power.end(), 0.0f);
  std::vector<bool> taken(units.size());
  float weight = 0;
  for (const std::size_t i : order) {
    if (weight + power[i] <= whole * share) {
      taken[i] = true;
      weight += power[i];
    }
  }
  if (weight == 0) taken[order.back()] = true;
  std::vector<ItemPair> chosen;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (taken[i]) chosen.push_back(units[i]);
  }
  return chosen;
}

Json HeroStatus(int hero, int level, int star) {
  Json status = Json::Object();
  status["itemId"] = hero;
  status["level"] = level;
  status["star"] = star;
  return status;
}

// Statics that the pre-battle screen writes before the scene changes.
void HandOver(const std::string& map, const AutoplayParty& party) {
  KY_SpawnHeroManager::battleHeros = party.units;
  for (ItemPair& unit : KY_SpawnHeroManager::battleHeros) {
    if (unit.itemId >= kFirstHero && unit.itemId < kFirstHero + kHeroes)
      unit.heroStar = UserProfile::GetHeroStar(unit.itemId);
  }
  const int n = MapNumber(map);
  KY_ReadyGoBattleManager::startFrom = n > 200000         ? ItemType::MineCave
                                       : map == "Boss_01" ? 10070
                                                          : ItemType::Ship;
  KY_Finish::isBossMission = map == "Boss_01";
  KY_Finish::bossId = map == "Boss_01" ? 15001 : 0;
}

}  // namespace

int MapPlayerLevel(const std::string& map) {
  if (map == "tut02") return 1;
  if (map == "Boss_01") return 4;
  const int n = MapNumber(map);
  if (n > 200000) return RaidLevel(n - 200000) + 3;
  if (n > 100000) return RaidLevel(n - 100000);
  throw std::invalid_argument(Format("`{}` is no battle map", map));
}

std::vector<std::string> AllBattleMaps() {
  std::vector<std::string> maps;
  for (const int base : {100000, 200000}) {
    for (int n = 1; n <= 30; ++n) maps.push_back(std::to_string(base + n));
  }
  maps.emplace_back("Boss_01");
  maps.emplace_back("tut02");
  return maps;
}

AutoplayParty TypicalParty(int playerLevel, float strength) {
  const int level = std::max(1, playerLevel);
  const int ship = std::min(level, 8);
  const int troops = FormulaUtil::GetUnlockArmySlot(ship);
  const int heroes = FormulaUtil::GetUnlockedHeroSlot(ship);

  // The newest three kinds that the shop has sold by this level, in turn.
  std::vector<int> kinds;
  for (int key = ItemType::RabbitWarrior; key <= ItemType::FireDragon; ++key) {
    const GameArmy* army = StaticArmyData::armyMap.Find(key);
    if (army && army->unlockLv <= level) kinds.push_back(key);
  }
  if (kinds.size() > 3) kinds.erase(kinds.begin(), kinds.end() - 3);

  AutoplayParty party;
  int tile = 0;
  for (int i = 0; i < troops; ++i) {
    // The first merges come quickly: by the end of the first level a troop has been merged once.
    const int star = level <= 4 ? 2 : level <= 8 ? 2 + i % 2 : 3;
    party.units.push_back(Unit(kinds[static_cast<std::size_t>(i) % kinds.size()], star, tile++));
  }
  Json profile = Json::Object();
  profile["introStep"] = 30;
  profile["userLevel"] = level;
  profile["itemStatusMap"] = Json::Object();
  profile["itemStatusMap"][std::to_string(ItemType::Ship)] = HeroStatus(ItemType::Ship, ship, 0);
  profile["heroStatusMap"] = Json::Object();
  std::vector<float> power;
  for (const ItemPair& troop : party.units) power.push_back(Power(troop.itemId, troop.itemLv, 1, nullptr));
  for (int i = 0; i < std::min(heroes, kHeroes); ++i) {
    const int hero = kFirstHero + i;
    // Souls come slowly: a hero is a level or two ahead of the player, and a star better every fourth level.
    const int heroLevel = std::min(level + 2, 20);
    const int star = std::min(1 + level / 4, 3);
    profile["heroStatusMap"][std::to_string(hero)] = HeroStatus(hero, heroLevel, star);
    party.units.push_back(Unit(hero, 1, tile++));
    GameItemStatus status(heroLevel, hero);
    status.SetStar(star);
    power.push_back(Power(hero, star, heroLevel, &status));
  }
  party.profile = std::move(profile);
  if (strength < 1) party.units = Share(party.units, power, strength);
  return party;
}

AutoplayParty TutorialParty() {
  AutoplayParty party = TypicalParty(1);
  party.units = {Unit(ItemType::RabbitWarrior, 1, 0), Unit(ItemType::RabbitWarrior, 1, 1),
                 Unit(kFirstHero, 1, 2)};
  return party;
}

AutoplayParty BossParty(float strength) {
  constexpr int kShip = 3, kPlayerLevel = 6, kTroopStar = 3, kHeroLevel = 4;
  constexpr int kKinds[] = {ItemType::WoodenTarget, ItemType::Wolf, ItemType::Shadow};
  AutoplayParty party;
  std::vector<float> power;
  int tile = 0;
  for (int i = 0; i < FormulaUtil::GetUnlockArmySlot(kShip); ++i) {
    const int kind = kKinds[static_cast<std::size_t>(i) % std::size(kKinds)];
    party.units.push_back(Unit(kind, kTroopStar, tile++));
    power.push_back(Power(kind, kTroopStar, 1, nullptr));
  }
  Json profile = Json::Object();
  profile["introStep"] = 23;
  profile["userLevel"] = kPlayerLevel;
  profile["itemStatusMap"] = Json::Object();
  profile["itemStatusMap"][std::to_string(ItemType::Ship)] = HeroStatus(ItemType::Ship, kShip, 0);
  profile["heroStatusMap"] = Json::Object();
  profile["heroStatusMap"][std::to_string(kFirstHero)] = HeroStatus(kFirstHero, kHeroLevel, 0);
  party.units.push_back(Unit(kFirstHero, 1, tile++));
  const GameItemStatus status(kHeroLevel, kFirstHero);
  power.push_back(Power(kFirstHero, 0, kHeroLevel, &status));
  party.profile = std::move(profile);
  if (strength < 1) party.units = Share(party.units, power, strength);
  return party;
}

AutoplayParty PartyFor(const std::string& map, float strength) {
  if (map == "tut02") {
    AutoplayParty party = TutorialParty();
    if (strength < 1) party.units.erase(party.units.begin());
    return party;
  }
  if (map == "Boss_01") return BossParty(strength);
  return TypicalParty(MapPlayerLevel(map), strength);
}

AutoplayResult PlayBattle(Pilot& run, const std::string& map, const AutoplayParty& party, std::uint64_t seed,
                          const std::function<void(float)>& watch) {
  SaveDataManager::GetProfile() = ProfileFromJson(party.profile, SaveDataManager::CreateNewProfile());
  sharedRandom().Seed(seed);
  HandOver(map, party);
  world().LoadScene(map);
  run.Frames(2);
  if (world().sceneName() != map || !KY_BattleManager::instance) {
    throw std::runtime_error(Format("`{}` is no battle scene", map));
  }
  KY_BattleManager& battle = *KY_BattleManager::instance;

  // The ship comes in; then the landing points show.
  const Ref<Object> points = QN_WorldSpaceCanvas::instance->PlayerSpawnPt;
  for (double waited = 0; battle.isPause || !points->activeInHierarchy(); waited += kStep) {
    if (waited > kArrivalLimit) throw std::runtime_error(Format("`{}` never lets its units land", map));
    run.Wait(kStep);
  }

  // One tap a card, on the points in turn. A tap that a unit standing on the point takes lands nothing, so
  // the finger tries the next point, as a player would. The seed picks where the finger begins and how long
  // it takes between taps: the battle itself draws on chance only where a unit dodges.
  Random finger(seed * 0x9E3779B97F4A7C15ull);
  const int firstPoint = seed == 1 ? 0 : finger.Range(0, 8);
  AutoplayResult result;
  const auto landed = [] {
    int count = 0;
    for (const auto& card : KY_SpawnHeroManager::instance->heroSlots) count += card && card->spawned;
    return count;
  };
  const int picked = static_cast<int>(party.units.size());
  int tap = 0;
  const auto tapNextPoint = [&] {
    std::vector<Ref<KY_SpawnPoint>> shown;
    for (const Ref<KY_SpawnPoint>& point : battle.allSpawnPt) {
      if (point && point->object().activeInHierarchy()) shown.push_back(point);
    }
    if (shown.empty() || !points->activeInHierarchy()) return false;
    run.TapAt(
        Finger(shown[static_cast<std::size_t>(tap++ + firstPoint) % shown.size()]->transform().position()));
    return true;
  };
  while (landed() < picked && tap < picked * 2 && tapNextPoint()) {
    run.Wait(seed == 1 ? kBetweenLandings : finger.Range(0.3f, 1.6f));
  }

  // Then the party fights on its own. A unit that wants to walk and has not moved for long is stuck.
  std::map<const KY_AStarBase*, std::pair<Vec3, float>> lastMove;
  std::set<const KY_AStarBase*> stuck;
  while (!battle.ended()) {
    run.Wait(kStep);
    // Whoever is still aboard lands as soon as a point is free again.
    if (landed() < picked) tapNextPoint();
    if (watch) watch(battle.TimerBySec);
    for (const Ref<KY_BattleSuperBase>& entry : battle.allHeros) {
      const auto* unit = dynamic_cast<const KY_AStarBase*>(entry.get());
      if (!entry || !unit || unit->isDead()) continue;
      const Vec3 at = unit->transform().position();
      auto [mark, isNew] = lastMove.try_emplace(unit, at, battle.TimerBySec);
      const bool wantsToWalk =
          unit->status == StatusType::Walking || unit->status == StatusType::ReadyWalkToTarget;
      if (isNew || !wantsToWalk || Length(at - mark->second.first) > kStuckReach) {
        mark->second = {at, battle.TimerBySec};
      } else if (battle.TimerBySec - mark->second.second > kStuckSeconds && stuck.insert(unit).second) {
        result.stuck.push_back(Format("{} at {:.1f}, {:.1f}", unit->object().name, at.x, at.z));
      }
    }
    if (battle.TimerBySec > static_cast<float>(battle.TimeLimitBySec) + 10) break;
  }
  result.landed = landed();
  result.ended = battle.ended();
  result.won = battle.isEnd;
  result.seconds = battle.TimerBySec;
  result.timedOut = !result.won && battle.TimerBySec >= static_cast<float>(battle.TimeLimitBySec) - kStep;
  return result;
}

namespace {

constexpr int kShip = ItemType::Ship;
constexpr double kDuelLook = 0.25;    // how often a duellist looks at the water and the cards
constexpr double kDuelOvertime = 15;  // beyond the time limit, for the end to show
constexpr int kDuelRank = 50;         // the player's place on the ladder, in its middle
// An opponent's unit this near the base is answered at once.
constexpr float kThreatReach = 7;
// A card flies for a second and walks a little: a pad that hides sooner is missed.
constexpr float kPadReachSeconds = 2.5f;
// A pad this near a landing point lies on the way from it.
constexpr float kPadNear = 2;

// The first step of the upgrade sequence at which the ship has that level.
int StepWithShip(int ship) {
  for (int step = 0; step < 400; ++step) {
    if (SimLadder::GetBuilldingLvByStep(step).at(kShip) >= ship) return step;
  }
  return 0;
}

// The strongest card that is ready and that the water pays for, as the card shows it: the dearest, a hero
// before a troop of the same price. While a hero cools down or the water falls short of one, the water is
// kept for it, unless it is full. None while nothing is worth playing.
int SensibleCard(const KY_PvpSpawnHeroManager& bar) {
  const auto isHero = [](const KY_PvpSpawnHeroSlot& card) {
    return ItemKeys::CheckIfHero(card.myData.itemId);
  };
  int best = -1;
  bool heroWaits = false;
  for (int i = 0; i < static_cast<int>(bar.heroSlots.size()); ++i) {
    const Ref<KY_PvpSpawnHeroSlot>& card = bar.heroSlots[static_cast<std::size_t>(i)];
    if (!card || !card->object().activeSelf()) continue;
    const bool ready = !card->spawned && card->needWater <= bar.currentWater;
    if (isHero(*card) && !ready) heroWaits = true;
    if (!ready) continue;
    const KY_PvpSpawnHeroSlot* held =
        best < 0 ? nullptr : bar.heroSlots[static_cast<std::size_t>(best)].get();
    if (!held || card->needWater > held->needWater ||
        (card->needWater == held->needWater && isHero(*card) && !isHero(*held)))
      best = i;
  }
  if (best < 0) return -1;
  const bool hero = isHero(*bar.heroSlots[static_cast<std::size_t>(best)]);
  return hero || !heroWaits || bar.currentWater >= kMostWater ? best : -1;
}

// Where a sensible player lands a card: in front of a doubling pad that shows long enough for the unit to
// reach it, in the lane of the opponent's unit that has come nearest the base; with no pad to be reached, at
// the landing point nearest to that unit once it comes near. With nowhere worth it, nowhere, unless the water
// is full and would go to waste.
Ref<KY_SpawnPoint> SensiblePoint(const KY_PvpManager& arena, const std::vector<Ref<KY_PvpDoubleCube>>& pads,
                                 bool waterFull) {
  const auto apart = [](const Vec3& a, const Vec3& b) { return Distance(Flat(a), Flat(b)); };
  const auto nearestTo = [&](const std::vector<Ref<KY_SpawnPoint>>& points, const Vec3& to) {
    Ref<KY_SpawnPoint> best;
    for (const Ref<KY_SpawnPoint>& point : points) {
      if (point &&
          (!best || apart(point->transform().position(), to) < apart(best->transform().position(), to)))
        best = point;
    }
    return best;
  };
  const Vec3 base = arena.myBuilding ? arena.myBuilding->transform().position() : Vec3(0);
  const KY_BattleSuperBase* threat = nullptr;
  for (const Ref<KY_BattleSuperBase>& enemy : arena.allEnemies) {
    if (!enemy || enemy->isDead() || enemy.get() == arena.enemyBuilding.get()) continue;
    if (!threat || apart(enemy->transform().position(), base) < apart(threat->transform().position(), base))
      threat = enemy.get();
  }
  std::vector<Ref<KY_SpawnPoint>> padded;
  for (const Ref<KY_PvpDoubleCube>& pad : pads) {
    if (!pad || pad->tagT != "Player" || !pad->main || !pad->main->activeSelf()) continue;
    if (pad->showTime - pad->countTime < kPadReachSeconds) continue;
    const Ref<KY_SpawnPoint> point = nearestTo(arena.allSpawnPt, pad->transform().position());
    if (point && apart(point->transform().position(), pad->transform().position()) < kPadNear)
      padded.push_back(point);
  }
  if (!padded.empty()) return threat ? nearestTo(padded, threat->transform().position()) : padded.front();
  if (threat && apart(threat->transform().position(), base) < kThreatReach)
    return nearestTo(arena.allSpawnPt, threat->transform().position());
  if (!waterFull) return nullptr;
  return nearestTo(arena.allSpawnPt,
                   arena.enemyBuilding ? arena.enemyBuilding->transform().position() : base);
}

}  // namespace

DuelResult PlayDuel(Pilot& run, int playerLevel, DuelStyle style, std::uint64_t seed,
                    const std::function<void(float)>& watch) {
  const AutoplayParty party = TypicalParty(playerLevel);
  UserProfile& profile = SaveDataManager::GetProfile();
  profile = ProfileFromJson(party.profile, SaveDataManager::CreateNewProfile());
  const int step = StepWithShip(std::min(playerLevel, 8));
  for (const auto& [building, level] : SimLadder::GetBuilldingLvByStep(step)) {
    if (level > 0) profile.itemStatusMap[building] = GameItemStatus(level, building);
  }
  sharedRandom().Seed(seed);
  // Everyone on the ladder at the player's step; the player in the middle.
  SimLadder::Ladder ladder = SimLadder::RandomNewSimRanking();
  for (SimRankingClass& entry : ladder) {
    entry.step = step;
    entry.power = SimLadder::PowerAtStep(step);
  }
  // Ranked as the ladder's screen leaves it, from which the duel is entered.
  std::rotate(ladder.begin() + kDuelRank - 1, ladder.end() - 1, ladder.end());
  SimLadder::AssignRanks(ladder, QN_TimeUtils::GetTimeNow());
  SimLadder::SaveData(ladder);
  profile.mySimRanking.power = FormulaUtil::CalculateMyPower();

  KY_PvpSpawnHeroManager::battleHeros = party.units;
  for (ItemPair& unit : KY_PvpSpawnHeroManager::battleHeros) {
    if (ItemKeys::CheckIfHero(unit.itemId)) unit.heroStar = UserProfile::GetHeroStar(unit.itemId);
  }
  KY_ReadyGoBattleManager::startFrom = ItemType::Ship;
  world().LoadScene("qq_attack");
  run.Frames(2);
  if (!KY_PvpManager::pvpInstance) throw std::runtime_error("`qq_attack` is no duel");
  KY_PvpManager& arena = *KY_PvpManager::pvpInstance;
  const Ref<KY_PvpEndUI> endCard = KY_PvpBattleUI::instance ? KY_PvpBattleUI::instance->pvpEndtUI : nullptr;

  Random finger(seed * 0x9E3779B97F4A7C15ull + 7);
  DuelResult result;
  const auto over = [&] {
    return (endCard && endCard->shown) ||
           (KY_Finish::_instance && KY_Finish::_instance->object().activeInHierarchy());
  };
  const std::vector<Ref<KY_PvpDoubleCube>> pads = world().FindAll<KY_PvpDoubleCube>();
  while (!over() && arena.TimerBySec < static_cast<float>(arena.TimeLimitBySec + kDuelOvertime)) {
    run.Wait(kDuelLook);
    if (watch) watch(arena.TimerBySec);
    const Ref<KY_PvpSpawnHeroManager> bar = KY_PvpSpawnHeroManager::instance;
    if (style == DuelStyle::Idle || !arena.startBattle || !bar || arena.allSpawnPt.empty()) continue;
    const int card = SensibleCard(*bar);
    if (card < 0) continue;
    const Ref<KY_SpawnPoint> point = SensiblePoint(arena, pads, bar->currentWater >= kMostWater);
    if (!point) continue;
    run.Execute(Format("tap Card{}", card));
    const int water = bar->currentWater;
    run.TapAt(Finger(point->transform().position()));
    result.played += bar->currentWater < water;
  }
  result.won = endCard && endCard->shown && endCard->WinObj && endCard->WinObj->activeSelf();
  result.ownBaseHp = KY_PvpManager::HpOf(arena.myBuilding);
  result.enemyBaseHp = KY_PvpManager::HpOf(arena.enemyBuilding);
  // The bases are on the lists too.
  result.ownUnits = std::max(0, static_cast<int>(arena.allHeros.size()) - 1);
  result.enemyUnits = std::max(0, static_cast<int>(arena.allEnemies.size()) - 1);
  if (arena.enemyAI) {
    result.opponent = Format("power {}:", arena.enemyAI->enemyData.power);
    for (const PvpSpawnDetail& card : arena.enemyAI->enemySpawnList)
      result.opponent += Format(" {}", card.spawnPrefabId);
  }
  result.timedOut = arena.TimerBySec >= static_cast<float>(arena.TimeLimitBySec);
  result.seconds = std::min(arena.TimerBySec, static_cast<float>(arena.TimeLimitBySec));
  KY_PvpSpawnHeroManager::battleHeros.clear();
  return result;
}
