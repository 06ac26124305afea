/*
 * Flies the player's airplane: each physics step reads the controls, updates the gauges, decides
 * between ground and air, and applies rotation, torque and thrust. GroundHandling or Flight shapes
 * the attitude and sets gameState, from which SpeedModel then picks how fast thrust changes.
 * Collisions count wheels or lead to a crash, after which the airplane is frozen and later held at
 * a respawn point until FlightManager releases it. The two share the stick axes, the saved points
 * and the count of visited waypoints, so the step does nothing without a manager.
 */
#include "game/vehicles/aircraft/flight_simulator.h"

#include <cmath>

#include "game/goals/route/waypoint_manager.h"
#include "game/input/player_input.h"
#include "game/input/steering/steering_options_manager.h"
#include "game/session/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"

namespace game {
namespace {

// A first-frame height above this makes the level start in flight.
constexpr float kInAirStartAltitude = 10;
// Above this height nose-up input is dropped; the airplane may still level out or descend.
constexpr float kCeiling = 2000;
// The steering layouts' control types that the airplane reads: the tilted device and the stick.
constexpr int kTiltControlType = 2, kStickControlType = 1;

/// Linear, with the factor kept to 0..1.
float Towards(float from, float to, float t) { return Lerp(from, to, Clamp01(t)); }
Vector3 Towards(Vector3 from, Vector3 to, float t) { return Lerp(from, to, Clamp01(t)); }
Quaternion Towards(Quaternion from, Quaternion to, float t) { return Slerp(from, to, Clamp01(t)); }
// The dot product of two unit quaternions is the cosine of half the angle between them, so this
// limit ignores differences under about 0.16 degrees.
bool Differs(Quaternion a, Quaternion b) { return Dot(a, b) <= 1 - 0.000001f; }

}  // namespace

void FlightSimulator::SetSteeringSensitivity(float sensitivity) {
    Log::Info("------------ set va; {}", sensitivity);
    Vehicle::SetSteeringSensitivity(sensitivity);
    // The eighth power spreads a narrow setting range widely: 0.8 becomes about 0.17 and 1.2 about
    // 4.3. Flight divides its rates by the result, so a smaller value makes the airplane answer
    // faster.
    steeringSensitivity_ = std::pow(sensitivity, 8.0f);
}

// Measured by a ray straight down against altitudeCheckLayers, less the local height of the point
// it starts from: a hit at 12.5 from a ray point mounted at 0.5 gives 12. With nothing below, the
// result is 0, which the callers read as being on the ground.
float FlightSimulator::Altitude() const {
    const Ref<Object> from = rayPoint ? rayPoint : Ref<Object>(Owner());
    const auto hit = Physics::Raycast(Ray(from->Position(), Vector3::Down()), kInfinity, altitudeCheckLayers);
    return hit ? hit->distance - from->LocalPosition().y : 0;
}

const AirplaneData& FlightSimulator::GetAirplaneData() {
    // The position saved is the current target, not where the airplane is, so the result depends
    // on whether HandleWaypointVisited has already moved the target on. The returned reference is
    // to a member that the next call overwrites.
    airplaneData_.airplanePos = targetWaypoint_;
    airplaneData_.airplaneRot = Owner().Rotation();
    airplaneData_.wasOnLand = planeIsOnLand;
    return airplaneData_;
}

void FlightSimulator::OnCreate() {
    Vehicle::OnCreate();
    body_ = Owner().Get<RigidBody>();
}

void FlightSimulator::OnFirstFrame() {
    const Ref<FlightManager> flight = FlightManager::Instance();
    if (flight) {
        flight->flightSim = *this;
        flight->BreakButtonPressedEvent.Subscribe(this, &FlightSimulator::HandleBreakButtonPressedEvent);
        airplaneCamera = flight->CarCamera ? flight->CarCamera : Camera::Main();
    }
    if (const Ref<WaypointManager> waypoints = WaypointManager::Instance()) {
        waypoints->WaypointVisited.Subscribe(this, &FlightSimulator::HandleWaypointVisited);
    }
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->GameFinished.Subscribe(this, &FlightSimulator::HandleGameFinished);
        session->GameStarted.Subscribe(this, &FlightSimulator::HandleGameStarted);
    }
    if (const Ref<SteeringButtonsControll> buttons = SteeringButtonsControll::Instance()) {
        buttons->SteeringTypeChanged.Subscribe(this, &FlightSimulator::HandleSteeringTypeChanged);
    }
    torque_ = torque2_ = Vector3::Zero();
    // Top thrust, on a scale of force. speedTo_ and relativeSpeed_ use the same scale, and
    // speedRelativeToMax_ is relativeSpeed_ divided by this, so it must be set before the first
    // physics step.
    speedMultiplierTemp_ = speedMultiplier * 500000;
    if (Altitude() > kInAirStartAltitude) {
        gameState = AirplaneState::inAirSpeedUp;
        levelStartInAir = true;
    } else {
        gameState = AirplaneState::onLandRespawnSpeedUp;
    }
    // Has to come before the save below, since GetAirplaneData stores this target as the respawn
    // position.
    targetWaypoint_ = Owner().Position();
    if (flight) {
        flight->SaveAirplaneData(GetAirplaneData());
        flight->FindGauges();
        arrow_north = flight->arrow_north;
        arrow_compass_rot_bone = flight->arrow_compass_rot_bone;
        arrow_speedMeter = flight->arrow_speedMeter;
    }
    // The event subscribed to above reports changes, so the layout already in use is applied by
    // hand.
    if (const Ref<SteeringOptionsManager> options = SteeringOptionsManager::Instance()) {
        HandleSteeringTypeChanged(options->CurrentType());
    }
    if (propellerSound.sound) {
        propellerSound.sound->loop = true;
        propellerSound.sound->Play();
    }
    // The start pose is where a crash before the first waypoint leads back to. The frozen pose
    // needs a value too, in case the game is paused before an ordinary step has recorded one.
    startPosition_airplane_ = freezePosition_ = Owner().Position();
    startRotation_airplane_ = freezeRotation_ = Owner().Rotation();
}

void FlightSimulator::OnDestroy() {
    if (const Ref<FlightManager> flight = FlightManager::Instance()) {
        flight->BreakButtonPressedEvent.UnsubscribeAll(this);
        // The reference is cleared just when it still points here, so another airplane that has
        // taken the place keeps it.
        if (flight->flightSim == this) flight->flightSim = nullptr;
    }
    if (const Ref<WaypointManager> waypoints = WaypointManager::Instance())
        waypoints->WaypointVisited.UnsubscribeAll(this);
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->GameFinished.UnsubscribeAll(this);
        session->GameStarted.UnsubscribeAll(this);
    }
    if (const Ref<SteeringButtonsControll> buttons = SteeringButtonsControll::Instance()) {
        buttons->SteeringTypeChanged.UnsubscribeAll(this);
    }
}

// Other control types leave the steering as it was.
void FlightSimulator::HandleSteeringTypeChanged(int type) {
    if (type == kTiltControlType) steeringType = SteeringType::tilt;
    if (type == kStickControlType) steeringType = SteeringType::buttons;
}

bool FlightSimulator::IsPlayStarted() const {
    const Ref<GameManager> session = GameManager::Instance();
    return session && session->IsGameStarted();
}

void FlightSimulator::HandleGameStarted() {
    levelStartInAir = false;
    isGameStarted_ = true;
    if (const Ref<WaypointManager> waypoints = WaypointManager::Instance(); waypoints && waypoints->ActiveWaypoint()) {
        // Until play starts the target is the airplane's own starting place; from here on the
        // waypoint arrow has somewhere to point.
        targetWaypoint_ = waypoints->ActiveWaypoint()->Owner().Position();
    }
}

void FlightSimulator::HandleWaypointVisited(Waypoint&, bool) {
    const Ref<WaypointManager> waypoints = WaypointManager::Instance();
    const Ref<FlightManager> flight = FlightManager::Instance();
    if (waypoints->VisitedAll()) {
        if (flight && flight->landingPlaceMarker) targetWaypoint_ = flight->landingPlaceMarker->Position();
        // With this flag set, SpeedModel ends the level as soon as the airplane is on the ground.
        waypointsVisitedAll_ = true;
    } else if (const Ref<Waypoint> active = waypoints->ActiveWaypoint()) {
        const Ref<Object> marker = active->waypointVisualInstance ? Ref<Object>(active->waypointVisualInstance->Owner())
                                                                  : Ref<Object>(active->Owner());
        // Aiming 20 above the marker matters for respawns as well, because this target may be
        // saved as the position to come back to.
        targetWaypoint_ = marker->Position() + Vector3(0, 20, 0);
    }
}

void FlightSimulator::ManageAirplaneVisual(bool enable) {
    if (airplaneVisualModel) airplaneVisualModel->SetActive(enable);
    freezeAirplane_ = !enable;
    if (enable) {
        if (propellerSound.sound) propellerSound.sound->Play();
    } else {
        // The pose is taken now because OnPhysicsStep puts the airplane back to it on each step
        // while it is frozen.
        freezePosition_ = Owner().Position();
        freezeRotation_ = Owner().Rotation();
        if (propellerSound.sound) propellerSound.sound->Stop();
    }
}

// Drops the smoothed stick angles and torques, so that a turn begun before a crash does not carry
// on after the respawn.
void FlightSimulator::ResetRotVal() {
    vRot_ = hRot_ = 0;
    if (const Ref<FlightManager> flight = FlightManager::Instance()) flight->axisHorizontal = flight->axisVertical = 0;
    torque_ = torque2_ = Vector3::Zero();
}

// Input is still read while the airplane is held, so the axes are cleared once more before it is
// let go.
void FlightSimulator::GoAfterRespawn() {
    ResetRotVal();
    isRespawing = false;
    planeIsOnLand = onLandRespawn_;
}

void FlightSimulator::AnotherGo_airplane(AirplaneData& savedData) {
    ResetRotVal();
    const Ref<FlightManager> flight = FlightManager::Instance();
    if (flight && flight->numberOfVisitedWaypoints > 0) {
        // A point that is low, or was saved on the ground, is raised to a height of 35: a height
        // of 4 becomes 35, while 60 saved in the air stays. The change is written to the caller's
        // copy, and respPos below takes the raised position.
        if (savedData.airplanePos.y < 10 || savedData.wasOnLand) savedData.airplanePos.y = 35;
        Owner().SetPosition(savedData.airplanePos);
        Owner().SetRotation(Quaternion::LookRotation(targetWaypoint_ - savedData.airplanePos));
    } else {
        Owner().SetPosition(startPosition_airplane_);
        Owner().SetRotation(startRotation_airplane_);
    }
    respPos = savedData.airplanePos;
    throttleVal_ = 1;
    // The airplane comes back with 1 / 1.3, about 77 percent, of top thrust, so it does not have
    // to build up speed from nothing in the air.
    speedTo_ = relativeSpeed_ = speedMultiplierTemp_ / 1.3f;
    onLandRespawn_ = planeIsOnLand = savedData.wasOnLand;
    isRespawing = true;
    if (body_) body_->SetVelocity(Vector3::Zero());
}

// ---- Contacts

bool FlightSimulator::IsTouchDown(const ContactPoint& contact) const {
    const Ref<FlightManager> flight = FlightManager::Instance();
    if (!flight || !contact.ownCollider || !contact.otherCollider) return false;
    const int own = contact.ownCollider->Owner().Layer(), other = contact.otherCollider->Owner().Layer();
    // Either collider may be the wheel: when the other one is no landing area, the two swap roles.
    bool wheelsCheck = flight->wheelsLayer.Contains(own), roadCheck = flight->landingAreaLayer.Contains(other);
    if (!roadCheck) {
        wheelsCheck = flight->wheelsLayer.Contains(other);
        roadCheck = flight->landingAreaLayer.Contains(own);
    }
    // Speed is part of the test: wheels that meet a runway faster than maxLandingSpeed are no
    // touchdown, and CanAirPlaneCrash then treats the contact as a crash.
    return wheelsCheck && roadCheck && speedRelativeToMax_ <= maxLandingSpeed;
}

// The last contact decides for the whole collision, and a collision without contacts is never a
// crash.
bool FlightSimulator::CanAirPlaneCrash(const Collision& collision) const {
    return !collision.contacts.empty() && !IsTouchDown(collision.contacts.back());
}

void FlightSimulator::OnCollisionEnter(const Collision& collision) {
    // What the vehicle ignores is neither a crash nor a landing: without a report nothing would bring the airplane
    // back, so it must not be hidden either.
    if (collision.object && collision.object->Layer() == IgnoreCollisionLayer()) return;
    for (const ContactPoint& contact : collision.contacts) {
        // Touches add up here over several collisions; OnPhysicsStep sets the count back to 0 once
        // the airplane is more than 1 above the ground.
        if (IsTouchDown(contact)) ++numOfWheelsOnLand;
    }
    // A wreck that is already hidden, or held for its respawn, has had its crash: one crash is answered once.
    if (!CanAirPlaneCrash(collision) || freezeAirplane_ || isRespawing) return;
    Log::Info("Airplane crashed into {} at {}", collision.object ? collision.object->Name() : std::string(),
              Owner().Position());
    // Hiding comes before the report, so a further collision finds freezeAirplane_ set and is not
    // reported again.
    ManageAirplaneVisual(false);
    HandleObstacleCollision(collision);
}

void FlightSimulator::CountWheels(const Collision& collision) {
    if (collision.object && collision.object->Layer() == roadLayer) {
        // Replaces the count instead of adding to it, so it follows the contacts that the road has
        // at that moment.
        numOfWheelsOnLand = static_cast<int>(collision.contacts.size());
    }
}

// ---- Physics step

void FlightSimulator::ReadInput(FlightManager& flight) {
    PlayerInput& input = PlayerInput::Instance();
    if (steeringType == SteeringType::tilt) {
        // Tilt is measured from the stored resting position and doubled, so a difference of 0.5 is
        // already full deflection; 0.25 in x gives a horizontal axis of -0.5.
        Vector3 a = (Input::Acceleration() - flight.accelerometerDefault()) * 2;
        flight.axisHorizontal = -Clamp(a.x, -1.0f, 1.0f);
        flight.axisVertical = Clamp(a.y, -1.0f, 1.0f);
        useJoy_ = true;
        return;
    }
    // The stick reports the finger as it is; the one inversion is made here.
    flight.axisHorizontal = -input.CyclicLeftRight();
    flight.axisVertical = flight.isInputModeInvert ? -input.CyclicUpDown() : input.CyclicUpDown();
}

// The needles turn about their z axes: the compass by the nose's heading from north, the waypoint arrow by the
// target's bearing from the nose, and the speed needle clockwise from the top through 280 degrees at full thrust.
void FlightSimulator::UpdateGauges() {
    // The needles close this share of the gap per step, 6 percent with a step of 0.02 s, which
    // keeps them from jumping.
    const float t = 3 * Time::FixedStep();
    const Vector3 nose = Owner().Forward();
    if (arrow_north) {
        const float angle = Quaternion::FromTo(Vector3::Forward(), nose).EulerAngles().y;
        arrow_north->SetRotation(Towards(arrow_north->Rotation(), Quaternion::Euler(0, 0, angle), t));
    }
    if (arrow_compass_rot_bone) {
        // The bearing is taken from the camera's position when there is one, and otherwise from
        // the airplane's.
        const Vector3 eye = airplaneCamera ? airplaneCamera->Owner().Position() : Owner().Position();
        const float angle = Quaternion::FromTo(targetWaypoint_ - eye, nose).EulerAngles().y;
        arrow_compass_rot_bone->SetRotation(
            Towards(arrow_compass_rot_bone->Rotation(), Quaternion::Euler(0, 0, angle), t));
    }
    if (arrow_speedMeter) {
        // Half thrust gives 360 - 140 = 220 degrees, and full thrust gives 80.
        const float angle = Clamp(360 - 280 * speedRelativeToMax_, 0.0f, 360.0f);
        arrow_speedMeter->SetLocalRotation(
            Towards(arrow_speedMeter->LocalRotation(), Quaternion::Euler(0, 0, angle), t));
    }
}

void FlightSimulator::OnPhysicsStep() {
    const Ref<FlightManager> flight = FlightManager::Instance();
    const Ref<GameManager> session = GameManager::Instance();
    if (!flight || !body_) return;
    // While frozen or paused the last recorded pose is forced and both velocities are cleared, so
    // gravity and contacts cannot move the airplane. The thrust value is kept, so the engine
    // resumes at its former power.
    if (freezeAirplane_ || (session && session->IsPaused())) {
        Owner().SetPosition(freezePosition_);
        Owner().SetRotation(freezeRotation_);
        body_->SetVelocity(Vector3::Zero());
        body_->SetAngularVelocity(Vector3::Zero());
        return;
    }
    // Recorded on each running step, so a pause that begins before the next one has a pose to
    // hold.
    freezePosition_ = Owner().Position();
    freezeRotation_ = Owner().Rotation();

    if (propellerSound.sound && propellerSound.sound->IsPlaying()) {
        propellerSound.sound->SetPitch(
            Clamp(throttleVal_ * propellerSound.pitchMultiplier, propellerSound.pitchMin, propellerSound.pitchMax));
    }
    altitude_ = Altitude();
    const float dt = Time::FixedStep();
    const Vector3 currRot = Owner().Rotation().EulerAngles();
    // relativeSpeed_ still has the value that SpeedModel left on the previous step.
    speedRelativeToMax_ = relativeSpeed_ / speedMultiplierTemp_;
    throttleVal_ = PlayerInput::Instance().Throttle();

    ReadInput(*flight);
    if (isGameFinished_) useJoy_ = false;
    // Negative vertical input raises the nose, so this stops the climb without taking away the
    // descent.
    if (flight->axisVertical < 0 && altitude_ > kCeiling) flight->axisVertical = 0;
    UpdateGauges();

    // Before play starts in the air, the airplane glides straight ahead on its starting heading
    // whatever the stick does. Thrust closes a fifth of the gap to 70 percent per step: 0.14 of
    // the top after one step, 0.252 after two.
    if (levelStartInAir && !IsPlayStarted()) {
        body_->SetVelocity(Owner().Forward() * body_->Velocity().Length());
        tempForce_ = Towards(tempForce_, 0.6f * speedMultiplierTemp_, dt);
        body_->AddForce(Owner().Forward() * tempForce_);
        Owner().SetRotation(startRotation_airplane_);
        throttleVal_ = 0.7f;
        speedTo_ = 0.7f * speedMultiplierTemp_;
        relativeSpeed_ = Towards(relativeSpeed_, 0.7f * speedMultiplierTemp_, 0.2f);
    }
    // Held at the respawn point until GoAfterRespawn. The position is set again on each step, and
    // the return keeps the forces and the wheel logic below from acting on an airplane that is not
    // flying yet.
    if (isRespawing) {
        useJoy_ = false;
        Owner().SetPosition(flight->numberOfVisitedWaypoints > 0 ? respPos : startPosition_airplane_);
        Owner().SetRotation(freezeAirplane_ || flight->numberOfVisitedWaypoints == 0
                                ? startRotation_airplane_
                                : Quaternion::LookRotation(targetWaypoint_ - Owner().Position()));
        body_->SetVelocity(Vector3::Zero());
        body_->SetAngularVelocity(Vector3::Zero());
        throttleVal_ = 1;
        speedTo_ = 0.8f * speedMultiplierTemp_;
        speedRelativeToMax_ = 0.8f;
        return;
    }

    if (numOfWheelsOnLand > 2) {
        planeIsOnLand = true;
    } else if (numOfWheelsOnLand == 2) {
        planeIsOnLand = true;
        // On two wheels and below takeoff speed the pitch input is dropped, so the nose cannot be
        // pulled up too early.
        if (speedRelativeToMax_ < takeoffSpeed) flight->axisVertical = 0;
    } else {
        planeIsOnLand = false;
    }
    // Cleared after the test above, so leaving the ground takes effect one step late: with three
    // wheels counted at a height of 1.2, this step still handles as ground and the next as flight.
    if (altitude_ > 1) numOfWheelsOnLand = 0;

    const float h = flight->axisHorizontal, v = flight->axisVertical;
    if (flight->flightSimulatorType == FlightSimulatorTypes::casual2) {
        // Input inside this dead zone counts as a released stick, for which Flight levels the
        // airplane out.
        useJoy_ = std::abs(h) >= 0.03f || std::abs(v) >= 0.03f;
    } else if (flight->flightSimulatorType == FlightSimulatorTypes::pro) {
        // A tilted device has nothing to let go of, so it steers throughout; the stick counts just
        // while a finger holds it.
        useJoy_ = steeringType == SteeringType::tilt || flight->joystickIsInUse;
    }

    if (IsPlayStarted()) {
        if (airplaneHaveASingleBackWheel && numOfWheelsOnLand > 0) {
            Vector3 t;
            // Pitch is read as 0 to 360, so above 180 means nose up. The torque grows with speed
            // and pushes the nose down, which lifts the tail off its wheel. Nose-up input beyond
            // takeoff speed nearly removes it: at full pull it is divided by 70, so 2.5 at half
            // speed becomes about 0.04.
            if (currRot.x > 180 || currRot.x < 10) {
                t = Vector3::Right() * 5 * speedRelativeToMax_;
                if (v < 0 && speedRelativeToMax_ > takeoffSpeed) t = t / (-70 * v);
            }
            body_->AddRelativeTorque(t, ForceMode::Acceleration);
        }
        planeIsOnLand ? GroundHandling(*flight, currRot) : Flight(*flight, currRot);
        // Comes after the handling above because it picks its rate from the gameState set there.
        SpeedModel(*flight);
    } else if (!levelStartInAir && throttleVal_ > 0.1f && session) {
        session->StartGame();
        isGameStarted_ = true;
    }
}

void FlightSimulator::GroundHandling(FlightManager& flight, Vector3) {
    const float dt = Time::FixedStep(), speed = speedRelativeToMax_;
    // Pushing the nose down on the ground takes away the steering for that step.
    if (flight.axisVertical > 0) flight.axisHorizontal = 0;
    const float h = flight.axisHorizontal, v = flight.axisVertical;
    // Flight eases its bank from this value, so a takeoff begins with the wings level.
    hRot_ = 0;
    if (speedTo_ > relativeSpeed_) gameState = AirplaneState::onLandRespawnSpeedUp;
    if (speedTo_ < relativeSpeed_) gameState = AirplaneState::onLandRespawnSpeedDown;

    // Also keeps the division by speed below away from zero when the airplane barely moves.
    if (speed < 0.01f || h == 0) {
        turnVal_ = Towards(turnVal_, 0, 0.5f * dt);
    } else {
        // The slower the airplane rolls, the larger the turn it aims for, but the clamp below
        // holds it to 0.25 degrees a step, or 12.5 degrees a second with a step of 0.02 s.
        turnVal_ = Towards(turnVal_, -h / speed, speed > takeoffSpeed + 0.2f ? speed * 0.5f * dt : speed * dt / 3);
    }
    turnVal_ = Clamp(turnVal_, -0.25f, 0.25f);
    if (turnVal_ != 0 && speed > 0.01f && !std::isnan(turnVal_)) {
        Owner().SetRotation(Owner().Rotation() * Quaternion::AngleAxis(turnVal_, Vector3::Up()));
    }
    // Past takeoff speed, pulling back builds up a nose-up torque; this is what lifts the airplane
    // off the runway.
    if (speed > takeoffSpeed && v < 0) {
        torque_ = Vector3(Towards(torque_.x, 10 * v * takeOffStrength, 5 * dt), 0, 0);
        body_->AddRelativeTorque(torque_, ForceMode::Acceleration);
    }
}

void FlightSimulator::Flight(FlightManager& flight, Vector3 angles) {
    const float dt = Time::FixedStep(), speed = speedRelativeToMax_;
    // The floor keeps the divisions by s finite when the sensitivity is 0.
    const float s = std::max(steeringSensitivity_, 1e-6f);
    const float h = flight.axisHorizontal, v = flight.axisVertical;
    const float x = angles.x, y = angles.y, z = angles.z;
    if (speedTo_ > relativeSpeed_) gameState = AirplaneState::inAirSpeedUp;
    if (speedTo_ < relativeSpeed_) gameState = AirplaneState::inAirSpeedDown;
    // Bank without its direction: 10 and 350 both become 10.
    const float rollRotCheck = z <= 180 ? z : 360 - z;
    Log::Info("SteeringSensitivity: {}", steeringSensitivity_);
    const FlightSimulatorTypes mode = flight.flightSimulatorType;

    if (useJoy_) {
        if (mode == FlightSimulatorTypes::casual1 || mode == FlightSimulatorTypes::casual2) {
            if (mode == FlightSimulatorTypes::casual1) {
                hRot_ = Towards(hRot_, 90 * h, 10 * dt / s);
                vRot_ = Towards(vRot_, 90 * v, 0.5f * dt / s);
            } else {
                // The bank that full stick asks for widens as the airplane leans: 60 degrees from
                // level, 70 past a bank of 20, 80 past 40 and 90 past 60.
                const float m = (z < 20 || z > 340) ? 60 : (z < 40 || z > 320) ? 70 : (z < 60 || z > 300) ? 80 : 90;
                hRot_ = Towards(hRot_, m * h, 10 * dt / s);
                // Pitch is limited near the ground: full stick asks for 30 degrees below a height
                // of 5 and 50 below 15. From 20 up, the -8 keeps the nose slightly raised while
                // the player just banks, since v = 0 asks for -8 degrees.
                const float pitch = altitude_ < 5    ? 30 * v
                                    : altitude_ < 15 ? 50 * v
                                    : altitude_ < 20 ? 65 * v
                                                     : 80 * v - 8;
                vRot_ = Towards(vRot_, pitch, 0.5f * dt / s);
                if (std::abs(hRot_) < 0.1f) hRot_ = 0;
                if (std::abs(vRot_) < 0.1f) vRot_ = 0;
                torque_ = Towards(torque_, Vector3::Zero(), 20 * dt);
            }
            // Pitch and roll are aimed at while the heading stays as it is; turning comes from the
            // yaw torque further down. The angles are thus smoothed twice, first in hRot_ and
            // vRot_ and then by this slerp.
            const Quaternion rotateTo = Quaternion::Euler(vRot_, y, hRot_);
            if (Differs(rotateTo, Owner().Rotation())) Owner().SetRotation(Towards(Owner().Rotation(), rotateTo, dt));
        } else {
            // The pro mode sets angular accelerations instead of target angles, so the airplane
            // keeps its attitude when the stick returns. Close to the ground they are weaker and
            // build up more slowly.
            const float scale = altitude_ > 5 ? 1 : 0.7f;
            torque_.x = Towards(torque_.x, v * pitchAxisSpeedPRO * scale,
                                (altitude_ > 15  ? 15
                                 : altitude_ > 5 ? 10
                                                 : 5) *
                                    dt / s);
            torque_.z = Towards(torque_.z, h * rollAxisSpeedPRO * scale,
                                (altitude_ > 15  ? 20
                                 : altitude_ > 5 ? 10
                                                 : 5) *
                                    dt / s);
        }
    } else {
        hRot_ = Towards(hRot_, 0, 10 * dt / s);
        // The pitch target follows the real pitch as a signed angle, 350 becoming -10, so that the
        // next stick movement takes over without a jump.
        vRot_ = x > 180 ? x - 360 : x;
        // With the stick released, roll is levelled at 0.8 and pitch at the gentler 0.3. Both
        // targets use the angles from the start of the step.
        Owner().SetRotation(Towards(Owner().Rotation(), Quaternion::Euler(x, y, 0), 0.8f * dt));
        Owner().SetRotation(Towards(Owner().Rotation(), Quaternion::Euler(0, y, z), 0.3f * dt));
        torque_ = Towards(torque_, Vector3::Zero(), 20 * dt);
    }

    if (!freeRotation) {
        // Limiting begins at 70 percent of the maximum: for 60 degrees it acts between 42 and 318.
        // Input that pushes further out loses its torque, while input leading back towards level
        // keeps it. torque_ is applied in pro mode, so that is where these limits are felt.
        const float p = 0.7f * static_cast<float>(maxPitchRotationAngle);
        if (p < x && x < 360 - p && ((v > 0 && x < 180) || (v < 0 && x > 180)))
            torque_.x = Towards(torque_.x, 0, 30 * dt);
        const float r = 0.7f * static_cast<float>(maxRollRotationAngle);
        if (r < z && z < 360 - r && ((h > 0 && z < 180) || (h < 0 && z > 180))) torque_.z = 0;
    }

    const float k = mode == FlightSimulatorTypes::pro ? 0.01f : 0.03f;
    if (rollRotCheck < 2.2f) {
        torque2_.y = Towards(torque2_.y, 0, 10 * dt);
    } else {
        // Banking turns the airplane: in the casual modes a roll of 30 gives -0.9 and a roll of
        // 330 gives 0.9, times yawRotationSpeed. Banks under 2.2 degrees let the turn die out.
        torque2_.y = Towards(torque2_.y, rollRotCheck * (z > 180 ? k : -k) * yawRotationSpeed, 5 * dt);
    }
    if (mode == FlightSimulatorTypes::pro) body_->AddRelativeTorque(torque_, ForceMode::Acceleration);
    // Applied about the world's vertical, unlike the relative torque above, so a banked airplane
    // still turns along the horizon.
    body_->AddTorque(torque2_, ForceMode::Acceleration);

    Vector3 target;
    float rate = 10 * dt;
    // Below half speed the airplane is pulled down, harder the slower it is: at speed 0.4 and a
    // height of 50 the pull is 20 / 0.4 = 50. The clamp to 0.1 bounds it near standstill.
    if (speed < 0.5f && altitude_ > 0.3f) {
        target = Vector3::Down() * (altitude_ > 5 ? 20.0f : 40.0f) / Clamp(speed, 0.1f, 1.0f);
        rate = 0.5f * dt;
    } else if (altitude_ > 0.5f && altitude_ < 10) {
        // At half speed or more, flight between 0.5 and 10 above the ground is lifted, by 24 at
        // speed 0.8. In the remaining cases the force fades out quickly.
        target = Vector3::Up() * 30 * speed;
        rate = dt;
    }
    additionalForce_ = Towards(additionalForce_, target, rate);
    body_->AddForce(additionalForce_, ForceMode::Acceleration);
}

void FlightSimulator::SpeedModel(FlightManager& flight) {
    const float dt = Time::FixedStep();
    float time1 = 0.1f * dt;
    if (gameState == AirplaneState::inAirSpeedDown) time1 = 0.15f * dt;
    // On the ground the brake button makes thrust fall 2.5 times as fast as closing the throttle
    // alone.
    if (gameState == AirplaneState::onLandRespawnSpeedDown) time1 = isBreaking_ ? dt : 0.4f * dt;
    speedTo_ = throttleVal_ * speedMultiplierTemp_;
    // In the air thrust does not aim below a third of the top, even with the throttle closed.
    if (!planeIsOnLand) speedTo_ = Clamp(speedTo_, speedMultiplierTemp_ / 3, speedMultiplierTemp_);
    relativeSpeed_ = Towards(relativeSpeed_, speedTo_, time1);
    // With hardly any speed or throttle no force is applied, so a parked airplane does not creep
    // forward.
    if (!(speedRelativeToMax_ < 0.1f && throttleVal_ < 0.1f)) body_->AddForce(Owner().Forward() * relativeSpeed_);
    // The velocity is turned to follow the nose and keeps its size, so steering the nose is what
    // changes the path. A kinematic body is left alone.
    if (!body_->IsKinematic()) body_->SetVelocity(Owner().Forward() * body_->Velocity().Length());
    // Being on the ground is enough here; the airplane need not have stopped.
    if (planeIsOnLand && waypointsVisitedAll_ && flight.finishMonitor) flight.finishMonitor->endGame = true;
}

REGISTER_ENUM(AirplaneState, inAirSpeedUp, inAirSpeedDown, onLandRespawnSpeedUp, onLandRespawnSpeedDown);
REGISTER(PropellerSound) { FIELDS(sound, pitchMin, pitchMax, pitchMultiplier); }
REGISTER(FlightSimulator, Vehicle) {
    FIELDS(freeRotation, airplaneHaveASingleBackWheel, maxLandingSpeed, maxRollRotationAngle, maxPitchRotationAngle,
           speedMultiplier, takeOffStrength, yawRotationSpeed, pitchAxisSpeedPRO, rollAxisSpeedPRO, altitudeCheckLayers,
           propellerSound, rayPoint, airplaneVisualModel, takeoffSpeed, airplaneCamera);
    // The altitude probe casts a new ray when it is read, so it does not depend on the value
    // cached by the last physics step.
    type.Probe("speed", &FlightSimulator::SpeedRelativeToMax)
        .Probe("altitude", &FlightSimulator::Altitude)
        .Probe("frozen", &FlightSimulator::FreezeAirplane);
}

}  // namespace game
