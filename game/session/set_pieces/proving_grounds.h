#pragma once

// The physical set pieces of the proving ground: targets to knock over, a gate that they open, a seesaw with its
// barrier, and obstacles that wait in the air until the vehicle hits them.

#include "game/session/levels/obstacle.h"

namespace platform {
class RigidBody;
}

namespace game {

class Wheel;

/// A target that the vehicle knocks over. Every gate hears of every struck target.
class HitTarget : public Component {
public:
    Ref<RigidBody> rb;
    Vector3 initialPosition;
    Quaternion initialRotation;
    Ref<Object> hideelementOnCollision;  ///< Shown while the target stands.

    static inline StaticEvent<HitTarget&> TargetHit;

    bool State() const { return state_; }
    void SetState(bool struck) { state_ = struck; }

    /// Takes its body and its pose, and stands up.
    void Init();
    /// Back to its pose, standing.
    void Reset();

private:
    void OnCollisionEnter(const Collision& collision) override;

    bool state_ = false;
};

/// A gate that opens once all the targets that the level file placed with it have been struck.
class LockedGate : public Obstacle {
public:
    Ref<Object> lockedState, unLockedState;
    std::vector<Ref<HitTarget>> hitTargets;
    std::string resourcesHitTargetsPath = "Prefabs/PerLevel/Obstacles/ProvingGrounds/";

    bool IsOpen() const { return isOpen_; }
    void SetIsOpen(bool open) { isOpen_ = open; }
    void SetState(bool open);
    void UpdateState(HitTarget& target);
    static Array<float> Vector3ToArray(Vector3 vector);

    void ResetObjectState() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;

private:
    bool isOpen_ = false;
};

/// A plank that the vehicle's weight tips over. Its barrier stands while the plank is outside the unlock range.
class Seesaw : public Obstacle {
public:
    Ref<Object> barrier;
    Ref<Collider> lockCollider;
    Vector2 unlockTrashold{5, 25};  ///< Degrees of the plank's local tilt about x, both ends left out.
    float forceMultiplier = 1;
    Vector3 idleForcePoint;
    std::vector<Ref<Wheel>> wheels;
    Ref<RigidBody> rb;
    Quaternion initialRotation;
    bool shouldBeKinematic = true;

    /// Whether a tilt puts the barrier down.
    bool IsUnlocked(float tilt) const { return unlockTrashold.x < tilt && tilt < unlockTrashold.y; }
    bool BarrierStands() const { return barrierStands_; }

    void ResetObjectState() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnPhysicsStep() override;
    void HandleVehicleLoaded();

    bool barrierStands_ = true;
};

/// Hangs fixed in place until the vehicle hits it, then falls.
class KinematicObstacle : public Obstacle {
public:
    Ref<RigidBody> rb;
    bool initialState = true;
    Ref<Object> hidelementOnCollision;

    void ResetObjectState() override;

protected:
    void OnCreate() override;
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;
    void ReactToCollision(const Collision& collision) override;
};

/// Floats without gravity until the vehicle hits it, then falls.
class GravityObstacle : public Obstacle {
public:
    Ref<RigidBody> rb;
    bool initialState = false;

    void ResetObjectState() override;

protected:
    void OnCreate() override;
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;
    void ReactToCollision(const Collision& collision) override;
};

}  // namespace game
