/*
 * Animates the moving parts of airplane models from shared flight and input state. The components
 * do not call one another: they read FlightManager, PlayerInput or FlyScript and write rotations,
 * visibility, clip speeds or particle settings. Control surfaces and blurred propellers are
 * updated after the frame, while wings, smoke, rudders and throttle-driven propellers are updated
 * during it. Landing gear is driven by calls instead, through a static method and a state shared
 * by the run, and the smoke waits for the session's GameStarted event.
 */
#include "game/vehicles/aircraft/aircraft_parts.h"

#include "game/foundation/startup/component_singleton.h"
#include "game/input/player_input.h"
#include "game/session/game_manager.h"
#include "game/vehicles/aircraft/flight_manager.h"
#include "game/vehicles/aircraft/fly_script.h"
#include "platform/animation/clip_player.h"
#include "platform/render/particle_system.h"

namespace game {
namespace {

constexpr float kFastBlades = 20;  ///< Of the arcade airplane's speed, from which the blades blur.
constexpr float kSecondBlur = 100;
constexpr float kThirdBlur = 200;
constexpr float kSlowTurn = 10;  ///< Degrees a frame per unit of speed.
// Applied per frame to the blurred meshes: 2 degrees at speed 20, where the slow blades just below
// that speed turn nearly 200.
constexpr float kFastTurn = 0.1f;
constexpr float kIdleWingSpeed = 0.5f;
constexpr float kWingFade = 0.2f;
constexpr float kSmokeDelay = 0.6f;
constexpr float kSmokeSize = 0.1f;

void Show(const Ref<Object>& part, bool shown) {
    if (part) part->SetActive(shown);
}

}  // namespace

// The rest pose is kept because OnAfterFrame builds the rotation from it anew; adding to the
// current rotation would let the deflections pile up.
void ControlSurface::OnFirstFrame() {
    ModelRotationAxis = ModelRotationAxis.Normalized();
    InitialModelRotation = Owner().LocalRotation();
}

void ControlSurface::OnAfterFrame() {
    const Ref<FlightManager> flight = FlightManager::Instance();
    // With no stick held the target stays 0, so the surface eases back to neutral instead of
    // snapping there.
    float target = 0;
    if (flight && flight->joystickIsInUse) {
        PlayerInput& player = PlayerInput::Instance();
        horizontal = useFlightManager ? flight->axisHorizontal : player.CyclicLeftRight();
        vertical = useFlightManager ? flight->axisVertical : player.CyclicUpDown();
        switch (modelPivot) {
            case ModelPivotType::PivotLAileron: inputTemp = -horizontal; break;
            case ModelPivotType::PivotRAileron:
            case ModelPivotType::PivotRudder: inputTemp = horizontal; break;
            case ModelPivotType::PivotStabilator: inputTemp = vertical; break;
        }
        target = inputTemp;
    }
    input = Lerp(input, target, Time::Delta() * sensitivity);
    // The curve is read with the size of the input and the sign is put back afterwards, so one
    // curve serves both directions. With the default linear curve and 30 degrees, an input of -0.5
    // gives -15 degrees.
    curveValue = InputCurve.Evaluate(std::abs(input)) * Sign(input);
    currentDeflection_ = curveValue * MaxDeflectionDegrees;
    Owner().SetLocalRotation(InitialModelRotation * Quaternion::AngleAxis(currentDeflection_, ModelRotationAxis));
}

Ref<LandingGearAnimation> LandingGearAnimation::Instance() { return SceneSingleton<LandingGearAnimation>(); }

// Without a gear component in the scene the call does nothing, and the shared state stays as it
// was.
void LandingGearAnimation::ShowHideLandingGear(LandingGearState state) {
    if (const Ref<LandingGearAnimation> gear = Instance()) gear->showHideLandingGear(state);
}

void LandingGearAnimation::showHideLandingGear(LandingGearState state) {
    // Repeated requests for the same state end here, so a clip that is under way is not started
    // again.
    if (state == *landingGearState) return;
    *landingGearState = state;
    // The model is recognised by the name of the object that holds the clips; renaming that object
    // would drop the extra GearHide and GearShow clips.
    const bool isConcorde = LandingGearAnim && LandingGearAnim->Owner().Name() == "ConcordAnims";
    if (state == LandingGearState::isHide) {
        if (isConcorde) Play("GearHide");
        Play("HideGear");
    } else {
        if (isConcorde) Play("GearShow");
        if (GameManager::Instance()) Play("ShowGear");
    }
}

void LandingGearAnimation::Play(std::string_view clip) {
    if (LandingGearAnim) LandingGearAnim->Play(clip);
}

void LandingGearAnimation::ConcordAnim_dziub1() { Play("dziub1"); }
void LandingGearAnimation::ConcordAnim_dziub2() { Play("dziub2"); }

void Propeller::OnAfterFrame() {
    rotSpeed = FlyScript::speedAirPlane();
    const bool fast = rotSpeed >= kFastBlades;
    // The blurred meshes add up rather than replace one another: at speed 150 the first and second
    // are shown, and the third joins them at 200.
    Show(SlowPropeller, !fast);
    Show(FastPropeller1, fast);
    Show(FastPropeller2, fast && rotSpeed >= kSecondBlur);
    Show(FastPropeller3, fast && rotSpeed >= kThirdBlur);
    // At a speed of 1 or less the blades stand still. The meshes have been switched by then, so
    // the slow one is visible at rest.
    if (!fast && rotSpeed <= 1) return;
    const float turn = rotSpeed * (fast ? kFastTurn : kSlowTurn) * (invert ? -1 : 1);
    Owner().SetLocalRotation(Owner().LocalRotation() * Quaternion::AngleAxis(turn, Vector3::Forward()));
}

void WignAnim::OnEnable() {
    if (!anim) anim = Owner().Get<ClipPlayer>();
    if (!anim) return;
    anim->SetWrapMode(WrapMode::Loop);
    // A clip that is already playing is left alone, so enabling the object again does not restart
    // the wing beat.
    if (!anim->IsPlaying()) anim->CrossFade(animName, kWingFade);
}

void WignAnim::OnFrame() {
    thro = PlayerInput::Instance().Throttle();
    // Above a throttle of 0.1 the speed drifts towards twice the throttle; at or below it the
    // speed drops to idle at once. The clamp then bounds it: full throttle aims at 2 but stops at
    // the default maximum of 1.2.
    animSpeed = thro > 0.1f ? Lerp(animSpeed, 2 * thro, Time::Delta() * 0.5f) : kIdleWingSpeed;
    animSpeed = Clamp(animSpeed, kIdleWingSpeed, maxSpeedAnim);
    if (!anim) return;
    if (const std::shared_ptr<ClipState> clip = anim->State(animName)) clip->speed = animSpeed;
}

Ref<ConcordeEngineSmog> ConcordeEngineSmog::Instance() { return SceneSingleton<ConcordeEngineSmog>(); }

void ConcordeEngineSmog::OnCreate() {
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.GameStarted.Subscribe(this, &ConcordeEngineSmog::HandleGameStarted);
    });
}

// The session belongs to the level as this does; it is left only while it is there.
void ConcordeEngineSmog::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) session->GameStarted.UnsubscribeAll(this);
}

// The start burst plays at once and the lasting smoke follows 0.6 s later. Setting isShow here
// already lets OnFrame steer the smoke's speed during that wait.
void ConcordeEngineSmog::HandleGameStarted() {
    isShow = true;
    if (startEngine) startEngine->Play();
    StartRoutine(StartEngineLater());
}

Routine ConcordeEngineSmog::StartEngineLater() {
    co_await Seconds(kSmokeDelay);
    StartEngine();
}

void ConcordeEngineSmog::StartEngine() {
    if (!smog) return;
    // This speed is a starting value: once isShow is set, OnFrame replaces it with the airplane's
    // speed.
    smog->startSpeed = 1;
    smog->startSize = kSmokeSize;
    smog->Play();
}

void ConcordeEngineSmog::OnFrame() {
    if (!isShow || !smog) return;
    smog->startSpeed = FlyScript::speedAirPlane();
    smog->startSize = kSmokeSize;
}

// Throttle outranks brake when both are pressed, and with neither the speed falls back towards 0
// by dx a call. Speeds between -45 and 45 are skipped under power by a jump to 90 in the wanted
// direction. With dx 15 and throttle, -120 goes to -90, -75, -60, -45 and then 90, after which it
// climbs by 15 up to 720.
float RuddersAndPropellersRotation::NextPropellerSpeed(float a, float throttle, float brake) const {
    if (throttle > 0) {
        // Spin against the wanted direction is shed at double rate until it is down to the minimum
        // speed; the brake branch mirrors this.
        if (a < -MIN_PROPELLER_ROTATION_ANGLE_PER_SECOND) {
            a += 2 * dx;
        } else if (a >= -45 && a < 45) {
            a = MIN_PROPELLER_ROTATION_ANGLE_PER_SECOND;
        } else {
            a += dx;
        }
    } else if (brake > 0) {
        if (a > MIN_PROPELLER_ROTATION_ANGLE_PER_SECOND) {
            a -= 2 * dx;
        } else if (a > -45 && a <= 45) {
            a = -MIN_PROPELLER_ROTATION_ANGLE_PER_SECOND;
        } else {
            a -= dx;
        }
    } else if (std::abs(a) <= 0.1f) {
        a = 0;
    } else {
        a += a > 0 ? -dx : dx;
    }
    return Clamp(a, -MAX_PROPELLER_ROTATION_ANGLE_PER_SECOND, MAX_PROPELLER_ROTATION_ANGLE_PER_SECOND);
}

Vector3 RuddersAndPropellersRotation::AxisOf(const Object& part, RotationAxis axis) {
    switch (axis) {
        case RotationAxis::X: return part.Right();
        case RotationAxis::Y: return part.Up();
        case RotationAxis::Z: return part.Forward();
        case RotationAxis::minusX: return -part.Right();
        case RotationAxis::minusY: return -part.Up();
        case RotationAxis::minusZ: return -part.Forward();
    }
    // Reached just for a value outside the enumeration, which is then treated as Y.
    return part.Up();
}

void RuddersAndPropellersRotation::OnFirstFrame() {
    // The first rudder's yaw is the neutral for the whole list, so the rudders need to share the
    // same starting yaw.
    if (!rudders.empty()) rudderStartYRotation = rudders.front()->LocalEulerAngles().y;
}

// Yaws are compared as signed angles from the start, so a rudder that starts near 0 or 360 turns as any other.
void RuddersAndPropellersRotation::OnFrame() {
    PlayerInput& player = PlayerInput::Instance();
    const float dt = Time::Delta();
    propellersRotationAngle = NextPropellerSpeed(propellersRotationAngle, player.Throttle(), player.Brakes());
    for (size_t i = 0; i < propellers.size(); ++i) {
        Object& propeller = *propellers[i];
        propellersRotationVector = AxisOf(propeller, propellersRotationAxle);
        // Propellers at odd positions in the list turn the other way, so the order of the list
        // decides which pairs counter-rotate.
        const float turn = propellersRotationAngle * dt * (i % 2 == 1 ? -1 : 1);
        propeller.SetRotation(Quaternion::AngleAxis(turn, propellersRotationVector) * propeller.Rotation());
    }
    const float steer = player.Steer();
    const float target = -maxRudderAngle * steer;
    for (const Ref<Object>& rudder : rudders) {
        const float yaw = DeltaAngle(rudderStartYRotation, rudder->LocalEulerAngles().y);
        ruddersRotationVector = AxisOf(*rudder, ruddersRotationAxle);
        float turn = 0;
        // Full right steer of 1 with the default 45 gives a target of -45, approached at 20
        // degrees a second. At steer 0 both conditions are open and the target is 0, so the rudder
        // returns to neutral from either side.
        if (steer >= 0 && yaw > target) turn = -rudderRotationAngle * dt;
        if (steer <= 0 && yaw < target) turn = rudderRotationAngle * dt;
        if (turn != 0) rudder->SetRotation(Quaternion::AngleAxis(turn, ruddersRotationVector) * rudder->Rotation());
    }
}

REGISTER_ENUM(ModelPivotType, PivotLAileron, PivotRAileron, PivotRudder, PivotStabilator);
REGISTER_ENUM(LandingGearState, isShow, isHide);
REGISTER_ENUM(RotationAxis, X, Y, Z, minusX, minusY, minusZ);

// The smoothed input and the rest rotation are left out of the fields, since they are worked out
// while the component runs.
REGISTER(ControlSurface, Component) {
    FIELDS(MaxDeflectionDegrees, ModelRotationAxis, InputCurve, modelPivot, useFlightManager, sensitivity);
    type.Probe("deflection", &ControlSurface::CurrentDeflection);
}

REGISTER(LandingGearAnimation, Component) {
    FIELDS(LandingGearAnim);
    type.Probe("state", &LandingGearAnimation::GearState);
    type.Method("ConcordAnim_dziub1", &LandingGearAnimation::ConcordAnim_dziub1)
        .Method("ConcordAnim_dziub2", &LandingGearAnimation::ConcordAnim_dziub2);
}

REGISTER(Propeller, Component) {
    FIELDS(invert, SlowPropeller, FastPropeller1, FastPropeller2, FastPropeller3);
    type.Probe("rotSpeed", &Propeller::RotSpeed);
}

REGISTER(WignAnim, Component) { FIELDS(maxSpeedAnim, animName); }

REGISTER(ConcordeEngineSmog, Component) {
    FIELDS(smog, startEngine);
    type.Probe("shown", &ConcordeEngineSmog::IsShown);
}

REGISTER(RuddersAndPropellersRotation, Component) {
    FIELDS(rudders, maxRudderAngle, rudderRotationAngle, ruddersRotationAxle, propellers, propellersRotationAxle, dx);
    type.Probe("propellerSpeed", &RuddersAndPropellersRotation::PropellersRotationAngle);
}

}  // namespace game
