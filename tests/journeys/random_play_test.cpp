#include <cstdlib>
#include <random>

#include "journeys/home_board.h"
#include "support/journey_test.h"

namespace {

using namespace engine;
using testing::IsEmpty;

using RandomPlayTest = JourneyTest;

// A board with room to play: past the tutorial, many boxes, and a castle that lets merges raise tiles.
constexpr const char* kRoomToPlay = R"({
  "introStep": 13, "normalBox": 40, "maxNormalBox": 40, "unlockedTiles": 40,
  "itemStatusMap": {"801": {"itemId": 801, "level": 4}, "808": {"itemId": 808, "level": 1}}})";

// HARBORFOLD_PLAY_TURNS and HARBORFOLD_PLAY_SEEDS play longer.
int Setting(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : otherwise;
}

// Taps, drags, box drops and sales at random, some within the animations of the touch before. Once each
// turn has come to rest, the board seen, the index and the board map agree; so does a restart.
TEST_F(RandomPlayTest, TheBoardSeenItsIndexAndItsMapAgreeAfterEveryTouch) {
  const int turns = Setting("HARBORFOLD_PLAY_TURNS", 60);
  for (std::uint64_t seed = 1; seed <= static_cast<std::uint64_t>(Setting("HARBORFOLD_PLAY_SEEDS", 3));
       ++seed) {
    const TemporaryFolder folder;
    const auto start = [this, &folder](Pilot::Options options) {
      options.home = folder.path();
      pilot.emplace(options);
      pilot->Boot();
      pilot->Wait(1);
    };
    start({.seed = seed, .profile = Json::Parse(kRoomToPlay)});
    std::mt19937 random(static_cast<std::uint32_t>(seed));
    const auto pick = [&random](std::size_t size) {
      return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
    };
    const auto between = [&random] { return std::uniform_real_distribution<double>(0, 0.4)(random); };
    std::vector<std::string> played;
    for (int turn = 0; turn < turns; ++turn) {
      const Json board = pilot->Board();
      const Json::Array& tiles = board.array();
      const auto tile = [&] {
        const Json& at = tiles[pick(tiles.size())];
        return Format("{} {}", at.at("x").integer(), at.at("z").integer());
      };
      // Two tiles that hold the same, as a player looks for.
      const auto pair = [&]() -> std::string {
        std::map<std::int64_t, std::vector<std::string>> byItem;
        for (const Json& at : tiles) {
          if (const std::int64_t item = at.at("item").integer(); item != 0) {
            byItem[item].push_back(Format("{} {}", at.at("x").integer(), at.at("z").integer()));
          }
        }
        std::erase_if(byItem, [](const auto& each) { return each.second.size() < 2; });
        if (byItem.empty()) return Format("{} {}", tile(), tile());
        const std::vector<std::string>& same = std::next(byItem.begin(), pick(byItem.size()))->second;
        return Format("{} {}", same[0], same[1]);
      };
      for (int touch = 1 + static_cast<int>(pick(3)); touch > 0; --touch) {
        std::string line;
        switch (pick(10)) {
          case 0:
          case 1: line = "tap DropBoxButton"; break;
          case 2:
          case 3: line = "tap-tile " + tile(); break;
          case 4: line = "tap SellButton"; break;
          case 5: line = "tap SellDoneButton"; break;
          case 6: line = "skip 120"; break;
          case 7:
          case 8: line = "drag " + pair(); break;
          default: line = Format("drag {} {}", tile(), tile()); break;
        }
        pilot->Execute(line);  // a touch that finds nothing to touch is part of the play
        played.push_back(line);
        pilot->Wait(between());
      }
      pilot->Wait(2);
      ASSERT_THAT(home_board::Disagreements(*pilot), IsEmpty())
          << "seed " << seed << ", turn " << turn << ", after " << played.back();
    }
    const std::map<int, int> left = home_board::Seen(*pilot);
    pilot->Execute("quit");
    pilot.reset();
    start({.seed = seed});
    pilot->Wait(2);
    // The ship may bring what waited on it; nothing else changes.
    const std::map<int, int> again = home_board::Seen(*pilot);
    for (const auto& [at, key] : left) {
      const auto found = again.find(at);
      EXPECT_TRUE(found != again.end() && found->second == key)
          << "seed " << seed << ": " << home_board::Name(at);
    }
    EXPECT_THAT(home_board::Disagreements(*pilot), IsEmpty()) << "seed " << seed;
    pilot.reset();
  }
}

}  // namespace
