/*
 * Finds a short way between two points over the nodes of a walk map and reduces it to the corners
 * where it has to bend. Explore runs an A* search that leaves a parent in the nodes it reaches,
 * and Find follows those parents. Both ends must lie in one region, and the returned span holds
 * only until the next Find.
 */
#include "engine/navigation/path_search.h"

namespace engine {
namespace {

constexpr int kStraight = 100;
constexpr int kDiagonal = 141;

// A little too high, which spares the search the many ways that are all about as long.
int Estimate(int columns, int rows) {
  // For 5 columns and 3 rows the bare cost is 623 and the estimate 700, so a path may come out
  // slightly longer than the shortest.
  return (std::max(columns, rows) * kStraight + std::min(columns, rows) * (kDiagonal - kStraight)) * 9 / 8;
}

}  // namespace

std::span<const Vec2> PathSearch::Find(const WalkMap& map, Vec2 from, Vec2 to) {
  const NodeLayout& layout = map.layout();
  const int start = layout.NodeAt(from);
  const int goal = layout.NodeAt(to);
  // Backwards, so that the parents lead from the start to the goal.
  Explore(map, goal, start);

  corners_.clear();
  Vec2 corner = from;
  Vec2 previous = from;
  for (int node = start; node != goal;) {
    node = visits_[node].parent;
    const Vec2 point = node == goal ? to : layout.CenterOf(node);
    // The last point in clear line from the corner before becomes the next corner; the first test
    // keeps one from being added twice.
    if (previous != corner && !map.IsClear(corner, point)) corners_.push_back(corner = previous);
    previous = point;
  }
  corners_.push_back(to);
  return corners_;
}

void PathSearch::Explore(const WalkMap& map, int start, int goal) {
  const int columns = map.layout().columns;
  visits_.resize(map.layout().count());
  frontier_.clear();
  ++search_;
  const auto reach = [&](int node, int parent, int cost) {
    Visit& visit = visits_[node];
    // A stamp from an earlier search marks a visit as stale, which saves clearing the array each
    // time.
    if (visit.search == search_ && (visit.closed || visit.cost <= cost)) return;
    visit = {.search = search_, .cost = cost, .parent = parent};
    const int estimate =
        cost + Estimate(std::abs(node % columns - goal % columns), std::abs(node / columns - goal / columns));
    // With the estimate in the upper half, the smallest number is the most promising node.
    frontier_.push_back(static_cast<std::uint64_t>(estimate) << 32 | static_cast<std::uint32_t>(node));
    std::ranges::push_heap(frontier_, std::greater{});
  };
  reach(start, start, 0);
  while (!frontier_.empty()) {
    std::ranges::pop_heap(frontier_, std::greater{});
    const auto node = static_cast<int>(frontier_.back() & 0xffffffff);
    frontier_.pop_back();
    if (node == goal) return;
    // A node that was reached again at a lower cost is in the heap more than once; only its first
    // turn counts.
    if (std::exchange(visits_[node].closed, true)) continue;
    ++effort;
    const int cost = visits_[node].cost;
    for (const int step : {-1, 1, -columns, columns}) {
      if (map.RegionOf(node + step)) reach(node + step, node, cost + kStraight);
    }
    for (const int x : {-1, 1}) {
      for (const int z : {-columns, columns}) {
        // A diagonal needs both nodes beside it, or the path would cut the corner of an obstacle.
        if (map.RegionOf(node + x) && map.RegionOf(node + z) && map.RegionOf(node + x + z)) {
          reach(node + x + z, node, cost + kDiagonal);
        }
      }
    }
  }
  throw std::logic_error("a path was sought between two regions");
}

}  // namespace engine
