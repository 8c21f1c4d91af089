/*
 * Turns a battle map's legend and its two character grids into placed objects. The codecs read the
 * text into symbols and rows; Cells lays the objects over the ground, checks both against the
 * legend and yields the cells in use. Validate runs the same check without placing anything, while
 * OnCreate walks the cells and puts the ground first, then what stands on it. Put makes a holder
 * whose placeholder component clones the template, except for the ship, whose existing point is
 * moved. Positions stay in the map's own tiles until Put takes them to world space.
 */
#include "battle/maps/battle_map.h"

#include <algorithm>
#include <bit>
#include <set>

#include "battle/maps/island_placeholder.h"
#include "board/islands/island_block.h"
#include "engine/render/model_renderer.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// A fixed number from 0 to 1 for a cell, so that a tile's tufts lie on the same cells in every run.
float CellNoise(int x, int z, char symbol) {
  // Coordinates may be negative: the casts and the products wrap as unsigned numbers, so a cell
  // gives the same bits in every run.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^
                    static_cast<std::uint32_t>(z) * 0x85EBCA77u ^
                    static_cast<std::uint32_t>(static_cast<unsigned char>(symbol)) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // 24 bits fit a float exactly, so the result starts at 0 and stays below 1. Decorate relies on
  // this: a share of 1 takes every cell and a share of 0 takes none.
  return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// A single number scales all three axes alike; otherwise the line must hold a full vector.
Vec3 ReadScale(const Node& line) {
  if (line.words.size() == 1) return Vec3(Read<float>(line));
  return Read<Vec3>(line);
}

std::string_view KindName(MapPieceKind kind) {
  for (const auto& [name, value] : NamesOf(MapPieceKind{})) {
    if (value == kind) return name;
  }
  return "?";
}

}  // namespace

// Searched from the back, so that the last line given for a symbol is the one found. Null means
// that the legend lacks the symbol.
const MapSymbol* MapLegend::Find(char symbol) const {
  for (auto entry = symbols.rbegin(); entry != symbols.rend(); ++entry) {
    if (entry->symbol == symbol) return &*entry;
  }
  return nullptr;
}

void engine::Codec<MapLegend>::Read(const Node& line, MapLegend& legend, const ReadContext& /*context*/) {
  Words(line).Finish();
  legend.symbols.clear();
  for (const Node& entry : line.children) {
    if (entry.key.size() != 1 || BattleMapGrid::IsEmpty(entry.key[0])) {
      entry.Fail("a symbol of the legend is one character other than `.` and `~`, not `{}`", entry.key);
    }
    Words words(entry);
    MapSymbol symbol{.symbol = entry.key[0], .place = entry.place};
    symbol.templatePath = words.Next();
    symbol.kind = Take<MapPieceKind>(words);
    words.Finish();
    // The ship's point already exists in the scene, so its symbol may do without a template. An
    // empty path then makes Validate skip the lookup.
    if (symbol.templatePath == "none") {
      if (symbol.kind != MapPieceKind::Ship) entry.Fail("only the ship's symbol may name no template");
      symbol.templatePath.clear();
    }
    Properties properties(entry);
    symbol.alt = properties.Get<std::string>("alt", "");
    symbol.position = properties.Get<Vec3>("position", Vec3(0));
    symbol.rotation = properties.Get<Vec3>("rotation", Vec3(0));
    if (const Node* scale = properties.Find("scale")) symbol.scale = ReadScale(*scale);
    symbol.moveY = properties.Get<float>("moveY", 0);
    symbol.layer = properties.Get<int>("layer", 0);
    // The ship stands in the sea unless told otherwise; the other kinds stand on land unless
    // `onSea` is given. Cells enforces the choice.
    symbol.onSea = properties.Get<bool>("onSea", symbol.kind == MapPieceKind::Ship);
    properties.With("deco", [&symbol](Words& models) {
      while (!models.done()) symbol.decos.push_back(Take<Asset<Model>>(models));
    });
    symbol.decoShare = properties.GetWithin<float>("decoShare", 0, 0, 1);
    properties.Finish();
    if ((!symbol.alt.empty() || !symbol.decos.empty()) && symbol.kind != MapPieceKind::Tile) {
      entry.Fail("only a tile has an `alt` or a `deco`");
    }
    legend.symbols.push_back(std::move(symbol));
  }
}

void engine::Codec<MapRows>::Read(const Node& line, MapRows& rows, const ReadContext& /*context*/) {
  Words(line).Finish();
  rows.rows.clear();
  for (const Node& row : line.children) {
    // The row's characters arrive as the line's key, so anything parsed after it means that the
    // row was split, and its columns would no longer line up.
    if (!row.words.empty() || !row.children.empty()) {
      row.Fail("a row of the map is one word, without spaces, commas or `=`");
    }
    rows.rows.push_back({row.key, row.place});
  }
}

void BattleMapGrid::Describe(Type<BattleMapGrid>& type) {
  type.Field("legend", &BattleMapGrid::legend)
      .Field("ground", &BattleMapGrid::ground)
      .Field("objects", &BattleMapGrid::objects)
      .Field("landingPoints", &BattleMapGrid::landingPoints)
      .Field("shipPoint", &BattleMapGrid::shipPoint);
}

// Centres the grid by its widest row, so shorter rows still start at the same left edge. Six
// columns and two rows give left -2 and top 0: row 1, column 3 lies at x 1, z -1. The floor of 1
// keeps the unsigned subtraction from wrapping on an empty grid.
Vec3 BattleMapGrid::CellPosition(int row, int column) const {
  std::size_t width = 0;
  for (const MapRow& each : ground.rows) width = std::max(width, each.cells.size());
  const int left = -static_cast<int>((std::max<std::size_t>(width, 1) - 1) / 2);
  const int top = static_cast<int>((std::max<std::size_t>(ground.rows.size(), 1) - 1) / 2);
  return {static_cast<float>(left + column), 0, static_cast<float>(top - row)};
}

std::vector<BattleMapGrid::Cell> BattleMapGrid::Cells() const {
  if (ground.rows.empty()) throw ContentError(place(), "a battle map needs its `ground`");
  if (objects.rows.size() > ground.rows.size()) {
    throw ContentError(objects.rows[ground.rows.size()].place, "the objects reach beyond the ground");
  }
  const auto symbolAt = [this](const MapRow& row, std::size_t column, bool isGround) -> char {
    const char found = row.cells[column];
    // Both sea characters become `.`, so later code need only compare with that one.
    if (IsEmpty(found)) return '.';
    const MapSymbol* symbol = Symbol(found);
    if (!symbol)
      throw ContentError(row.place, Format("`{}` in column {} is not in the legend", found, column + 1));
    if ((symbol->kind == MapPieceKind::Tile) != isGround) {
      throw ContentError(row.place,
                         Format("`{}` in column {} is a {}, which belongs in the {}", found, column + 1,
                                KindName(symbol->kind), isGround ? "objects" : "ground"));
    }
    return found;
  };

  std::vector<Cell> cells;
  for (std::size_t r = 0; r < ground.rows.size(); ++r) {
    const MapRow& land = ground.rows[r];
    const MapRow* things = r < objects.rows.size() ? &objects.rows[r] : nullptr;
    // A row of objects may run past its ground as long as the surplus is only `.` or `~`.
    if (things && things->cells.size() > land.cells.size() &&
        things->cells.find_first_not_of(".~", land.cells.size()) != std::string::npos) {
      throw ContentError(things->place, "the row of objects reaches beyond its row of ground");
    }
    for (std::size_t c = 0; c < land.cells.size(); ++c) {
      const Vec3 at = CellPosition(static_cast<int>(r), static_cast<int>(c));
      Cell cell{.x = RoundToInt(at.x), .z = RoundToInt(at.z), .ground = symbolAt(land, c, true)};
      if (things && c < things->cells.size()) {
        cell.thing = symbolAt(*things, c, false);
        if (cell.thing != '.') {
          const bool onLand = cell.ground != '.';
          // The two flags must differ: a thing of the sea over a tile fails, and so does a land
          // thing over water. The symbol is not null here, as symbolAt has already found it.
          if (Symbol(cell.thing)->onSea == onLand) {
            throw ContentError(things->place, Format("`{}` in column {} must stand {}", cell.thing, c + 1,
                                                     onLand ? "in the sea" : "on land"));
          }
        }
      }
      if (cell.ground != '.' || cell.thing != '.') cells.push_back(cell);
    }
  }
  return cells;
}

void BattleMapGrid::Validate() const {
  for (const MapSymbol& symbol : legend.symbols) {
    for (const std::string& path : {symbol.templatePath, symbol.alt}) {
      if (!path.empty() && !LoadTemplate(path))
        throw ContentError(symbol.place, Format("there is no template `{}`", path));
    }
    if (symbol.kind == MapPieceKind::Landing && !landingPoints) {
      throw ContentError(symbol.place, "a landing point needs the map's `landingPoints`");
    }
    if (symbol.kind == MapPieceKind::Ship && !shipPoint) {
      throw ContentError(symbol.place, "the ship's symbol needs the map's `shipPoint`");
    }
  }
  // Called for its exceptions alone; the list is dropped.
  Cells();
}

void BattleMapGrid::OnCreate() {
  const std::vector<Cell> cells = Cells();
  for (const Cell& cell : cells) {
    float height = 0;
    if (cell.ground != '.') {
      const MapSymbol& tile = *Symbol(cell.ground);
      // What stands on the tile is put at the tile's height; over the sea the height stays 0.
      height = tile.moveY;
      Object& holder = Put(tile, cell, 0);
      if (cell.thing == '.') Decorate(tile, cell, holder);
    }
    if (cell.thing != '.') Put(*Symbol(cell.thing), cell, height);
  }
}

// Adds up the directions to the eight neighbours, land counting for and sea against; cells outside
// the grid count as sea. With sea only at dx -1, dz 0 and dx -1, dz -1 the sum is (4, 2), about 63
// degrees, which rounds to 45. Evenly balanced surroundings give 0.
float BattleMapGrid::InlandYaw(const Cell& cell) const {
  std::set<std::pair<int, int>> land;
  for (const Cell& each : Cells()) {
    if (each.ground != '.') land.insert({each.x, each.z});
  }
  Vec2 inland(0);
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dz = -1; dz <= 1; ++dz) {
      if (dx != 0 || dz != 0)
        inland += Vec2(dx, dz) * (land.contains({cell.x + dx, cell.z + dz}) ? 1.0f : -1.0f);
    }
  }
  if (inland == Vec2(0)) return 0;
  // Positive turns take the front from +z towards +x; in steps of 45 degrees, as the tiles lie.
  return std::round(glm::degrees(std::atan2(inland.x, inland.y)) / 45) * 45;
}

void BattleMapGrid::Decorate(const MapSymbol& tile, const Cell& cell, Object& holder) {
  if (tile.decos.empty() || CellNoise(cell.x, cell.z, 'd') >= tile.decoShare) return;
  const Ref<IslandBlock> block = holder.GetComponentInChildren<IslandBlock>(Inactive::Include);
  if (!block || !block->deco) return;
  // Scales a number below 1 to an index: with three models, 0.7 gives 2.1 and so the third.
  const auto pick =
      static_cast<std::size_t>(CellNoise(cell.z, cell.x, 'd') * static_cast<float>(tile.decos.size()));
  Ref<ModelRenderer> renderer = block->deco->GetComponent<ModelRenderer>();
  if (!renderer) renderer = block->deco->AddComponent<ModelRenderer>();
  renderer->SetModel(tile.decos[std::min(pick, tile.decos.size() - 1)]);
}

Object& BattleMapGrid::Put(const MapSymbol& symbol, const Cell& cell, float height) {
  const Vec3 local(static_cast<float>(cell.x), height, static_cast<float>(cell.z));
  const Vec3 at = transform().TransformPoint(local);
  if (symbol.kind == MapPieceKind::Ship) {
    // The ship's point keeps its own height; only x and z follow the cell.
    shipPoint->transform().SetPosition({at.x, shipPoint->transform().position().y, at.z});
    shipPoint->transform().SetLocalEulerAngles(symbol.rotation);
    return *shipPoint;
  }

  const bool isGround = symbol.kind == MapPieceKind::Tile;
  std::unique_ptr<Object> dormant =
      std::make_unique<Object>(Format("{}_{}_{}", isGround ? "Tile" : "Thing", cell.x, cell.z));
  // The holder stays inactive until the placeholder's fields are filled, because the placeholder
  // builds its clone from them in OnCreate and makes nothing while prefabName is empty.
  dormant->SetActive(false);
  Object& holder =
      (symbol.kind == MapPieceKind::Landing ? *landingPoints : object()).Adopt(std::move(dormant));
  holder.transform().SetPosition(at);

  SuperOnAwakeBattleIslandBlock& placeholder = *holder.AddComponent<SuperOnAwakeBattleIslandBlock>();
  // In C++ the remainder of a negative sum can be -1, hence the second step: -3 gives -1, then 1,
  // which is odd.
  const bool odd = ((cell.x + cell.z) % 2 + 2) % 2 == 1;
  placeholder.prefabName = odd && !symbol.alt.empty() ? symbol.alt : symbol.templatePath;
  placeholder.isIslandBlock = isGround;
  placeholder.isRes = symbol.kind == MapPieceKind::Pile;
  placeholder.isEnemy = symbol.kind == MapPieceKind::Enemy;
  placeholder.isBuilding = symbol.kind == MapPieceKind::Building;
  // Raises the tile's movable part, not its holder, which OnCreate puts at height 0. A thing gets
  // its height through the holder instead, so neither is lifted twice.
  placeholder.moveY = symbol.moveY;
  placeholder.localPos = symbol.position;
  placeholder.localRot = symbol.rotation;
  // The inland turn is added to the legend's own: 180 with a yaw of 90 makes 270.
  if (symbol.kind == MapPieceKind::Landing) placeholder.localRot.y += InlandYaw(cell);
  placeholder.scaler = symbol.scale;
  placeholder.layer = symbol.layer;
  holder.SetActive(true);
  return holder;
}
