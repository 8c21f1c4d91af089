// The raid by touch, from the home islands and back: units picked on the board, the landing, a forced target,
// each spell, double speed, wins and the three ways to lose, the doubled loot, and at home exactly the loot
// and the losses that the result panel listed.
#include "battle/deploy/deploy_bar.h"
#include "battle/overlay/camera_canvas.h"
#include "battle/result/finish.h"
#include "battle/scene/battle_manager.h"
#include "battle/spells/spells.h"
#include "battle/units/battle_unit.h"
#include "engine/core/frame_time.h"
#include "journeys/home_board.h"
#include "journeys/town_journey.h"
#include "services/wallet/item_values.h"

namespace {

using namespace engine;
using testing::Contains;
using testing::Field;
using testing::IsEmpty;
using testing::Not;

constexpr int Key(int x, int z) { return (x + 1000) * 10000 + z + 1000; }

// Template key to amount, as the result panel lists them.
using Ledger = std::map<int, int>;

// A unit or pile on the field as the pilot reports it.
struct Seen {
  std::string side;
  int id = 0, star = 0, hp = 0, maxHp = 0;
  bool main = false;
  std::optional<Vec2> at;  // where a finger touches it
};

// A town past the tutorial with the castle, the ship at level 3 on its berth (three troops and two heroes
// sail), a magic tower of level 2 set to `spell`, and `units` on the islands.
Json Town(int userLevel, MagicEnum spell, std::string_view units, std::string_view heroes) {
  return Json::Parse(Format(R"({{
  "introStep": 25, "userLevel": {}, "selectedMagic": {},
  "itemStatusMap": {{"801": {{"itemId": 801, "level": 4}}, "806": {{"itemId": 806, "level": 3}},
                    "812": {{"itemId": 812, "level": 2}}}},
  "heroStatusMap": {{{}}},
  "gridMap": {{"10000994": 8063, "10050998": 8014, {}}}}})",
                            userLevel, static_cast<int>(spell) - 1, heroes, units));
}

// Four troops and both heroes: far more than a raid of the first level can stand.
constexpr std::string_view kArmy =
    R"("10041000": 70001, "10031001": 70002, "10051000": 12501, "10061000": 12502, "10031000": 12511,
       "10061001": 12521)";
constexpr std::string_view kBothHeroes =
    R"("70002": {"itemId": 70002}, "70001": {"itemId": 70001, "star": 3})";

class RaidJourneyTest : public TownJourneyTest {
 protected:
  ~RaidJourneyTest() override {
    KY_SpawnHeroManager::battleHeros.clear();
    frameTime().scale = 1;
  }

  // Runs frames until `done`, for at most `seconds`.
  bool WaitUntil(const std::function<bool()>& done, double seconds) {
    for (double waited = 0; !done(); waited += 0.1) {
      if (waited >= seconds) return false;
      pilot->Wait(0.1);
    }
    return true;
  }

  void TapAt(Vec2 point) { Play(Format("tap-at {} {}", point.x, point.y)); }
  // The middle of the visible control, in pilot pixels.
  Vec2 Centre(std::string_view name) {
    const Json answer = pilot->Execute("ui");
    for (const Json& control : answer.at("controls").array()) {
      if (control.at("name").string() != name) continue;
      const Json::Array& rect = control.at("rect").array();
      return {static_cast<float>(rect[0].number() + rect[2].number() / 2),
              static_cast<float>(rect[1].number() + rect[3].number() / 2)};
    }
    ADD_FAILURE() << "there is no " << name << " to touch";
    return {0, 0};
  }

  static std::optional<Vec2> Point(const Json& at) {
    if (at.isNull()) return std::nullopt;
    return Vec2(static_cast<float>(at.array()[0].number()), static_cast<float>(at.array()[1].number()));
  }
  std::vector<Vec2> LandingPoints() {
    std::vector<Vec2> points;
    const Json answer = pilot->Execute("field");
    if (!answer.at("ok").boolean()) return points;
    for (const Json& point : answer.at("landing").array()) {
      if (const auto at = Point(point.at("at"))) points.push_back(*at);
    }
    return points;
  }
  std::vector<Seen> Units() {
    std::vector<Seen> units;
    const Json answer = pilot->Execute("field");
    for (const Json& entry : answer.at("units").array()) {
      Seen unit{.side = entry.at("side").string(),
                .id = static_cast<int>(entry.at("id").integer()),
                .star = static_cast<int>(entry.at("star").integer()),
                .at = Point(entry.at("at"))};
      if (unit.side != "pile") {
        unit.hp = static_cast<int>(entry.at("hp").integer());
        unit.maxHp = static_cast<int>(entry.at("maxHp").integer());
        unit.main = entry.at("main").boolean();
      }
      units.push_back(unit);
    }
    return units;
  }
  // The unit of that kind nearest to where it was last seen: units move little between two looks.
  std::optional<Seen> Again(const Seen& was) {
    std::optional<Seen> best;
    for (const Seen& unit : Units()) {
      if (unit.side != was.side || unit.id != was.id || unit.star != was.star || !unit.at) continue;
      if (!best || Distance(*unit.at, *was.at) < Distance(*best->at, *was.at)) best = unit;
    }
    return best;
  }

  // The ship opens the raid's screen, which brings the first units aboard; Go sails to the battle.
  void OpenRaid() {
    before = profile();
    Play("tap-tile 0 -6");
    Play("wait 1");
    ASSERT_TRUE(pilot->CanTap("GoButton"));
  }
  void Sail() {
    DoubleTap("GoButton");
    ASSERT_TRUE(WaitUntil([&] { return world().sceneName() != "MainGame" && !LandingPoints().empty(); }, 15))
        << "the ship reaches the shore and the landing points show";
    ASSERT_TRUE(KY_BattleManager::instance);
    EXPECT_FALSE(battle().isPause);
  }
  // Each card in turn onto the landing points, round and round.
  void Land(int count) {
    const std::vector<Vec2> points = LandingPoints();
    ASSERT_FALSE(points.empty());
    for (int card = 0; card < count; ++card) {
      Play(Format("tap Card{}", card));
      TapAt(points[card % points.size()]);
      Play("wait 0.4");
    }
    Play("wait 1");
  }
  int Ashore() const {
    return static_cast<int>(
        std::ranges::count_if(battle().allHeros, [](const Ref<KY_BattleSuperBase>& entry) {
          const auto* unit = entry.As<KY_AStarBase>().get();
          return unit && !unit->isSpawn;
        }));
  }
  // The spell's slot dragged onto a point of the field.
  void Cast(Vec2 onto) {
    const Vec2 slot = Centre("Slot0");
    Play(Format("swipe {} {} {} {}", slot.x, slot.y, onto.x, onto.y));
  }
  void DoubleSpeed() {
    Play("tap SpeedButton");
    EXPECT_EQ(frameTime().scale, 2);
    EXPECT_TRUE(pilot->Shows("x2"));
  }
  bool AwaitResult(double seconds) {
    if (!WaitUntil([&] { return pilot->CanTap("HomeButton"); }, seconds)) return false;
    Play("wait 2");  // until every cell has faded in
    return true;
  }

  // What the panel shows: its cells' items and amounts. Each amount must be readable on the screen.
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
        (*ledger)[Normal(ItemKeys::GeneratePrefabKey(cell->_itemPair.itemId, cell->_itemPair.itemLv))] +=
            std::stoi(cell->getValue->text());
      }
    }
    return read;
  }

  // Home, once the ship has unloaded.
  void GoHome() {
    DoubleTap("HomeButton");
    ASSERT_TRUE(WaitUntil([] { return world().sceneName() == "MainGame"; }, 3));
    Play("wait 1");
    ASSERT_TRUE(WaitUntil(
        [] {
          if (!profile().templootMap.empty()) return false;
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
    Play("wait 1");
    EXPECT_THAT(home_board::Disagreements(*pilot), IsEmpty());
    EXPECT_TRUE(pilot->CanTap("RaidButton/Face")) << "the HUD is back, and the next raid can begin";
  }

  // Heroes are listed by the star they fought with; at home they are known by their key.
  static int Normal(int prefabKey) {
    const ItemPair item = ItemKeys::ConvertPrefabKeyToItemPair(prefabKey);
    return ItemKeys::CheckIfHero(item.itemId) ? item.itemId : prefabKey;
  }
  // What the town gained since it sailed, in the panel's terms: resources by worth under their first level,
  // souls by the first-level souls they merge from, other items by their own key, coins from the wallet.
  Ledger Gained(const UserProfile& after) const {
    Ledger gained;
    const auto add = [&](int prefabKey, int count) {
      const ItemPair item = ItemKeys::ConvertPrefabKeyToItemPair(prefabKey);
      const auto type = static_cast<ItemType>(item.itemId);
      if (type == ItemType::Wood || type == ItemType::Food || type == ItemType::Rock) {
        gained[ItemKeys::GeneratePrefabKey(type, 1)] +=
            count * ItemValues::CalItemValueByTypeAndLv(type, item.itemLv);
      } else if (type == ItemType::Soul) {
        gained[ItemKeys::GeneratePrefabKey(type, 1)] += count << (item.itemLv - 1);
      } else {
        gained[prefabKey] += count;
      }
    };
    for (const auto& [at, key] : after.gridMap) {
      if (before.gridMap.Get(at) != key) add(key, 1);
    }
    for (const auto& [key, count] : after.templootMap) add(key, count - before.templootMap.Get(key));
    if (after.userCoin != before.userCoin)
      gained[ItemKeys::GeneratePrefabKey(ItemType::Coin, 1)] = after.userCoin - before.userCoin;
    std::erase_if(gained, [](const auto& entry) { return entry.second == 0; });
    return gained;
  }
  // Troops gone from the board, by template key, and heroes newly marked dead, by key.
  Ledger Lost(const UserProfile& after) const {
    Ledger lost;
    const auto troops = [](const UserProfile& profile) {
      Ledger count;
      for (const auto& [at, key] : profile.gridMap) {
        const int item = ItemKeys::ConvertPrefabKeyToItemPair(key).itemId;
        if (item >= ItemType::Villager && item <= ItemType::FireDragon) ++count[key];
      }
      return count;
    };
    const Ledger had = troops(before), has = troops(after);
    for (const auto& [key, count] : had) {
      const auto left = has.find(key);
      if (const int gone = count - (left == has.end() ? 0 : left->second); gone != 0) lost[key] = gone;
    }
    for (const auto& [hero, status] : after.heroStatusMap) {
      const GameItemStatus* was = before.heroStatusMap.Find(hero);
      if (status.isDeath && !(was && was->isDeath)) ++lost[hero];
    }
    return lost;
  }
  void ExpectHomeHolds(const Panel& panel) {
    const std::optional<UserProfile> after = saved();
    ASSERT_TRUE(after);
    ASSERT_EQ(after->userLevel, before.userLevel)
        << "a level's reward would stand in the wallet beside the loot";
    EXPECT_EQ(Gained(*after), panel.loot) << "the loot at home is what the panel listed";
    EXPECT_EQ(Lost(*after), panel.lost) << "so are the losses";
  }

  static KY_BattleManager& battle() { return *KY_BattleManager::instance; }

  UserProfile before;
};

// Wins, one for each spell of the magic tower.
struct Win {
  const char* name;
  MagicEnum spell;
  bool doubled;   // the loot, by the panel's video
  int level = 1;  // the player's; the first islands may be kept by their buildings alone
};
void PrintTo(const Win& win, std::ostream* out) { *out << win.name; }

class RaidWinJourneyTest : public RaidJourneyTest, public testing::WithParamInterface<Win> {};

TEST_P(RaidWinJourneyTest, ThePlayerPicksLandsForcesCastsDoublesTheSpeedWinsAndFindsTheLootAtHome) {
  const Win& win = GetParam();
  Start({.profile = Town(win.level, win.spell, kArmy, kBothHeroes)});
  OpenRaid();
  // The first three troops came aboard by themselves; the first goes home and the fourth takes its place.
  Play("tap Troops/Slot0");
  Play("wait 1");
  Play("tap-tile 6 1");
  Play("wait 1");
  Sail();
  ASSERT_EQ(KY_SpawnHeroManager::battleHeros.size(), 5u);
  EXPECT_THAT(KY_SpawnHeroManager::battleHeros, Contains(Field(&ItemPair::posKey, Key(6, 1))))
      << "the troop tapped on the board sails";
  EXPECT_THAT(KY_SpawnHeroManager::battleHeros, Not(Contains(Field(&ItemPair::posKey, Key(5, 0)))))
      << "the one sent home stays";

  // A tap on the castle makes it everyone's target.
  std::vector<Seen> units = Units();
  const auto castle = std::ranges::find(units, true, &Seen::main);
  ASSERT_NE(castle, units.end());
  ASSERT_TRUE(castle->at) << "the castle can be touched";
  TapAt(*castle->at);
  ASSERT_TRUE(battle().forceTarget);
  EXPECT_TRUE(battle().forceTarget.As<KY_AStarBase>()->isMainTarget);
  EXPECT_TRUE(ForceTarget::exists());
  if (win.spell == MagicEnum::RangeAddHpMagic) {
    // A second tap lifts it: the party that heals has to fight the guards on its way.
    TapAt(*castle->at);
    EXPECT_FALSE(battle().forceTarget);
  }

  const float value = KY_MagicSkillManager::CalMagicDmg(win.spell, 2);
  if (win.spell == MagicEnum::FireBallMagic) {
    // Before anyone lands, only the fireball can wound the castle.
    Cast(*castle->at);
    Play("wait 1");  // it falls from the sky
    const std::optional<Seen> hit = Again(*castle);
    ASSERT_TRUE(hit);
    EXPECT_LT(hit->hp, castle->hp);
  }
  Land(5);
  EXPECT_EQ(Ashore(), 5) << "every card landed its unit";
  if (win.spell == MagicEnum::RangeAddHpMagic) {
    std::optional<Seen> hurt;
    ASSERT_TRUE(WaitUntil(
        [&] {
          for (const Seen& unit : Units()) {
            if (unit.side == "own" && unit.at && unit.maxHp - unit.hp >= value) hurt = unit;
          }
          return hurt.has_value();
        },
        30))
        << "one of ours is wounded enough to be healed";
    Cast(*hurt->at);
    const std::optional<Seen> healed = Again(*hurt);
    ASSERT_TRUE(healed);
    EXPECT_GT(healed->hp, hurt->hp);
  }
  if (win.spell == MagicEnum::MagicSpawnArmy) {
    units = Units();
    const auto enemy = std::ranges::find_if(units, [](const Seen& unit) {
      return unit.side == "enemy" && unit.at && !unit.main && unit.id > 1000;
    });
    ASSERT_NE(enemy, units.end()) << "an enemy troop to lure";
    Cast(*enemy->at);
    Play("wait 1.2");  // the decoy's flight from the ship
    const auto decoy = std::ranges::find_if(battle().allHeros, [](const Ref<KY_BattleSuperBase>& entry) {
      const auto* unit = entry.As<KY_AStarBase>().get();
      return unit && unit->isSpawn && !unit->isDead();
    });
    ASSERT_NE(decoy, battle().allHeros.end()) << "the decoy stands on the field";
    EXPECT_TRUE(std::ranges::any_of(battle().allEnemies, [&](const Ref<KY_BattleSuperBase>& entry) {
      const auto* unit = entry.As<KY_AStarBase>().get();
      return unit && unit->_myTarget == *decoy;
    })) << "and lures the enemy";
  }
  EXPECT_NE(profile().magicCdStartTime, 0) << "the spell was cast and cools down";
  EXPECT_FALSE(pilot->CanTap("Slot0"));

  DoubleSpeed();
  ASSERT_TRUE(AwaitResult(120));
  EXPECT_TRUE(KY_Finish::_instance->victoryIcon->activeSelf());
  EXPECT_EQ(frameTime().scale, 1) << "the end runs at the normal speed";
  Panel panel = ReadPanel();
  EXPECT_FALSE(panel.loot.empty());
  if (win.doubled) {
    DoubleTap("DoubleButton");
    Play("wait 2");
    EXPECT_FALSE(pilot->CanTap("DoubleButton")) << "the loot doubles once";
    const Panel doubled = ReadPanel();
    for (auto& [key, amount] : panel.loot) amount *= 2;
    EXPECT_EQ(doubled.loot, panel.loot);
    EXPECT_EQ(doubled.lost, panel.lost);
  }
  GoHome();
  ExpectHomeHolds(panel);
}

INSTANTIATE_TEST_SUITE_P(EachSpell, RaidWinJourneyTest,
                         testing::Values(Win{"Fireball", MagicEnum::FireBallMagic, true},
                                         Win{"Heal", MagicEnum::RangeAddHpMagic, false, 3},
                                         Win{"Decoy", MagicEnum::MagicSpawnArmy, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Defeats: every landed unit dead, the clock run out with a unit still aboard, or the exit.
enum class Defeat { Deaths, Time, Exit };

struct Loss {
  const char* name;
  Defeat way;
  int landed;  // of the two units aboard, a rabbit warrior and a hero
};
void PrintTo(const Loss& loss, std::ostream* out) { *out << loss.name; }

class RaidLossJourneyTest : public RaidJourneyTest, public testing::WithParamInterface<Loss> {};

TEST_P(RaidLossJourneyTest, ThePlayerLosesAndFindsTheLossesAtHome) {
  const Loss& loss = GetParam();
  // Raids of the eighth level are far beyond a rabbit warrior; the hero waits aboard unless it lands.
  Start({.profile = Town(8, MagicEnum::FireBallMagic, R"("10051000": 12501, "10031001": 70002)",
                         R"("70002": {"itemId": 70002})")});
  OpenRaid();
  Sail();
  ASSERT_EQ(KY_SpawnHeroManager::battleHeros.size(), 2u);
  Land(loss.landed);
  EXPECT_EQ(Ashore(), loss.landed);
  switch (loss.way) {
    case Defeat::Deaths:
    case Defeat::Time: DoubleSpeed(); break;
    case Defeat::Exit: DoubleTap("ExitButton"); break;
  }
  ASSERT_TRUE(AwaitResult(loss.way == Defeat::Time ? 100 : 60));
  EXPECT_TRUE(KY_Finish::_instance->defeatedIcon->activeSelf());
  const bool timeUp = battle().TimerBySec >= static_cast<float>(battle().TimeLimitBySec);
  EXPECT_EQ(timeUp, loss.way == Defeat::Time);
  const Panel panel = ReadPanel();
  EXPECT_EQ(static_cast<int>(panel.lost.size()), loss.landed) << "each landed unit is lost";
  GoHome();
  ExpectHomeHolds(panel);
}

INSTANTIATE_TEST_SUITE_P(EachWay, RaidLossJourneyTest,
                         testing::Values(Loss{"Deaths", Defeat::Deaths, 2}, Loss{"Time", Defeat::Time, 1},
                                         Loss{"Exit", Defeat::Exit, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
