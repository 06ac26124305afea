/*
 * Flies an airplane by setting its attitude and thrust directly in each physics step. A step reads
 * the throttle and stick, picks one of four rising or falling states, turns the body through
 * Attitude or Level, lets Thrust add force, and finally swings the whole velocity onto the nose.
 * Smoothed values such as vRot, hRot, relativeSpeed and forceAirPlane carry over between steps, so
 * the order inside OnPhysicsStep matters. Collisions are judged separately: a slow wheel contact
 * on the road layer is a landing, and other contacts can blow the airplane up and end the try.
 * Waypoint events work the landing gear.
 */
#include "game/vehicles/aircraft/fly_script.h"

#include "game/goals/route/waypoint.h"
#include "game/goals/route/waypoint_manager.h"
#include "game/input/flight/flight_switches.h"
#include "game/input/player_input.h"
#include "game/session/game_manager.h"
#include "game/session/messages/message_display_manager.h"
#include "game/vehicles/aircraft/aircraft_parts.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/sprites/sprite_font.h"

namespace game {
namespace {

constexpr Vector3 kInertia{50000, 20000, 30000};
constexpr float kStill = 3;  ///< Of the speed, below which the airplane may be pinned.
constexpr float kIdleThrottle = 0.01f;
constexpr float kJoyDeadZone = 0.05f;
constexpr float kNoseUpOnGround = 120;  ///< Of the speed, below which the stick cannot lift the nose on the ground.
constexpr float kBriskSpeed = 180;      ///< From here the attitude follows the stick at the full rate.
constexpr float kPitchRange = 25;       ///< Degrees at full stick.
constexpr float kBankRange = 39;
constexpr float kGroundPitchShare = 0.8f;
constexpr float kGroundTurnRate = 10;  ///< Degrees a second of attitude on the ground.
constexpr float kGroundSteer = 0.02f;  ///< Degrees a step at full steering.
constexpr float kBankTorque = 20000;
constexpr float kLevelRate = 9;       ///< Degrees a second when the stick is let go.
constexpr float kSinkPerStep = 0.1f;  ///< Metres, while slowing in the air.
constexpr float kThrustShare = 0.3f;
constexpr float kTrailsBank = 0.8f;
constexpr float kTrailsHeight = 150;
constexpr float kTrailsSpeed = 138;

// Yaw is left out of both sets, so even a pinned airplane is not locked about its vertical axis.
constexpr Freeze kPinned = Freeze::Position | Freeze::RotationX | Freeze::RotationZ;
constexpr Freeze kUpright = Freeze::RotationX | Freeze::RotationZ;

/// An angle of 0..360 as -180..180.
float Signed(float angle) { return angle > 180 ? angle - 360 : angle; }

}  // namespace

// The cached airplane is looked up again whenever the cache is empty. The result can still be
// null, which is why callers test it.
Ref<FlyScript> FlyScript::Instance() {
    if (!state_->instance) state_->instance = Find::First<FlyScript>();
    return state_->instance;
}

// The event is raised even when no airplane is found; only the flag needs one.
void FlyScript::BreakAirplane() {
    state_->breakButtonEvent.Raise();
    if (const Ref<FlyScript> airplane = Instance()) airplane->isBreaking = true;
}

void FlyScript::breakAirplane() {
    state_->breakButtonEvent.Raise();
    isBreaking = true;
}

void FlyScript::OnCreate() {
    state_->instance = *this;
    const Ref<RigidBody> body = Owner().Get<RigidBody>();
    if (centerOfMass) body->SetCenterOfMass(centerOfMass->LocalPosition());
    // The rotation and the tensor are set together, so kInertia applies along the body's own axes
    // instead of values worked out from the collider shapes.
    body->SetInertiaTensorRotation(Quaternion::Identity());
    body->SetInertiaTensor(kInertia);
}

void FlyScript::OnFirstFrame() {
    state_->airPortHeight = Owner().Position().y;
    const Ref<WaypointManager> route = WaypointManager::Instance();
    if (route && route->ActiveWaypoint()) targetWaypoint = route->ActiveWaypoint()->Owner();
    arrowPP = Find::Named("ArrowPP");
    if (const Ref<Object> label = Find::Named("_PPSpeedIndicator")) speedIndicator = label->Get<SpriteFont>();
    if (const Ref<Object> label = Find::Named("_PPAltitudeIndicator")) altitudeIndicator = label->Get<SpriteFont>();
    gameState = AirPlaneState::onLandSpeedUp;
    if (route) route->WaypointVisited.Subscribe(this, &FlyScript::HandleWaypointVisited);
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->GameStarted.Subscribe(this, &FlyScript::HandleGameStarted);
    }
    // Holds the airplane in place from the first frame; Pin then decides the constraints afresh in
    // each physics step.
    Owner().Get<RigidBody>()->SetConstraints(kPinned);
}

void FlyScript::OnDestroy() {
    if (const Ref<WaypointManager> route = WaypointManager::Instance()) route->WaypointVisited.UnsubscribeAll(this);
    if (const Ref<GameManager> session = GameManager::Instance()) session->GameStarted.UnsubscribeAll(this);
    // Cleared only if it still points here, so destroying an old airplane does not drop a newer
    // one that has taken its place.
    if (state_->instance == this) state_->instance = nullptr;
}

void FlyScript::HandleGameStarted() {
    if (const Ref<MessageDisplayManager> messages = MessageDisplayManager::Instance()) {
        messages->DisplayMessage(kLandingRule);
    }
}

void FlyScript::HandleWaypointVisited(Waypoint& waypoint, bool) {
    const Ref<WaypointManager> route = WaypointManager::Instance();
    // The gear goes up at the first waypoint and comes down at the last: with 5 waypoints, at
    // index 0 and index 4. On a route of one waypoint both calls run, and the show comes second.
    if (waypoint.index == 0) LandingGearAnimation::ShowHideLandingGear(LandingGearState::isHide);
    if (route && waypoint.index + 1 == route->Count()) {
        LandingGearAnimation::ShowHideLandingGear(LandingGearState::isShow);
        if (const Ref<MessageDisplayManager> messages = MessageDisplayManager::Instance()) {
            messages->DisplayMessage("LANDING", MessageStyle::Warning());
        }
    }
}

// Runs before the speed and force are refreshed, so it tests this step's throttle against the
// previous step's motion. Pinning wins over the upright hold used on the road, and in the air
// nothing is frozen. Opening the throttle past kIdleThrottle ends the resting case, while the
// braked case lasts until the thrust force is no longer almost zero.
void FlyScript::Pin(RigidBody& body) const {
    const bool resting = speedAirPlane() < kStill && throttleVal() <= kIdleThrottle;
    const bool braked = isBreaking && forceAirPlane.LengthSquared() < 1e-10f;
    body.SetConstraints(resting || braked ? kPinned : OnRoad() ? kUpright : Freeze::None);
}

void FlyScript::OnPhysicsStep() {
    const Ref<RigidBody> body = Owner().Get<RigidBody>();
    PlayerInput& input = PlayerInput::Instance();
    if (arrowPP && targetWaypoint) arrowPP->LookAt(targetWaypoint->Position());
    dt = Time::FixedStep();
    throttleVal() = input.Throttle();
    const Ref<WaypointManager> route = WaypointManager::Instance();
    if (OnRoad() && route && route->VisitedAll()) BreakButton::Show();
    Pin(*body);

    hAxisRotZ = -input.CyclicLeftRight();
    vAxisRotX = input.CyclicUpDown();
    // This is twice the speed along the nose, without sign: 90 forward gives 180, which is
    // kBriskSpeed. Limits compared with speedAirPlane() are on this doubled scale, whereas
    // worldVelocity is the plain length.
    speedAirPlane() = std::abs(2 * Owner().InverseTransformDirection(body->Velocity()).z);
    worldVelocity = body->Velocity().Length();
    state_->useJoy = std::abs(input.CyclicUpDown()) > kJoyDeadZone || std::abs(input.CyclicLeftRight()) > kJoyDeadZone;

    // Compares the target and thrust left by the previous call of Thrust. When they are equal the
    // state stays as it was. The state must be settled here because both Attitude and Thrust
    // branch on it.
    if (speedTo != relativeSpeed) {
        const bool rising = speedTo > relativeSpeed;
        if (OnRoad()) {
            gameState = rising ? AirPlaneState::onLandSpeedUp : AirPlaneState::onLandSpeedDown;
        } else {
            gameState = rising ? AirPlaneState::inAirSpeedUp : AirPlaneState::inAirSpeedDown;
        }
    }

    const float height = Owner().Position().y;
    if (useJoy()) {
        Attitude(*body, height);
    } else {
        Level(height);
    }
    Thrust(*body);

    if (speedIndicator) speedIndicator->text = fmt::format("SPEED: {}", static_cast<int>(speedAirPlane()));
    if (altitudeIndicator) altitudeIndicator->text = fmt::format("ALTITUDE: {}", static_cast<int>(height));
    state_->wingTrails = std::abs(hAxisRotZ) > kTrailsBank && height > kTrailsHeight && worldVelocity > kTrailsSpeed;
    // Keeps the speed but drops any sideways or vertical drift relative to the nose, so turning
    // the body is what bends the flight path. It has to follow the attitude code to use the new
    // heading.
    body->SetVelocity(Owner().Forward() * body->Velocity().Length());
}

void FlyScript::Attitude(RigidBody& body, float height) {
    const float speed = speedAirPlane();
    if (speed < kStill) hAxisRotZ = 0;
    // Slowing counts as brisk, so the stick keeps its full rate at low speed during an approach.
    const bool slowing = gameState == AirPlaneState::inAirSpeedDown || gameState == AirPlaneState::onLandSpeedDown;
    if (OnRoad() && speed <= kNoseUpOnGround) {
        vRot = 0;
    } else {
        const bool brisk = speed >= kBriskSpeed || slowing;
        const float rate = dt * steeringSensitivity;
        // The rate drops to a third for pitch and two thirds for bank below kBriskSpeed, which
        // makes a slow airplane answer sluggishly.
        vRot = Lerp(vRot, kPitchRange * vAxisRotX + vChange, brisk ? rate : rate / 3);
        hRot = Lerp(hRot, kBankRange * hAxisRotZ, brisk ? rate : rate / 1.5f);
    }

    // The bias is added to the pitch target in later steps. While slowing below kBriskSpeed it
    // depends on height: 1 degree under 3, 3 degrees under 15, and above that the size of the
    // stick's own pitch. A stick of -0.4 asks for -10 degrees there, and the bias drifts towards
    // 10, cancelling it. Otherwise it fades slowly to 0.
    float biasTarget = 0, biasRate = 0.1f;
    if (speed < kBriskSpeed && gameState == AirPlaneState::inAirSpeedDown) {
        if (vRot < 3) vRot = Lerp(vRot, 3.0f, dt * steeringSensitivity);
        if (height < 3) {
            biasTarget = 1, biasRate = 5;
        } else if (height < 15) {
            biasTarget = 3, biasRate = 5;
        } else {
            biasTarget = std::abs(kPitchRange * vAxisRotX), biasRate = 0.5f;
        }
    }
    vChange = Lerp(vChange, biasTarget, dt * biasRate);

    const Vector3 angles = Owner().EulerAngles();
    if (OnRoad() && speed > 1) {
        const Quaternion wanted = Quaternion::Euler(kGroundPitchShare * vRot, angles.y, angles.z);
        body.SetRotation(RotateTowards(Owner().Rotation(), wanted, kGroundTurnRate * dt));
        // Steering builds up by only 0.005 of the gap per step, so a sudden stick movement does
        // not jerk the nose round on the ground.
        turnVal = Lerp(turnVal, hAxisRotZ, 0.005f);
        body.SetRotation(Owner().Rotation() * Quaternion::AngleAxis(kGroundSteer * turnVal, Vector3::Down()));
    } else if (!OnRoad() && speed > 1) {
        // The turn allowed per step is itself a smoothed copy of the remaining angle. With a gap
        // of 20 degrees and a step of 0.02 s, time3 goes from 0 to 0.4, allowing 0.32 degrees; the
        // turn therefore starts gently and grows while the gap lasts.
        time3 = Lerp(time3, std::abs(vRot - Signed(angles.x)), dt);
        body.SetRotation(RotateTowards(Owner().Rotation(), Quaternion::Euler(vRot, angles.y, angles.z), 0.8f * time3));
        // The angles are read again so that the bank turn builds on the pitch turn just made.
        const Vector3 pitched = Owner().EulerAngles();
        time2 = Lerp(time2, std::abs(hRot - Signed(pitched.z)), dt);
        body.SetRotation(RotateTowards(Owner().Rotation(), Quaternion::Euler(pitched.x, pitched.y, hRot), time2));

        // A bank yaws the airplane round, while the bank and the stick agree.
        const float roll = Owner().EulerAngles().z;
        if (hAxisRotZ > 0 && roll > 0 && roll < 180) {
            torque = Lerp(torque, -kBankTorque * hAxisRotZ, 5 * dt);
            // Torque left from the opposite bank is held back until it has eased through zero, so
            // the airplane is not yawed against its new bank.
            if (torque <= 0) body.AddTorque({0, torque, 0});
        } else if (hAxisRotZ < 0 && roll > 180 && roll < 360) {
            torque = Lerp(torque, -kBankTorque * hAxisRotZ, 5 * dt);
            if (torque >= 0) body.AddTorque({0, torque, 0});
        }
    }
    // Restarts the slow pitch drift in Level, so the next release of the stick begins from 0.
    goBackXtime = 0;
}

void FlyScript::Level(float) {
    const Ref<RigidBody> body = Owner().Get<RigidBody>();
    turnVal = 0;
    torque = 0;
    const Vector3 angles = Owner().EulerAngles();
    if (!OnRoad()) {
        float pitch = 0;
        // Below kBriskSpeed the pitch target creeps from 0 towards 3 degrees; at higher speed it
        // is level.
        if (speedAirPlane() < kBriskSpeed) pitch = goBackXtime = Lerp(goBackXtime, 3.0f, 0.1f * dt);
        body->SetRotation(RotateTowards(Owner().Rotation(), Quaternion::Euler(pitch, angles.y, 0), kLevelRate * dt));
    }
    const Vector3 now = Owner().EulerAngles();
    // Copies the real attitude into the smoothed targets, so when the stick is moved again
    // Attitude starts from where the airplane is instead of jumping to old values.
    hRot = Signed(now.z);
    vRot = Signed(now.x);
}

// Eases relativeSpeed towards a target chosen by the state, then pushes along the nose in
// proportion to it. The gap between the two also decides the next step's state.
void FlyScript::Thrust(RigidBody& body) {
    const float throttle = throttleVal();
    float rate = 0.1f * dt;
    switch (gameState) {
        case AirPlaneState::inAirSpeedUp: speedTo = speedMultiple * throttle; break;
        case AirPlaneState::inAirSpeedDown:
            // In the air the target never falls below a quarter of speedMultiple, even with the
            // throttle closed. The sink below is a direct move of the position, at 0.1 a step, or
            // 5 a second with steps of 0.02 s.
            speedTo = speedMultiple * Max(throttle, 0.25f);
            Owner().SetPosition(Owner().Position() + Vector3::Down() * kSinkPerStep);
            break;
        case AirPlaneState::onLandSpeedUp:
            speedTo = speedMultiple * throttle;
            // Thrust builds at half the airborne rate on the ground, which lengthens the take-off
            // run.
            rate = 0.05f * dt;
            break;
        case AirPlaneState::onLandSpeedDown:
            // With the throttle nearly closed and no brake, the target is 1% and thrust decays at
            // the normal rate. Braking follows the throttle instead and eases 50 times faster, 5
            // against 0.1.
            if (throttle < 0.1f && !isBreaking) {
                speedTo = 0.01f * speedMultiple;
            } else {
                speedTo = speedMultiple * throttle;
                if (isBreaking) rate = 5 * dt;
            }
            break;
    }
    relativeSpeed = Lerp(relativeSpeed, speedTo, rate);
    forceAirPlane = Owner().Forward() * (static_cast<float>(maxSpeed) * relativeSpeed * kThrustShare);
    body.AddForce(forceAirPlane);
}

// Judges the collision for the current airplane, keeps the verdict in the shared state and sets
// off the explosion on a crash. Without an airplane nothing is a crash.
bool FlyScript::CanAirPlaneCrash(const Collision& collision) {
    const Ref<FlyScript> airplane = Instance();
    if (!airplane) return false;
    state_->exp = airplane->canAirPlaneCrash(collision);
    if (state_->exp) airplane->ExploseionAiplane();
    return state_->exp;
}

bool FlyScript::canAirPlaneCrash(const Collision& collision) const {
    bool crash = false;
    for (const ContactPoint& contact : collision.contacts) {
        const Ref<AirPlaneDestroyCollider> part =
            contact.ownCollider ? contact.ownCollider->Owner().Get<AirPlaneDestroyCollider>() : nullptr;
        const bool wheel = part && part->colliderType == AirPlaneDestroyCollider::ColliderTypes::wheels;
        const bool onRoad = collision.object && collision.object->Layer() == roadLayer;
        // Each contact overwrites the verdict, so the last one in the list decides, and a
        // collision without contacts gives false. The speed is the one measured in the latest
        // physics step.
        crash = !(wheel && onRoad && speedAirPlane() < kLandingSpeedLimit);
    }
    return crash;
}

void FlyScript::ExploseionAiplane() {
    if (explosion) {
        // The explosion is moved to the airplane before the airplane itself is switched off.
        explosion->SetPosition(Owner().Position());
        explosion->SetActive(true);
    }
    Owner().SetActive(false);
}

// The landing rule is kept here: what else the airplane touches, on its body or too fast, blows it up and ends the try.
void FlyScript::OnCollisionEnter(const Collision& collision) {
    // Any new contact rewrites the flag, so touching something off the road layer clears it.
    // OnCollisionStay sets it again while a road contact lasts.
    planeIsOnLand = collision.object && collision.object->Layer() == roadLayer;
    if (!CanAirPlaneCrash(collision)) return;
    if (const Ref<GameManager> session = GameManager::Instance())
        session->CallCrashHandling(CrashContext::RegularCrash);
}

void FlyScript::OnCollisionStay(const Collision& collision) {
    if (collision.object && collision.object->Layer() == roadLayer) planeIsOnLand = true;
}

REGISTER_ENUM(AirPlaneState, inAirSpeedUp, inAirSpeedDown, onLandSpeedUp, onLandSpeedDown);
REGISTER_ENUM(AirPlaneDestroyCollider::ColliderTypes, wheels, airPlane);

REGISTER(FlyScript, Component) {
    FIELDS(steeringSensitivity, speedMultiple, maxSpeed, explosion, centerOfMass, roadLayer);
    type.Probe("speed", &FlyScript::Speed)
        .Probe("onLand", &FlyScript::PlaneIsOnLand)
        .Probe("state", &FlyScript::GameState);
}

REGISTER(AirPlaneDestroyCollider, Component) { FIELDS(colliderType); }

}  // namespace game
