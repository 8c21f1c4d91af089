// The defence of the home islands by touch, in a developer build: the developer's key and panel, the picker,
// the raiders' wave fought with a forced target at double speed, a win or a loss on an early and on a full
// board, and at home exactly the losses and the souls that the result panel listed.
#include "battle/result/finish.h"
#include "battle/scene/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "engine/core/frame_time.h"
#include "journeys/home_board.h"
#include "journeys/town_journey.h"

namespace {

using namespace engine;
using testing::IsEmpty;

constexpr int Key(int x, int z) { return (x + 1000) * 10000 + z + 1000; }

// Template key to amount, as the result panel lists them.
using Ledger = std::map<int, int>;

// A town past the tutorial: the castle, the ship on its berth, a pier and a farm, and `units`.
Json Town(int castleLevel, int unlockedTiles, std::string_view units) {
  return Json::Parse(Format(R"({{
  "introStep": 25, "userLevel": 5, "unlockedTiles": {},
  "itemStatusMap": {{"801": {{"itemId": 801, "level": {}}}, "802": {{"itemId": 802, "level": 3}},
                    "806": {{"itemId": 806, "level": 2}}, "808": {{"itemId": 808, "level": 1}}}},
  "heroStatusMap": {{"70001": {{"itemId": 70001}}, "70002": {{"itemId": 70002}}}},
  "gridMap": {{"10050998": {}, "10000994": 8062, "10000998": 8081, "10060999": 8023{}}}}})",
                            unlockedTiles, castleLevel, 8010 + castleLevel, units));
}

struct Defence {
  const char* name;
  bool full;  // every tile of the largest town holds something
  int castleLevel;
  std::string_view units;
  std::vector<int> fill;  // every other tile of a full board, round and round
  bool won;
};
void PrintTo(const Defence& defence, std::ostream* out) { *out << defence.name; }

class DefenceJourneyTest : public TownJourneyTest, public testing::WithParamInterface<Defence> {
 protected:
  ~DefenceJourneyTest() override { frameTime().scale = 1; }

  bool WaitUntil(const std::function<bool()>& done, double seconds) {
    for (double waited = 0; !done(); waited += 0.1) {
      if (waited >= seconds) return false;
      pilot->Wait(0.1);
    }
    return true;
  }

  // The town of the case, saved, and the game started on it.
  void Begin(const Defence& defence) {
    if (!defence.full) {
      Start({.profile = Town(defence.castleLevel, 32, defence.units)});
      return;
    }
    // Every tile of the largest town, with its isles and the farm's fields, filled and saved; then the game
    // starts again on it.
    Start({.profile = Town(defence.castleLevel, 127, defence.units)});
    Play("wait 2");
    std::size_t next = 0;
    const Json board = pilot->Board();
    for (const Json& tile : board.array()) {
      if (tile.at("item").integer() != 0) continue;
      const int at = Key(static_cast<int>(tile.at("x").integer()), static_cast<int>(tile.at("z").integer()));
      profile().gridMap[at] = defence.fill[next++ % defence.fill.size()];
    }
    SaveDataManager::SaveUserProfile_Locally();
    pilot.reset();
    Start();
    Play("wait 2");
    const Json full = pilot->Board();
    for (const Json& tile : full.array()) ASSERT_NE(tile.at("item").integer(), 0) << "the board is full";
  }

  // The developer's panel opens the picker, which takes the first troops of the board; Defend sets off.
  void PickAndDefend() {
    before = profile();
    Play("key t");
    Play("tap DevDefence");
    Play("wait 1");
    int picked = 0;
    for (const auto& [at, key] : before.gridMap) {
      const int item = ItemKeys::ConvertPrefabKeyToItemPair(key).itemId;
      if (item < 1250 || item > 1299 || picked == 2) continue;
      const Vec2 tile = ItemKeys::ConvertPositionKeyToVector(at);
      Play(Format("tap-tile {} {}", tile.x, tile.y));
      Play("wait 0.5");
      ++picked;
    }
    defenders = profile().defencePosKeyMap;
    ASSERT_EQ(static_cast<int>(defenders.size()), picked);
    DoubleTap("DefendButton");
    ASSERT_TRUE(WaitUntil(
        [] {
          return world().sceneName() == "qq_defence" && KY_BattleManager::instance &&
                 !KY_BattleManager::instance->allEnemies.empty();
        },
        10))
        << "the raiders come ashore";
  }

  // A tap on the first raider in sight makes it everyone's target; then double speed.
  void Fight() {
    std::optional<Vec2> raider;
    ASSERT_TRUE(WaitUntil(
        [&] {
          const Json field = pilot->Field();
          for (const Json& unit : field.at("units").array()) {
            if (unit.at("side").string() != "enemy" || unit.at("at").isNull()) continue;
            const Json::Array& at = unit.at("at").array();
            raider = Vec2(static_cast<float>(at[0].number()), static_cast<float>(at[1].number()));
            return true;
          }
          return false;
        },
        20))
        << "a raider comes into sight";
    Play(Format("tap-at {} {}", raider->x, raider->y));
    EXPECT_TRUE(battle().forceTarget) << "a raider can be touched and forced";
    Play("tap SpeedButton");
    EXPECT_EQ(frameTime().scale, 2);
  }

  bool AwaitResult(double seconds) {
    if (!WaitUntil([&] { return pilot->CanTap("HomeButton"); }, seconds)) return false;
    Play("wait 2");  // until every cell has faded in
    return true;
  }

  struct Panel {
    Ledger loot, lost;
  };
  static Panel ReadPanel() {
    const KY_Finish& panel = *KY_Finish::_instance;
    std::set<const Object*> readable;
    for (const VisibleLabel& label : VisibleLabels()) {
      if (!label.overflows) readable.insert(label.object.get());
    }
    Panel read;
    for (auto [cells, ledger] :
         {std::pair(&panel.allItems, &read.loot), std::pair(&panel.allLostItems, &read.lost)}) {
      for (const Ref<KY_FinishItem>& cell : *cells) {
        if (!cell->object().activeSelf()) continue;
        EXPECT_TRUE(readable.contains(&cell->getValue->object())) << "every amount can be read";
        const ItemPair item = cell->_itemPair;
        const int key = ItemKeys::CheckIfHero(item.itemId)
                            ? item.itemId
                            : ItemKeys::GeneratePrefabKey(item.itemId, item.itemLv);
        (*ledger)[key] += std::stoi(cell->getValue->text());
      }
    }
    return read;
  }

  void GoHome() {
    DoubleTap("HomeButton");
    ASSERT_TRUE(WaitUntil([] { return world().sceneName() == "MainGame"; }, 3));
    ASSERT_TRUE(WaitUntil(
        [] {
          for (const auto& [key, levels] : DragBlockManager::dragItemMap) {
            for (const auto& [level, items] : levels) {
              if (std::ranges::any_of(items,
                                      [](const Ref<DragBlock>& item) { return item->lockedAutoMerge; }))
                return false;
            }
          }
          return true;
        },
        8));
    Play("wait 2");
    EXPECT_THAT(home_board::Disagreements(*pilot), IsEmpty());
  }

  // Souls by the first-level souls they merge from, wherever they are: on the board or still aboard.
  Ledger SoulsGained(const UserProfile& after) const {
    int souls = 0;
    const auto add = [&](int prefabKey, int count) {
      const ItemPair item = ItemKeys::ConvertPrefabKeyToItemPair(prefabKey);
      if (item.itemId == ItemType::Soul) souls += count << (item.itemLv - 1);
    };
    for (const auto& [at, key] : after.gridMap) {
      if (before.gridMap.Get(at) != key) add(key, 1);
    }
    for (const auto& [key, count] : after.templootMap) add(key, count - before.templootMap.Get(key));
    if (souls == 0) return {};
    return {{ItemKeys::GeneratePrefabKey(ItemType::Soul, 1), souls}};
  }
  // Troops and materials gone from the board, by template key; heroes and buildings newly marked dead, by
  // the hero's key and the building's template key.
  Ledger Lost(const UserProfile& after) const {
    const auto onBoard = [](const UserProfile& profile) {
      Ledger count;
      for (const auto& [at, key] : profile.gridMap) {
        const int item = ItemKeys::ConvertPrefabKeyToItemPair(key).itemId;
        if ((item >= 1100 && item <= 1199) || (item >= 1250 && item <= 1299)) ++count[key];
      }
      return count;
    };
    Ledger lost;
    const Ledger had = onBoard(before), has = onBoard(after);
    for (const auto& [key, count] : had) {
      const auto left = has.find(key);
      if (const int gone = count - (left == has.end() ? 0 : left->second); gone != 0) lost[key] = gone;
    }
    for (const auto& [hero, status] : after.heroStatusMap) {
      const GameItemStatus* was = before.heroStatusMap.Find(hero);
      if (status.isDeath && !(was && was->isDeath)) ++lost[hero];
    }
    for (const auto& [building, status] : after.itemStatusMap) {
      const GameItemStatus* was = before.itemStatusMap.Find(building);
      if (status.isDeath && !(was && was->isDeath))
        ++lost[ItemKeys::GeneratePrefabKey(building, status.level)];
    }
    return lost;
  }

  static KY_BattleManager& battle() { return *KY_BattleManager::instance; }

  UserProfile before;
  std::vector<int> defenders;
};

TEST_P(DefenceJourneyTest, TheTownDefendsItselfByTouchAndKeepsWhatThePanelSays) {
  if (!HARBORFOLD_DEVELOPER) GTEST_SKIP() << "only a developer build opens the defence";
  const Defence& defence = GetParam();
  Begin(defence);
  PickAndDefend();
  Fight();
  ASSERT_TRUE(AwaitResult(200));
  EXPECT_EQ(KY_Finish::_instance->victoryIcon->activeSelf(), defence.won);
  EXPECT_EQ(KY_Finish::_instance->defeatedIcon->activeSelf(), !defence.won);
  EXPECT_EQ(frameTime().scale, 1) << "the end runs at the normal speed";
  const Panel panel = ReadPanel();
  EXPECT_FALSE(panel.lost.empty()) << "the raiders took something";
  GoHome();

  const std::optional<UserProfile> after = saved();
  ASSERT_TRUE(after);
  EXPECT_EQ(Lost(*after), panel.lost) << "what the panel lists as lost is gone or marked dead";
  EXPECT_EQ(SoulsGained(*after), panel.loot) << "and the souls it lists have come home";
  for (const int at : after->defencePosKeyMap) {
    EXPECT_TRUE(after->gridMap.contains(at)) << "a defender's mark stays only on a troop that stands";
    EXPECT_TRUE(std::ranges::find(defenders, at) != defenders.end());
  }
}

INSTANTIATE_TEST_SUITE_P(
    EarlyAndFull, DefenceJourneyTest,
    testing::Values(
        // Two raiders against a small town with its first troops and heroes.
        Defence{"EarlyWin",
                false,
                2,
                R"(, "10031001": 70001, "10041001": 70002, "10051000": 12502, "10061000": 12502,
                   "10031000": 12511, "10041000": 12521, "10061001": 12512, "10040999": 11011)",
                {},
                true},
        // The same two against a castle with one rabbit and a rod to carry off.
        Defence{
            "EarlyLoss", false, 1, R"(, "10051000": 12501, "10040999": 11011, "10041001": 10031)", {}, false},
        // A dozen against the largest town, with its isles, full of troops of every level.
        Defence{"FullWin",
                true,
                8,
                R"(, "10031001": 70001, "10041001": 70002)",
                {12503, 12533, 12573, 12643, 11061, 12513, 10033, 12563},
                true},
        // Nine against every tile of a town that has outgrown its first castle, full of wood, rock,
        // materials and walls, and one rabbit.
        Defence{"FullLoss", true, 1, R"(, "10051000": 12501)", {10031, 11011, 13001, 10051, 11051}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
