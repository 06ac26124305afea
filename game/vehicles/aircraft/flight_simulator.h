#pragma once

#include "game/vehicles/aircraft/flight_manager.h"
#include "game/vehicles/vehicle.h"

namespace platform {
class AudioSource;
}  // namespace platform

namespace game {

/// Whether the thrust is rising or falling, in the air or on the ground.
enum class AirplaneState { inAirSpeedUp, inAirSpeedDown, onLandRespawnSpeedUp, onLandRespawnSpeedDown };

struct PropellerSound {
    Ref<AudioSource> sound;
    float pitchMin = 0.5f;
    float pitchMax = 2;
    float pitchMultiplier = 0.8f;
};

/// The airplane. It is flown rather than simulated: the throttle sets a target thrust along the nose, the whole
/// velocity is turned along the nose every step, and the stick shapes the attitude by the flight mode, with extra sink
/// when slow, lift near the ground, yaw from the bank and limits to the attitude. A wheel that meets a landing area
/// slowly enough is a touch-down; every other contact is a crash.
class FlightSimulator : public Vehicle {
public:
    /// Where the stick axes come from.
    enum class SteeringType { buttons, tilt };
    static constexpr int roadLayer = 9;

    bool freeRotation = false;
    bool airplaneHaveASingleBackWheel = false;
    float maxLandingSpeed = 0.6f;  ///< Of the top speed.
    int maxRollRotationAngle = 90;
    int maxPitchRotationAngle = 90;
    float speedMultiplier = 1;
    float takeOffStrength = 1;
    float yawRotationSpeed = 1;
    float pitchAxisSpeedPRO = 2;
    float rollAxisSpeedPRO = 2;
    LayerMask altitudeCheckLayers;
    PropellerSound propellerSound;
    Ref<Object> rayPoint;
    Ref<Object> airplaneVisualModel;
    SteeringType steeringType = SteeringType::buttons;
    float takeoffSpeed = 0.4f;

    bool isRespawing = false;  ///< Held at the crash pose until the respawn routine ends.
    bool planeIsOnLand = false;
    bool levelStartInAir = false;
    int numOfWheelsOnLand = 0;
    AirplaneState gameState = AirplaneState::onLandRespawnSpeedUp;
    Vector3 respPos;
    Quaternion respRot;
    Ref<Camera> airplaneCamera;
    /// The compass needle, the waypoint arrow and the speed needle, taken from the flight manager.
    Ref<Object> arrow_north, arrow_compass_rot_bone, arrow_speedMeter;

    float SteeringSensitivity() const override { return steeringSensitivity_; }
    void SetSteeringSensitivity(float sensitivity) override;

    /// Height above what the ray from `rayPoint` hits below; 0 over nothing.
    float Altitude() const;
    /// The relative thrust, 0 to 1.
    float SpeedRelativeToMax() const { return speedRelativeToMax_; }
    float Top() const { return speedMultiplierTemp_; }
    Vector3 TargetWaypoint() const { return targetWaypoint_; }
    bool FreezeAirplane() const { return freezeAirplane_; }
    /// The current target, rotation and ground flag, in one record that is reused.
    const AirplaneData& GetAirplaneData();
    /// Goes to a respawn point and is held there at full throttle. A point too low to fly from is raised in the
    /// record itself, so the next respawn there starts at the same height.
    void AnotherGo_airplane(AirplaneData& savedData);
    /// Shows the airplane and lets it move, or hides and freezes it.
    void ManageAirplaneVisual(bool enable);
    void ResetRotVal();
    void GoAfterRespawn();
    /// The verdict of a collision's last contact: false for a wheel that touched down on a landing area.
    bool CanAirPlaneCrash(const Collision& collision) const;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override { CountWheels(collision); }
    void OnCollisionExit(const Collision& collision) override { CountWheels(collision); }
    /// An airplane that stands still is not stuck.
    void CheckVehicleStuck() override {}

private:
    void HandleGameStarted();
    void HandleGameFinished() { isGameFinished_ = true; }
    void HandleWaypointVisited(Waypoint& waypoint, bool reached);
    void HandleBreakButtonPressedEvent(bool touchDown) { isBreaking_ = touchDown; }
    /// The tilted device or the stick; other layouts leave the source as it is.
    void HandleSteeringTypeChanged(int type);
    void ReadInput(FlightManager& flight);
    void UpdateGauges();
    void GroundHandling(FlightManager& flight, Vector3 angles);
    void Flight(FlightManager& flight, Vector3 angles);
    void SpeedModel(FlightManager& flight);
    bool IsTouchDown(const ContactPoint& contact) const;
    void CountWheels(const Collision& collision);
    bool IsPlayStarted() const;

    Ref<RigidBody> body_;
    float steeringSensitivity_ = 1;
    float speedMultiplierTemp_ = 500000;
    float speedTo_ = 0, relativeSpeed_ = 0, throttleVal_ = 0, speedRelativeToMax_ = 0;
    float vRot_ = 0, hRot_ = 0, turnVal_ = 0, tempForce_ = 1, altitude_ = 0;
    Vector3 torque_, torque2_, additionalForce_;
    Vector3 targetWaypoint_;
    Vector3 startPosition_airplane_;
    Quaternion startRotation_airplane_;
    Vector3 freezePosition_;
    Quaternion freezeRotation_;
    bool useJoy_ = false, isGameFinished_ = false, isGameStarted_ = false, isBreaking_ = false;
    bool freezeAirplane_ = false, waypointsVisitedAll_ = false, onLandRespawn_ = false;
    AirplaneData airplaneData_;
};

}  // namespace game
