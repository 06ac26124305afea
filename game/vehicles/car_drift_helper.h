#pragma once

#include "game/vehicles/carkit/axles.h"

namespace game {

class CarController;

/// Makes a slide easy to start, hold and catch, by changing a four-wheeled car's inertia and grip in each physics step.
/// It begins a second after the car's first frame.
class CarDriftHelper : public Component {
public:
    bool Available = true;                 ///< Off, it does nothing.
    float optimalAngle = 70;               ///< Degrees at which a slide counts as full.
    float MaxAngularDragInDriftAngle = 3;  ///< Damps the spin beyond that angle.

    bool useInertia = true;          ///< The car turns more lazily the more it slides.
    Vector2 inertiaLimits{0.5f, 6};  ///< How many times its inertia is added, at least and at most.
    bool useStabiliser = true;       ///< Off the throttle, the nose is turned back to where the car goes.

    bool useGrip = true;  ///< The rear loses some grip with speed and throttle.
    float forwardGripSpeedDefactor = 0.06f, sidewaysGripSpeedDefactor = 0.01f;
    float rearGripStickCloseThrottleThreshold = 0.1f;  ///< Added to the rear's grips.

    bool useHandbrakeFriction = false;     ///< The handbrake starts drifts. Takes the place of `useGrip`.
    float handBrakeGripFactor = 0.2f;      ///< What the handbrake leaves of the rear's grip.
    float handBrakeGripBackSpeed = 0.75f;  ///< Seconds in which that would come back from nothing.
    bool increaseGripAtSpeed = false;
    float speedGripFactor = 1;  ///< Hundredths of grip for each metre a second.
    float gripSlip = 0.2f;      ///< The share of all grip that is lost in a drift, less when steering.
    float addDriftForceFy = 2;  ///< Scales the push into the bend that a pedal gives in a drift.

    /// Calls `StartDelay` a second later.
    void Init();
    /// Takes the car's inertia, and the first time its grips, as the values to work from.
    void StartDelay();
    /// Gives it other grips to work from.
    void SetGripParameters(float frontForwardGrip, float frontSidewaysGrip, float rearForwardGrip,
                           float rearSidewaysGrip);
    /// The same for both axles, and for the wheels at once. A value of 0 or less changes nothing.
    void HandleChangeWheelGrip(float fGrip, float sGrip);
    void AssigneCarController(Ref<CarController> carController) { carController_ = carController; }

    /// Degrees between the nose and the way that the car goes, 0..180.
    float SlideAngle() const { return angle_; }
    float HandBrakeGrip() const { return hBrakeGrip_; }
    /// By how many times the body's inertia is raised now.
    float InertiaFactor() const { return inertiaFactor_; }
    bool Initialized() const { return initialized_; }

private:
    struct Grip {
        float forward = 1, sideways = 1;
    };

    void OnCreate() override;
    void OnPhysicsStep() override;

    static void SetGrip(const Axle& axle, Grip grip);
    float Fullness() const;
    void SetInertiaFactor(float factor);
    void ShapeSpin();
    void LoosenRear();
    void WorkHandbrake();
    void PushIntoBend();

    Ref<RigidBody> body_;
    Ref<Axles> axles_;
    Ref<CarController> carController_;

    bool initialized_ = false;
    float baseInertiaFactor_ = 3;
    Vector3 baseInertia_ = Vector3::One();
    Grip frontGrip_, rearGrip_;

    Vector3 velocity_;  ///< In the car's own space.
    float angle_ = 0;
    float inertiaFactor_ = 1;  ///< By which the body's inertia is multiplied now.
    float hBrakeGrip_ = 1;
};

}  // namespace game
