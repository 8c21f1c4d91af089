// Plays a new game through the tutorial as a new player would: by touch alone, doing what the pointing hand,
// the story and the panels show, with no video watched and no gem spent. Where nothing is shown it gathers
// what the panel over the next building asks for: it merges equal items, taps the drop-box button and the
// buildings that produce, and lets the clock run on only to wait for boxes, production or a hero. Past the
// tutorial the same player goes on through the upgrade sequence. The autoplay tool prints how it went, and
// tests hold it to reaching the end of the tutorial and a stretch beyond.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/pilot.h"

struct TutorialPlayOptions {
  Pilot::Options run;  // its home keeps the game between restarts
  int untilStep = 25;
  // The player's own chance: where wrong touches fall and when the game is killed.
  std::uint64_t seed = 1;
  // Between the right touches, now and then a tap, a drag or a swap that the game did not ask for.
  bool wrongTouches = false;
  // The game is killed, with no chance to save, after a random number of actions up to this, and started
  // again on the same home. 0: never.
  int restartWithin = 0;
  // Past the tutorial, on until the upgrade sequence stands at this step (its length: through its last);
  // 0: the tutorial alone.
  int untilUpgrade = 0;
  // Every so many actions the game is quit as a player quits it and started again on the same home, the
  // clock going on, and the saved profile is held to what it was but for what time brings. 0: never.
  int quitEvery = 0;
  // Gems that the game gave are spent on the tool that the panel asks for, where the shop sells it for gems.
  bool spendGivenGems = false;
  int actionLimit = 30000;
  std::function<void(const std::string&)> log;  // told each action
  std::filesystem::path shotAtStop;             // a picture of the screen where it stops short
};

// What one castle level took, from the upgrade that reached it to the one that left it.
struct CastleLevelPlay {
  int level = 0;
  int playerLevel = 0, shipLevel = 0;  // as the castle reached the level: the raid maps go by the first
  int actions = 0;
  int raids = 0;
  int raidsWon = 0;
  double playedSeconds = 0;
  double skippedSeconds = 0;
  int videos = 0;
  std::map<int, int> boughtWithCoins, boughtWithGems;  // template key: count
};

struct TutorialPlayResult {
  int step = 0;         // the tutorial step reached
  int upgradeStep = 0;  // where the upgrade sequence stands
  int actions = 0;
  int wrongTouches = 0;
  int restarts = 0;
  int raids = 0;
  int raidsWon = 0;
  double playedSeconds = 0;   // frames run
  double skippedSeconds = 0;  // the clock moved on without frames
  int gemsSpent = 0;          // what the wallet lost in gems, summed over the actions
  int videos = 0;             // rewarded videos asked for
  int bought = 0;             // things bought in the shop, with coins
  int boughtWithGems = 0;
  int rewards = 0;  // claimed: login days, the season pass's tiers and the adviser's tasks
  int quits = 0;    // quits as a player quits, each followed by a restart and a look at the profile
  // Saved members that a quit and restart changed beyond what time brings, each with the values.
  std::vector<std::string> profileChanged;
  std::vector<CastleLevelPlay> castleLevels;
  std::string stuck;  // why it stopped short, if it did
};

TutorialPlayResult PlayTutorial(const TutorialPlayOptions& options);

// What differs between a saved profile before a quit and the same after the restart, beyond what time
// brings, each member named with its values; maps are compared key by key.
std::vector<std::string> ProfileChanges(const engine::Json& before, const engine::Json& after);
