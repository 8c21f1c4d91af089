// Plays a new game through the tutorial as a new player would: by touch alone, doing what the pointing hand,
// the story and the panels show, with no video watched and no gem spent. Where nothing is shown it gathers
// what the panel over the next building asks for: it merges equal items, taps the drop-box button and the
// buildings that produce, and lets the clock run on only to wait for boxes, production or a hero. The
// autoplay tool prints how it went, and a test holds it to reaching the end of the tutorial.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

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
  int actionLimit = 30000;
  std::function<void(const std::string&)> log;  // told each action
  std::filesystem::path shotAtStop;             // a picture of the screen where it stops short
};

struct TutorialPlayResult {
  int step = 0;  // the tutorial step reached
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
  std::string stuck;          // why it stopped short, if it did
};

TutorialPlayResult PlayTutorial(const TutorialPlayOptions& options);
