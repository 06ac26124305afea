#pragma once

#include "game/foundation/settings/game_types.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

// Small helpers around the cars: a pass-by sound, objects for some vehicles only, and a copied rotation.

namespace game {

class AwesomeSoundController;

/// Plays the engine sound's whoosh when its box, under a car, sweeps past another object: loud for a close pass and
/// for oncoming traffic, quiet when overtaking something that goes the same way.
class CarObjectPassing : public Component {
public:
    Ref<RigidBody> playerRigidbody;
    Ref<RigidBody> objectRigidbody;  ///< The moving body passed last, which a second pass does not sound for.
    Ref<AwesomeSoundController> soundController;
    Ref<BoxCollider> boxCollider;

private:
    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
    /// From 0 to 1: how much faster than the other object the car goes by.
    float Strength(const Collider& other, float speedKmh);
};

/// Shows its object for the listed vehicles only, or, with `disableForSelected`, for all but them.
class EnableObjectForVehicle : public Component {
public:
    std::vector<VehicleType> vehicles;
    bool disableForSelected = false;

private:
    void OnCreate() override;
};

/// Copies the chosen local Euler angles of another object, after each frame.
class FolowObjectRotation : public Component {
public:
    Ref<Object> anchor;
    bool axisX = false, axisY = false, axisZ = false;
    Vector3 rotation;  ///< Working value: the angles last set.

private:
    void OnAfterFrame() override;
};

}  // namespace game
