/*
 * Dents the car's meshes around the contact points of a hard collision and, on request, springs
 * them back. The first frame stores the undented vertices, which serve later both to limit a dent
 * and as the goal of the repair. A collision works out one push in the car's space, applies it to
 * the body meshes and the mesh collider, and clears `sleep_`. While `repair` is set, each frame
 * then moves the vertices towards their originals until `sleep_` holds again.
 */
#include "game/vehicles/carkit/car_damage.h"

#include "game/vehicles/carkit/axles.h"
#include "game/vehicles/carkit/car_dynamics.h"
#include "game/vehicles/carkit/wheel.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"

namespace game {

// The whole velocity is scaled by how nearly the normal follows the up axis: with a damping of 1,
// a normal 60 degrees from it halves the velocity and one along it leaves nothing. Without
// contacts the normal is zero, so `squareness` and `Speed` are 0.
BodyImpact::BodyImpact(const Collision& collision, Vector3 up, float upwardDamping) {
    const Vector3 normal = collision.contacts.empty() ? Vector3::Zero() : collision.contacts[0].normal;
    velocity = collision.relativeVelocity * (1 - std::abs(Dot(up, normal)) * upwardDamping);
    squareness = std::abs(Dot(normal, velocity.Normalized()));
}

bool Dent::Apply(std::span<Vector3> vertices, std::span<const Vector3> originals, Vector3 point, Vector3 push,
                 Quaternion turn, float sign) const {
    const float radiusSq = radius * radius, maxDeformSq = maxDeform * maxDeform;
    bool moved = false;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const float distanceSq = (point - vertices[i]).LengthSquared();
        if (distanceSq >= radiusSq) continue;
        // The push fades evenly: with a radius of 0.5, a vertex 0.25 away takes half of it. The
        // jitter does not fade. A radius of 0 never reaches this division, as the test above skips
        // every vertex.
        const float falloff = (radius - std::sqrt(distanceSq)) / radius;
        vertices[i] += turn * (push * falloff + Random::OnUnitSphere() * noise) * sign;
        // Checked after each move, so that repeated dents cannot add up beyond `maxDeform`. A
        // vertex without an original is not limited.
        if (maxDeform > 0 && i < originals.size()) {
            const Vector3 offset = vertices[i] - originals[i];
            if (offset.LengthSquared() > maxDeformSq) vertices[i] = originals[i] + offset.Normalized() * maxDeform;
        }
        moved = true;
    }
    return moved;
}

bool RestoreVertices(std::span<Vector3> vertices, std::span<const Vector3> originals, float fraction, float cap) {
    bool dented = false;
    for (size_t i = 0; i < std::min(vertices.size(), originals.size()); ++i) {
        vertices[i] += (originals[i] - vertices[i]) * fraction;
        // Measured after the move. With a fraction of 0.04, a dent of 0.1 m needs 96 calls to come
        // under a cap of 0.002 m.
        if ((originals[i] - vertices[i]).LengthSquared() >= cap * cap) dented = true;
    }
    return dented;
}

void CarDamage::OnFirstFrame() {
    body = Owner().Get<RigidBody>();
    if (meshFilters.empty()) {
        m_meshFilters = Owner().GetAllInChildren<MeshRenderer>();
        for (const Ref<MeshRenderer>& renderer : m_meshFilters) {
            if (!renderer->Owner().Get<Collider>()) meshFilters.push_back(renderer);
        }
    }
    // Has to come before the originals are stored: `originalMeshData[i]` belongs to
    // `meshFilters[i]`, so the later loops skip an empty entry instead of erasing it.
    std::erase_if(meshFilters, [](const Ref<MeshRenderer>& renderer) { return !renderer || !renderer->mesh; });
    if (meshCollider && meshCollider->GetMesh()) colliderVerts = meshCollider->GetMesh()->Positions();
    // The meshes may be shared with other cars of the same model, which keep their shape.
    for (const Ref<MeshRenderer>& renderer : meshFilters) originalMeshData.push_back({renderer->OwnMesh().Positions()});

    for (const Ref<Object>& child : Owner().Children()) {
        if (child->Tag() == "Body" || child->Name() == "Body" || child->Name() == "body") GObody = child;
    }
    if (GObody) {
        const Vector3 angles = GObody->LocalEulerAngles();
        // A body turned by 180 degrees about y gives -1, which reverses the push; an unturned one
        // gives 1.
        sign = std::cos(angles.y * kDegToRad);
        if (angles.x != 0) rot = Quaternion::AngleAxis(3 * angles.x, Vector3::Right());
    }
    carDynamics = Owner().Get<CarDynamics>();
    axles = Owner().Get<Axles>();
    if (axles && !axles->allWheels.empty() && axles->allWheels[0]) wheelLayer = axles->allWheels[0]->Owner().Layer();
    carLayer = Owner().Layer();
    started_ = true;
}

void CarDamage::OnCollisionEnter(const Collision& collision) {
    // Until the first frame has run, `originalMeshData` is empty, and the loop below indexes it.
    if (!started_ || collision.contacts.empty()) return;
    const BodyImpact impact(collision, Owner().Up(), YforceDamp);
    if (impact.Speed() < minForce) return;
    sleep_ = false;
    // `DentMesh` reads `vec`, so it is set first. With a multiplier of 0.1, a blow of 10 m/s gives
    // 0.1 m, before squareness and distance reduce it.
    vec = Owner().InverseTransformDirection(impact.velocity) * multiplier * 0.1f;

    for (size_t i = 0; i < meshFilters.size(); ++i) {
        const Ref<MeshRenderer>& renderer = meshFilters[i];
        if (!renderer || !renderer->mesh) continue;
        const int layer = renderer->Owner().Layer();
        // Wheel meshes keep their shape only where their layer differs from the car's; on a shared
        // layer they are dented like the body.
        if (layer == wheelLayer && layer != carLayer) continue;
        DentMesh(renderer->OwnMesh(), originalMeshData[i].permaVerts, collision, impact.squareness, renderer->Owner(),
                 sign, rot);
    }
    if (meshCollider && meshCollider->GetMesh() && !colliderVerts.empty()) {
        // Starts from the collider's present shape, so that dents add up, and works on a copy
        // until `ReshapeCollider` installs the result.
        Mesh dented(meshCollider->GetMesh()->Data());
        DentMesh(dented, colliderVerts, collision, impact.squareness, meshCollider->Owner(), 1, Quaternion::Identity());
        ReshapeCollider(dented.Positions());
    }
}

void CarDamage::DentMesh(Mesh& mesh, std::span<const Vector3> originals, const Collision& collision, float squareness,
                         const Object& frame, float bodySign, Quaternion bodyTurn) const {
    std::vector<Vector3> vertices = mesh.Positions();
    for (const ContactPoint& contact : collision.contacts) {
        Shape().Apply(vertices, originals, frame.InverseTransformPoint(contact.point), vec * squareness, bodyTurn,
                      bodySign);
    }
    mesh.SetPositions(std::move(vertices));
    mesh.RecalculateNormals();
}

void CarDamage::ReshapeCollider(std::vector<Vector3> vertices) {
    auto mesh = std::make_shared<Mesh>(meshCollider->GetMesh()->Data());
    mesh->SetPositions(std::move(vertices));
    mesh->RecalculateNormals();
    meshCollider->SetMesh(std::move(mesh));
    // Set after the new mesh is in place, so that the body keeps the centre given by `CarDynamics`
    // whatever the collider's new shape.
    if (body && carDynamics && carDynamics->centerOfMass)
        body->SetCenterOfMass(carDynamics->centerOfMass->LocalPosition());
}

void CarDamage::OnFrame() {
    if (sleep_ || !repair || bounceBackSpeed <= 0) return;
    // Assumes that the repair is finished; a mesh with a vertex still `bounceBackSleepCap` or more
    // away clears it again.
    sleep_ = true;
    const float fraction = Time::Delta() * bounceBackSpeed;
    for (size_t i = 0; i < meshFilters.size(); ++i) {
        if (!meshFilters[i] || !meshFilters[i]->mesh) continue;
        Mesh& mesh = meshFilters[i]->OwnMesh();
        std::vector<Vector3> vertices = mesh.Positions();
        if (RestoreVertices(vertices, originalMeshData[i].permaVerts, fraction, bounceBackSleepCap)) sleep_ = false;
        mesh.SetPositions(std::move(vertices));
        mesh.RecalculateNormals();
    }
    // The collider does not spring back by degrees: it gets its undented shape in the first frame
    // of the repair.
    if (meshCollider && meshCollider->GetMesh() && !colliderVerts.empty()) ReshapeCollider(colliderVerts);
    // `repair` is a single request, which has to be set again for later dents.
    if (sleep_) repair = false;
}

REGISTER(CarDamage, Component) {
    FIELDS(meshCollider, meshFilters, deformNoise, deformRadius, bounceBackSleepCap, bounceBackSpeed, maxDeform,
           minForce, multiplier, YforceDamp, repair);
    type.Probe("sleep", &CarDamage::IsSleeping);
}

}  // namespace game
