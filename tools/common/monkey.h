// Touches the game at random for a long while, as a child with the phone would, and checks after each touch
// that the game still holds together: no error logged, the wallet never below nothing, a drag that merges
// takes two and gives one and one that does not changes nothing but places, the saved profile the same as the
// one in memory whenever the game saves, and the board seen, its index and the profile's board map alike
// once a burst of touches is over and the way home to the board has been found by the game's own buttons.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/pilot.h"

struct MonkeyOptions {
  Pilot::Options run;  // its home keeps the game between restarts
  std::uint64_t seed = 1;
  int touches = 1000;
  int burst = 60;                               // touches between walks home
  int homeWithin = 40;                          // touches that a walk home may take
  std::function<void(const std::string&)> log;  // told each touch
  std::filesystem::path shotAtFault;            // a picture of the screen at the first fault
};

struct MonkeyResult {
  int touches = 0;
  int pauses = 0;
  int resizes = 0;
  int clockJumps = 0;
  int restarts = 0;
  int walksHome = 0;
  int dragsJudged = 0;  // drags whose outcome was checked, nothing else having changed the board meanwhile
  int merges = 0;
  int saves = 0;  // saves compared with the profile in memory
  double playedSeconds = 0;
  // Each names the seed, the touch and what was done last. The run stops at the first.
  std::vector<std::string> faults;
};

MonkeyResult RunMonkey(const MonkeyOptions& options);

// Where a monkey's game starts: a new game, or the members of a profile of a game under way.
struct MonkeyProfile {
  std::string name;
  std::optional<engine::Json> members;
  engine::Ticks now = engine::ScriptedHost::DefaultStart();  // when its player last left it, for a profile
};

// "new", "middle" or "late", made by the tutorial player and kept beside the tools, or a file of members.
// Throws when it cannot be read.
MonkeyProfile LoadMonkeyProfile(const std::string& kind);
