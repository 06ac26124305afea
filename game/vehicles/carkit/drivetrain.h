#pragma once

#include "platform/engine.h"

namespace platform {
class RigidBody;
}

namespace game {

class Axles;
class CarDynamics;
class FuelTank;
class Wheel;

/// Which wheels are driven. `XWD` takes those of the axles that are marked `powered`.
enum class Transmissions { RWD, FWD, AWD, XWD };

/// The friction clutch between engine and gearbox.
class Clutch {
public:
    /// One of the two shafts that the clutch joins, as the engine's side sees it.
    struct Shaft {
        float speed, inertia, impulse;
    };

    float maxTorque = 0;
    float speedDiff = 0;  ///< The engine's speed less the gearbox's, when they were last coupled.

    /// 0 is open, 1 closed.
    float GetClutchPosition() const { return position_; }
    void SetClutchPosition(float position) { position_ = position; }
    /// The impulse that would bring both shafts to one speed in this step, as far as the friction allows.
    float GetDragImpulse(const Shaft& engine, const Shaft& gearbox);

private:
    float position_ = 0;
};

/// Engine, clutch, gearbox, differential and fuel. Engine speeds are rpm, other speeds of rotation radians a second,
/// torques newton-metres and power metric horsepower. A gear is an index into `gearRatios`.
/// drivetrain_engine.cpp has the engine's curves, drivetrain_gearbox.cpp the shifting, drivetrain.cpp the step.
class Drivetrain : public Component {
public:
    static constexpr float angularVelo2RPM = 9.549296f;
    static constexpr float RPM2angularVelo = 0.10471976f;
    static constexpr float KW2CV = 1.359f;
    static constexpr float CV2KW = 0.7358f;
    static constexpr float kStalledRPM = 20;  ///< Below this the engine stands still.

    // ---- Engine settings. After changing them, call `CalcValues`.
    bool engineTorqueFromFile = false;     ///< Use `torqueRPMValues` rather than the four peak values.
    std::vector<Vector2> torqueRPMValues;  ///< Rows of rpm and torque.
    float maxPower = 210, maxPowerRPM = 5000;
    float maxTorque = 360, maxTorqueRPM = 2500;
    float minRPM = 1000, maxRPM = 6000;
    bool canStall = false;
    bool revLimiter = false;
    float revLimiterTime = 0.1f;  ///< Seconds for which it cuts the throttle.
    float engineInertia = 0.3f, drivetrainInertia = 0.02f;
    float engineFrictionFactor = 0.25f;
    Vector3 engineOrientation = Vector3::Forward();  ///< A revving engine rocks the body about this axis.
    float powerMultiplier = 1;                       ///< Scales torque, friction and inertias.
    float externalMultiplier = 1;                    ///< Scales the inertias.

    // ---- Gearbox settings
    Transmissions transmission = Transmissions::RWD;
    std::vector<float> gearRatios{-2.66f, 0, 2.66f, 1.91f, 1.39f, 1, 0.71f};  ///< Reverse, neutral, then forward.
    float finalDriveRatio = 6.09f;
    float differentialLockCoefficient = 80;
    bool shifter = false;  ///< An H-pattern lever: every shift is immediate, and none automatic.
    bool automatic = true;
    bool autoReverse = true;  ///< Braking at a standstill selects reverse.
    float shiftDownRPM = 2000;
    float shiftUpRPM = 0;  ///< 0 takes `maxPowerRPM`.
    float shiftTime = 0.5f;
    float clutchMaxTorque = 0;  ///< Follows from the engine's torque.
    bool autoClutch = true;
    float engageRPM = 1500, disengageRPM = 1000;

    /// Litres for 100 km, at `FuelConsumptionSpeed` km/h.
    float FuelConsumptionAtCostantSpeed() const { return fuelConsumptionAtCostantSpeed_; }
    void SetFuelConsumptionAtCostantSpeed(float litres) { fuelConsumptionAtCostantSpeed_ = Max(litres, 0.0f); }
    float FuelConsumptionSpeed() const { return fuelConsumptionSpeed_; }
    void SetFuelConsumptionSpeed(float kmh) { fuelConsumptionSpeed_ = Max(kmh, 1.0f); }

    // ---- Derived from the settings
    int neutral = 1, first = 2, firstReverse = 0;
    float originalMaxPower = 210, curveFactor = 1, maxPowerDriveShaft = 0;
    float maxNetPower = 0, maxNetPowerRPM = 0, maxNetTorque = 0, maxNetTorqueRPM = 0;
    float lastGearRatio = 0, RPMAtSpeedInLastGear = 0;
    std::vector<Ref<Wheel>> poweredWheels;

    // ---- Written by the controller
    float throttle = 0;  ///< 0..1.
    bool startEngine = false;

    // ---- State
    bool blockWheels = true;  ///< Keeps the drive off the wheels until play begins.
    float velo = 0;           ///< Metres a second along the nose, never negative.
    float rpm = 0, engineAngularVelo = 0;
    float idlethrottle = 0;  ///< The throttle that keeps the engine turning now.
    float torque = 0, frictionTorque = 0, netTorque = 0, currentPower = 0;
    bool revLimiterTriggered = false, revLimiterReleased = false;

    int gear = 1, nextGear = 1;
    float ratio = 0;  ///< The gear's times the final drive's.
    bool changingGear = false;
    bool CanShiftAgain = true;
    /// Set when a gear goes in. The engine's sound clears it, and sets `soundPlayed`.
    bool shiftTriggered = false, soundPlayed = false;

    Clutch clutch;
    float clutchPosition = 0;  ///< Where the automatic clutch has it: 0 is open, 1 closed.
    bool engaging = false;
    float clutchSpeed = 0, differentialSpeed = 0;
    float wheelTireVelo = 0, slipRatio = 0, idealSlipRatio = 0;  ///< Means over the powered wheels.

    bool fuel = true;
    float istantConsumption = 0;   ///< Litres a second.
    float currentConsumption = 0;  ///< Litres for 100 km.

    /// Derives the working values from the settings and starts the engine. It runs at the first frame, and may be run
    /// again after the settings have changed.
    void StartUp();
    void StartEngine();
    /// Asks for a gear. Ignored for one that does not exist, during a change, and while a manual clutch is not open.
    void Shift(int targetGear);
    /// Whether a powered wheel touches the ground.
    bool OnGround() const;
    void SetTransmission(Transmissions driven);

    /// Finds the peaks of the engine's curves; with `setMaxPower` also `maxPower`, `maxTorque` and their speeds.
    void CalcValues(float externalFactor, bool setMaxPower);
    float CalcEngineTorque(float factor, float atRpm) const;
    float CalcEngineFrictionTorque(float atRpm) const;
    float CalcEnginePower(float atRpm, bool net, float factor) const;
    void CalcIdleThrottle();
    void CalcClutchTorque();
    float CalcRPMAtSpeedInLastGear(float kmh) const;

private:
    void OnCreate() override;
    void OnFirstFrame() override { StartUp(); }
    void OnPhysicsStep() override;

    void OnVehicleCollision() { crashed_ = true; }
    void FindNeutral();
    void MeasureSpeed();
    float GatherWheels();
    void Couple(float meanSpin);
    void DriveWheels(float meanSpin);

    float TorqueFromCurve(float atRpm) const;
    float TorqueFromPeaks(float atRpm) const;
    void UpdateIdleThrottle();
    void BurnFuel();
    void ProduceTorque();
    float RunStarter();
    void LimitEngineSpeed();
    void RunRevLimiter();

    void WorkClutchAndGearbox();
    void EngageClutch();
    void DisengageClutch();
    void DoGearShifting();
    void ShiftAutomatically();
    float ClutchInput() const;

    Ref<RigidBody> body_;
    Ref<CarDynamics> cardynamics_;
    Ref<Axles> axles_;
    std::vector<Ref<FuelTank>> fuelTanks_;

    float fuelConsumptionAtCostantSpeed_ = 4.3f, fuelConsumptionSpeed_ = 130;
    float secondsToCover100Km_ = 0;
    float maxPowerAngVel_ = 0, maxPowerEngineTorque_ = 0;
    float idlethrottleMinRPMDown_ = 0, idleNetTorque_ = 0;
    float drivetrainFraction_ = 0;  ///< One over the number of powered wheels.

    bool crashed_ = false;
    float startTorque_ = 0, startThrottle_ = 0;
    float nextStartImpulse_ = 0, startImpulseEnd_ = 0;
    float revLimiterTimer_ = 0;
    float netTorqueImpulse_ = 0, clutchDragImpulse_ = 0;
    float wheelImpulse_ = 0, wheelInertia_ = 0;  ///< Sums over the powered wheels.
    bool shiftImmediately_ = true;
    std::optional<float> shiftBeganAt_;
    float lastAutomaticShiftAt_ = -1;
};

}  // namespace game
