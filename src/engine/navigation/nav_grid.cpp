/*
 * Keeps a walk map up to date for the agents on it. A scan replaces the ground, either at once or
 * one step per Advance while the old map still serves. FollowCuts then lays the footprints of the
 * running cuts over it, and does so again whenever they have changed noticeably.
 */
#include "engine/navigation/nav_grid.h"

#include "engine/navigation/route.h"

namespace engine {

void NavCut::Describe(Type<NavCut>& type) { type.Field("size", &NavCut::size); }

void NavGrid::Describe(Type<NavGrid>& type) {
  type.Field("groundLayers", &NavGrid::groundLayers)
      .Field("obstacleLayers", &NavGrid::obstacleLayers)
      .Field("nodeSize", &NavGrid::nodeSize)
      .Field("clearance", &NavGrid::clearance)
      .Field("maxStep", &NavGrid::maxStep)
      .Field("headroom", &NavGrid::headroom)
      .Field("scanOnStart", &NavGrid::scanOnStart);
}

void NavGrid::Validate() const {
  if (nodeSize < 0.01f) throw std::runtime_error("`nodeSize` must be at least 0.01");
  if (clearance < 0 || clearance > nodeSize * 10)
    throw std::runtime_error("`clearance` must be 0 to 10 nodes");
  if (maxStep < 0 || headroom < 0) throw std::runtime_error("`maxStep` and `headroom` must not be negative");
}

void NavGrid::OnStart() {
  if (scanOnStart) Scan();
}

Ref<NavGrid> NavGrid::Current() {
  Ref<NavGrid> first;
  Active<NavGrid>().ForEach([&](NavGrid& grid) {
    if (!first) first = grid;
  });
  return first;
}

void NavGrid::Scan() {
  BeginScan();
  while (!scan_->done()) scan_->Step();
  FinishScan();
}

void NavGrid::BeginScan() {
  // The fields can be set at any time, so they are checked again before each scan.
  NavGrid::Validate();
  scan_.emplace(GroundScan::Rules{.ground = groundLayers.mask,
                                  .obstacles = obstacleLayers.mask,
                                  .anchor = Flat(transform().position()),
                                  .nodeSize = nodeSize,
                                  .clearance = clearance,
                                  .maxStep = maxStep,
                                  .headroom = headroom});
}

void NavGrid::FinishScan() {
  scan_->HandOver(map_);
  scan_.reset();
  // Forgetting the cuts makes FollowCuts hand them to the map again; unchanged ones would
  // otherwise pass for already set on the new ground.
  cuts_.clear();
  FollowCuts();
}

Vec3 NavGrid::NearestWalkable(const Vec3& point) const {
  const std::optional<int> node = map_.NearestNode(Flat(point));
  return node ? map_.Raised(map_.layout().CenterOf(*node)) : point;
}

std::vector<Vec3> NavGrid::FindPath(const Vec3& from, const Vec3& goal) {
  Route route;
  // Uses the search that the agents share, so its effort counts against theirs until the next
  // reset.
  route.Aim(map_, search_, Flat(from), Flat(goal));
  std::vector<Vec3> points;
  route.GetPoints(map_, from, points);
  return points;
}

void NavGrid::Advance() {
  if (scan_) scan_->done() ? FinishScan() : scan_->Step();
  FollowCuts();
}

void NavGrid::FollowCuts() {
  cutsNow_.clear();
  Active<NavCut>().ForEach([this](const NavCut& cut) {
    const Mat4& pose = cut.transform().localToWorld();
    const Vec2 across = Flat(pose[0]);
    // A tilted or scaled object is measured by its axes as seen from above: a size of 2 by 1,
    // level and unscaled, with a clearance of 0.15 gives halves of 1.15 and 0.65.
    const Vec2 half = glm::abs(cut.size) * Vec2(Length(across), Length(Flat(pose[2]))) / 2.0f;
    if (half.x > 0 && half.y > 0) cutsNow_.push_back({Flat(pose[3]), Normalized(across), half + clearance});
  });
  // A building that trembles when it is hit must not send everybody looking for a new path.
  const auto alike = [slack = nodeSize / 2](const Footprint& a, const Footprint& b) {
    const float turn = Distance(a.across, b.across) * Length(a.half);
    return Distance(a.center, b.center) + Distance(a.half, b.half) + turn < slack;
  };
  // Compared with what the map has, not with the last frame, so that a slow drift adds up until it
  // counts.
  if (std::ranges::equal(cuts_, cutsNow_, alike)) return;
  cuts_ = cutsNow_;
  map_.SetCuts(cuts_);
}

}  // namespace engine
