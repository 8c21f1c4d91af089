// What the game's player holds a restart to: the saved profile after it is the one before the quit, but for
// what time brings and what the ship unloads.

#include <gtest/gtest.h>

#include "common/tutorial_play.h"

namespace {

using namespace engine;

// Two coins' worth of things, a telescope and a wood on the board, two telescopes on the ship, a shop offer,
// the marks of the last daily reset and of the pass's season.
constexpr const char* kBefore = R"({
  "userCoin": 100, "normalBox": 3, "lastFillBoxTime": "1000", "battlePassTier": 3,
  "gridMap": {"1": 10031, "2": 0}, "templootMap": {"14011": 2},
  "userIntMap": {"11131": 0, "8001": 1}, "userCountDown": {"11001": "100", "1000": "50"}})";

// The profile before, with these members replaced.
Json After(std::string_view members) {
  Json after = Json::Parse(kBefore);
  const Json replaced = Json::Parse(members);
  for (const auto& [name, value] : replaced.object()) after[name] = value;
  return after;
}

TEST(ProfileChangesTest, OnlyTimeAndTheShipsUnloadingMayChangeTheSavedProfile) {
  const struct {
    const char* name;
    const char* after;
    std::vector<std::string> changes;
  } cases[] = {
      {"nothing", "{}", {}},
      {"boxes refilled", R"({"normalBox": 5, "lastFillBoxTime": "7000"})", {}},
      {"coins lost", R"({"userCoin": 90})", {"userCoin: 100 before the quit, 90 after"}},
      {"a telescope ashore",
       R"({"gridMap": {"1": 10031, "2": 0, "3": 14011}, "templootMap": {"14011": 1}})",
       {}},
      {"the ship emptied",
       R"({"gridMap": {"1": 10031, "2": 0, "3": 14011, "4": 14011}, "templootMap": {}})",
       {}},
      {"more ashore than the ship held",
       R"({"gridMap": {"1": 10031, "2": 0, "3": 14011, "4": 14011, "5": 14011}, "templootMap": {}})",
       {"gridMap/5: nothing before the quit, 14011 after"}},
      {"a wood lost", R"({"gridMap": {"2": 0}})", {"gridMap/1: 10031 before the quit, nothing after"}},
      {"a tile taken by what the ship held",
       R"({"gridMap": {"1": 14011, "2": 0}, "templootMap": {"14011": 1}})",
       {"gridMap/1: 10031 before the quit, 14011 after", "templootMap/14011: 2 before the quit, 1 after"}},
      {"the shop renewed on the same day",
       R"({"userIntMap": {"11131": 1, "8001": 1}})",
       {"userIntMap/11131: 0 before the quit, 1 after"}},
      {"the shop renewed on a new day",
       R"({"userIntMap": {"11131": 1, "8001": 1}, "userCountDown": {"11001": "200", "1000": "50"}})",
       {}},
      {"a new day forgets the shop's first gift",
       R"({"userIntMap": {"11131": 0}, "userCountDown": {"11001": "200", "1000": "50"}})",
       {"userIntMap/8001: 1 before the quit, nothing after"}},
      {"the pass begun again within its season",
       R"({"battlePassTier": 1})",
       {"battlePassTier: 3 before the quit, 1 after"}},
      {"a new season of the pass",
       R"({"battlePassTier": 1, "userCountDown": {"11001": "100", "1000": "90"}})",
       {}},
      {"a member come from nowhere", R"({"userGem": 10})", {"userGem: nothing before the quit, 10 after"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProfileChanges(Json::Parse(kBefore), After(c.after)), c.changes) << c.name;
  }
}

}  // namespace
