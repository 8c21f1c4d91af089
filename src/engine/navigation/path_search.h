// A* over a walk map, with its working memory kept between searches.
#pragma once

#include "engine/navigation/walk_map.h"

namespace engine {

class PathSearch {
 public:
  // The corners of a short way, without `from` and with `to` as the last; valid until the next search. The
  // two points must lie in one region.
  std::span<const Vec2> Find(const WalkMap& map, Vec2 from, Vec2 to);

  // Nodes looked at, for a caller that spreads its searches over frames.
  int effort = 0;

 private:
  struct Visit {
    unsigned search = 0;
    int cost = 0;
    int parent = 0;
    bool closed = false;
  };

  void Explore(const WalkMap& map, int start, int goal);

  std::vector<Visit> visits_;
  std::vector<std::uint64_t> frontier_;  // a heap; the estimate above the node's number
  std::vector<Vec2> corners_;
  unsigned search_ = 0;
};

}  // namespace engine
