#pragma once

#include "platform/engine.h"

namespace platform {
class RigidBody;
}

namespace game {

class Axles;
class CarDynamics;
class Drivetrain;
class Wheel;

/// What a driver does in one frame. Pedals are 0..1.
struct DriverInput {
    float throttle = 0;
    float brake = 0;
    float steer = 0;  ///< -1 (left) to 1.
    float handbrake = 0;
    float clutch = 0;
    bool startEngine = false;
    int targetGear = 0;  ///< The present gear asks for no shift.
};

/// Base of every driver of a car. It asks `GetInput` once a frame, and in each physics step smooths the answer, applies
/// the driving aids and commands the wheels and the drivetrain. Speeds named `Velocity` or `Kmh` are km/h.
class CarController : public Component {
public:
    // ---- Smoothing: seconds for a whole movement
    bool smoothInput = true;
    float throttleTime = 0.1f, throttleReleaseTime = 0.1f;
    float brakesTime = 0.1f, brakesReleaseTime = 0.1f;
    float steerTime = 0.1f, steerReleaseTime = 0.1f;            ///< Outwards, and back to the centre.
    float veloSteerTime = 0.05f, veloSteerReleaseTime = 0.05f;  ///< Added to those for each metre a second.
    float steerCorrectionFactor = 0;                            ///< Hastens steering across the centre.
    float maxThrottleInForward = 1;
    float maxThrottleInReverse = 1;  ///< Setups give it; it has no effect.

    // ---- The steering lock falls evenly from the axle's, at the first speed, to `minSteeringAngle` at
    // 100 / `steeringLimitterForce` km/h.
    bool usingSteeringLimitter = false;
    float steeringLimitterMinVelocityInKMH = 0;
    float steeringLimitterForce = 0;
    float minSteeringAngle = 0;

    // ---- Drifting
    bool UseDriftFixedSteer = false;  ///< Counter-steers in a drift while the driver does not steer.
    float driftHelperFactor = 0.5f;
    float maxSteerAngleInDrifting = 60;  ///< The steering lock in a drift.
    float driftFixedSteerMinVelo = 10;   ///< Tuning that setups and the AI give; the counter-steer does not read it.
    float optimalAngle = 20;             ///< Degrees of slide counted as a full drift; each step sets it to 30.
    float force = 10;                    ///< Tuning that the AI gives; nothing here reads it.

    // ---- Aids. Traction and stability control only raise their flags: drifting is tuned on that.
    bool steerAssistance = true;  ///< Takes back steering that the tyres cannot follow.
    float SteerAssistanceMinVelocity = 20;
    bool TCS = true;
    float TCSThreshold = 0, TCSMinVelocity = 20, externalTCSThreshold = 0;
    bool ABS = true;
    float ABSThreshold = 0, ABSMinVelocity = 20;
    bool ESP = true;
    float ESPStrength = 2, ESPMinVelocity = 35;

    // ---- This frame's inputs, with the pedals swapped in reverse
    bool canDrive = true;  ///< Off, the brakes hold the car whatever the driver does.
    float throttleInput = 0, brakeInput = 0, steerInput = 0, handbrakeInput = 0, clutchInput = 0;
    bool startEngineInput = false;
    bool accelKey = false, brakeKey = false;  ///< Whether the driver presses the pedal.
    bool reverse = false;  ///< The gearbox has gone into reverse by itself, and the brake pedal drives.

    // ---- This step's commands
    float throttle = 0, brake = 0;
    float handbrake = 0;  ///< For the wheels. The driver's handbrake does not set it, but `doDrift` and full throttle.
    float steering = 0, deltaSteering = 0;
    float oldSteering = 0;  ///< Before this step's changes, or before the assistance's when it runs.
    float maxThrottle = 1;  ///< What traction and stability control would allow.
    bool TCSTriggered = false, ABSTriggered = false, ESPTriggered = false;

    float velo = 0, veloKmh = 0;  ///< Along the nose, never negative.
    float angle = 0;              ///< Degrees by which the nose points to the right of the way that the car goes.
    bool doDrift = false;         ///< The handbrake is pulled.
    bool isInDrift = false;
    float slipDirInput = 0;     ///< 2 when the driver steers the way the car slides, 0 when against it.
    bool SpeedControl = false;  ///< The speed hold is switched on. A collision switches it off.

    /// Switching it on remembers the present speed.
    void SetSpeedLimit(bool limited);
    float LimitSpeedValue() const { return limitSpeedValue_; }

protected:
    virtual DriverInput GetInput() = 0;
    /// A driver that overrides it calls it first.
    void OnFirstFrame() override;

    Ref<RigidBody> body_;
    Ref<Drivetrain> drivetrain_;
    Ref<CarDynamics> cardynamics_;
    Ref<Axles> axles_;

private:
    void OnFrame() override;
    void OnPhysicsStep() override;

    void ReverseAutomatically();
    void HoldCar();
    float MeasureDrift();
    void SmoothInputs();
    void LimitSteering();
    void SmoothSteering();
    void AssistSteering();
    void RunAids();
    void DoTCS();
    void DoESP();
    void DoABS();
    void CommandWheels();
    void CommandDrivetrain();

    float maxBasicSteeringAngle_ = 0;
    float steerTimer_ = 0;  ///< Seconds for which the steering has been assisted, up to 1.
    float limitSpeedValue_ = 0;
};

}  // namespace game
