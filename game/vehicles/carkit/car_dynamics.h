#pragma once

#include "game/vehicles/carkit/axles.h"

namespace game {

class CarController;

/// The car as a whole: its centre of mass, the settings that go from the axles to the wheels, the anti-roll bars, and
/// who drives it.
class CarDynamics : public Component {
public:
    /// One of the kit's own drivers, or `external` for a controller that the game has put on the car.
    enum class Controller { axis, mouse, mobile, external };

    /// Raised at the first frame of every car.
    static inline StaticEvent<> CarFinishedSetup;

    // ---- Settings
    Controller controller = Controller::axis;
    Ref<Object> centerOfMass;             ///< A child; moving it moves the centre of mass. Made when there is none.
    float inertiaFactor = 1;              ///< Multiplies the body's inertia at the first frame.
    float frontRearBrakeBalance = 0.65f;  ///< The front's share, 0..1.
    float frontRearHandBrakeBalance = 0;
    float transitionDamperVelo = 0.3f;  ///< Metres a second from which a damper's movement counts as fast.
    float dampAbsRoadVelo = 8;          ///< The slip model takes the car to go at least this fast.
    float airDensity = 1.2041f;
    bool enableForceFeedback = false;
    std::vector<MyPhysicMaterial> physicMaterials;  ///< The first stands for any ground that is not listed.
    Ref<Skidmarks> skidmarks;                       ///< None takes the scene's, if there is one.

    // ---- State
    /// The controller that drives. The drivetrain, the lights and the sound read it from here.
    Ref<CarController> carController;
    float velo = 0;                            ///< Metres a second along the nose, never negative.
    float frontRearWeightRepartition = 0.5f;   ///< The front's measured share of the load.
    float normalForceF = 0, normalForceR = 0;  ///< The mean load of a front and of a rear tyre.
    float factor = 1;         ///< 0.25..1. The lower, the harder the rear tyres bite at small slip angles.
    float forceFeedback = 0;  ///< The mean aligning moment of the steered wheels.
    float fixedTimeStepScalar = 1, invFixedTimeStepScalar = 1;  ///< 0.02 s over the physics step, and its inverse.
    Vector3 originalCenterOfMass, deltaCenterOfMass;

    /// Takes the name of a `Controller`, and ignores any other.
    void SetController(std::string_view name);
    /// Puts the centre of mass at a place in the car, or with none, where its object is.
    void SetCenterOfMass(std::optional<Vector3> position);
    /// Where it was last put, whatever a helper has done to it since.
    Vector3 RestingCenterOfMass() const { return restingCenterOfMass_; }
    /// Copy the axles' settings to their wheels.
    void SetWheelsParams();
    void SetBrakes();
    void SetTiresType();
    /// False when there is no such kind; the wheel then keeps its coefficients.
    static bool LoadTiresData(Wheel& wheel, Tires kind);

    /// The mean speed at which the tyres slide.
    float SlipVelo() const;
    bool AllWheelsOnGround() const;
    /// The mean sideways force of a tyre, over the car's mass.
    float GetCentrifugalAccel() const;
    /// Rounds half to even.
    static float RoundTo(float value, int digits);

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

    void CalcTimeStepScalars();
    void MeasureLoads();
    void CalcDriftFactor();
    void CalcForceFeedback();

    Ref<RigidBody> body_;
    Ref<Axles> axles_;
    Ref<Drivetrain> drivetrain_;
    Vector3 restingCenterOfMass_;
    float measuredLoadRatio_ = 1, restingLoadRatio_ = 1;  ///< Front over rear.
};

}  // namespace game
