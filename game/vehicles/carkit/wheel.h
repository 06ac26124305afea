#pragma once

#include "game/vehicles/carkit/surface.h"
#include "platform/physics/physics.h"

namespace game {

class CarDynamics;
class Drivetrain;
class Skidmarks;

enum class WheelPos { FRONT_LEFT, FRONT_RIGHT, REAR_LEFT, REAR_RIGHT };

/// One wheel: a ray for the suspension, an inflated tyre, and Magic Formula forces from a transient slip model. Its
/// object stands where the hub is when the spring is fully compressed. Metres, kilograms, newtons and radians a second;
/// angles are degrees. wheel.cpp has the suspension and the step, wheel_tire.cpp the forces from slip.
class Wheel : public Component {
public:
    // ---- Settings of the wheel itself
    Ref<Object> model;         ///< A child that rises, steers and rolls.
    Ref<Object> caliperModel;  ///< An optional child that only rises and steers.
    float radius = 0.34f;      ///< Measured from the model when that has a mesh.
    float rimRadius = 0;       ///< 0 takes 0.6 of the radius.
    float width = 0.2f;
    float mass = 50;
    float rotationalInertia = 0;  ///< 0 takes that of a disc.
    float wheelFrictionTorque = 0.5f;
    bool tirePressureEnabled = true;  ///< Off, the tyre is rigid.
    bool tirePuncture = false;
    float slipVeloThreshold = 4;  ///< It leaves marks when it slides faster than this.

    // ---- Settings that `CarDynamics` copies from the axle
    WheelPos wheelPos = WheelPos::FRONT_LEFT;
    int axlesNumber = 0;  ///< Of the whole car. The wheel does nothing while it is 0.
    int axleWheelsLength = 0;
    float suspensionTravel = 0.2f;
    float suspensionRate = 20000;
    float bumpRate = 4000, reboundRate = 4000;
    float fastBumpFactor = 0.3f, fastReboundFactor = 0.3f;
    float camber = 0, deltaCamber = 0;
    float maxSteeringAngle = 33;  ///< Negative steers against the front wheels.
    float brakeFrictionTorque = 1500, handbrakeFrictionTorque = 0;
    float pressure = 200, optimalPressure = 200;
    float forwardGripFactor = 1, sidewaysGripFactor = 1;
    // The Magic Formula's coefficients: lateral force, longitudinal force, aligning moment.
    std::array<float, 15> a{1.5f,   -40,      1600,   2600,  8.7f,   0.014f, -0.24f, 1,
                            -0.03f, -0.0013f, -0.06f, -8.5f, -0.29f, 17.8f,  -2.4f};
    std::array<float, 11> b{1.5f, -80, 1950, 23.3f, 390, 0.05f, 0, 0.055f, -0.024f, 0.014f, 0.26f};
    std::array<float, 18> c{2.2f,  -3.9f,  -3.9f,  -1.26f,   -8.2f,  0.025f, 0,       0.044f, -0.58f,
                            0.18f, 0.043f, 0.048f, -0.0035f, -0.18f, 0.14f,  -1.029f, 0.27f,  -1.1f};

    // ---- Written each step by the rest of the car
    float brake = 0, handbrake = 0;         ///< 0..1.
    float steering = 0, deltaSteering = 0;  ///< -1 (left) to 1.
    float maxSteeringAngleInDrift = 33;
    float antiRollBarForce = 0;
    float gripSlip = 0, gripVelo = 0;  ///< Grip added by the arcade helper.
    bool isPowered = false;
    float lockingTorqueImpulse = 0;  ///< From the differential.
    float drivetrainInertia = 0;

    // ---- The ground
    bool onGroundDown = false;
    CastHit hitDown;  ///< Empty in the air.
    Vector3 groundNormal = Vector3::Up();
    float gripMaterial = 1;
    float rollingFrictionCoefficient = 0.018f;
    float staticFrictionCoefficient = 1;
    bool isSkidMark = true;
    bool isDirty = false;
    SurfaceType surfaceType = SurfaceType::track;

    // ---- The suspension
    float compression = 0;  ///< 0 to `suspensionTravel`.
    float overTravel = 0;   ///< How far the spring would be pressed past its travel; below 0 while it is not.
    float springLength = 0;
    float normalVelocity = 0;  ///< Positive while the spring is being compressed.
    float suspensionForce = 0, bumpStopForce = 0;
    float normalForce = 0;  ///< The load on the tyre.
    float radiusLoaded = 0;
    float tireDeflection = 0;
    bool rimScraping = false;

    // ---- Spin and slip
    float angularVelocity = 0;
    float rotation = 0;                                 ///< Of the model about its axle, in radians.
    Vector3 wheelVelo;                                  ///< Of the body, here.
    float wheelTireVelo = 0;                            ///< Of the tread.
    float wheelRoadVelo = 0, wheelRoadVeloLat = 0;      ///< Over the road: along the wheel, and across it.
    float differentialSlipRatio = 0, tanSlipAngle = 0;  ///< The state of the transient model.
    float slipRatio = 0, slipAngle = 0;
    float idealSlipRatio = 0, idealSlipAngle = 0;  ///< Where the force peaks at this load.
    float longitudinalSlip = 0, lateralSlip = 0;   ///< Slip over ideal slip: beyond 1 the tyre has let go.
    float Fx = 0, Fy = 0, Mz = 0;                  ///< Force along and across the wheel, and aligning moment.
    float wheelImpulse = 0;                        ///< What road and brakes do to the drivetrain in this step.
    float longitunalSlipVelo = 0, lateralSlipVelo = 0, slipVelo = 0, slipVeloSmoke = 0;
    float slipSkidAmount = 0;

    /// Takes over changed camber, pressure or size.
    void InitWheel();
    void SetTireStiffness();
    /// Ends the mark that is being laid.
    void ResetSkidmarks();
    /// Whether it laid a mark in the last step.
    bool IsSkidSmoke() const { return isSkidSmoke_; }
    /// Degrees to the right.
    float SteeringAngle() const;
    bool IsFront() const { return wheelPos == WheelPos::FRONT_LEFT || wheelPos == WheelPos::FRONT_RIGHT; }

    // ---- The tyre. `load` is in kilonewtons, but for `CalcForces`, which takes newtons.
    static float PseudoAtan(float x);
    float CalcLongitudinalForce(float load, float slip);
    float CalcLateralForce(float load, float angle, float inclination);
    float CalcAligningForce(float load, float angle, float inclination) const;
    /// Advances the slips by one step, and works out `Fx`, `Fy` and `Mz`.
    void CalcForces(float newtons);
    /// Tabulates the slips of the greatest force, for loads in steps of half a kilonewton.
    void CalculateIdealSlipRatioIdealSlipAngle(int tableSize);

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnFrame() override;

    void Measure();
    bool HasWorkingTire() const { return pressure != 0 && tirePressureEnabled && !tirePuncture; }
    void CalcFrictionTorque();
    void Hang();
    void Spin(float roadTorqueImpulse);
    float ClosingSpeed(float leastCos) const;
    void CalcPressureGrip();
    void CarryLoad();
    void TireForce();
    float DamperForce(float speed) const;
    void SuspensionForce();
    float BumpStopForce(float overTravel) const;
    void ReadSurface();
    Vector3 RoadForce();
    void DeflectSideways();
    void HoldAtStandstill(Vector3 hub);
    float HoldingBrakeFactor() const;
    void CalcSlipSpeeds();
    void LaySkidmark();

    void FindIdealSlipRatioIdealSlipAngle(float load, int index, int iterations);
    void LookUpIdealSlips(float load);
    void AdvanceSlips();

    Ref<RigidBody> body_;
    Ref<CarDynamics> cardynamics_;
    Ref<Drivetrain> drivetrain_;
    LayerMask groundMask_;
    int noSkidMarksLayer_ = -1;
    int lastSkid_ = -1;
    bool isSkidSmoke_ = false;

    float sidewallHeight_ = 0;
    float verticalTireStiffness_ = 0, lateralTireStiffness_ = 0, longitudinalTireStiffness_ = 0;
    float tireDampingRate_ = 0;
    std::vector<float> slipRatio_hat_, slipAngle_hat_;

    Vector3 up_ = Vector3::Up(), right_ = Vector3::Right();
    Vector3 forwardNormal_ = Vector3::Forward(), rightNormal_ = Vector3::Right();  ///< Its axes, laid on the ground.
    float cos_ = 1;          ///< Between `up_` and the ground's normal.
    float inclination_ = 0;  ///< Of the wheel's plane against the ground.
    float deltaVelocity_ = 0, deflectionVelocity_ = 0, tireForce_ = 0;
    float gripPressure_ = 1;
    float m_gripMaterial_ = 1;  ///< All that scales the grip. The ideal slips are tabulated before the first step.
    float relaxLong_ = 0, relaxLat_ = 0;
    float totalRotationalInertia_ = 1, totalFrictionTorque_ = 0, roadTorqueImpulse_ = 0;
};

}  // namespace game
