/*
 * Spawns battle maps from small text grids and checks what then stands in the world. Rows of
 * ground and object symbols are read against a shared legend, and a filled cell is looked up as a
 * holder named `Tile_x_z` or `Thing_x_z` whose first child is the clone. The first two tests read
 * back kind, pose, layer and decoration. The last two feed in faulty text and pin the file and
 * line of the error, which comes either from validating a loaded template or from loading it.
 */
#include "battle/maps/battle_map.h"

#include "battle/field/field_pieces.h"
#include "battle/maps/island_placeholder.h"
#include "board/islands/island_block.h"
#include "engine/render/model_renderer.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// The empty child `Alt` tells the alternate tile from the plain one it derives from. `decoShare=1`
// gives a tuft to each free `d` cell, so the counts below don't depend on chance.
constexpr std::string_view kPieces = R"(
model Models/Test/Tuft
  box size=.1,.1,.1
template Test/Tile
  IslandBlock movable=Movable deco=Movable/Deco currentUnlockStep=5
  object Movable
    object Deco
template Test/TileAlt : Test/Tile
  object Alt
template Test/Castle
  KY_AStarBase myId=801 myStar=1 isMainTarget=true
template Test/Pile
  KY_BattleResources
template Test/Tree
template Test/Landing

define test.legend
  g Test/Tile Tile alt=Test/TileAlt
  d Test/Tile Tile deco=Models/Test/Tuft decoShare=1
  h Test/Tile Tile moveY=.25
  C Test/Castle Building
  T Test/Tree Object layer=12 scale=1.5
  v Test/Landing Landing
  < none Ship rotation=0,200,0
  $ Test/Pile Pile position=.2,0,0
)";

class BattleMapTest : public EngineTest {
 protected:
  BattleMapTest() {
    RegisterComponents<BattleMapGrid, SuperOnAwakeBattleIslandBlock, IslandBlock, KY_BattleResources,
                       KY_AStarBase>();
    AddContent(kPieces);
  }

  // The kind of thing that stands at a world cell, as its clone shows it.
  static std::string WhatIsAt(const Object& map, int x, int z, std::string_view prefix) {
    const Ref<Object> holder = map.Find(Format("{}_{}_{}", prefix, x, z));
    if (!holder || holder->children().empty()) return "";
    const Object& clone = *holder->children()[0];
    // The alternate inherits the IslandBlock, so the extra child has to decide. A clone with none
    // of the three components, such as `Test/Tree`, ends as "thing".
    if (clone.GetComponent<IslandBlock>()) return clone.Find("Alt") ? "alt" : "tile";
    if (clone.GetComponent<KY_BattleResources>()) return "pile";
    if (clone.GetComponent<KY_AStarBase>()) return "building";
    return "thing";
  }
};

// The grid is centred on the map: three columns run x = -1..1, three rows z = 1..-1.
TEST_F(BattleMapTest, EachCellBecomesThePlaceholderOfItsSymbol) {
  const Ref<Object> root = Spawn(R"(
  object LandingPoints
  object ShipPoint position=0,-.5,0
  object Map position=10,0,20
    BattleMapGrid landingPoints=LandingPoints shipPoint=ShipPoint
      legend
        use test.legend
      ground
        .gd
        ghg
        gg.
      objects
        ..C
        vT$
        ~~<
)");
  const Object& map = *root->Find("Map");
  // `g` takes its alternate where x + z is odd: (0, 1) gives 1 and is alt, (-1, -1) gives -2 and
  // is plain. `d` and `h` name no alternate in the legend.
  const std::vector<std::tuple<int, int, std::string>> tiles = {
      {0, 1, "alt"}, {1, 1, "tile"},   {-1, 0, "alt"}, {0, 0, "tile"},
      {1, 0, "alt"}, {-1, -1, "tile"}, {0, -1, "alt"},
  };
  for (const auto& [x, z, kind] : tiles) EXPECT_EQ(WhatIsAt(map, x, z, "Tile"), kind) << x << ", " << z;
  EXPECT_EQ(WhatIsAt(map, -1, 1, "Tile"), "") << "the sea";
  EXPECT_EQ(WhatIsAt(map, 1, 1, "Thing"), "building");
  EXPECT_EQ(WhatIsAt(map, 1, 0, "Thing"), "pile");
  EXPECT_EQ(WhatIsAt(map, 0, 0, "Thing"), "thing");

  // What stands on a raised tile stands as high; the legend's pose is the clone's.
  const Object& tree = *map.Find("Thing_0_0")->children()[0];
  // Cell (0, 0) lies on the map's own position, and the .25 is the `moveY` of the `h` tile beneath
  // the tree.
  EXPECT_THAT(tree.transform().position(), IsNear(Vec3(10, .25f, 20)));
  EXPECT_THAT(tree.transform().localScale(), IsNear(Vec3(1.5f)));
  EXPECT_EQ(tree.layer, 12);
  // The map's 10, the cell's 1 and the legend's offset of .2 make 11.2; the `g` tile below isn't
  // raised, so y stays 0.
  EXPECT_THAT(map.Find("Thing_1_0")->children()[0]->transform().position(), IsNear(Vec3(11.2f, 0, 20)));
  const IslandBlock& raised = *map.Find("Tile_0_0")->GetComponentInChildren<IslandBlock>(Inactive::Include);
  EXPECT_THAT(raised.movable->transform().position(), IsNear(Vec3(10, .25f, 20)));

  // Landing points go to their group, and the ship's mooring moves to its cell at its own height.
  const Object& landing = *root->Find("LandingPoints/Thing_-1_0");
  EXPECT_THAT(landing.transform().position(), IsNear(Vec3(9, 0, 20)));
  ASSERT_EQ(landing.children().size(), 1u);
  // A yaw of 90 swings +z round to +x, from the grid's left edge in towards the island.
  EXPECT_THAT(landing.children()[0]->transform().localEulerAngles(), IsNear(Vec3(0, 90, 0), .01f))
      << "up the beach";
  const Transform& ship = root->Find("ShipPoint")->transform();
  // Cell (1, -1) gives 10 + 1 = 11 and 20 - 1 = 19, while y keeps the -.5 that ShipPoint was
  // spawned with. `<` names no template: the existing object is moved and turned.
  EXPECT_THAT(ship.position(), IsNear(Vec3(11, -.5f, 19)));
  EXPECT_THAT(ship.localEulerAngles(), IsNear(Vec3(0, 200, 0), .01f));

  // Tufts grow where nothing stands.
  const IslandBlock& decorated =
      *map.Find("Tile_1_1")->GetComponentInChildren<IslandBlock>(Inactive::Include);
  EXPECT_EQ(decorated.deco->GetComponent<ModelRenderer>(), nullptr) << "the castle stands there";
}

// Six `d` cells less the one under the castle leave five. The objects hold a single symbol, so a
// row may be shorter than its ground and later rows may be left out.
TEST_F(BattleMapTest, ATileDecoratesTheShareOfItsCellsWhereNothingStands) {
  const Ref<Object> root = Spawn(R"(
  BattleMapGrid
    legend
      use test.legend
    ground
      ddd
      ddd
    objects
      C
)");
  int decorated = 0;
  for (const Ref<IslandBlock>& tile : root->GetComponentsInChildren<IslandBlock>(Inactive::Include)) {
    const Ref<ModelRenderer> renderer = tile->deco->GetComponent<ModelRenderer>();
    if (renderer && renderer->model()) ++decorated;
  }
  EXPECT_EQ(decorated, 5);
}

// Each fault names the line of the row or the legend that holds it.
TEST_F(BattleMapTest, AFaultOfTheGridIsAContentErrorWithItsFileAndLine) {
  struct Case {
    std::string_view ground, objects, extraLegend, faultyLine, reason;
  };
  // Columns count from 1. `R` is placed nowhere in its grid, so its missing template must be found
  // from the legend alone.
  const Case cases[] = {
      {"gZg", "", "", "gZg", "`Z` in column 2 is not in the legend"},
      {"ggg", "..Y", "", "..Y", "`Y` in column 3 is not in the legend"},
      {"g.g", ".C.", "", ".C.", "`C` in column 2 must stand on land"},
      {"ggg", "<..", "", "<..", "`<` in column 1 must stand in the sea"},
      {"gCg", "", "", "gCg", "`C` in column 2 is a Building, which belongs in the objects"},
      {"ggg", "g..", "", "g..", "`g` in column 1 is a Tile, which belongs in the ground"},
      {"ggg", "", "R Test/Nothing Object", "R Test/Nothing Object", "there is no template `Test/Nothing`"},
      {"ggg", "....C", "", "....C", "reaches beyond its row of ground"},
  };
  int n = 0;
  for (const Case& fault : cases) {
    const std::string file = Format("faulty{}.hf", ++n), name = Format("Test/Faulty{}", n);
    std::string text = "template " + name + "\n  object LandingPoints\n  object ShipPoint\n";
    text +=
        "  BattleMapGrid landingPoints=LandingPoints shipPoint=ShipPoint\n    legend\n      use "
        "test.legend\n";
    if (!fault.extraLegend.empty()) text += Format("      {}\n", fault.extraLegend);
    text += Format("    ground\n      {}\n", fault.ground);
    if (!fault.objects.empty()) text += Format("    objects\n      {}\n", fault.objects);
    const std::size_t at = text.find(Format("      {}\n", fault.faultyLine));
    const int line =
        1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));

    resources().AddContent(file, text);
    const Ref<Object> faulty = LoadTemplate(name);
    // Loading succeeds in spite of the fault; Validate is what reports it.
    ASSERT_TRUE(faulty);
    const std::string error = ErrorOf([&] { faulty->GetComponent<BattleMapGrid>()->Validate(); });
    EXPECT_THAT(error, testing::StartsWith(Format("{}:{}: ", file, line))) << fault.reason;
    EXPECT_THAT(error, testing::HasSubstr(fault.reason));
  }
}

TEST_F(BattleMapTest, ALegendLineOrRowThatCannotBeReadStopsTheTemplate) {
  int n = 0;
  for (const std::string_view body :
       {"    legend\n      gg Test/Tile Tile\n", "    legend\n      T Test/Tree Fence\n",
        "    legend\n      C Test/Castle Building alt=Test/Tile\n", "    ground\n      gg gg\n"}) {
    const std::string file = Format("unreadable{}.hf", ++n), name = Format("Test/Unreadable{}", n);
    resources().AddContent(file, Format("template {}\n  BattleMapGrid\n{}", name, body));
    EXPECT_THAT(ErrorOf([&] { LoadTemplate(name); }), testing::StartsWith(file + ":4: ")) << body;
  }
}

}  // namespace
