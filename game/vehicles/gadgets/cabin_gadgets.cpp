/*
 * Turns the car's steering and engine speed into motion of its cabin and dashboard parts, one
 * small component per part. The two cabin wheels find their controller on a parent at creation and
 * move only in the cabin view, while SteeringWheel uses the controller it was given in any view.
 * The engine-speed gauges start from the player's vehicle instead: RPMCounter keeps the drivetrain
 * it took at the last session event, and RPMarrow looks it up each frame. Smoothed values and
 * their velocities stay in the components between frames.
 */
#include "game/vehicles/gadgets/cabin_gadgets.h"

#include <cmath>

#include "game/cameras/camera_settings_manager.h"
#include "game/session/game_manager.h"
#include "game/traffic/road_graph.h"
#include "game/vehicles/car.h"
#include "game/vehicles/carkit/car_controller.h"
#include "game/vehicles/carkit/drivetrain.h"

namespace game {
namespace {

constexpr float kNeedleFrom = 0.01f;  ///< Degrees at rest, so that a still needle is not read as unset.
constexpr float kNeedleTo = 180;

bool IsCabinView() { return CameraSettingsManager::Instance().CurrentCamType() == CameraType::Cabin; }

// Below 0 means left for the animation: without `inverse`, a steering of 0.5 gives -0.5. No
// controller reads as centred, so a turned wheel animation winds back.
float SteeringOf(const Ref<CarController>& controller, bool inverse) {
    return controller ? controller->steering * (inverse ? 1.0f : -1.0f) : 0.0f;
}

// Empty if the player's vehicle is not a Car, so callers have to test the result.
Ref<Drivetrain> PlayerDrivetrain() {
    const Ref<Car> car = GameManager::PlayerVehicle().As<Car>();
    return car ? car->GetDrivetrain() : Ref<Drivetrain>();
}

}  // namespace

// With maxAngle 180 and no `inverse`, a steering of 0.5 gives s = -0.5, a share of 0.25 and so -90
// degrees.
float CabinWheel::TargetAngle(float steering, bool inverse, float maxAngle) {
    const float s = steering * (inverse ? 1.0f : -1.0f);
    return Lerp(-maxAngle, maxAngle, (s + 1) / 2);
}

float CabinWheel::Follow(float target, float deltaTime) {
    const float z = rotation.z;
    // Going from 90 to a target of -30 counts as a return until the angle passes 0; from there on
    // the slower `smooth` applies.
    const bool towardsCentre = (z > 0 && target < z) || (z < 0 && target > z);
    rotation.z = SmoothDamp(z, target, _zVelo, towardsCentre ? backSmooth : smooth, deltaTime);
    return rotation.z;
}

void CabinWheel::OnCreate() {
    _carController = Owner().GetInParents<CarController>();
    rotation = Owner().LocalEulerAngles();
    // The wheel starts centred whatever z its object had. The signed angle is kept in `rotation`
    // and not read back from the object, because Follow tells the side by its sign.
    rotation.z = 0;
}

void CabinWheel::OnFrame() {
    if (!IsCabinView() || !_carController) return;
    Follow(TargetAngle(_carController->steering, inverse, maxAngle), Time::Delta());
    if (!std::isnan(rotation.z)) Owner().SetLocalEulerAngles(rotation);
}

void CabinWheelAnimation::OnCreate() {
    _carController = Owner().GetInParents<CarController>();
    _controller = Owner().Get<AnimationMachine>();
}

void CabinWheelAnimation::OnFrame() {
    if (!IsCabinView() || !_controller || !_controller->IsReady()) return;
    const float s = SteeringOf(_carController, inverse);
    const int state = _controller->StateHash();
    const float time = _controller->NormalizedTime();
    const bool isLeft = state == LeftState, isRight = state == RightState, isIdle = state == IdleState;
    // A side's flag also holds while its state still has to rewind. If the steering flips to s =
    // -0.5 in Right at time 0.6, Right stays set and Left waits; once the time is down to 0, Right
    // drops and Left is set.
    _controller->SetBool("Left",
                         (s < 0 && (isIdle || isLeft || (isRight && time <= 0))) || (s >= 0 && isLeft && time > 0));
    _controller->SetBool("Right",
                         (s > 0 && (isIdle || isRight || (isLeft && time <= 0))) || (s <= 0 && isRight && time > 0));
    if ((s < 0 && isLeft) || (s > 0 && isRight)) {
        // After a rewind the speed restarts at a fifth of forwardSpeed, 0.08 by default, with no
        // velocity left over, rather than easing up from a negative speed.
        if (_speed < 0) {
            _speed = forwardSpeed / 5;
            _speedVelo = 0;
        }
        _speed = SmoothDamp(_speed, forwardSpeed, _speedVelo, smooth, Time::Delta());
    } else if ((isLeft && s >= 0) || (isRight && s <= 0)) {
        // Time can run past 1 while the steering is held. Going back to 1 lets the rewind show at
        // once instead of first using up the excess.
        if (time > 1) _controller->Play(state, 1);
        if (_speed > 0) _speed = 0;
        _speed = SmoothDamp(_speed, backSpeed, _speedVelo, backSmooth, Time::Delta());
    } else {
        _speed = 0;
    }
    _controller->SetFloat("Speed", _speed);
}

void SteeringWheel::OnFirstFrame() {
    if (!myTransform) myTransform = Owner();
    const Vector3 angles = myTransform->LocalEulerAngles();
    // The angle at rest on the turning axis, which is y with `rotateAroundY`; the flag must
    // therefore not change after this.
    z = rotateAroundY ? angles.y : angles.z;
}

void SteeringWheel::OnFrame() {
    if (!carController || !myTransform) return;
    // Steering is added to the rest angle, not to the current one, so turns do not pile up: at 270
    // degrees maximum, a steering of 0.5 gives z + 135.
    Vector3 angles = myTransform->LocalEulerAngles();
    (rotateAroundY ? angles.y : angles.z) = z + carController->steering * maxSteeringAngle;
    myTransform->SetLocalEulerAngles(angles);
}

int RPMCounter::LitSegments(float rpm, float rpmPerSegment, int segments) {
    // Without this, a zero step would light the whole bar even with the engine stopped.
    if (rpmPerSegment <= 0) return 0;
    int lit = 0;
    while (lit < segments && rpm >= rpmPerSegment * static_cast<float>(lit + 1)) ++lit;
    return lit;
}

void RPMCounter::OnFirstFrame() {
    // The bar has no drivetrain, and OnFrame does nothing, until one of these events is raised.
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.GameRestart.Subscribe(this, &RPMCounter::TakeVehicle);
        session.LevelLoaded.Subscribe(this, &RPMCounter::TakeVehicle);
    });
}

void RPMCounter::TakeVehicle() {
    drivetrain = PlayerDrivetrain();
    // Ten segments for 8000 make a step of 800, so an engine speed of 2500 lights three. The step
    // is fixed here, so a new maxRpm counts only from the next event.
    RPMCount = RPMNumber.empty() ? 0 : maxRpm / static_cast<float>(RPMNumber.size());
    for (const Ref<Object>& segment : RPMNumber) {
        if (segment && segment->IsActiveSelf()) segment->SetActive(false);
    }
}

void RPMCounter::OnFrame() {
    if (!drivetrain) return;
    const int lit = LitSegments(drivetrain->rpm, RPMCount, static_cast<int>(RPMNumber.size()));
    for (int i = 0; i < static_cast<int>(RPMNumber.size()); ++i) {
        // An empty entry is skipped but keeps its place, so the segments above it light at the
        // same speeds as before.
        if (RPMNumber[i]) RPMNumber[i]->SetActive(i < lit);
    }
}

float RPMarrow::NeedleAngle(float rpm, float maxRPMOnMeter) {
    // The clamp pins the needle at the end of the dial: 7000 on a 6000 meter is read as 6000.
    return TrafficUtils::Range(0, maxRPMOnMeter, kNeedleFrom, kNeedleTo, Clamp(rpm, 0.0f, maxRPMOnMeter));
}

void RPMarrow::OnFrame() {
    const Ref<Drivetrain> drivetrain = PlayerDrivetrain();
    if (!drivetrain || !rpmarrow) return;
    // The multiplier comes before smoothing and clamping, so currentRPM is in the meter's units
    // and may exceed maxRPMOnMeter.
    const float target = rpmMultiplier * drivetrain->rpm;
    currentRPM = smooth ? SmoothDamp(currentRPM, target, smoothValue, smoothTime, Time::Delta()) : target;
    const float angle = NeedleAngle(currentRPM, maxRPMOnMeter);
    if (!std::isnan(angle)) rpmarrow->SetLocalEulerAngles({0, 0, -angle});
}

// Fields left out of these lists, such as _carController and _zVelo, are found or worked out at
// run time.
REGISTER(CabinWheel, Component) { FIELDS(inverse, maxAngle, smooth, backSmooth); }
REGISTER(CabinWheelAnimation, Component) { FIELDS(inverse, smooth, backSmooth, backSpeed, forwardSpeed); }
REGISTER(SteeringWheel, Component) { FIELDS(maxSteeringAngle, rotateAroundY, myTransform, carController); }
REGISTER(RPMCounter, Component) { FIELDS(RPMNumber, maxRpm); }
REGISTER(RPMarrow, Component) { FIELDS(rpmarrow, maxRPMOnMeter, rpmMultiplier, smooth, smoothTime); }
REGISTER_ENUM(SpeedoMeterType, RigidBody, Wheel);
REGISTER_ENUM(Docking, Left, Right);
REGISTER_ENUM(DashBoard::Unit, Kmh, Mph);
REGISTER(DashBoard) {
    FIELDS(depth, tachoMeter, tachoMeterDisabled, tachoMeterPosition, tachoMeterDocking, tachoMeterDimension,
           tachoMeterNeedle, tachoMeterNeedleSize, tachoMeterNeedleAngle, actualtachoMeterNeedleAngle, RPMFactor,
           speedoMeter, speedoMeterDisabled, speedoMeterPosition, speedoMeterDocking, speedoMeterDimension,
           speedoMeterNeedle, speedoMeterNeedleSize, speedoMeterNeedleAngle, actualspeedoMeterNeedleAngle,
           speedoMeterFactor, speedoMeterType, digitalSpeedoUnit, digitalSpeedoStyle, digitalSpeedoPosition,
           digitalSpeedoDocking, gearMonitorStyle, gearMonitorPosition, gearMonitorDocking, clutchMonitor,
           throttleMonitor, brakeMonitor, pedalsMonitorPosition, ABS, TCS, ESP, dashboardLightsPosition,
           dashboardLightsDocking, dashboardLightsDimension, digitalSpeedoOnBoard, digitalGearOnBoard,
           tachoMeterNeedleOnBoard, speedoMeterNeedleOnBoard);
}

}  // namespace game
