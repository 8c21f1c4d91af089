// The walkable ground of a scene, and the obstacles that come and go on it.
#pragma once

#include "engine/core/active_list.h"
#include "engine/navigation/ground_scan.h"
#include "engine/navigation/path_search.h"
#include "engine/scene/layers.h"

namespace engine {

// Blocks a rectangle of the grid for as long as it runs, from the next navigation step on. No scan is needed.
class NavCut : public Component {
 public:
  static void Describe(Type<NavCut>& type);
  void OnEnable() override { Active<NavCut>().Add(this); }
  void OnDisable() override { Active<NavCut>().Remove(this); }

  Vec2 size{1};  // along the object's x and z
};

// Covers all colliders on its ground layers with nodes, one of which lies at its own object.
class NavGrid : public Component {
 public:
  static void Describe(Type<NavGrid>& type);
  void Validate() const override;
  void OnEnable() override { Active<NavGrid>().Add(this); }
  void OnDisable() override { Active<NavGrid>().Remove(this); }
  void OnStart() override;

  // The one that agents walk on: the first that is running, or none.
  static Ref<NavGrid> Current();

  void Scan();
  // Scans one step a frame; the old nodes serve until it is done.
  void BeginScan();
  bool scanning() const { return scan_.has_value(); }

  bool IsWalkable(const Vec3& point) const { return map_.IsWalkable(Flat(point)); }
  // The middle of the nearest walkable node, on the ground; the point itself when there is none.
  Vec3 NearestWalkable(const Vec3& point) const;
  // At once and in full, for tools and checks; the points are those of PathAgent::RequestPath.
  std::vector<Vec3> FindPath(const Vec3& from, const Vec3& goal);

  // For the navigation step.
  void Advance();
  const WalkMap& map() const { return map_; }
  PathSearch& search() { return search_; }

  Layers groundLayers;
  Layers obstacleLayers{0};  // wins over the ground layers
  float nodeSize = 0.2f;     // an odd number to a tile puts nodes on its middle and between its edges
  float clearance = 0.15f;   // from the middle of a walkable node to any obstacle or edge
  float maxStep = 0.5f;      // the highest step between neighbours that is no edge
  float headroom = 1;        // an obstacle higher above the ground is passed under
  bool scanOnStart = true;

 private:
  void FinishScan();
  void FollowCuts();

  WalkMap map_;
  PathSearch search_;
  std::optional<GroundScan> scan_;
  std::vector<Footprint> cuts_;  // as the map has them
  std::vector<Footprint> cutsNow_;
};

}  // namespace engine
