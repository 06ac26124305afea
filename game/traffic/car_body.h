#pragma once

#include "game/traffic/road_graph.h"

namespace platform {
class LensFlare;
class RigidBody;
class WheelCollider;
}  // namespace platform

namespace game {

class TrafficCarBehaviour;

/// Sits on a traffic car's visible body. It knows whether the car is on screen, and puts a crashed car back in its
/// pool some seconds after it has left the screen.
class TrafficCarBody : public Component {
public:
    bool despawnAfterCrash = true;
    float invisibleTime = 3;  ///< Seconds of game time off screen before a crashed car goes.
    bool visible = false;     ///< A camera had the body's renderer in view.

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    Ref<TrafficCarBehaviour> car_;
    bool saveTime_ = true;  ///< The moment of leaving the screen may still be taken.
    float invisibleStartTime_ = 1000;
};

/// Moves the wheel meshes to the wheel colliders and dims the lens flares by the camera's view, while the car is seen.
class TrafficCarVisualUpdate : public Component {
public:
    std::vector<Ref<Object>> wheelTransforms;  ///< In the order of the car's wheel colliders.
    std::vector<Ref<LensFlare>> flares;        ///< Entries may be empty.

    /// The flare's brightness when the camera looks along `cameraForward` and the flare along `flareForward`.
    static float FlareBrightness(Vector3 cameraForward, Vector3 flareForward);

private:
    void OnCreate() override;
    void OnAfterFrame() override;

    Ref<TrafficCarBehaviour> car_;
    Ref<TrafficCarBody> body_;
    Ref<Object> cameraTransform_;
};

/// Keeps a traffic car from rolling over in turns by pushing the wheels of each axle against each other.
class TrafficCarAntiRollBar : public Component {
public:
    Ref<WheelCollider> frontLeft, frontRight, backLeft, backRight;
    float antiRoll = 5000;  ///< Newtons per unit of difference in travel.

    /// How far a wheel is compressed: 0 at the top of its travel, 1 fully extended or in the air.
    static float Travel(const WheelCollider& wheel);

private:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void Push(const Ref<WheelCollider>& left, const Ref<WheelCollider>& right);

    Ref<RigidBody> body_;
};

}  // namespace game
