// A battle map written as character grids with a legend, so that a person can read and change one. When the
// scene loads it puts a placeholder on every cell, which becomes the tile, pile, unit, building or scenery
// that the cell's symbol stands for.
//
//   BattleMapGrid landingPoints=LandingPoints shipPoint=ShipPoint
//     legend
//       g Battle/Tile/Grass Tile alt=Battle/Tile/GrassAlt
//       C Battle/8011 Building
//       T Battle/Scenery/Tree Object
//     ground
//       ..ggg.
//       .ggggg
//     objects
//       ...C..
//       .T....
//
// A cell is one tile at whole x and z: a row's characters run along +x, and each row lies one tile nearer in
// z than the one above it. The ground grid is centred on the map's object; the objects grid is laid over it
// from the same corner. `.` and `~` are sea in the ground and nothing in the objects. Seen through the battle
// camera the grid's upper right corner is the top of the screen and its lower left corner the bottom, unless
// the camera turns the view a quarter to bring the landing points to the foot of the screen.
#pragma once

#include <string>
#include <vector>

#include "engine/model/model.h"
#include "engine/scene/component.h"

class SuperOnAwakeBattleIslandBlock;

// What a symbol of the legend makes.
enum class MapPieceKind { Tile, Pile, Enemy, Building, Object, Landing, Ship };

inline engine::EnumNames<MapPieceKind> NamesOf(MapPieceKind) {
  return {{"Tile", MapPieceKind::Tile},     {"Pile", MapPieceKind::Pile},
          {"Enemy", MapPieceKind::Enemy},   {"Building", MapPieceKind::Building},
          {"Object", MapPieceKind::Object}, {"Landing", MapPieceKind::Landing},
          {"Ship", MapPieceKind::Ship}};
}

struct MapSymbol {
  char symbol = 0;
  std::string templatePath;  // none for the ship, which is moved, not made
  MapPieceKind kind = MapPieceKind::Object;
  std::string alt;  // a tile's look on every other cell, as a chequer
  engine::Vec3 position{0};
  engine::Vec3 rotation{0};
  engine::Vec3 scale{1};
  float moveY = 0;     // a tile's height; what stands on it stands as high
  int layer = 0;       // of a plain object, when above 0
  bool onSea = false;  // stands in the water, not on a tile
  // Tufts and flowers on a share of a tile's cells where nothing stands, the same cells in every run.
  std::vector<engine::Asset<engine::Model>> decos;
  float decoShare = 0;
  engine::Place place;  // where the legend gives it
};

struct MapRow {
  std::string cells;
  engine::Place place;
};

struct MapLegend {
  std::vector<MapSymbol> symbols;  // a later line for the same symbol wins
  const MapSymbol* Find(char symbol) const;
};

struct MapRows {
  std::vector<MapRow> rows;
};

class BattleMapGrid : public engine::Component {
 public:
  static void Describe(engine::Type<BattleMapGrid>& type);
  void Validate() const override;
  void OnCreate() override;

  // One cell of the map, in the map's own tiles.
  struct Cell {
    int x = 0, z = 0;
    char ground = '.';
    char thing = '.';
  };
  // The cells that hold land or a thing, in reading order. Throws ContentError on a bad symbol.
  std::vector<Cell> Cells() const;
  // The tile under a cell of the grids, by its row and column.
  engine::Vec3 CellPosition(int row, int column) const;
  const MapSymbol* Symbol(char symbol) const { return legend.Find(symbol); }
  static bool IsEmpty(char symbol) { return symbol == '.' || symbol == '~'; }

  MapLegend legend;
  MapRows ground;
  MapRows objects;
  engine::Ref<engine::Object> landingPoints;  // where landing points go
  engine::Ref<engine::Object> shipPoint;      // moved onto its cell

 private:
  engine::Object& Put(const MapSymbol& symbol, const Cell& cell, float height);
  void Decorate(const MapSymbol& tile, const Cell& cell, engine::Object& holder);
  // A landing point's arrow points up the beach, away from the sea round it.
  float InlandYaw(const Cell& cell) const;
};

template <>
struct engine::Codec<MapLegend> {
  static void Read(const Node& line, MapLegend& legend, const ReadContext& context);
};
template <>
struct engine::Codec<MapRows> {
  static void Read(const Node& line, MapRows& rows, const ReadContext& context);
};
