// autoplay: plays the battle maps without drawing, with a party typical of each map's level and with one half
// as strong, over several seeds, and prints the win rate and the battle time of each. With --tutorial it
// plays new games through the tutorial instead, and prints how far each got and what it took; with --game it
// plays them on through the upgrade sequence, and prints what each castle level took.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <numeric>

#include "common/autoplay.h"
#include "common/monkey.h"
#include "common/temporary_folder.h"
#include "common/tutorial_play.h"
#include "data/tables/building_table.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

// When the fight is in full swing, for a picture of it.
constexpr float kMidwaySeconds = 12;
// A duel's pictures: the versus card once it has come in, the battle under way, and the end card once it
// has settled.
constexpr float kVersusShown = 1.5f;
constexpr float kDuelMidway = 30;
constexpr double kEndCardShown = 1.5;

const char* StyleName(DuelStyle style) { return style == DuelStyle::Sensible ? "sensible" : "idle"; }

// One set for all the modes; each mode reads the fields it needs and passes over the rest.
struct Options {
  // Read keeps this at 1 or more, which the averages and percentages rely on when they divide.
  int seeds = 3;
  int firstSeed = 1;
  std::filesystem::path shots;  // pictures of each field midway and as its battle ends
  int width = 540, height = 960;
  std::string filter;
  // Each value gives every chosen map a row of its own; a value below 1 is printed as "half".
  std::vector<float> strengths{1, 0.5f};
  bool tutorial = false;
  bool game = false;  // on through the upgrade sequence, past the tutorial
  // Handed on only with --game; a plain tutorial run keeps the default of TutorialPlayOptions.
  int quitEvery = 1000;
  bool duel = false;
  bool monkey = false;
  int touches = 20000;                // a monkey's touches for each seed
  std::string monkeyProfile = "new";  // new, middle, late, or a file
  bool wrongTouches = false;
  int restartWithin = 0;
  bool verbose = false;
  std::optional<int> untilStep;  // the tutorial's step, or with --game the upgrade sequence's
  std::optional<Json> profile;   // members of the new profile that the tutorial's games start from
  std::filesystem::path home;    // kept after a tutorial's run, in place of a temporary one
};

// Goes through the words in turn, and an option with a value also consumes the next word. A number
// that std::stoi cannot read throws, which main reports like a usage error, with status 2.
Options Read(int count, char** arguments) {
  Options options;
  for (int i = 1; i < count; ++i) {
    const std::string word = arguments[i];
    // An option that needs a value but stands last matches none of its branches and so ends in the
    // usage error.
    const bool hasValue = i + 1 < count;
    if (word == "--seeds" && hasValue) {
      options.seeds = std::max(1, std::stoi(arguments[++i]));
    } else if (word == "--first-seed" && hasValue) {
      options.firstSeed = std::max(0, std::stoi(arguments[++i]));
    } else if (word == "--party" && hasValue) {
      const std::string party = arguments[++i];
      if (party == "full")
        options.strengths = {1};
      else if (party == "half")
        options.strengths = {0.5f};
      else if (party != "both")
        throw std::invalid_argument("--party is full, half or both");
    } else if (word == "--duel") {
      options.duel = true;
    } else if (word == "--monkey") {
      options.monkey = true;
    } else if (word == "--touches" && hasValue) {
      options.touches = std::max(1, std::stoi(arguments[++i]));
    } else if (word == "--tutorial") {
      options.tutorial = true;
    } else if (word == "--game") {
      // Sets both, because main chooses PlayTutorials by `tutorial`, and `game` only changes the
      // goals and limits within it.
      options.tutorial = options.game = true;
    } else if (word == "--quit-every" && hasValue) {
      options.quitEvery = std::max(0, std::stoi(arguments[++i]));
    } else if (word == "--wrong-touches") {
      options.wrongTouches = true;
    } else if (word == "--restarts" && hasValue) {
      options.restartWithin = std::max(0, std::stoi(arguments[++i]));
    } else if (word == "--until" && hasValue) {
      options.untilStep = std::stoi(arguments[++i]);
    } else if (word == "--profile" && hasValue) {
      options.monkeyProfile = arguments[++i];
    } else if (word == "--home" && hasValue) {
      options.home = arguments[++i];
    } else if (word == "--verbose") {
      options.verbose = true;
    } else if (word == "--shots" && hasValue) {
      options.shots = arguments[++i];
      // Made at once, so that the pictures have a folder to go to however late the first is taken.
      std::filesystem::create_directories(options.shots);
    } else if (word == "--size" && hasValue &&
               std::sscanf(arguments[++i], "%dx%d", &options.width, &options.height) == 2) {
    } else if (word[0] != '-' && options.filter.empty()) {
      // Only the first bare word is the filter; a second one is a usage error.
      options.filter = word;
    } else {
      // A --size without two numbers also lands here: "540x960" gives both, while "540" gives one
      // and fails the test above.
      throw std::invalid_argument(
          "usage: autoplay [TEXT-IN-MAP] [--seeds N] [--party full|half|both] [--shots DIR] [--size "
          "540x960]\n       autoplay --tutorial [--seeds N] [--first-seed N] [--wrong-touches] [--restarts "
          "N] [--verbose] "
          "[--until STEP] [--profile FILE] [--home DIR] "
          "[--size 540x960]\n       autoplay --game [--seeds N] [--first-seed N] [--until STEP] "
          "[--quit-every N] "
          "[--verbose] [--shots DIR] [--profile FILE] [--home DIR] [--size 540x960]\n       autoplay --duel "
          "[--seeds N] [--verbose] [--shots DIR] [--size 540x960]"
          "\n       autoplay --monkey [--seeds N] [--first-seed N] [--touches N] [--profile "
          "new|middle|late|FILE] [--verbose] [--shots DIR] [--size 540x960]");
    }
  }
  // Decided after the loop, since --monkey may come after --profile. Without --monkey the names
  // middle and late have no special meaning and are read as file paths, while "new" leaves the
  // profile unset.
  if (!options.monkey && options.monkeyProfile != "new")
    options.profile = ReadJsonFile(options.monkeyProfile);
  return options;
}

// Random touches, pauses, resizes, clock jumps and restarts, one game a seed, each checked as it goes.
int PlayMonkeys(const Options& options) {
  const MonkeyProfile start = LoadMonkeyProfile(options.monkeyProfile);
  std::printf("%-8s %5s %8s %8s %6s %7s %5s %6s %6s %6s %6s %9s %7s  %s\n", "profile", "seed", "touches",
              "restarts", "pauses", "resizes", "jumps", "walks", "drags", "merges", "saves", "played s",
              "real s", "faults");
  int faults = 0;
  // With --first-seed 5 and --seeds 3 the seeds are 5, 6 and 7, so a single failing seed can be
  // played again by itself.
  for (int seed = options.firstSeed; seed < options.firstSeed + options.seeds; ++seed) {
    // A new folder for each seed, so no game finds the save of the one before.
    const TemporaryFolder home;
    // The seed goes to the game and to the monkey's touches, and also moves the starting clock on
    // by that many seconds.
    MonkeyOptions monkey{.run = {.home = home.path(),
                                 .width = options.width,
                                 .height = options.height,
                                 .seed = static_cast<std::uint64_t>(seed),
                                 .now = start.now + seed * kTicksPerSecond,
                                 .profile = start.members},
                         .seed = static_cast<std::uint64_t>(seed),
                         .touches = options.touches};
    if (options.verbose)
      monkey.log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    if (!options.shots.empty())
      monkey.shotAtFault = options.shots / Format("monkey-{}-{}.png", start.name, seed);
    // Real time is taken from the steady clock, which a change of the system's time does not
    // disturb. It is printed beside the game's own played seconds.
    const auto began = std::chrono::steady_clock::now();
    const MonkeyResult result = RunMonkey(monkey);
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%-8s %5d %8d %8d %6d %7d %5d %6d %6d %6d %6d %9.0f %7.0f  %zu\n", start.name.c_str(), seed,
                result.touches, result.restarts, result.pauses, result.resizes, result.clockJumps,
                result.walksHome, result.dragsJudged, result.merges, result.saves, result.playedSeconds, real,
                result.faults.size());
    for (const std::string& fault : result.faults) std::fprintf(stderr, "fault: %s\n", fault.c_str());
    // Each row is shown as soon as its game ends, even when the output goes to a file or a pipe.
    std::fflush(stdout);
    // Sums the faults of all seeds, not the games that had one; main needs only to know whether it
    // is 0.
    faults += static_cast<int>(result.faults.size());
  }
  return faults;
}

// What a game bought, as "template key x count", by coins and by gems.
std::string Purchases(const std::map<int, int>& coins, const std::map<int, int>& gems) {
  std::string text;
  // Coins come first and gems after, marked by the suffix: key 5 bought twice with coins and key 7
  // once with gems give " 5x2 7x1g". Two empty maps give " -", so the column is not left blank.
  for (const auto& [bought, currency] : {std::pair{&coins, ""}, {&gems, "g"}}) {
    for (const auto& [key, count] : *bought) text += Format(" {}x{}{}", key, count, currency);
  }
  return text.empty() ? " -" : text;
}

// What each castle level of a game took.
void PrintCastleLevels(const TutorialPlayResult& result) {
  std::printf("  %6s %6s %4s %7s %6s %4s %9s %9s %6s  %s\n", "castle", "player", "ship", "actions", "raids",
              "won", "played h", "skipped h", "videos", "bought (g: with gems)");
  for (const CastleLevelPlay& level : result.castleLevels) {
    // Times come in seconds and are shown in hours, so 5400 played seconds print as 1.50.
    std::printf("  %6d %6d %4d %7d %6d %4d %9.2f %9.1f %6d %s\n", level.level, level.playerLevel,
                level.shipLevel, level.actions, level.raids, level.raidsWon, level.playedSeconds / 3600,
                level.skippedSeconds / 3600, level.videos,
                Purchases(level.boughtWithCoins, level.boughtWithGems).c_str());
  }
  for (const std::string& change : result.profileChanged)
    std::printf("  a restart changed %s\n", change.c_str());
}

// New games through the tutorial, or with --game through the upgrade sequence, one a seed: the seed is also
// the seconds after the default start at which the clock begins, which the first draw rolls on.
int PlayTutorials(const Options& options) {
  // The length of the upgrade sequence, which is the goal of --game when --until gives none.
  const int sequence = static_cast<int>(StaticBuildingData::upgradeTarget.size());
  std::printf("%5s %5s %7s %7s %6s %8s %5s %6s %8s %9s %6s %5s %7s %6s  %s\n", "seed", "step", "upgrade",
              "actions", "wrong", "restarts", "quits", "raids", "played s", "skipped h", "bought", "gems",
              "rewards", "videos", "stopped");
  int failed = 0;
  for (int seed = options.firstSeed; seed < options.firstSeed + options.seeds; ++seed) {
    const TemporaryFolder temporary;
    // With --home each seed gets a folder named after it, such as DIR/3, which stays after the
    // run. Otherwise the temporary folder is used and goes at the end of the loop's turn.
    const std::filesystem::path home =
        options.home.empty() ? temporary.path() : options.home / Format("{}", seed);
    std::filesystem::create_directories(home);
    // The tutorial's goal is step 25 unless --until says otherwise. With --game, --until means the
    // upgrade sequence instead: "--tutorial --until 8" stops at tutorial step 8, while "--game
    // --until 8" plays the tutorial to 25 and then sets 8 as the upgrade goal below.
    TutorialPlayOptions play{.run = {.home = home,
                                     .width = options.width,
                                     .height = options.height,
                                     .now = ScriptedHost::DefaultStart() + seed * kTicksPerSecond,
                                     .profile = options.profile},
                             .untilStep = options.game ? 25 : options.untilStep.value_or(25),
                             .seed = static_cast<std::uint64_t>(seed),
                             .wrongTouches = options.wrongTouches,
                             .restartWithin = options.restartWithin};
    if (options.game) {
      play.untilUpgrade = options.untilStep.value_or(sequence);
      play.quitEvery = options.quitEvery;
      play.spendGivenGems = true;
      play.actionLimit = 1'000'000;
    }
    if (!options.shots.empty()) play.shotAtStop = options.shots / Format("tutorial-{}.png", seed);
    if (options.verbose)
      play.log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    const TutorialPlayResult result = PlayTutorial(play);
    // Adds at most 1 a game, however many conditions fail: it got stuck, stopped short of the
    // tutorial's goal, or came back from a restart with a changed profile. The tutorial alone must
    // also get by without gems or videos, which --game allows.
    failed += !result.stuck.empty() || result.step < play.untilStep || !result.profileChanged.empty() ||
              (!options.game && (result.gemsSpent > 0 || result.videos > 0));
    // The "bought" column joins purchases by coins and by gems; PrintCastleLevels tells them
    // apart.
    std::printf("%5d %5d %7d %7d %6d %8d %5d %6d %8.0f %9.1f %6d %5d %7d %6d  %s\n", seed, result.step,
                result.upgradeStep, result.actions, result.wrongTouches, result.restarts, result.quits,
                result.raids, result.playedSeconds, result.skippedSeconds / 3600,
                result.bought + result.boughtWithGems, result.gemsSpent, result.rewards, result.videos,
                result.stuck.empty() ? "at the end" : result.stuck.c_str());
    if (options.game) PrintCastleLevels(result);
    std::fflush(stdout);
  }
  return failed;
}

// Duels at three levels, a sensible and an idle player each, one a seed.
int PlayDuels(Pilot& run, const Options& options) {
  std::printf("%-5s %-8s %5s %5s %9s %8s %7s\n", "level", "player", "runs", "won", "timed out", "mean s",
              "cards");
  for (const int level : {3, 5, 8}) {
    for (const DuelStyle style : {DuelStyle::Sensible, DuelStyle::Idle}) {
      // These totals cover one row, which is one level and one style over all seeds.
      int won = 0, timedOut = 0, played = 0;
      float seconds = 0;
      // Duels count their seeds from 1 and do not use --first-seed.
      for (int seed = 1; seed <= options.seeds; ++seed) {
        // The versus card as it has come in, the battle in full swing, and the end card.
        const std::string name = Format("duel-{}-{}-{}", level, StyleName(style), seed);
        // The pictures still to take, earliest first. It stays empty without --shots, which turns
        // the callback below into a no-op.
        std::vector<std::pair<float, std::string>> due;
        if (!options.shots.empty()) due = {{kVersusShown, "versus"}, {kDuelMidway, "midway"}};
        const DuelResult result =
            PlayDuel(run, level, style, static_cast<std::uint64_t>(seed), [&](float seconds) {
              // Takes the front picture on the first call at or after its time, then drops it so
              // that it is taken once. A duel that ends before 30 seconds leaves no midway
              // picture.
              if (due.empty() || seconds < due.front().first) return;
              run.renderer().Capture().WritePng(options.shots /
                                                Format("{}-{}.png", name, due.front().second));
              due.erase(due.begin());
            });
        if (!options.shots.empty()) {
          // The end card needs this time to settle, and the picture must be taken before the next
          // duel replaces it.
          run.Wait(kEndCardShown);
          run.renderer().Capture().WritePng(options.shots / Format("{}-end.png", name));
        }
        won += result.won;
        timedOut += result.timedOut;
        seconds += result.seconds;
        played += result.played;
        if (options.verbose)
          std::fprintf(
              stderr,
              "level %d %s seed %d: %s in %.0f s, bases %d : %d, units %d (%d cards) : %d, opponent %s\n",
              level, StyleName(style), seed, result.won ? "won" : "lost", result.seconds, result.ownBaseHp,
              result.enemyBaseHp, result.ownUnits, result.played, result.enemyUnits, result.opponent.c_str());
      }
      // The share of wins is a whole number rounded down, so 2 of 3 prints as 66%. The timed-out
      // column is a count, while seconds and cards are means over the seeds.
      std::printf("%-5d %-8s %5d %4d%% %9d %8.1f %7.1f\n", level, StyleName(style), options.seeds,
                  100 * won / options.seeds, timedOut, seconds / static_cast<float>(options.seeds),
                  static_cast<float>(played) / static_cast<float>(options.seeds));
      std::fflush(stdout);
    }
  }
  return 0;
}

}  // namespace

// Ends with 0 when the run went well, 1 when a game failed or an error was logged, and 2 when an
// exception stopped the program, bad arguments included.
int main(int count, char** arguments) try {
  const Options options = Read(count, arguments);
  // Monkeys and tutorials come first because they start their own games with their own homes;
  // duels and battles share the one pilot made further down. If both --monkey and --tutorial are
  // given, the monkeys run.
  if (options.monkey) {
    const int faults = PlayMonkeys(options);
    return faults == 0 && LoggedErrorCount() == 0 ? 0 : 1;
  }
  if (options.tutorial) {
    const int failed = PlayTutorials(options);
    return failed == 0 && LoggedErrorCount() == 0 ? 0 : 1;
  }
  // Declared before the pilot, so that it is destroyed after it and the game has its folder to the
  // end.
  const TemporaryFolder home;
  Pilot run({.home = home.path(), .width = options.width, .height = options.height});
  run.Boot();
  if (options.duel) {
    PlayDuels(run, options);
    // Lost or timed-out duels do not change the status; they are results to read, not failures.
    return LoggedErrorCount() == 0 ? 0 : 1;
  }

  std::printf("%-8s %5s %5s %5s %5s %8s %8s %8s %6s\n", "map", "level", "party", "runs", "won", "mean s",
              "min s", "max s", "stuck");
  for (const std::string& map : AllBattleMaps()) {
    // An empty filter is found in every name, so without one all maps are played.
    if (map.find(options.filter) == std::string::npos) continue;
    for (const float strength : options.strengths) {
      // Made once for each map and strength, so the runs of a row differ only by their seed.
      const AutoplayParty party = PartyFor(map, strength);
      int won = 0, stuck = 0;
      std::vector<float> seconds;
      for (int seed = 1; seed <= options.seeds; ++seed) {
        const std::string name = Format("{}-{}-{}", map, strength < 1 ? "half" : "full", seed);
        bool midway = false;
        const auto watch = [&](float battleSeconds) {
          // Takes one picture at the first call from 12 seconds of battle on; the flag holds back
          // later calls. A shorter battle has only its end picture.
          if (options.shots.empty() || midway || battleSeconds < kMidwaySeconds) return;
          midway = true;
          run.renderer().Capture().WritePng(options.shots / (name + "-midway.png"));
        };
        const AutoplayResult result = PlayBattle(run, map, party, static_cast<std::uint64_t>(seed), watch);
        // Taken before the next battle starts, while the field still shows how this one ended.
        if (!options.shots.empty()) run.renderer().Capture().WritePng(options.shots / (name + "-end.png"));
        won += result.won;
        // Counts stuck units, not battles, so one battle can add several.
        stuck += static_cast<int>(result.stuck.size());
        seconds.push_back(result.seconds);
        for (const std::string& unit : result.stuck)
          std::fprintf(stderr, "%s: stuck: %s\n", map.c_str(), unit.c_str());
      }
      // There is one entry for each seed and at least one seed, so neither this division nor the
      // search for the shortest and longest time meets an empty list.
      const float mean =
          std::accumulate(seconds.begin(), seconds.end(), 0.0f) / static_cast<float>(seconds.size());
      std::printf("%-8s %5d %5s %5d %4d%% %8.1f %8.1f %8.1f %6d\n", map.c_str(), MapPlayerLevel(map),
                  strength < 1 ? "half" : "full", options.seeds, 100 * won / options.seeds, mean,
                  *std::ranges::min_element(seconds), *std::ranges::max_element(seconds), stuck);
      std::fflush(stdout);
    }
  }
  // Lost battles and stuck units are only reported; a logged error is what makes the status 1.
  return LoggedErrorCount() == 0 ? 0 : 1;
} catch (const std::exception& failure) {
  std::cerr << "autoplay: " << failure.what() << '\n';
  return 2;
}
