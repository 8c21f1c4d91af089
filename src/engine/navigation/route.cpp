/*
 * Keeps a list of corners towards a goal and picks the cheapest way to refresh it: one straight
 * line if that is clear, else mending the old corners, else a full search. `EndFor` first swaps an
 * unreachable goal for a node in the walker's own region. Mending needs the same map version and
 * region as the last success, and small moves of start and end; `MendEnd` runs before `MendStart`,
 * so the start is trimmed against the new end.
 */
#include "engine/navigation/route.h"

namespace engine {
namespace {

// A start or an end that has moved further may have a better way.
constexpr float kLongestMend = 1;
// With the end 20 away it may drift 5 from where the last search put it, and with the end 2 away
// still 1.
constexpr float kEndDriftPerLength = 0.25f;
constexpr float kAtCorner = 0.02f;
constexpr std::size_t kUsualCorners = 32;

}  // namespace

bool Route::Aim(const WalkMap& map, PathSearch& search, Vec2 from, Vec2 goal, bool maySearch) {
  const NodeLayout& layout = map.layout();
  corners_.reserve(kUsualCorners);
  entry_.reset();
  if (!map.IsWalkable(from)) {
    const std::optional<int> nearest = map.NearestNode(from);
    if (!nearest) {
      Clear();
      return true;
    }
    entry_ = layout.CenterOf(*nearest);
  }
  const Vec2 start = entry_.value_or(from);
  const Basis basis{map.version(), map.RegionOf(layout.NodeAt(start))};
  const Vec2 end = EndFor(map, basis, goal);

  if (map.IsClear(start, end)) {
    corners_.assign(1, end);
    searchedEnd_ = end;
  } else if (!corners_.empty() && basis == basis_ && Distance(start, lastStart_) < kLongestMend &&
             Distance(end, searchedEnd_) <
                 std::max(kLongestMend, Distance(start, end) * kEndDriftPerLength) &&
             MendEnd(map, end)) {
    MendStart(map, search, start);
  } else if (maySearch) {
    const std::span<const Vec2> found = search.Find(map, start, end);
    corners_.assign(found.begin(), found.end());
    searchedEnd_ = end;
  } else {
    // The old way serves on, so a corner already reached is dropped, but never the last. `basis_`
    // and `lastStart_` stay as they were, and later calls still measure from the last success.
    if (corners_.size() >= 2 && Distance(start, corners_[0]) < kAtCorner) corners_.erase(corners_.begin());
    return false;
  }
  basis_ = basis;
  lastStart_ = start;
  return true;
}

void Route::GetPoints(const WalkMap& map, const Vec3& from, std::vector<Vec3>& points) const {
  points.clear();
  if (corners_.empty()) return;
  points.reserve(corners_.capacity() + 2);
  points.push_back(from);
  if (entry_) points.push_back(map.Raised(*entry_));
  for (const Vec2& corner : corners_) points.push_back(map.Raised(corner));
}

Vec2 Route::EndFor(const WalkMap& map, const Basis& basis, Vec2 goal) {
  const NodeLayout& layout = map.layout();
  if (map.RegionOf(layout.NodeAt(goal)) == basis.region) return goal;
  // The lookup is repeated only for a new basis or a goal that has moved over half a node. It
  // finds a node, since the region is that of the walkable start.
  if (basis != substituteBasis_ || Distance(goal, substituted_) > layout.nodeSize / 2) {
    substituteBasis_ = basis;
    substituted_ = goal;
    substitute_ = layout.CenterOf(map.NearestNode(goal, basis.region).value());
  }
  return substitute_;
}

bool Route::MendEnd(const WalkMap& map, Vec2 end) {
  if (end == corners_.back()) return true;
  if (!map.IsClear(corners_.back(), end)) return false;
  while (corners_.size() >= 2 && map.IsClear(corners_[corners_.size() - 2], end)) corners_.pop_back();
  corners_.push_back(end);
  return true;
}

void Route::MendStart(const WalkMap& map, PathSearch& search, Vec2 start) {
  while (corners_.size() >= 2 &&
         (Distance(start, corners_[0]) < kAtCorner || map.IsClear(start, corners_[1]))) {
    corners_.erase(corners_.begin());
  }
  if (map.IsClear(start, corners_[0])) return;
  // Jostled out of sight of the next corner: the way to it is nearly straight, and so quickly found.
  const std::span<const Vec2> found = search.Find(map, start, corners_[0]);
  // The search ends with `corners_[0]` itself, which is in the list already.
  corners_.insert(corners_.begin(), found.begin(), found.end() - 1);
}

}  // namespace engine
