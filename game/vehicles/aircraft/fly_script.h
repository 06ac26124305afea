#pragma once

#include "platform/engine.h"

namespace platform {
class RigidBody;
class SpriteFont;
}  // namespace platform

namespace game {

class Waypoint;

/// Whether the thrust is rising or falling, in the air or on the ground.
enum class AirPlaneState { inAirSpeedUp, inAirSpeedDown, onLandSpeedUp, onLandSpeedDown };

/// The arcade airplane, on the rigid body beside a plain vehicle. It is flown by its attitude alone: the stick sets
/// the pitch and bank it turns to, a bank yaws it round, the throttle sets a thrust along the nose, and the whole
/// velocity is turned along the nose every step. It is pinned on the runway until throttle is given and again once
/// braked to a stop, and it may touch the runway only on its wheels and below the landing speed.
class FlyScript : public Component {
public:
    static constexpr float kLandingSpeedLimit = 170;
    static constexpr std::string_view kLandingRule = "For landing your speed \nmust be below 170 km/h";

    float steeringSensitivity = 1;
    float speedMultiple = 2000000;  ///< The thrust value at full throttle.
    int maxSpeed = 3;
    Ref<Object> explosion;
    Ref<Object> centerOfMass;
    int roadLayer = 9;

    static Ref<FlyScript> Instance();
    /// Raised when the brake is put on.
    static Event<>& breakButtonEvent() { return state_->breakButtonEvent; }
    /// The brake button calls this.
    static void BreakAirplane();
    void breakAirplane();
    /// The crash verdict of a collision, which blows the airplane up when it is one.
    static bool CanAirPlaneCrash(const Collision& collision);
    bool canAirPlaneCrash(const Collision& collision) const;
    void ExploseionAiplane();

    /// Twice the forward part of the body's velocity, made positive: the speed shown, and the one the landing limit
    /// goes by.
    static float& speedAirPlane() { return state_->speedAirPlane; }
    static float& throttleVal() { return state_->throttleVal; }
    static bool useJoy() { return state_->useJoy; }
    static bool wingTrails() { return state_->wingTrails; }
    static bool exp() { return state_->exp; }
    static float airPortHeight() { return state_->airPortHeight; }

    AirPlaneState GameState() const { return gameState; }
    bool PlaneIsOnLand() const { return planeIsOnLand; }
    float Speed() const { return speedAirPlane(); }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision&) override { planeIsOnLand = false; }

private:
    struct State {
        Ref<FlyScript> instance;
        Event<> breakButtonEvent;
        bool exp = false, useJoy = false, wingTrails = false;
        float throttleVal = 0, speedAirPlane = 0, airPortHeight = 0;
    };

    void HandleGameStarted();
    void HandleWaypointVisited(Waypoint& waypoint, bool reached);
    void Pin(RigidBody& body) const;
    void Attitude(RigidBody& body, float height);
    void Level(float height);
    void Thrust(RigidBody& body);
    bool OnRoad() const { return planeIsOnLand; }

    float hAxisRotZ = 0, vAxisRotX = 0, worldVelocity = 0, torque = 0;
    Ref<SpriteFont> speedIndicator, altitudeIndicator;
    Vector3 forceAirPlane;
    float relativeSpeed = 0, speedTo = 0, dt = 0;
    Ref<Object> arrowPP;
    Ref<Object> targetWaypoint;
    float vRot = 0, hRot = 0, vChange = 0, time2 = 0, time3 = 0, goBackXtime = 0, turnVal = 0;
    bool isBreaking = false;
    bool planeIsOnLand = false;
    AirPlaneState gameState = AirPlaneState::onLandSpeedUp;

    static inline RunLocal<State> state_;
};

/// Marks a collider of the arcade airplane as one of its wheels, which may touch the runway, or as its body.
class AirPlaneDestroyCollider : public Component {
public:
    enum class ColliderTypes { wheels, airPlane };

    ColliderTypes colliderType = ColliderTypes::airPlane;
};

}  // namespace game
