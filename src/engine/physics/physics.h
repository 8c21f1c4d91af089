// Ray casts against the running colliders, triggers included.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

struct RayHit {
  Ref<Collider> collider;
  Vec3 point{0};
  float distance = 0;
};

// The nearest hit on an object of one of the layers.
std::optional<RayHit> Raycast(const Ray& ray, float length = kInfinity, LayerMask layers = kAllLayers);
// One hit for each collider, the nearest first.
std::vector<RayHit> RaycastAll(const Ray& ray, float length = kInfinity, LayerMask layers = kAllLayers);

void RegisterPhysics();

}  // namespace engine
