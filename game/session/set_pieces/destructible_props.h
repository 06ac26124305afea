#pragma once

// Loose physical props that the vehicle knocks about, kept playable across loads and restarts.

#include "platform/engine.h"

namespace platform {
class RigidBody;
}

namespace game {

/// Remembers where each of its direct children stood, and puts them all back whenever a level has been loaded or
/// restarted.
class DestructableCommonElements : public Component {
public:
    std::vector<Vector3> childrenPositions;
    std::vector<Quaternion> childrenRotations;

    void ResetDestructableElements();

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnGameManagerInit();
};

/// Moves its object to another layer once the vehicle has hit it, and back with every vehicle load.
class ChangeLayerOnCollision : public Component {
public:
    std::string layerAfterCollision;
    int collisionLayer = 0;
    int initialLayer = 0;

    int CurrentLayer() const { return Owner().Layer(); }

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& collision) override;
    void HandleVehicleLoaded();
};

/// Wakes the sleeping bodies below it after each level load, so that they answer the first touch at once.
class AdditionalRigidbodyHelper : public Component {
public:
    std::vector<Ref<RigidBody>> rigidbodies;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void HandleLevelLoaded();
};

}  // namespace game
