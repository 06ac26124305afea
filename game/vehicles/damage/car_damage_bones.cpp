/*
 * Turns collisions into dents, loosened and lost parts, and lower hit points for the car. The
 * first frame records the undamaged shapes and gives bones their ids; collisions before that are
 * ignored. A strong enough impact is then tried on the parts one by one, which deform, start to
 * wobble or break off, and afterwards the car itself loses hit points. The frame update drives the
 * wobbling by the car's speed and, while repair is set, springs the meshes back. The sleep flag
 * links the two: an impact clears it, and a finished repair sets it again.
 */
#include "game/vehicles/damage/car_damage_bones.h"

#include "game/vehicles/carkit/car_damage.h"
#include "game/vehicles/damage/vehicle_damage_manager.h"
#include "platform/animation/clip_player.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"

namespace game {

void DetachedPart::Pause(bool isPaused) {
    if (!body) return;
    body->SetKinematic(isPaused);
    if (isPaused) {
        body->Sleep();
    } else {
        body->WakeUp();
    }
}

void DetachedPart::OnFrame() {
    // The collision flag also marks the work as done, so a piece at rest is handled once. Gravity
    // has to go together with the collider, or nothing would hold the piece up if it woke.
    if (!body || !body->IsSleeping() || !body->detectCollisions) return;
    body->detectCollisions = false;
    if (const Ref<Collider> collider = Owner().Get<Collider>()) collider->SetEnabled(false);
    body->SetUseGravity(false);
}

void CarDamageBones::OnFirstFrame() {
    carHitPoints = carMaxHitPoints;
    // Turns the width of the front sector into the threshold that SideFactor compares with: 45
    // becomes 135. It replaces the field, so a second run would undo it.
    forntAngleWide = 180 - forntAngleWide;
    deformRadiusSq = deformRadius * deformRadius;
    maxDeformSq = maxDeform * maxDeform;
    maxBoneDeformSq = maxBoneDeform * maxBoneDeform;
    myTransform = Owner();
    body = Owner().Get<RigidBody>();
    for (DeformablePart& part : deformableParts) {
        if (part.meshFilter && part.bones.empty() && part.meshFilter->mesh) {
            // The mesh may be shared with other cars of the same model, which keep their shape.
            part.originalMeshData = part.meshFilter->OwnMesh().Positions();
        }
        if (part.meshFilter) part.gameObject = part.meshFilter->Owner();
        part.maxHitPoints = part.hitPoints;
        part.boneIds.clear();
        for (const Ref<Object>& bone : part.bones) {
            if (!bone) continue;
            // A bone listed by several parts gets a single id, so that the dirty marks hold across
            // parts.
            auto known = std::ranges::find(allBones, bone);
            if (known == allBones.end()) {
                known = allBones.insert(allBones.end(), bone);
                const BoneTransform pose{bone->LocalPosition(), bone->LocalRotation()};
                initialBoneTransforms.push_back(pose);
                dictInitialBoneTransforms[bone.Get()] = pose;
            }
            part.boneIds.push_back(static_cast<int>(known - allBones.begin()));
        }
        // The list holds copies, so this comes after the maximum, the ids and the object are
        // filled in.
        if (part.critical) criticalParts.push_back(part);
    }
    dirtyBones.assign(allBones.size(), false);
    VehicleDamageManager::Instance().Init();
    // Opens the way for OnCollisionEnter, which needs the squared radii, the bone ids and the
    // dirty marks set above.
    started_ = true;
}

void CarDamageBones::OnCollisionEnter(const Collision& collision) {
    if (!started_ || collision.contacts.empty()) return;
    other = collision.object ? collision.object->Get<CarDamageBones>() : Ref<CarDamageBones>();
    const BodyImpact impact(collision, Owner().Up(), YforceDamp);
    colRelVel = impact.velocity;
    // A weaker blow changes neither shape nor hit points.
    if (impact.Speed() < minForce) return;

    sleep = false;
    // With the default multiplier, an impact of 20 m/s gives a damage of 20 * 0.1 * 0.1 = 0.2.
    vec = Owner().InverseTransformDirection(colRelVel) * multiplier * 0.1f;
    const float damage = vec.Length();
    // Cleared per collision, so a bone can move once in each.
    dirtyBones.assign(dirtyBones.size(), false);

    std::vector<size_t> broken;
    for (size_t i = 0; i < deformableParts.size(); ++i) {
        DeformablePart& part = deformableParts[i];
        // A part that cannot break off stays in the list at 0 hit points and takes no further part
        // in impacts.
        if (part.hitPoints <= 0) continue;
        if (!HitPart(part, collision, damage, part.deformable)) continue;
        if (!part.critical) part.hitPoints = Max(part.hitPoints - damage, 0.0f);
        if (part.hitPoints <= 0 && part.detachable) {
            BreakOff(part);
            broken.push_back(i);
        } else if (part.hitPoints <= part.maxHitPoints / 2) {
            // Reached at half the hit points or less: a part that began with 100 starts to wobble
            // at 50.
            StartWobbling(part);
        }
    }
    // The indices were gathered in rising order, so erasing from the back keeps the rest valid:
    // with 1 and 3 broken, 3 goes first and 1 still names the same part.
    for (auto index = broken.rbegin(); index != broken.rend(); ++index)
        deformableParts.erase(deformableParts.begin() + static_cast<std::ptrdiff_t>(*index));

    float factor = SideFactor(colRelVel, forntDamageMultiplayer, sideDamageMultiplayer, backDamageMultiplayer);
    if (other) {
        // The other car sees the same blow reversed. Its attack factor multiplies this car's own
        // side factor, so 1.1 for the front and an attack factor of 2 would give 2.2.
        factor *= other->SideFactor(-colRelVel, other->attackForntDamageMultiplayer, other->attackSideDamageMultiplayer,
                                    other->attackBackDamageMultiplayer);
    }
    // The car pays for the impact even if no part was within reach.
    carHitPoints -= damage * factor;
    if (carHitPoints <= 0) {
        carHitPoints = 0;
        Log::Info("{}CAR DESTROYED", Owner().Name());
    }
}

float CarDamageBones::SideFactor(Vector3 velocity, float front, float side, float back) const {
    // Height is ignored. With both sectors at 45 degrees, a velocity within 45 degrees of straight
    // back counts as a front hit, one within 45 degrees of straight ahead as a back hit, and the
    // rest as side hits.
    const float angle = Angle(velocity.WithY(0), Owner().Forward().WithY(0));
    if (angle > forntAngleWide) return front;
    if (angle < backAngleWide) return back;
    return side;
}

bool CarDamageBones::HitPart(DeformablePart& part, const Collision& collision, float damage, bool deform) {
    return part.bones.empty() ? DeformMesh(part, collision, damage, deform)
                              : DeformBones(part, collision, damage, deform);
}

bool CarDamageBones::DeformBones(DeformablePart& part, const Collision& collision, float damage, bool deform) {
    bool moved = false;
    for (const ContactPoint& contact : collision.contacts) {
        for (size_t j = 0; j < part.bones.size() && j < part.boneIds.size(); ++j) {
            const Ref<Object>& bone = part.bones[j];
            const int id = part.boneIds[j];
            // A bone already moved in this collision, by an earlier contact or through another
            // part, is passed over and does not count as a hit.
            if (!bone || dirtyBones[id]) continue;
            if ((bone->Position() - contact.point).LengthSquared() >= deformRadiusSq) continue;
            // A rigid part only needs to know that it was reached; it still loses hit points.
            if (!deform) return true;
            Vector3 offset = (Owner().Position() - bone->Position()).Normalized() * (damage / deformRadius) +
                             Random::OnUnitSphere() * deformNoise;
            // The noise is inside the limit. A damage of 0.2 over a radius of 0.5 asks for about
            // 0.4 m and is cut to 0.1 m. Later collisions can push the bone further.
            if (offset.LengthSquared() > maxBoneDeformSq) offset = offset.Normalized() * maxBoneDeform;
            bone->SetPosition(bone->Position() + offset);
            dirtyBones[id] = true;
            moved = true;
        }
    }
    return moved;
}

bool CarDamageBones::DeformMesh(DeformablePart& part, const Collision& collision, float damage, bool deform) {
    if (!part.meshFilter || !part.meshFilter->mesh || part.originalMeshData.empty()) return false;
    const Object& frame = part.meshFilter->Owner();
    // The reach test for a rigid part reads the mesh without taking a copy of its own.
    if (!deform) {
        const std::vector<Vector3>& vertices = part.meshFilter->mesh->Positions();
        return std::ranges::any_of(collision.contacts, [&](const ContactPoint& contact) {
            const Vector3 point = frame.InverseTransformPoint(contact.point);
            return std::ranges::any_of(
                vertices, [&](Vector3 vertex) { return (vertex - point).LengthSquared() < deformRadiusSq; });
        });
    }
    const Dent dent{.radius = deformRadius, .noise = deformNoise, .maxDeform = maxDeform};
    Mesh& mesh = part.meshFilter->OwnMesh();
    // All contacts work on one set of vertices, so later dents build on earlier ones and the mesh
    // is written once. The undamaged positions go along to Apply with the limit in dent.
    std::vector<Vector3> vertices = mesh.Positions();
    bool moved = false;
    for (const ContactPoint& contact : collision.contacts) {
        const Vector3 inward = frame.InverseTransformDirection((Owner().Position() - contact.point).Normalized());
        moved |=
            dent.Apply(vertices, part.originalMeshData, frame.InverseTransformPoint(contact.point), inward * damage);
    }
    // The dent keeps the mesh's normals, and its bounds follow the vertices; the repair recomputes both.
    if (moved) mesh.SetPositions(std::move(vertices));
    return moved;
}

void CarDamageBones::StartWobbling(DeformablePart& part) {
    const Ref<ClipPlayer> player = part.gameObject ? part.gameObject->Get<ClipPlayer>() : Ref<ClipPlayer>();
    // A player that already runs is left alone, which also keeps its states from entering
    // partsAnimations twice.
    if (!player || player->clips.empty() || player->IsPlaying()) return;
    player->SetWrapMode(WrapMode::Loop);
    player->Play();
    for (const std::shared_ptr<ClipState>& state : player->States()) {
        state->speed = playAnimationsSpeed;
        partsAnimations.push_back(state);
    }
}

void CarDamageBones::BreakOff(DeformablePart& part) {
    part.hitPoints = 0;
    if (!part.gameObject) return;
    Object& piece = *part.gameObject;
    if (const Ref<ClipPlayer> player = piece.Get<ClipPlayer>(); player && player->IsPlaying()) {
        player->Stop();
        // The states leave the list so that the car's speed no longer drives a piece that is not
        // on it.
        for (const std::shared_ptr<ClipState>& state : player->States()) std::erase(partsAnimations, state);
    }
    // Keeping the world pose stops the piece from jumping when its parent changes.
    piece.SetParent(Owner().Root(), Keep::WorldPose);
    if (part.meshFilter && part.meshFilter->mesh) {
        MeshCollider& collider = piece.GetOrAdd<MeshCollider>();
        collider.SetConvex(true);
        collider.SetMesh(part.meshFilter->mesh);
    }
    RigidBody& pieceBody = piece.GetOrAdd<RigidBody>();
    pieceBody.SetMass(1);
    pieceBody.interpolate = true;
    // DetachedPart does nothing without a body, so it is handed over here.
    piece.GetOrAdd<DetachedPart>().body = pieceBody;
}

void CarDamageBones::OnFrame() {
    const float speed = body ? body->Velocity().Length() : 0;
    // The wobble has no speeds in between: it runs above minimalAnimVel and freezes at or below
    // it.
    playAnimationsSpeed = speed > minimalAnimVel ? 1.0f : 0.0f;
    std::erase_if(partsAnimations, [](const std::shared_ptr<ClipState>& state) { return !state; });
    // The first state can speak for all, because StartWobbling and this loop give them the same
    // speed.
    if (!partsAnimations.empty() && partsAnimations[0]->speed != playAnimationsSpeed) {
        for (const std::shared_ptr<ClipState>& state : partsAnimations) state->speed = playAnimationsSpeed;
    }

    // Without a hit since the last finished repair, sleep is still true and setting repair has no
    // effect until the next impact.
    if (sleep || !repair || bounceBackSpeed <= 0) return;
    // Assumed finished until a mesh below reports that it is not.
    sleep = true;
    // At 60 frames a second and a speed of 2, about 0.033 per frame. A share of what remains never
    // quite reaches zero, hence the cap that ends the repair.
    const float fraction = Time::Delta() * bounceBackSpeed;
    for (DeformablePart& part : deformableParts) {
        // Parts still on the car get their hit points back at once, while the dents take many
        // frames. carHitPoints stays as it is.
        part.hitPoints = part.maxHitPoints;
        if (!part.bones.empty() || !part.meshFilter || !part.meshFilter->mesh || part.originalMeshData.empty())
            continue;
        Mesh& mesh = part.meshFilter->OwnMesh();
        std::vector<Vector3> vertices = mesh.Positions();
        if (RestoreVertices(vertices, part.originalMeshData, fraction, bounceBackSleepCap)) sleep = false;
        mesh.SetPositions(std::move(vertices));
        mesh.RecalculateNormals();
    }
    if (sleep) repair = false;
}

REGISTER(BoneTransform) { FIELDS(position, rotation); }
REGISTER(DeformablePart) { FIELDS(meshFilter, hitPoints, detachable, critical, deformable, bones); }
REGISTER(DetachedPart, Component) { FIELDS(body); }
REGISTER(CarDamageBones, Component) {
    FIELDS(minimalAnimVel, deformableParts, deformNoise, deformRadius, bounceBackSleepCap, bounceBackSpeed, maxDeform,
           minForce, multiplier, YforceDamp, maxBoneDeform, forntAngleWide, backAngleWide, forntDamageMultiplayer,
           sideDamageMultiplayer, backDamageMultiplayer, attackForntDamageMultiplayer, attackSideDamageMultiplayer,
           attackBackDamageMultiplayer, carMaxHitPoints, carHitPoints, repair);
    type.Probe("carHitPointsPercent", &CarDamageBones::carHitPointsPercent);
}

}  // namespace game
