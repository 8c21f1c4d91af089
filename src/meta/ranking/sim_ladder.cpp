/*
 * Builds, loads, grows, sorts and ranks the ladder of simulated players plus the player, without
 * touching the screen. LoadData reads the encrypted file or falls back to RandomNewSimRanking;
 * after that a caller runs GrowSimPlayers, SortByScore and AssignRanks in this order, because
 * ranks are simply positions in the sorted list. The player's entry is recognised by its
 * RefreshSec mark alone, and the saved game's own record is the source for its score, name and
 * flag. The functions share the save file, the profile and the lazily built reward lists.
 */
#include "meta/ranking/sim_ladder.h"

#include <algorithm>
#include <limits>

#include "data/product_settings.h"
#include "data/save/json_converter.h"
#include "data/save/save_data_manager.h"
#include "data/save/save_file.h"
#include "data/tables/building_table.h"
#include "data/tables/player_names.h"
#include "engine/content/resources.h"
#include "engine/core/random.h"
#include "engine/core/run_state.h"
#include "services/clock/game_clock.h"
#include "services/formulas/formula_util.h"

using namespace engine;

namespace {

// The one file of the run, which remembers what its last reading found.
struct LadderFile {
  SaveFile file{SimLadder::kFileName, ProductSettings::kRankingPassword};
};

SaveFile& File() { return RunState<LadderFile>().file; }

UserProfile& Profile() { return SaveDataManager::GetProfile(); }

// A file may hold any number: within the calendar, a span can be added to it.
Ticks AsTime(Ticks stored) { return std::clamp<Ticks>(stored, 0, kLastTick); }

// Both ends are included: Range leaves out its upper end, hence the + 1. Roll(0, 5) gives 0 to 5.
int Roll(int from, int to) { return sharedRandom().Range(from, to + 1); }

const std::string& Pick(const std::vector<std::string>& names) {
  return names[sharedRandom().Range(0, static_cast<int>(names.size()))];
}

// Even indexes take a whole name from one list, odd ones join two parts with a space.
std::string RandomName(int index) {
  using Names = StaticPlayerIconData;
  if (index % 2 == 0) return Pick(Names::FakeName);
  return Pick(Names::SimNameOne) + " " + Pick(Names::SimNameTwo);
}

// Refuses what is no ladder with the player's entry, so that the file is kept aside. The duel draws its
// opponent from the others, so there must be one.
SimLadder::Ladder ReadLadder(const Json& json) {
  SimLadder::Ladder ladder;
  if (json.kind() != Json::Kind::Array) throw JsonError("the ladder is no array");
  MyJsonConverter::JsonToList(ladder, json);
  // Exactly one entry may carry the player's mark. With none the player would get no rank, and
  // with two the own record would be written twice in one pass of AssignRanks.
  if (std::ranges::count_if(ladder, SimLadder::IsPlayer) != 1)
    throw JsonError("the ladder has not one entry of the player");
  if (ladder.size() < 2) throw JsonError("the ladder has nobody but the player");
  return ladder;
}

// The buildings of a simulated player, in the order that their levels are listed.
constexpr ItemType kLadderBuildings[] = {ItemType::Castle, ItemType::Pier,    ItemType::Ship,
                                         ItemType::Farm,   ItemType::Barrack, ItemType::MagicTower};

}  // namespace

SimLadder::Ladder SimLadder::LoadData() {
  Ladder ladder;
  // Load reports false when there is no usable ladder, which includes ReadLadder throwing. The
  // replacement is saved at once, so that the next reading finds the same opponents instead of
  // rolling new ones.
  if (!File().Load([&ladder](const Json& json) { ladder = ReadLadder(json); })) {
    ladder = RandomNewSimRanking();
    SaveData(ladder);
    return ladder;
  }
  // The saved game holds the player's score, which a duel may have changed since.
  for (SimRankingClass& entry : ladder) {
    if (IsPlayer(entry)) entry.score = Profile().mySimRanking.score;
  }
  return ladder;
}

void SimLadder::SaveData(const Ladder& ladder) { File().Save(MyJsonConverter::ListToJsonArray(ladder)); }

SimLadder::Ladder SimLadder::RandomNewSimRanking() { return RandomNewSimRanking(QN_TimeUtils::GetTimeNow()); }

SimLadder::Ladder SimLadder::RandomNewSimRanking(Ticks now) {
  Ladder ladder;
  ladder.reserve(kSimulatedPlayers + 1);
  for (int i = 0; i < kSimulatedPlayers; ++i) {
    SimRankingClass entry;
    // Draws again until the name is unused. The name lists must hold enough different names, at
    // least 50 for the even indexes, or this loop would not end.
    do {
      entry.name = RandomName(i);
    } while (std::ranges::find(ladder, entry.name, &SimRankingClass::name) != ladder.end());
    // Three tiers by index: 0 to 50 get steps 20 to 55, 51 to 80 get 10 to 29, and 81 to 98 get 1
    // to 14. The tiers overlap, so the order by strength is only rough.
    entry.step = i <= 50 ? Roll(20, 55) : i <= 80 ? Roll(10, 29) : Roll(1, 14);
    entry.power = PowerAtStep(entry.step);
    entry.score = 0;
    entry.SimPlayerHardworking = static_cast<SimPlayerHardworking>(Roll(0, 5));
    entry.lastRefreshTime = now;
    // An interval of 10 to 29 whole minutes, in seconds. It has to be above zero, since
    // GrowSimPlayers divides by it and skips entries without a positive one.
    entry.RefreshSec = Roll(10, 29) * 60;
    entry.iconId = Roll(0, AllCountryEnum::Icon_Flag_USA);
    ladder.push_back(std::move(entry));
  }

  UserProfile& profile = Profile();
  SimRankingClass& own = profile.mySimRanking;
  // Rank 0 stands for not ranked yet. The reward lookup gives it the last list, so rewards of an
  // ended season must be read before a new ladder is made.
  own.currentRank = own.beforeRank = own.score = 0;
  own.RefreshSec = kPlayerMark;
  own.name = profile.playerName;
  own.iconId = profile.iconId;
  SaveDataManager::SaveUserProfile_Locally();

  SimRankingClass player;
  player.name = profile.playerName;
  player.iconId = profile.iconId;
  player.power = FormulaUtil::CalculateMyPower();
  player.score = 0;
  player.RefreshSec = kPlayerMark;
  ladder.push_back(std::move(player));
  return ladder;
}

OrderedMap<int, int> SimLadder::GetBuilldingLvByStep(int step) {
  OrderedMap<int, int> levels;
  for (const ItemType building : kLadderBuildings) {
    const std::vector<int>* steps = StaticBuildingData::buildingLevelStep.Find(building);
    // A building's level is the number of its listed steps already reached. With steps 3, 8 and
    // 15, step 10 gives level 2. A building without a list gets level 0, so the map still has an
    // entry for it.
    levels[building] =
        steps ? static_cast<int>(std::ranges::count_if(*steps, [step](int at) { return at <= step; })) : 0;
  }
  return levels;
}

int SimLadder::PowerAtStep(int step) {
  // The calls of at() rely on the map holding all six buildings, so one taken out of
  // kLadderBuildings would make them throw. CalculatePower takes the farm before the ship, unlike
  // that list.
  const OrderedMap<int, int> level = GetBuilldingLvByStep(step);
  return FormulaUtil::CalculatePower(level.at(ItemType::Castle), level.at(ItemType::Pier),
                                     level.at(ItemType::Farm), level.at(ItemType::Ship),
                                     level.at(ItemType::Barrack), level.at(ItemType::MagicTower));
}

void SimLadder::InitReward() {
  using enum ItemType;
  // The position is the tier that CheckGetWhichRewardByRank looks up: rank 1, ranks 2 to 5, 6 to
  // 20, 21 to 50, and the rest. Both must change together.
  rewardList = {
      {{Gem, 50}, {Coin, 1000}, {Wood, 256}, {Rock, 256}},
      {{Gem, 25}, {Coin, 750}, {Wood, 127}, {Rock, 127}},
      {{Gem, 10}, {Coin, 500}, {Wood, 63}, {Rock, 63}},
      {{Coin, 250}, {Wood, 31}, {Rock, 31}},
      {{Coin, 100}, {Wood, 15}, {Rock, 15}},
  };
}

const std::vector<GameItem>& SimLadder::CheckGetWhichRewardByRank(int rank) {
  if (rewardList.empty()) InitReward();
  const std::size_t list = rank == 1                  ? 0
                           : rank >= 2 && rank <= 5   ? 1
                           : rank >= 6 && rank <= 20  ? 2
                           : rank >= 21 && rank <= 50 ? 3
                                                      : 4;
  return rewardList.at(list);
}

void SimLadder::GrowSimPlayers(Ladder& ladder, Ticks now) {
  for (SimRankingClass& entry : ladder) {
    // Passes over the player, whose mark is -1, and keeps a zero interval from a file out of the
    // division below.
    if (entry.RefreshSec <= 0) continue;
    const Ticks last = AsTime(entry.lastRefreshTime);
    // An entry whose interval has not run out stays as it is. So does one last refreshed later
    // than now, as after the clock was set back.
    if (last + entry.RefreshSec * kTicksPerSecond >= now) continue;
    // No ladder lasts longer than a season, whatever a clock that was set wrong or a file may claim; so
    // a step of the clock costs no more than a season of growth.
    const Ticks gone = std::min(now - last, kSeason);
    const int diligence = std::clamp<int>(entry.SimPlayerHardworking, 0, SimPlayerHardworking::Level5);
    // Whole intervals only: with 900 seconds, diligence 3 and two hours gone, 7200 / 900 = 8
    // intervals make 24 steps. Diligence 0 makes none, so the score stands still.
    const auto steps = diligence * (gone / kTicksPerSecond / entry.RefreshSec);
    std::int64_t score = entry.score;
    for (std::int64_t step = 0; step < steps; ++step) {
      // One step adds -5 to 6 plus a drift from power in whole numbers: power 2100 gives 3 - 2 =
      // 1, power 600 gives 0 - 2 = -2. The sum is held in 64 bits and clamped on every step, so it
      // neither goes below 0 nor overflows.
      score = std::clamp<std::int64_t>(score + sharedRandom().Range(-5, 7) + entry.power / 700 - 2, 0,
                                       std::numeric_limits<int>::max());
    }
    entry.score = static_cast<int>(score);
    entry.RefreshSec = Roll(10, 29) * 60;
    entry.lastRefreshTime = now;
  }
}

void SimLadder::SortByScore(Ladder& ladder) {
  // Stability matters on a new ladder: all scores are 0, so the generated order stays and the
  // player remains last.
  std::ranges::stable_sort(ladder, std::ranges::greater(), &SimRankingClass::score);
}

void SimLadder::AssignRanks(Ladder& ladder, Ticks now) {
  UserProfile& profile = Profile();
  SimRankingClass& own = profile.mySimRanking;
  bool hasPlayer = false;
  for (int i = 0; i < static_cast<int>(ladder.size()); ++i) {
    SimRankingClass& entry = ladder[i];
    if (IsPlayer(entry)) {
      own.beforeRank = entry.beforeRank;
      // The old rank has to be kept before currentRank is overwritten below.
      entry.beforeRank = entry.currentRank;
      entry.name = profile.playerName;
      entry.iconId = profile.iconId;
    } else if (AsTime(entry.lastRefreshBeforeRankTime) + kMarkAge < now) {
      entry.beforeRank = entry.currentRank;
      entry.lastRefreshBeforeRankTime = now;
    }
    entry.currentRank = i + 1;
    // An entry ranked for the first time has no earlier rank. Comparing it with itself gives no
    // arrow instead of a jump from 0.
    if (entry.beforeRank == 0) entry.beforeRank = entry.currentRank;
    if (IsPlayer(entry)) {
      own.currentRank = entry.currentRank;
      hasPlayer = true;
    }
  }
  if (hasPlayer) SaveDataManager::SaveUserProfile_Locally();
}

SimLadder::RankMark SimLadder::MarkOf(const SimRankingClass& entry) {
  // A smaller rank is better: from 12 to 9 is Up by 3, from 9 to 12 is Down by 3. An entry with
  // score 0 shows no arrow, however its rank moved.
  if (entry.beforeRank == entry.currentRank || entry.score == 0) return {};
  if (entry.currentRank < entry.beforeRank) return {Mark::Up, entry.beforeRank - entry.currentRank};
  return {Mark::Down, entry.currentRank - entry.beforeRank};
}

Asset<Sprite> SimLadder::FlagSprite(int iconId) {
  const auto flag = static_cast<AllCountryEnum>(IsDefined<AllCountryEnum>(iconId) ? iconId : 0);
  return resources().Load<Sprite>("Sprite/Country/" + NameOf(flag));
}
