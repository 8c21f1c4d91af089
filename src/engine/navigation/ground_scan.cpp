/*
 * Turns the colliders of a scene into a height and an open flag for each node of a grid. The
 * constructor collects the colliders and sizes the grid, Step works through them in batches, and
 * HandOver closes the edges and moves the results into a walk map. Ground is read before
 * obstacles, because an obstacle is judged against the height of the ground below it.
 */
#include "engine/navigation/ground_scan.h"

#include "engine/core/active_list.h"

namespace engine {
namespace {

constexpr int kCollidersPerStep = 64;
constexpr float kMostNodes = 1'000'000;

std::optional<float> TopAt(const Collider& collider, Vec2 point) {
  const Ray down{{point.x, collider.bounds().max.y + 1, point.y}, -kUp};
  const std::optional<float> distance = collider.Raycast(down);
  return distance ? std::optional(down.At(*distance).y) : std::nullopt;
}

}  // namespace

GroundScan::GroundScan(const Rules& rules) : rules_(rules) {
  const auto gather = [this](LayerMask layers) {
    Active<Collider>().ForEach([&](Collider& collider) {
      if (collider.isTrigger || collider.bounds().empty()) return;
      if (layers & MaskOf(collider.object().layer)) colliders_.emplace_back(collider);
    });
  };
  // A collider whose layer is in both masks is taken once, as an obstacle.
  gather(rules.ground & ~rules.obstacles);
  groundCount_ = colliders_.size();
  Bounds land;
  for (const Ref<Collider>& collider : colliders_) land.Include(collider->bounds());
  gather(rules.obstacles);

  if (!land.empty()) {
    // Whole steps from the anchor, with a margin all round: land from 0 to 2 with nodes of 0.5
    // gives first -1 and size 7, so the outermost nodes lie beyond the land.
    const Vec2 first = glm::floor((Flat(land.min) - rules.anchor) / rules.nodeSize) - 1.0f;
    const Vec2 size = glm::ceil((Flat(land.max) - rules.anchor) / rules.nodeSize) + 2.0f - first;
    // Written as a negation so that a size that is not a number is refused too.
    if (!(size.x * size.y <= kMostNodes)) {
      throw std::runtime_error(Format("the ground measures {} by {}, too much for nodes of {}", land.size().x,
                                      land.size().z, rules.nodeSize));
    }
    layout_ = {rules.anchor + first * rules.nodeSize, rules.nodeSize, RoundToInt(size.x), RoundToInt(size.y)};
  }
  heights_.assign(layout_.count(), -kInfinity);
  open_.assign(layout_.count(), 1);
}

void GroundScan::Step() {
  for (int i = 0; i < kCollidersPerStep && !done(); ++i, ++next_) {
    const Collider* collider = colliders_[next_].get();
    if (!collider || !collider->running()) continue;
    next_ < groundCount_ ? AddGround(*collider) : AddObstacle(*collider);
  }
}

void GroundScan::HandOver(WalkMap& map) {
  CloseEdges();
  map.SetGround(layout_, std::move(heights_), std::move(open_));
}

void GroundScan::AddGround(const Collider& collider) {
  layout_.ForEachNodeIn(Flat(collider.bounds().min), Flat(collider.bounds().max), [&](int node) {
    heights_[node] = std::max(heights_[node], TopAt(collider, layout_.CenterOf(node)).value_or(-kInfinity));
  });
}

void GroundScan::AddObstacle(const Collider& collider) {
  // No point of a square node is further than 0.707 of its size from the middle.
  const Bounds& bounds = collider.bounds();
  // However thin, it must close the nodes that it runs through.
  const float reach = std::max(rules_.clearance, layout_.nodeSize * 0.71f);
  layout_.ForEachNodeIn(Flat(bounds.min) - reach, Flat(bounds.max) + reach, [&](int node) {
    const float ground = heights_[node];
    // Over the void the ground is minus infinity, so the second test holds and the node is left
    // alone.
    if (bounds.max.y <= ground || bounds.min.y >= ground + rules_.headroom) return;
    const Vec2 center = layout_.CenterOf(node);
    const Vec3 probe(center.x, std::clamp(bounds.center().y, ground, ground + rules_.headroom), center.y);
    if (Distance(collider.ClosestPoint(probe), probe) <= reach || TopAt(collider, center) > ground)
      open_[node] = 0;
  });
}

// Closes the void, and the ground within the clearance of a shore or of a step too high to take.
void GroundScan::CloseEdges() {
  const auto closeAround = [this](Vec2 edge) {
    // The edge lies half a node from both middles, so 0.51 closes both nodes even without
    // clearance.
    const float reach = std::max(rules_.clearance, layout_.nodeSize * 0.51f);
    layout_.ForEachNodeIn(edge - reach, edge + reach, [&](int node) {
      if (Distance(layout_.CenterOf(node), edge) <= reach) open_[node] = 0;
    });
  };
  for (int node = 0; node < layout_.count(); ++node) {
    const int column = node % layout_.columns;
    const int row = node / layout_.columns;
    const bool onRim = column == 0 || row == 0 || column == layout_.columns - 1 || row == layout_.rows - 1;
    // The rim must be skipped, since its neighbours would fall outside the arrays or on another
    // row.
    if (onRim || !std::isfinite(heights_[node])) {
      open_[node] = 0;
      continue;
    }
    for (const int next : {node - 1, node + 1, node - layout_.columns, node + layout_.columns}) {
      // Only the higher node of a pair sees a positive drop; beside the void it is infinite, so a
      // shore counts as an edge.
      if (heights_[node] - heights_[next] > rules_.maxStep) {
        closeAround((layout_.CenterOf(node) + layout_.CenterOf(next)) / 2.0f);
      }
    }
  }
}

}  // namespace engine
