// Reads the colliders of a scene into a walk map, a few at a time.
#pragma once

#include "engine/navigation/walk_map.h"
#include "engine/physics/collider.h"

namespace engine {

class GroundScan {
 public:
  struct Rules {
    LayerMask ground;
    LayerMask obstacles;
    Vec2 anchor;  // a node is centred here
    float nodeSize;
    float clearance;
    float maxStep;
    float headroom;
  };

  // Takes the colliders that are running now, triggers aside. Throws when the ground is too large.
  explicit GroundScan(const Rules& rules);

  bool done() const { return next_ == colliders_.size(); }
  void Step();
  // Once it is done.
  void HandOver(WalkMap& map);

 private:
  void AddGround(const Collider& collider);
  void AddObstacle(const Collider& collider);
  void CloseEdges();

  Rules rules_;
  NodeLayout layout_;
  std::vector<Ref<Collider>> colliders_;  // the ground first
  std::size_t groundCount_ = 0;
  std::size_t next_ = 0;
  std::vector<float> heights_;  // minus infinity over the void
  std::vector<std::uint8_t> open_;
};

}  // namespace engine
