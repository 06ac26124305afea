#pragma once

#include <optional>
#include <vector>

#include "platform/physics/collision.h"
#include "platform/scene/layers.h"

namespace platform {

/// Every layer but "IgnoreRaycast".
inline constexpr LayerMask kDefaultCastMask = ~LayerMask::Only(2);

/// Whether a query sees triggers.
enum class Triggers { Ignore, Include };

/// Where a cast met a collider.
struct CastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;  ///< How far the ray, or the centre of the sphere, had come.
    Ref<Collider> collider;
    Ref<RigidBody> body;                        ///< Absent for scenery.
    std::shared_ptr<PhysicsMaterial> material;  ///< The collider's; may be none.
};

/// Questions to the physical world. They see every change made so far, whether or not time is running. A cast passes
/// over the colliders that it starts in. Lists of hits come nearest first.
///
/// The layers that Settings/Physics calls `pickOnly`, those of the GUI, are not part of the world: only a mask that
/// names them sees them, and one of the kind "everything except ..." does not.
class Physics {
public:
    static std::optional<CastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                          LayerMask mask = kDefaultCastMask, Triggers triggers = Triggers::Ignore);
    static std::vector<CastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                           LayerMask mask = kDefaultCastMask, Triggers triggers = Triggers::Ignore);
    /// A ray from one point as far as another.
    static std::optional<CastHit> Linecast(Vector3 from, Vector3 to, LayerMask mask = kDefaultCastMask,
                                           Triggers triggers = Triggers::Ignore);

    static std::optional<CastHit> SphereCast(const Ray& ray, float radius, float maxDistance = kInfinity,
                                             LayerMask mask = kDefaultCastMask, Triggers triggers = Triggers::Ignore);
    static std::vector<CastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = kInfinity,
                                              LayerMask mask = kDefaultCastMask, Triggers triggers = Triggers::Ignore);

    /// The colliders that reach into a ball, oldest first.
    static std::vector<Ref<Collider>> OverlapSphere(Vector3 center, float radius, LayerMask mask = kDefaultCastMask,
                                                    Triggers triggers = Triggers::Ignore);

    /// Metres a second squared.
    static Vector3 Gravity();
};

}  // namespace platform
