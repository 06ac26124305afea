#pragma once

#include "platform/engine.h"
#include "platform/physics/physics.h"

namespace platform {
class ClipPlayer;
struct ClipState;
class MeshRenderer;
}  // namespace platform

namespace game {

/// The local pose of a bone before any damage.
struct BoneTransform {
    Vector3 position;
    Quaternion rotation;
};

/// A piece of the body with hit points of its own. It has its own mesh, whose vertices are pushed in, or bones, which
/// are moved instead.
struct DeformablePart {
    Ref<MeshRenderer> meshFilter;
    float hitPoints = 100;
    bool detachable = false;  ///< At 0 hit points it breaks off and falls.
    bool critical = false;    ///< It never loses hit points.
    bool deformable = true;
    std::vector<Ref<Object>> bones;

    float maxHitPoints = 0;                 ///< The template's `hitPoints`.
    std::vector<Vector3> originalMeshData;  ///< Of a mesh part, undamaged.
    std::vector<int> boneIds;               ///< Indices into `CarDamageBones::allBones`.
    Ref<Object> gameObject;                 ///< The mesh's object.
};

/// A part that broke off a car. Once it comes to rest it stays where it lies.
class DetachedPart : public Component {
public:
    Ref<RigidBody> body;

    void Pause(bool isPaused);

private:
    void OnFrame() override;
};

/// Deforms a car's body part by part on impacts, and keeps the car's hit points, which each impact lowers by a factor
/// for the side that was hit and, against another such car, for the side that hit.
class CarDamageBones : public Component {
public:
    float minimalAnimVel = 1;  ///< m/s above which loose parts wobble.
    std::vector<DeformablePart> deformableParts;
    float deformNoise = 0.005f;         ///< m
    float deformRadius = 0.5f;          ///< m
    float bounceBackSleepCap = 0.002f;  ///< m
    float bounceBackSpeed = 2;          ///< Share of the remaining dent repaired each second.
    float maxDeform = 0.5f;             ///< m; 0 or less: no limit.
    float minForce = 5;                 ///< m/s along the contact normal.
    float multiplier = 0.1f;
    float YforceDamp = 1;        ///< 0..1: how much blows along the car's up axis are weakened.
    float maxBoneDeform = 0.1f;  ///< m a bone may move in one hit.
    float forntAngleWide = 45;   ///< Degrees of the front sector.
    float backAngleWide = 45;
    float forntDamageMultiplayer = 1.1f, sideDamageMultiplayer = 0.7f, backDamageMultiplayer = 0.4f;
    float attackForntDamageMultiplayer = 1, attackSideDamageMultiplayer = 1, attackBackDamageMultiplayer = 1;
    float carMaxHitPoints = 100;
    float carHitPoints = 100;
    bool repair = false;  ///< Set it to make the dents spring back.

    float carHitPointsPercent() const { return carHitPoints / carMaxHitPoints; }
    const std::vector<DeformablePart>& CriticalParts() const { return criticalParts; }

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnCollisionEnter(const Collision& collision) override;
    /// Whether the part lies within reach of a contact; moves it when it is deformable.
    bool HitPart(DeformablePart& part, const Collision& collision, float damage, bool deform);
    bool DeformBones(DeformablePart& part, const Collision& collision, float damage, bool deform);
    bool DeformMesh(DeformablePart& part, const Collision& collision, float damage, bool deform);
    void StartWobbling(DeformablePart& part);
    void BreakOff(DeformablePart& part);
    /// The factor of the side of this car that `velocity` points at, from its forward axis.
    float SideFactor(Vector3 velocity, float front, float side, float back) const;

    float playAnimationsSpeed = 0;
    std::vector<DeformablePart> criticalParts;
    std::vector<bool> dirtyBones;
    std::vector<Ref<Object>> allBones;
    std::vector<BoneTransform> initialBoneTransforms;
    std::map<const Object*, BoneTransform> dictInitialBoneTransforms;
    Ref<CarDamageBones> other;
    Vector3 colRelVel;
    float deformRadiusSq = 0, maxDeformSq = 0, maxBoneDeformSq = 0;
    bool sleep = true;
    std::vector<std::shared_ptr<ClipState>> partsAnimations;
    Vector3 vec;
    Ref<Object> myTransform;
    Ref<RigidBody> body;
    bool started_ = false;
};

}  // namespace game
