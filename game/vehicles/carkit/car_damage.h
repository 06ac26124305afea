#pragma once

#include <span>

#include "platform/core/random.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh.h"

namespace platform {
class MeshCollider;
class MeshRenderer;
}  // namespace platform

namespace game {

class Axles;
class CarDynamics;

/// How hard a collision strikes a car's body. Blows along the car's up axis are weakened, so that landing on the
/// wheels dents nothing.
struct BodyImpact {
    Vector3 velocity;  ///< The relative velocity, less its share along the car's up axis.
    float squareness;  ///< 0..1: how nearly the velocity runs along the contact normal.

    BodyImpact(const Collision& collision, Vector3 up, float upwardDamping);
    /// Metres a second along the contact normal.
    float Speed() const { return velocity.Length() * squareness; }
};

/// How a body's vertices give way around one contact point.
struct Dent {
    float radius = 0.5f;     ///< Vertices farther than this from the point stay.
    float noise = 0.005f;    ///< Length of the random jitter added to each moved vertex, m.
    float maxDeform = 0.5f;  ///< Farthest a vertex may end from its original, m; 0 or less: no limit.

    /// Moves each vertex near `point` by `push`, less with its distance, plus the jitter; `turn` and `sign` correct a
    /// model whose object is rotated. Answers whether any vertex moved.
    bool Apply(std::span<Vector3> vertices, std::span<const Vector3> originals, Vector3 point, Vector3 push,
               Quaternion turn = Quaternion::Identity(), float sign = 1) const;
};

/// Brings dented vertices back towards their originals by `fraction` of the way. Answers whether any is still `cap`
/// or more away.
bool RestoreVertices(std::span<Vector3> vertices, std::span<const Vector3> originals, float fraction, float cap);

/// Dents the car's body meshes, and its mesh collider, where it hits something hard enough, and springs them back
/// while `repair` is set.
class CarDamage : public Component {
public:
    Ref<MeshCollider> meshCollider;              ///< Optional: the body collider, dented as well.
    std::vector<Ref<MeshRenderer>> meshFilters;  ///< None: every mesh of the car whose object has no collider.
    float deformNoise = 0.005f;                  ///< m
    float deformRadius = 0.5f;                   ///< m
    float bounceBackSleepCap = 0.002f;           ///< A vertex nearer than this to its original is repaired, m.
    float bounceBackSpeed = 2;                   ///< Share of the remaining dent repaired each second.
    float maxDeform = 0.5f;                      ///< m; 0 or less: no limit.
    float minForce = 5;                          ///< m/s along the contact normal.
    float multiplier = 0.1f;                     ///< Dent depth per m/s of impact, before a further 0.1.
    float YforceDamp = 1;                        ///< 0..1: how much blows along the car's up axis are weakened.
    bool repair = false;                         ///< Set it to make the body spring back.

    bool IsSleeping() const { return sleep_; }

private:
    struct permaVertsColl {
        std::vector<Vector3> permaVerts;
    };

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnCollisionEnter(const Collision& collision) override;
    Dent Shape() const { return {.radius = deformRadius, .noise = deformNoise, .maxDeform = maxDeform}; }
    void DentMesh(Mesh& mesh, std::span<const Vector3> originals, const Collision& collision, float squareness,
                  const Object& frame, float sign, Quaternion rot) const;
    /// Gives the collider a mesh of these vertices, and the body its centre of mass again.
    void ReshapeCollider(std::vector<Vector3> vertices);

    std::vector<Ref<MeshRenderer>> m_meshFilters;
    std::vector<Vector3> colliderVerts;
    std::vector<permaVertsColl> originalMeshData;
    Vector3 vec;  ///< The dent of the current impact, in the car's space.
    Ref<Object> GObody;
    Ref<CarDynamics> carDynamics;
    Ref<Axles> axles;
    Ref<RigidBody> body;
    float sign = 1;
    Quaternion rot = Quaternion::Identity();
    int wheelLayer = -1, carLayer = -1;
    bool sleep_ = true;
    bool started_ = false;
};

}  // namespace game
