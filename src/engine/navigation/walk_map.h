// Square nodes over the ground: which can be walked on, and which are connected.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Navigation works in the ground plane: a Vec2 here is x and z of the world.
inline Vec2 Flat(const Vec3& point) { return {point.x, point.z}; }

// Numbers the nodes row by row. A point beyond the grid belongs to a node of its rim.
struct NodeLayout {
  Vec2 origin{0};  // the centre of node 0
  float nodeSize = 1;
  int columns = 1;
  int rows = 1;

  int count() const { return columns * rows; }
  // In nodes, from the corner of the grid.
  Vec2 ToGrid(Vec2 point) const { return (point - origin) / nodeSize + 0.5f; }
  int NodeAt(Vec2 point) const {
    const Vec2 at = ToGrid(point);
    return Within(at.y, rows) * columns + Within(at.x, columns);
  }
  Vec2 CenterOf(int node) const { return origin + Vec2(node % columns, node / columns) * nodeSize; }

  template <class Visit>
  void ForEachNodeIn(Vec2 min, Vec2 max, const Visit& visit) const {
    const int first = NodeAt(min);
    const int last = NodeAt(max);
    for (int row = first / columns; row <= last / columns; ++row) {
      for (int column = first % columns; column <= last % columns; ++column) visit(row * columns + column);
    }
  }

 private:
  static int Within(float at, int size) {
    return at > 0 ? static_cast<int>(std::min(at, static_cast<float>(size - 1))) : 0;
  }
};

// A turned rectangle on the ground.
struct Footprint {
  Vec2 center{0};
  Vec2 across{1, 0};  // the direction of its x side
  Vec2 half{0};
};

class WalkMap {
 public:
  static constexpr int kAnyRegion = -1;

  // Both lists have an entry for each node. The rim must not be open, so that every walkable node has all
  // its neighbours.
  void SetGround(const NodeLayout& layout, std::vector<float> heights, std::vector<std::uint8_t> open);
  // Blocks the nodes under these, and no longer those under the last ones.
  void SetCuts(std::span<const Footprint> cuts);

  const NodeLayout& layout() const { return layout_; }
  // Differs for every state of every map of a run, so that routes built on it can be kept.
  unsigned version() const { return version_; }
  // Nodes of one region can be reached from each other; 0 is blocked.
  int RegionOf(int node) const { return regions_[node]; }
  bool IsWalkable(Vec2 point) const { return RegionOf(layout_.NodeAt(point)) != 0; }
  // The point on the ground, or at height 0 where there is none.
  Vec3 Raised(Vec2 point) const;

  std::optional<int> NearestNode(Vec2 point, int region = kAnyRegion) const;
  // Whether the straight way touches only walkable nodes.
  bool IsClear(Vec2 from, Vec2 to) const;
  // Where a short step ends that keeps to walkable ground by sliding along its edge.
  Vec2 Slide(Vec2 from, Vec2 to) const;

 private:
  void NumberRegions();

  NodeLayout layout_;
  std::vector<float> heights_{0};
  std::vector<std::uint8_t> open_{0};
  std::vector<int> regions_{0};
  std::vector<int> flood_;
  unsigned version_ = 0;
};

}  // namespace engine
