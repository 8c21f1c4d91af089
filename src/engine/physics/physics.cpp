/*
 * Casts rays by asking the running colliders one after another. Both casts go through ForEachHit,
 * which tests layer and bounds before the costlier shape; one keeps the nearest hit, the other
 * collects and sorts them.
 */
#include "engine/physics/physics.h"

#include "engine/core/active_list.h"

namespace engine {
namespace {

template <class Visit>
void ForEachHit(const Ray& ray, float length, LayerMask layers, const Visit& visit) {
  Active<Collider>().ForEach([&](Collider& collider) {
    // bounds() refreshes the pose, so a cast meets a collider where its object is now, not where
    // the last contact search saw it.
    if (!(layers & MaskOf(collider.object().layer)) || !Crosses(ray, collider.bounds(), length)) return;
    const auto distance = collider.Raycast(ray);
    if (distance && *distance <= length) visit(RayHit{collider, ray.At(*distance), *distance});
  });
}

}  // namespace

std::optional<RayHit> Raycast(const Ray& ray, float length, LayerMask layers) {
  std::optional<RayHit> nearest;
  ForEachHit(ray, length, layers, [&](const RayHit& hit) {
    if (!nearest || hit.distance < nearest->distance) nearest = hit;
  });
  return nearest;
}

std::vector<RayHit> RaycastAll(const Ray& ray, float length, LayerMask layers) {
  std::vector<RayHit> hits;
  ForEachHit(ray, length, layers, [&](const RayHit& hit) { hits.push_back(hit); });
  // Stable, so hits at equal distances keep the order of the visits.
  std::ranges::stable_sort(hits, {}, &RayHit::distance);
  return hits;
}

void RegisterPhysics() { RegisterComponents<BoxCollider, SphereCollider, CapsuleCollider, ModelCollider>(); }

}  // namespace engine
