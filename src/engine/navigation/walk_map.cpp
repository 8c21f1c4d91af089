/*
 * Rates each node of a grid as blocked (0) or as part of a numbered region, and answers queries
 * about nearness, straight lines and sliding from those numbers alone. `SetGround` stores the
 * terrain and hands over to `SetCuts`, which rebuilds the regions from `open_`, blocks what the
 * footprints cover, floods the rest and takes a new version. The queries read `regions_` and so
 * follow the latest cuts.
 */
#include "engine/navigation/walk_map.h"

#include "engine/core/run_state.h"

namespace engine {
namespace {

constexpr int kUnnumbered = -1;

struct Versions {
  unsigned last = 0;
};

}  // namespace

void WalkMap::SetGround(const NodeLayout& layout, std::vector<float> heights,
                        std::vector<std::uint8_t> open) {
  layout_ = layout;
  heights_ = std::move(heights);
  open_ = std::move(open);
  SetCuts({});
}

void WalkMap::SetCuts(std::span<const Footprint> cuts) {
  regions_.resize(open_.size());
  // Starting again from `open_` is what frees the nodes under earlier cuts.
  std::ranges::transform(open_, regions_.begin(), [](std::uint8_t open) { return open ? kUnnumbered : 0; });
  for (const Footprint& cut : cuts) {
    const Vec2 along(-cut.across.y, cut.across.x);
    // A box of half the diagonal holds the rectangle however it is turned; the test inside then
    // decides by each node's centre. `across` must have length 1 for the dot products to be
    // distances.
    const float reach = Length(cut.half);
    layout_.ForEachNodeIn(cut.center - reach, cut.center + reach, [&](int node) {
      const Vec2 offset = layout_.CenterOf(node) - cut.center;
      if (std::abs(Dot(offset, cut.across)) <= cut.half.x && std::abs(Dot(offset, along)) <= cut.half.y) {
        regions_[node] = 0;
      }
    });
  }
  NumberRegions();
  // The counter is shared by the maps of a run, so two maps do not get the same number here.
  version_ = ++RunState<Versions>().last;
}

void WalkMap::NumberRegions() {
  int region = 0;
  for (int seed = 0; seed < layout_.count(); ++seed) {
    if (regions_[seed] != kUnnumbered) continue;
    // A node is numbered when it is pushed, not when it is popped, so it enters `flood_` once.
    // Nodes that touch only at a corner are not joined.
    regions_[seed] = ++region;
    flood_.assign(1, seed);
    while (!flood_.empty()) {
      const int node = flood_.back();
      flood_.pop_back();
      // These indices stay within the list because the rim is blocked and never flooded from.
      for (const int next : {node - 1, node + 1, node - layout_.columns, node + layout_.columns}) {
        if (regions_[next] != kUnnumbered) continue;
        regions_[next] = region;
        flood_.push_back(next);
      }
    }
  }
}

Vec3 WalkMap::Raised(Vec2 point) const {
  const float height = heights_[layout_.NodeAt(point)];
  return {point.x, std::isfinite(height) ? height : 0, point.y};
}

std::optional<int> WalkMap::NearestNode(Vec2 point, int region) const {
  const int middle = layout_.NodeAt(point);
  const int x = middle % layout_.columns;
  const int z = middle / layout_.columns;
  // In this measure a node's centre has whole coordinates, its column and row.
  const Vec2 at = layout_.ToGrid(point) - 0.5f;
  std::optional<int> nearest;
  float least = kInfinity;
  const auto consider = [&](int column, int row) {
    if (column < 0 || column >= layout_.columns || row < 0 || row >= layout_.rows) return;
    const int node = row * layout_.columns + column;
    if (regions_[node] == 0 || (region != kAnyRegion && regions_[node] != region)) return;
    const float distance = Distance(Vec2(column, row), at);
    if (distance >= least) return;
    least = distance;
    nearest = node;
  };
  consider(x, z);
  const int rings = std::max(layout_.columns, layout_.rows);
  // Nodes of ring r are at least r - 0.5 away. After a find at 0.8, ring 2 starts at 1.5 and the
  // search can stop.
  for (int ring = 1; ring < rings && static_cast<float>(ring) - 0.5f < least; ++ring) {
    // Each side leaves its last corner to the next side, so no node is considered twice.
    for (int i = -ring; i < ring; ++i) {
      consider(x + i, z - ring);
      consider(x + ring, z + i);
      consider(x - i, z + ring);
      consider(x - ring, z - i);
    }
  }
  return nearest;
}

bool WalkMap::IsClear(Vec2 from, Vec2 to) const {
  int node = layout_.NodeAt(from);
  const int last = layout_.NodeAt(to);
  if (regions_[node] == 0 || regions_[node] != regions_[last]) return false;
  if (node == last) return true;

  const Vec2 start = layout_.ToGrid(from);
  const Vec2 way = layout_.ToGrid(to) - start;
  const int stepX = way.x > 0 ? 1 : -1;
  const int stepZ = way.y > 0 ? layout_.columns : -layout_.columns;
  int leftX = std::abs(last % layout_.columns - node % layout_.columns);
  int leftZ = std::abs(last / layout_.columns - node / layout_.columns);
  const Vec2 span = glm::abs(way);
  const Vec2 inNode = glm::fract(start);
  // How far the line runs to the first border on each axis, as a share of a node.
  const Vec2 toBorder(way.x > 0 ? 1 - inNode.x : inNode.x, way.y > 0 ? 1 - inNode.y : inNode.y);
  // Below zero the line meets the next column before the next row.
  float lead = toBorder.x * span.y - toBorder.y * span.x;
  // From (0.5, 0.5) to (3.5, 1.5) in grid units `lead` starts at 0.5 * 1 - 0.5 * 3 = -1. One step
  // in x brings it to 0: the line now meets the corner at (2, 1), and both nodes beside it must be
  // walkable.
  const float grazing = 1e-3f * (span.x + span.y);
  while (leftX + leftZ > 0) {
    // A line through a corner needs the nodes on both its sides.
    if (leftX > 0 && leftZ > 0 && std::abs(lead) < grazing &&
        (!regions_[node + stepX] || !regions_[node + stepZ])) {
      return false;
    }
    // Counting down the steps left on each axis makes the walk end at `last`, whatever rounding
    // does to `lead`.
    if (leftZ == 0 || (leftX > 0 && lead < 0)) {
      node += stepX;
      lead += span.y;
      --leftX;
    } else {
      node += stepZ;
      lead -= span.x;
      --leftZ;
    }
    if (regions_[node] == 0) return false;
  }
  return true;
}

Vec2 WalkMap::Slide(Vec2 from, Vec2 to) const {
  // A hair's breadth from blocked ground, the rounding of a transform could tip the walker over.
  constexpr float kHair = 1e-3f;
  const Vec2 alongX(to.x, from.y);
  const Vec2 alongZ(from.x, to.y);
  const bool mostlyX = std::abs(to.x - from.x) > std::abs(to.y - from.y);
  // The full step comes first, then its longer part alone, then the shorter one. If none is clear
  // the walker stays put.
  for (const Vec2& end : {to, mostlyX ? alongX : alongZ, mostlyX ? alongZ : alongX}) {
    if (!IsClear(from, end)) continue;
    const Vec2 center = layout_.CenterOf(layout_.NodeAt(end));
    const float inner = layout_.nodeSize / 2 - kHair;
    const bool nearEdge = !IsWalkable(end + glm::sign(end - center) * Vec2(kHair, 0)) ||
                          !IsWalkable(end + glm::sign(end - center) * Vec2(0, kHair));
    // Only an end beside blocked ground is pulled inwards; elsewhere it may lie right on a border
    // between nodes.
    return nearEdge ? glm::clamp(end, center - inner, center + inner) : end;
  }
  return from;
}

}  // namespace engine
