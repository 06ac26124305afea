/*
 * Answers the static queries of `Physics` by passing them to the current `Simulation`. The casts
 * funnel into one another: a line becomes a ray, and a ray becomes a sphere of radius 0, so the
 * two sphere casts carry them all. The layer mask and the choice about triggers travel together as
 * one argument.
 */
#include "platform/physics/physics.h"

#include "platform/physics/internal/simulation.h"

namespace platform {

using physics::Simulation;

std::optional<CastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, Triggers triggers) {
    return SphereCast(ray, 0, maxDistance, mask, triggers);
}

std::vector<CastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask, Triggers triggers) {
    return SphereCastAll(ray, 0, maxDistance, mask, triggers);
}

std::optional<CastHit> Physics::Linecast(Vector3 from, Vector3 to, LayerMask mask, Triggers triggers) {
    // The reach is the distance between the points: from (0, 0, 0) to (0, 3, 4) it is 5, so
    // colliders beyond `to` are not hit.
    return Raycast({from, to - from}, Distance(from, to), mask, triggers);
}

std::optional<CastHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask mask,
                                           Triggers triggers) {
    return Simulation::Current().CastFirst({ray, radius, maxDistance, {mask, triggers}});
}

std::vector<CastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, LayerMask mask,
                                            Triggers triggers) {
    return Simulation::Current().CastAll({ray, radius, maxDistance, {mask, triggers}});
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask, Triggers triggers) {
    return Simulation::Current().OverlapSphere(center, radius, {mask, triggers});
}

Vector3 Physics::Gravity() { return Simulation::Current().Gravity(); }

}  // namespace platform
