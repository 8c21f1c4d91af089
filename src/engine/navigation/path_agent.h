// Walks its object over the current NavGrid, and the step of the frame that moves all such agents.
#pragma once

#include "engine/navigation/crowd.h"
#include "engine/navigation/nav_grid.h"
#include "engine/navigation/route.h"

namespace engine {

// Other code may move and turn the object at any time. While disabled the agent forgets its path and is in
// nobody's way.
class PathAgent : public Component {
 public:
  // From the agent to the goal, or to the reachable node nearest to it. Empty when nothing is walkable.
  using PathCallback = std::function<void(std::span<const Vec3> points)>;

  static void Describe(Type<PathAgent>& type);
  void OnEnable() override;
  void OnDisable() override;

  // The agent walks there from the next navigation step on, in which `onComplete` is called; a few frames
  // later when many need a full search at once. It replaces a request that is still waiting. Asking in every
  // frame is cheap.
  void RequestPath(const Vec3& goal, PathCallback onComplete = {});
  void Stop();

  // At the end of its path, or as near as those who have gathered there allow.
  bool arrived() const { return walker_.arrived && !requested_; }

  float maxSpeed = 1;  // at 0 it holds its place and keeps its path
  float radius = 0.2f;
  float turnRate = 12;  // how briskly it turns to its heading; 0 leaves the rotation alone

 private:
  friend class Navigation;

  // False when it has to wait for a search.
  bool UpdateRoute(NavGrid& grid);
  void Answer(NavGrid* grid, std::vector<Vec3>& points);
  // False when it is off walkable ground, where it is no part of the crowd.
  bool PrepareStep(const WalkMap& map, float dt);
  void FinishStep(const WalkMap& map, float dt);

  std::optional<Vec2> goal_;
  bool requested_ = false;
  PathCallback onComplete_;
  int searchesRefused_ = 0;
  Route route_;
  Walker walker_;
};

class Navigation {
 public:
  void Update(float dt);

 private:
  void Move(NavGrid& grid, float dt, bool aimAnew);

  // Kept between updates for their capacity.
  std::vector<Vec3> points_;
  std::vector<Walker*> crowd_;
};

inline Navigation& navigation() { return RunState<Navigation>(); }

void RegisterNavigation();

}  // namespace engine
