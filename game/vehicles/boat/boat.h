#pragma once

#include "game/vehicles/vehicle.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

namespace game {

class WaterSurface;
class BoatController;

/// A vehicle that floats: its controller makes all of its motion.
class Boat : public Vehicle {
public:
    Ref<BoatController> Controller() const { return Cached(boatController_, Owner()); }

    /// On a boat the brake drives backwards when this is set.
    bool ManualReverse() const override;
    void SetManualReverse(bool manualReverse) override;
    float SteeringSensitivity() const override;
    void SetSteeringSensitivity(float sensitivity) override;

private:
    mutable Ref<BoatController> boatController_;
    float storedSensitivity_ = 0;
};

/// The water model of a boat: buoyancy by how deep the hull sits, a swaying buoyancy point, thrust at the stern while
/// the propeller is under water, steering that needs speed, drag that differs by axis, and the engine's sound.
class BoatController : public Component {
public:
    bool canControl = true;
    std::shared_ptr<AudioClip> engineSound;
    Ref<Object> engineSpume;  ///< Held for the spray effect; not moved here.
    float mass = 3000;
    float motorForce = 10000;
    int rudderSensivity = 45;
    float steerSensivity = 1;
    bool autoReverse = true;
    float angularDrag = 0.8f;
    float cogY = -0.5f;
    int volume = 9000;  ///< Buoyancy of the whole hull under water, over gravity.
    Vector3 size{3, 3, 6};
    float clampedMaxTorqueValue = 20000;
    Vector3 drag{6, 4, 0.2f};  ///< Along right, up and forward.
    float rpmPitch = 0;

    /// The scene's controller, or the first one found.
    static Ref<BoatController> Instance();
    float RudderSensivity() const { return steerSensivity * static_cast<float>(rudderSensivity); }
    bool OnWaterSurface() const { return waterSurfaceInitialized_; }
    /// The last torque about the up axis that steering gave.
    float SteeringTorque() const { return steeringTorque_; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTriggerStay(Collider& other) override;
    void OnPhysicsStep() override;

    Ref<WaterSurface> waterSurface_;
    bool onWaterSurface_ = false;
    bool waterSurfaceInitialized_ = false;
    int waterSurfaceLayer_ = -1;
    float steeringTorque_ = 0;
    Ref<AudioSource> audio_;
};

/// Turns a course needle after the boat's steering wheel.
class BoatWheelCoursIndicator : public Component {
public:
    Ref<Object> wheelTrans;
    float lerpSpeed = 2;

private:
    void OnEnable() override { Owner().SetRotation(Quaternion::Identity()); }
    void OnFrame() override;
};

}  // namespace game
