#pragma once

#include "game/session/levels/level_element.h"

namespace platform {
class RigidBody;
}

namespace game {

/// A trigger on the road that sets off an explosion under the vehicle, then rearms a few seconds later. Mines are off
/// in the easiest difficulty and while the level is paused.
class Mine : public LevelElement {
public:
    float explosionForceMultiplier = 6;
    float explosionRadius = 5;
    float upwardsModifier = 3;

    bool CanApplyForce() const { return canApplyForce_; }
    void ResetObjectState() override;

private:
    void OnTriggerEnter(Collider& other) override;
    Routine ResetMe();

    bool canApplyForce_ = true;
};

/// Where mines ask for their explosions. The explosion itself is switched off: it moves nothing.
class MineManager : public Component {
public:
    static Ref<MineManager> Instance();
    void Explode(Vector3 explosionPosition, RigidBody& target, float explosionForceMultiplier, float explosionRadius,
                 float upwardsModifier);
};

}  // namespace game
