// The ranking ladder apart from its screen: 99 simulated players and the player, kept in an encrypted file
// beside the saved game. Simulated players grow by themselves between two openings of the ladder; the player
// gains or loses score only in duels. The duel draws its opponent from here too.
#pragma once

#include <string_view>
#include <vector>

#include "data/profile/saved_records.h"
#include "data/vocabulary/records.h"
#include "engine/content/asset.h"
#include "engine/core/date_time.h"
#include "engine/core/ordered_map.h"
#include "engine/flat/sprite.h"

struct SimLadder {
  using Ladder = std::vector<SimRankingClass>;

  // What a rank's arrow shows: the places gained or lost since the rank it compares with.
  enum class Mark { NoChange, Up, Down };
  struct RankMark {
    Mark mark = Mark::NoChange;
    int places = 0;
  };

  static constexpr std::string_view kFileName = "SimRealRanking";
  static constexpr int kSimulatedPlayers = 99;
  static constexpr int kPlayerMark = -1;  // the RefreshSec of the player's own entry
  static constexpr engine::Ticks kSeason = 3 * engine::kTicksPerDay;
  // A simulated player's arrow compares with its rank of at least this long ago.
  static constexpr engine::Ticks kMarkAge = 10 * engine::kTicksPerMinute;

  // The ladder in the file. Without one a new ladder is made and saved, which resets the player's ladder
  // score. A file that is damaged, or holds no ladder with the player's entry in it, is kept aside and
  // counts as none.
  static Ladder LoadData();
  // Failures are warnings.
  static void SaveData(const Ladder& ladder);
  // The simulated players, strongest first, and the player last, all without score. Resets the player's own
  // record and saves the game.
  static Ladder RandomNewSimRanking();
  static Ladder RandomNewSimRanking(engine::Ticks now);

  // The levels of the castle, pier, ship, farm, barrack and magic tower of a player who has reached a step
  // of the upgrade sequence.
  static engine::OrderedMap<int, int> GetBuilldingLvByStep(int step);
  // The power of those buildings.
  static int PowerAtStep(int step);

  // Builds `rewardList`, which the season's end grants by rank.
  static void InitReward();
  // Any rank outside 1 to 50, also 0 for a player who never opened the ladder, has the last list.
  static const std::vector<GameItem>& CheckGetWhichRewardByRank(int rank);
  static inline std::vector<std::vector<GameItem>> rewardList;

  // Each simulated player whose interval has run out takes a step of a random walk for every interval gone,
  // times its diligence, and draws a new interval.
  static void GrowSimPlayers(Ladder& ladder, engine::Ticks now);
  // Highest score first; equal scores keep their order.
  static void SortByScore(Ladder& ladder);
  // Numbers a sorted ladder and moves the ranks that the arrows compare with. The player's entry takes the
  // saved game's name and flag, and the player's own record its ranks; the game is saved.
  static void AssignRanks(Ladder& ladder, engine::Ticks now);
  static RankMark MarkOf(const SimRankingClass& entry);

  static bool IsPlayer(const SimRankingClass& entry) { return entry.RefreshSec == kPlayerMark; }
  // A value that names no flag shows the world's.
  static engine::Asset<engine::Sprite> FlagSprite(int iconId);
};
