// One walker's way to its goal, mended as both move so that a full search is rare.
#pragma once

#include "engine/navigation/path_search.h"

namespace engine {

class Route {
 public:
  // Leads it from `from` to the goal, or to the reachable node nearest to the goal. False when that takes a
  // full search and `maySearch` forbids one; the old way then serves on.
  bool Aim(const WalkMap& map, PathSearch& search, Vec2 from, Vec2 goal, bool maySearch = true);
  void Clear() { corners_.clear(); }

  // The points still ahead; the last is the end. Empty when nothing is walkable.
  std::span<const Vec2> corners() const { return corners_; }
  // For one who is off walkable ground, the node by which to get onto it first.
  std::optional<Vec2> entry() const { return entry_; }
  // From `from`, by the entry and the corners, on the ground.
  void GetPoints(const WalkMap& map, const Vec3& from, std::vector<Vec3>& points) const;

 private:
  // What a route was worked out for.
  struct Basis {
    unsigned version = 0;
    int region = 0;
    bool operator==(const Basis&) const = default;
  };

  Vec2 EndFor(const WalkMap& map, const Basis& basis, Vec2 goal);
  bool MendEnd(const WalkMap& map, Vec2 end);
  void MendStart(const WalkMap& map, PathSearch& search, Vec2 start);

  std::vector<Vec2> corners_;
  std::optional<Vec2> entry_;
  Basis basis_;
  Vec2 lastStart_{0};
  Vec2 searchedEnd_{0};

  // The last goal that was out of reach, and the end found for it.
  Basis substituteBasis_;
  Vec2 substituted_{0};
  Vec2 substitute_{0};
};

}  // namespace engine
