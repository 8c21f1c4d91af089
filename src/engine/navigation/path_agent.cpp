/*
 * Answers requests for paths and walks the agents along them. An update first brings the grid up
 * to date, then aims the routes and answers the requests, and then moves the agents in one or more
 * short steps. In a step the agents copy the positions of their objects into their walkers, the
 * crowd moves as a whole, and the results are written back. The searches of one update share a
 * budget of effort.
 */
#include "engine/navigation/path_agent.h"

namespace engine {
namespace {

// When a wall falls everybody wants a new path; this spreads their searches over a few frames.
constexpr int kSearchEffortPerFrame = 10'000;
// Those who have waited this many frames may take more, so that the last in the list get their turn.
constexpr int kOverdue = 10;
constexpr float kLongestStep = 0.04f;  // seconds
constexpr float kClimbSpeed = 3;

}  // namespace

void PathAgent::Describe(Type<PathAgent>& type) {
  type.Field("maxSpeed", &PathAgent::maxSpeed)
      .Field("radius", &PathAgent::radius)
      .Field("turnRate", &PathAgent::turnRate);
}

void PathAgent::OnEnable() {
  walker_ = {};
  Active<PathAgent>().Add(this);
}

void PathAgent::OnDisable() {
  Stop();
  Active<PathAgent>().Remove(this);
}

void PathAgent::RequestPath(const Vec3& goal, PathCallback onComplete) {
  // Thrown before anything changes, so an earlier request stays in force.
  if (!std::isfinite(Length(goal))) throw std::invalid_argument("the goal of a path is no point");
  goal_ = Flat(goal);
  requested_ = true;
  onComplete_ = std::move(onComplete);
}

void PathAgent::Stop() {
  goal_.reset();
  requested_ = false;
  onComplete_ = {};
  route_.Clear();
}

bool PathAgent::UpdateRoute(NavGrid& grid) {
  // The effort is checked before a search, not during it, so the last one may run over. The budget
  // is 10,000 nodes, or 30,000 after ten refusals in a row.
  const bool maySearch = grid.search().effort < kSearchEffortPerFrame * (searchesRefused_ < kOverdue ? 1 : 3);
  const bool aimed = route_.Aim(grid.map(), grid.search(), Flat(transform().position()), *goal_, maySearch);
  searchesRefused_ = aimed ? 0 : searchesRefused_ + 1;
  return aimed;
}

void PathAgent::Answer(NavGrid* grid, std::vector<Vec3>& points) {
  // Without a request the route is still kept up to date, but only for an agent that can move.
  if (!goal_ || (!requested_ && maxSpeed <= 0)) return;
  if (grid && !UpdateRoute(*grid)) return;
  requested_ = false;
  // Taken out before the call, so that the callback may itself ask for a new path.
  const PathCallback onComplete = std::exchange(onComplete_, {});
  if (!onComplete) return;
  points.clear();
  if (grid) route_.GetPoints(grid->map(), transform().position(), points);
  onComplete(points);
}

bool PathAgent::PrepareStep(const WalkMap& map, float dt) {
  const Vec2 position = Flat(transform().position());
  // Other code has moved it since the last step, so nudges are now measured from the new place.
  if (Distance(position, walker_.position) > 0.01f) walker_.restPlace = position;
  walker_.position = walker_.before = position;
  walker_.radius = radius;
  walker_.speed = route_.corners().empty() ? 0 : std::max(maxSpeed, 0.0f);
  if (walker_.speed > 0) {
    walker_.next = route_.corners().front();
    walker_.end = route_.corners().back();
  }
  if (map.IsWalkable(position)) return true;

  walker_.arrived = false;
  walker_.walking = walker_.speed > 0 && route_.entry();
  if (walker_.walking) {
    walker_.heading = Normalized(*route_.entry() - position);
    walker_.position = MoveTowards(position, *route_.entry(), walker_.speed * dt);
  }
  return false;
}

void PathAgent::FinishStep(const WalkMap& map, float dt) {
  if (walker_.position != walker_.before) {
    const float height = transform().position().y;
    const float ground = map.IsWalkable(walker_.position) ? map.Raised(walker_.position).y : height;
    // At most 0.12 up or down in a step of 0.04 seconds, so that a ledge is not taken in one jump.
    const float climb = std::clamp(ground - height, -kClimbSpeed * dt, kClimbSpeed * dt);
    transform().SetPosition({walker_.position.x, height + climb, walker_.position.y});
  }
  if (walker_.walking && turnRate > 0 && walker_.heading != Vec2(0)) {
    const Quat facing = LookRotation({walker_.heading.x, 0, walker_.heading.y});
    transform().SetRotation(Slerp(transform().rotation(), facing, turnRate * dt));
  }
}

void Navigation::Update(float dt) {
  const Ref<NavGrid> grid = NavGrid::Current();
  if (grid) {
    grid->Advance();
    grid->search().effort = 0;
  }
  Active<PathAgent>().ForEach(
      [&](PathAgent& agent) { agent.Guard([&] { agent.Answer(grid.get(), points_); }); });
  // Comes after the answers, so that requests are served even without a grid or while time stands
  // still.
  if (!grid || dt <= 0) return;
  // A frame of 0.1 seconds becomes 3 steps of about 0.033.
  const int steps = RoundToInt(std::ceil(dt / kLongestStep));
  for (int step = 0; step < steps; ++step) Move(*grid, dt / static_cast<float>(steps), step > 0);
}

void Navigation::Move(NavGrid& grid, float dt, bool aimAnew) {
  crowd_.clear();
  Active<PathAgent>().ForEach([&](PathAgent& agent) {
    // The first step uses the routes just aimed in Answer; later ones start from new positions.
    if (aimAnew && agent.goal_ && agent.maxSpeed > 0) agent.UpdateRoute(grid);
    if (agent.PrepareStep(grid.map(), dt)) crowd_.push_back(&agent.walker_);
  });
  StepCrowd(crowd_, grid.map(), dt);
  Active<PathAgent>().ForEach([&](PathAgent& agent) { agent.FinishStep(grid.map(), dt); });
}

void RegisterNavigation() { RegisterComponents<NavGrid, NavCut, PathAgent>(); }

}  // namespace engine
