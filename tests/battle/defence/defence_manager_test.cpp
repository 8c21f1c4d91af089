// The defence of the home islands: what of the saved board takes the field, where and how many raiders come
// ashore, how the defence is won and lost, and what the saved game keeps of it.
#include "battle/defence/defence_manager.h"
#include "battle/feedback/combat_feedback.h"
#include "battle/field/field_pieces.h"
#include "battle/result/finish.h"
#include "battle/units/battle_unit.h"
#include "board/grid/drag_block_manager.h"
#include "board/islands/island_block.h"
#include "data/product_settings.h"
#include "data/save/save_data_manager.h"
#include "data/vocabulary/item_keys.h"
#include "engine/content/resources.h"
#include "engine/render/model_renderer.h"
#include "engine/scene/template.h"
#include "services/formulas/formula_util.h"
#include "support/engine_test.h"
#include "support/journey_test.h"

namespace {

using namespace engine;

constexpr int Key(int x, int z) { return (x + 1000) * 10000 + z + 1000; }

class DefenceTest : public JourneyTest {
 protected:
  // The game on a town of `board` (position key to template key), then the defence of `scene`.
  void Defend(std::string_view board, std::string_view scene = "qq_defence", int unlockedTiles = 32) {
    Start({.profile = Json::Parse(Format(R"({{
  "introStep": 25, "userLevel": 5, "unlockedTiles": {},
  "itemStatusMap": {{"801": {{"itemId": 801, "level": 3}}, "802": {{"itemId": 802, "level": 2}}}},
  "heroStatusMap": {{"70001": {{"itemId": 70001}}}},
  "gridMap": {{{}}}}})",
                                         unlockedTiles, board))});
    world().LoadScene(std::string(scene));
    // The test strikes the blows.
    pilot->Frames();
    battle().isPause = true;
    pilot->Wait(1);
  }
  // Until a wave of that many has come ashore, one every half second.
  void AwaitWave(int raiders) { pilot->Wait(0.5 * raiders + 0.3); }

  static KY_DefenceManager& battle() { return *KY_BattleManager::instance.As<KY_DefenceManager>(); }
  static int Sent() { return static_cast<int>(battle().allEnemies.size()); }
  // The town's side of the field, and its piles.
  static std::vector<Ref<KY_BattleSuperBase>> Field() {
    std::vector<Ref<KY_BattleSuperBase>> town =
        QN_WorldSpaceCanvas::instance->group->GetComponentsInChildren<KY_BattleSuperBase>();
    std::erase_if(town, [](const Ref<KY_BattleSuperBase>& member) { return member->EnemySide(); });
    return town;
  }
  static Ref<KY_AStarBase> UnitOn(int positionKey) {
    for (const Ref<KY_BattleSuperBase>& member : Field()) {
      if (member->posKey == positionKey) return member.As<KY_AStarBase>();
    }
    return nullptr;
  }
  static void Kill(KY_AStarBase& unit) { unit.GetHit(999999, nullptr); }
  static bool Won() { return KY_Finish::_instance && KY_Finish::_instance->victoryIcon->activeSelf(); }
  static bool Lost() { return KY_Finish::_instance && KY_Finish::_instance->defeatedIcon->activeSelf(); }
  static UserProfile& profile() { return SaveDataManager::GetProfile(); }
  static std::optional<UserProfile> saved() {
    return SaveDataManager::LoadUserProfile_Locally_Password(ProductSettings::kSavePassword);
  }
};

TEST_F(DefenceTest, TheBoardsBuildingsTroopsHeroesAndMaterialsTakeTheFieldOnTheirTiles) {
  Defend(R"("10050998": 8013, "10051000": 8071, "10061000": 8091, "10031000": 13001, "10041000": 21,
            "10060999": 10031, "10041001": 11011, "10051001": 12502, "10031001": 70001, "10061001": 8022,
            "10201020": 12501)");
  struct Expected {
    int at;
    MyTypeEnum side;
    int id, star;
    const char* tag;
  };
  const Expected expected[] = {
      {Key(5, -2), MyTypeEnum::MyBuilding, 801, 3, "Player"},  // from Battle/8013
      {Key(4, 1), MyTypeEnum::MyRes, 1101, 1, "Res"},
      {Key(5, 1), MyTypeEnum::MyArmy, 1250, 2, "Player"},
      {Key(3, 1), MyTypeEnum::MyHero, 70001, 1, "Player"},
      {Key(6, 1), MyTypeEnum::MyBuilding, 802, 2, "Player"},
  };
  const std::vector<Ref<KY_BattleSuperBase>> field = Field();
  // The mine cave, the shop, the wall, the drop box, the wood and the troop whose tile is not raised stay
  // off.
  ASSERT_EQ(field.size(), std::size(expected));
  for (const Expected& want : expected) {
    SCOPED_TRACE(want.at);
    const auto found = std::ranges::find(field, want.at, &KY_BattleSuperBase::posKey);
    ASSERT_NE(found, field.end());
    const KY_BattleSuperBase& member = **found;
    EXPECT_EQ(member.myType, want.side);
    EXPECT_EQ(member.object().tag, want.tag);
    EXPECT_EQ(member.isMainTarget, want.id == 801);
    const Vec3 tile = DragBlockManager::instance->islandGrid.Get(want.at)->movable->transform().position();
    EXPECT_THAT(member.transform().position(), IsNear(tile));
    if (const auto* unit = dynamic_cast<const KY_AStarBase*>(&member)) {
      EXPECT_EQ(unit->myId, want.id);
      EXPECT_EQ(unit->myStar, want.star);
    } else {
      const auto& pile = dynamic_cast<const KY_BattleResources&>(member);
      EXPECT_EQ(static_cast<int>(pile.res_type), want.id);
    }
  }
  // Giving up would hand the whole town to the raiders: there is no white flag.
  EXPECT_FALSE(pilot->CanTap("ExitButton"));
  EXPECT_TRUE(pilot->CanTap("SpeedButton"));
  // The town's buildings keep the town's colours, though a raid's would wear the raiders'.
  const Ref<ModelRenderer> castle = UnitOn(Key(5, -2))->object().Find("Model")->GetComponent<ModelRenderer>();
  EXPECT_EQ(castle->model(), resources().Load<Model>("Models/Building/Castle3"));
}

// Which tiles of a grid stand at the sea's edge.
TEST_F(DefenceTest, TheSeaEdgeIsEveryTileThatMissesANeighbourAlongXOrZ) {
  Start();
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> tiles;
    std::vector<std::pair<int, int>> shore;
  };
  const Case cases[] = {
      {"a lone tile", {{0, 0}}, {{0, 0}}},
      {"a square of nine keeps its middle inland",
       {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
       {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
      {"a ring has no inland: its middle is sea",
       {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
       {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
      {"diagonal neighbours do not shelter a tile",
       {{1, 1}, {0, 0}, {2, 0}, {0, 2}, {2, 2}},
       {{1, 1}, {0, 0}, {2, 0}, {0, 2}, {2, 2}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    OrderedMap<int, Ref<IslandBlock>> grid;
    std::map<const IslandBlock*, std::pair<int, int>> where;
    for (const auto& [x, z] : test.tiles) {
      const Ref<IslandBlock> tile =
          Instantiate(*LoadTemplate("Islands/Tile"), Vec3(x, 0, z), Quat(1, 0, 0, 0))
              ->GetComponent<IslandBlock>();
      grid.insert({Key(x, z), tile});
      where[tile.get()] = {x, z};
    }
    std::vector<std::pair<int, int>> shore;
    for (const Ref<IslandBlock>& tile : KY_DefenceManager::ReturnNearSeaIslandList(grid))
      shore.push_back(where.at(tile.get()));
    EXPECT_EQ(shore, test.shore);
  }
}

TEST(DefenceSidesTest, EachKindOfBoardItemTakesItsSideOrStaysOff) {
  const std::pair<int, MyTypeEnum> cases[] = {
      {800, MyTypeEnum::MyBuilding}, {801, MyTypeEnum::MyBuilding}, {806, MyTypeEnum::MyBuilding},
      {807, MyTypeEnum::None},       {808, MyTypeEnum::MyBuilding}, {809, MyTypeEnum::None},
      {812, MyTypeEnum::MyBuilding}, {899, MyTypeEnum::MyBuilding}, {900, MyTypeEnum::None},
      {1006, MyTypeEnum::None},      {1100, MyTypeEnum::MyRes},     {1111, MyTypeEnum::MyRes},
      {1199, MyTypeEnum::MyRes},     {1200, MyTypeEnum::None},      {1201, MyTypeEnum::None},
      {1249, MyTypeEnum::None},      {1250, MyTypeEnum::MyArmy},    {1299, MyTypeEnum::MyArmy},
      {1300, MyTypeEnum::None},      {2, MyTypeEnum::None},         {70000, MyTypeEnum::None},
      {70001, MyTypeEnum::MyHero},   {70099, MyTypeEnum::MyHero},   {70100, MyTypeEnum::None},
      {80001, MyTypeEnum::None},     {10070, MyTypeEnum::None},
  };
  for (const auto& [type, side] : cases) {
    EXPECT_EQ(KY_DefenceManager::CheckIsDefObeject(type), static_cast<int>(side)) << type;
  }
}

class DefenceTemplatesTest : public EngineTest {
 protected:
  DefenceTemplatesTest() { MountGameAssets(); }
};

// Whatever the board can hold and the defence fields, building sites and a fort of the sixth level among
// them, has a battle template of its side's shape.
TEST_F(DefenceTemplatesTest, EveryBoardItemThatTakesTheFieldHasItsBattleTemplate) {
  int checked = 0;
  for (const std::string& path : resources().Paths(Template::kKind)) {
    if (!path.starts_with("DragItem/")) continue;
    const int key = std::atoi(path.c_str() + std::strlen("DragItem/"));
    const ItemPair item = ItemKeys::ConvertPrefabKeyToItemPair(key);
    const auto side = static_cast<MyTypeEnum>(KY_DefenceManager::CheckIsDefObeject(item.itemId));
    // The ship stands on its berth, which is no tile of the field.
    if (side == MyTypeEnum::None || item.itemId == ItemType::Ship) continue;
    SCOPED_TRACE(path);
    const Ref<Object> battle = LoadTemplate(Format("Battle/{}", key));
    ASSERT_TRUE(battle);
    if (side == MyTypeEnum::MyRes) {
      EXPECT_TRUE(battle->GetComponent<KY_BattleResources>());
    } else {
      const Ref<KY_AStarBase> unit = battle->GetComponent<KY_AStarBase>();
      ASSERT_TRUE(unit);
      EXPECT_EQ(unit->myId, item.itemId);
    }
    ++checked;
  }
  EXPECT_GT(checked, 100);
}

// Small towns of their own: tiles in rows of x from `first` to `last`, at each z of `rows`.
struct Isle {
  int first, last;
  std::vector<int> rows;
};
struct WaveCase {
  const char* name;
  std::vector<Isle> isles;
  const char* board;  // what stands where
  int raiders;
  bool won, lost;  // at once
  // Where the raiders may land, as the tiles' x, and whether that is out of the castle's reach.
  int landFrom, landTo;
  bool outOfReach;
};
void PrintTo(const WaveCase& wave, std::ostream* out) { *out << wave.name; }

class DefenceWaveTest : public DefenceTest, public testing::WithParamInterface<WaveCase> {
 protected:
  // A scene of the defence whose islands are the case's.
  void DefendIsles(const WaveCase& wave) {
    std::string tiles;
    for (const Isle& isle : wave.isles) {
      for (const int z : isle.rows) {
        for (int x = isle.first; x <= isle.last; ++x) tiles += Format("      item Tile_{}_{}\n", x, z);
      }
    }
    std::string objects;
    for (const Isle& isle : wave.isles) {
      for (const int z : isle.rows) {
        for (int x = isle.first; x <= isle.last; ++x)
          objects += Format("  object Tile_{0}_{1} : Islands/Tile position={0},0,{1}\n", x, z);
      }
    }
    const std::string content = Format(R"(
template Test/Isles
  IslandBlock_Mother
    initialIslands
{}
{}
scene TestDefence : Battle/DefenceBase
  remove Islands
  object Islands : Test/Isles
  edit Battle
    KY_DefenceManager dcmObj=Islands
  edit Field
    QN_WorldSpaceCanvas shipPoint=none
)",
                                       tiles, objects);
    int count = 0;
    for (const Isle& isle : wave.isles)
      count += (isle.last - isle.first + 1) * static_cast<int>(isle.rows.size());
    Start({.profile = Json::Parse(
               Format(R"({{"introStep": 25, "unlockedTiles": {}, "gridMap": {{{}}}}})", count, wave.board))});
    resources().AddContent("defence_wave_test.hf", content);
    world().LoadScene("TestDefence");
    pilot->Frames();
    battle().isPause = true;
    pilot->Wait(1);
  }
};

TEST_P(DefenceWaveTest, OneRaiderComesForEveryFifteenTilesOntoTheFarShoreOfTheCastlesIsle) {
  const WaveCase& wave = GetParam();
  DefendIsles(wave);
  AwaitWave(wave.raiders);
  EXPECT_EQ(Won(), wave.won);
  EXPECT_EQ(Lost(), wave.lost);
  ASSERT_EQ(Sent(), wave.raiders);
  const Vec3 castle = DragBlockManager::instance->islandGrid.Get(Key(0, 0))->transform().position();
  for (const Ref<KY_BattleSuperBase>& raider : battle().allEnemies) {
    const Vec3 at = raider->transform().position();
    EXPECT_EQ(raider->myType, MyTypeEnum::Enemy);
    EXPECT_EQ(raider->object().tag, "Enemy");
    EXPECT_EQ(raider.As<KY_AStarBase>()->supportData.extraDetectRange, 9999) << "it sees the whole town";
    // On the tile, or pressed a little aside by a raider who landed there too.
    EXPECT_GE(at.x, static_cast<float>(wave.landFrom) - 0.5f);
    EXPECT_LE(at.x, static_cast<float>(wave.landTo) + 0.5f);
    if (wave.outOfReach) {
      EXPECT_GT(Distance(Flat(at), Flat(castle)), 6);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Towns, DefenceWaveTest,
    testing::Values(
        // Fourteen tiles draw nobody: the town holds.
        WaveCase{"TooSmallToDraw", {{0, 6, {0, 1}}}, R"("10001000": 8011)", 0, true, false, 0, 0, false},
        // Fifteen draw one, and with no shore out of the castle's reach it lands as far off as it can.
        WaveCase{
            "NoShoreOutOfReach", {{0, 4, {-1, 0, 1}}}, R"("10001000": 8011)", 1, false, false, 4, 4, false},
        // Forty-four draw two, forty-five three, which land more than 6 from the castle.
        WaveCase{"FortyFour", {{0, 21, {0, 1}}}, R"("10001000": 8011)", 2, false, false, 6, 21, true},
        WaveCase{"FortyFive", {{0, 14, {0, 1, 2}}}, R"("10001000": 8011)", 3, false, false, 6, 14, true},
        // A far isle that no raider could walk from is passed over, though its shore is farther.
        WaveCase{"AnIsleApart",
                 {{0, 4, {-1, 0, 1}}, {20, 24, {-1, 0, 1}}},
                 R"("10001000": 8011)",
                 2,
                 false,
                 false,
                 4,
                 4,
                 false},
        // Without a castle the first defender is what the raiders come for.
        WaveCase{"NoCastle", {{0, 21, {0, 1}}}, R"("10001000": 12501)", 2, false, false, 6, 21, true},
        // Nobody stands to hold the town.
        WaveCase{"NobodyHome", {{0, 21, {0, 1}}}, R"("10001000": 10031)", 0, false, true, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

class DefenceEndTest : public DefenceTest, public testing::WithParamInterface<bool> {};

TEST_P(DefenceEndTest, TheDefenceHoldsOnceEveryRaiderHasFallenAndIsLostWithTheCastle) {
  const bool castleFalls = GetParam();
  Defend(R"("10050998": 8013)", "qq_defence", 35);
  ASSERT_EQ(DragBlockManager::instance->availableIslandList.size(), 44u) << "the town the test is about";
  AwaitWave(2);
  ASSERT_EQ(Sent(), 2);
  const auto raider = [](int i) { return battle().allEnemies[i].As<KY_AStarBase>(); };
  if (castleFalls) {
    Kill(*raider(0));
    Kill(*UnitOn(Key(5, -2)));
    EXPECT_TRUE(Lost());
    // What falls after the end decides nothing more.
    Kill(*raider(1));
    EXPECT_FALSE(Won());
  } else {
    Kill(*raider(0));
    EXPECT_FALSE(battle().ended()) << "one raider is left";
    EXPECT_EQ(battle().enemyNum, 1);
    Kill(*raider(1));
    EXPECT_TRUE(Won());
    Kill(*UnitOn(Key(5, -2)));
    EXPECT_FALSE(Lost()) << "the defence has held already";
  }
}

INSTANTIATE_TEST_SUITE_P(EachEnd, DefenceEndTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "CastleFalls" : "RaidersFall"; });

TEST_F(DefenceTest, WhatFallsLeavesTheSavedBoardOrIsMarkedDeadAndTheFallensSoulsReachTheShip) {
  Defend(R"("10050998": 8013, "10051001": 12502, "10041001": 12501, "10031001": 70001, "10061001": 8022,
            "10040999": 11011)");
  profile().defencePosKeyMap = {Key(5, 1), Key(4, 1)};
  AwaitWave(3);
  Kill(*UnitOn(Key(5, 1)));
  Kill(*UnitOn(Key(3, 1)));
  Kill(*UnitOn(Key(6, 1)));
  const std::vector<Ref<KY_BattleSuperBase>> field = Field();
  const Ref<KY_BattleSuperBase> pile = *std::ranges::find(field, Key(4, -1), &KY_BattleSuperBase::posKey);
  pile.As<KY_BattleResources>()->SetDie();  // a raider carries it off
  Kill(*UnitOn(Key(5, -2)));
  ASSERT_TRUE(Lost());
  pilot->Wait(1);

  const std::optional<UserProfile> after = saved();
  ASSERT_TRUE(after) << "the result panel saves";
  EXPECT_FALSE(after->gridMap.contains(Key(5, 1))) << "the fallen troop has left the board";
  EXPECT_FALSE(after->gridMap.contains(Key(4, -1))) << "and so has the material carried off";
  EXPECT_EQ(after->gridMap.Get(Key(4, 1)), 12501) << "the troop that stood stays";
  EXPECT_EQ(after->gridMap.Get(Key(3, 1)), 70001) << "heroes and buildings stay, marked dead";
  EXPECT_EQ(after->gridMap.Get(Key(6, 1)), 8022);
  EXPECT_EQ(after->gridMap.Get(Key(5, -2)), 8013);
  EXPECT_EQ(after->defencePosKeyMap, std::vector<int>{Key(4, 1)});
  EXPECT_TRUE(after->heroStatusMap.at(70001).isDeath);
  EXPECT_TRUE(after->itemStatusMap.at(801).isDeath);
  EXPECT_TRUE(after->itemStatusMap.at(802).isDeath);
  const int souls = FormulaUtil::GetSoulFromTroops(1250, 2);
  ASSERT_GT(souls, 0);
  EXPECT_EQ(after->templootMap.Get(ItemKeys::GeneratePrefabKey(ItemType::Soul, 1)), souls)
      << "the souls that the panel lists go aboard";
}

}  // namespace
