// Plays the battle maps without drawing: a party lands by tapping the landing points, as a player does, and
// fights on its own until the battle ends. The autoplay tool prints what comes of it, and a test holds every
// map to ending in time with no unit stuck.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/pilot.h"
#include "data/vocabulary/records.h"

// Who goes along, and the saved game that says how strong the heroes are.
struct AutoplayParty {
  std::vector<ItemPair> units;  // troops first, then heroes, as the pre-battle screen hands them over
  engine::Json profile;         // members of a new profile
};

// The player's level that a map is made for: three raid maps a level up to 8, then six hard ones at 9. A mine
// cave is entered with the raid map picked three levels lower, and the boss island from castle level 4.
int MapPlayerLevel(const std::string& map);
// The map's names: raids, mine caves, the boss and the tutorial's raid.
std::vector<std::string> AllBattleMaps();

// What a player of that level takes along: as many troops and heroes as that level's ship carries, of the
// newest kinds the shop has sold by then, merged as far as such a player merges them. A strength of one half
// takes the strongest of them that together weigh no more than half the whole, by hit points times blow.
AutoplayParty TypicalParty(int playerLevel, float strength = 1);
// The tutorial's raid: the first hero and two rabbit warriors.
AutoplayParty TutorialParty();
// The boss is met once the castle has its fourth level and the ship still its third, whose fourth comes after
// the magic tower that beating him wakes, with the first hero alone, since another costs gems: as many troops
// as that ship takes, of the newest kinds that the barrack then makes, merged to their top level, and the
// first hero at level 4.
AutoplayParty BossParty(float strength = 1);
// The typical party for the map, the boss's, or the tutorial's.
AutoplayParty PartyFor(const std::string& map, float strength = 1);

struct AutoplayResult {
  bool ended = false;  // the controller began its end before the time ran out, or at it
  bool won = false;
  bool timedOut = false;  // ended by the clock
  float seconds = 0;      // battle time
  int landed = 0;
  std::vector<std::string> stuck;  // own units that wanted to walk and did not for a long while
};

// Plays one battle in a run that has booted: the statics are set as the pre-battle screen sets them, the map
// is loaded, and the party is landed by taps spread over the landing points. Seed 1 lands them as fast as a
// finger can, on the points in order; other seeds begin elsewhere and tap at a player's pace.
// `watch` is told the battle time at each look at the field.
AutoplayResult PlayBattle(Pilot& run, const std::string& map, const AutoplayParty& party, std::uint64_t seed,
                          const std::function<void(float)>& watch = {});

// How a player plays a duel: cards onto the landing points whenever the water allows, or nothing at all.
enum class DuelStyle { Sensible, Idle };

struct DuelResult {
  bool won = false;
  bool timedOut = false;               // ended by the clock, not by a base
  float seconds = 0;                   // battle time
  int played = 0;                      // cards played
  int ownBaseHp = 0, enemyBaseHp = 0;  // what each base had left at the end
  int ownUnits = 0, enemyUnits = 0;    // units that fought on each side, twins made by the pads among them
  std::string opponent;                // the opponent's cards and what the player played, for a closer look
};

// The duel of a player of that level with the typical party, against an opponent of like power: every other
// player on the ladder stands at the step of the upgrade sequence where the ship has the party's level, as
// the player does. The seed draws the opponent and its cards, and where the finger lands each card.
// `watch` is told the duel's clock at each look at the field.
DuelResult PlayDuel(Pilot& run, int playerLevel, DuelStyle style, std::uint64_t seed,
                    const std::function<void(float)>& watch = {});
