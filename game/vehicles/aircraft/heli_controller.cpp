/*
 * Runs the flight model once per physics step. Collective turns the vertical input into engine
 * force and lift, and once that force is past the take-off share, Attitude turns yaw and cyclic
 * input into spin and the resulting tilt into a push. CurEngineForce ties the steps together: it
 * decides take-off and scales the lift, and the rotors also drain it from outside. Attitude turns
 * the body through MoveSpinTowards, so successive commands blend instead of overwriting each
 * other.
 */
#include "game/vehicles/aircraft/heli_controller.h"

#include "game/input/player_input.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"

namespace game {
namespace {

constexpr float kTakeOffShare = 0.3f;    ///< Of the maximum engine force, above which the helicopter flies.
constexpr float kEngineIdleLoss = 0.6f;  ///< Per second, always.
constexpr float kHoverShare = 0.9f;
constexpr float kClimbRate = 0.8f;  ///< Of the maximum, per second.
constexpr float kDescentRate = 0.15f;
constexpr float kClimbLift = 0.8f;  ///< Of the engine force.
constexpr float kSinkBoost = 5000;  ///< Per metre sunk in the last step, while climbing.
constexpr float kDescentPush = 0.4f;
constexpr float kHoldGravity = 9.75f;  ///< A little less than the weight, so a helicopter left alone sinks slowly.
constexpr float kSideLoss = 10;        ///< Of the tilt thrust factor, per second on its side.
constexpr float kSideRecovery = 2;
constexpr float kLevelling = 0.1f;  ///< Of the spin, per degree off level.
constexpr float kDragRate = 0.2f;

RunLocal<Ref<HeliController>> registered;

/// -1, 0 or 1 for a collective or tail-rotor value; anything in between is none of them.
std::optional<int> Step(float value) {
    // The comparisons are exact, so a half-pressed axis such as 0.5 gives no value, which counts
    // neither as a command nor as rest.
    if (value == 1) return 1;
    if (value == -1) return -1;
    if (value == 0) return 0;
    return std::nullopt;
}

// Angles run from 0 to 360, so level sits at the wrap: with limits 30 and 330, both 10 and 350
// pass while 90 fails.
bool Within(float angle, float maxAngle, float minAngle) { return angle < maxAngle || angle > minAngle; }

}  // namespace

Ref<HeliController> HeliController::Instance() {
    if (!*registered) *registered = Find::First<HeliController>();
    return *registered;
}

void HeliController::OnCreate() {
    _heliPivot = Owner().FindChild("HeliPivot");
    _curAcceleration = Acceleration;
    // Worked out once here, 330 for a MaxAngle of 30; changing MaxAngle later does not move this
    // limit.
    _minAngle = 360 - MaxAngle;
    _lastPos = Owner().Position();
    if (!*registered) *registered = *this;
}

void HeliController::OnDestroy() {
    if (*registered == this) *registered = nullptr;
}

void HeliController::RotateAround(float force) {
    if (CurEngineForce <= 0) return;
    const Ref<RigidBody> body = Owner().Get<RigidBody>();
    const Vector3 spin = body->AngularVelocity();
    // Only the yaw gets a new target; x and z are their own targets and stay as they are. At full
    // engine a force of 10 aims at -10, approached by dt of the gap per call.
    body->SetAngularVelocity(
        Lerp(spin, Vector3(spin.x, -(CurEngineForce / MaxEngineForce) * force, spin.z), Time::Delta()));
}

void HeliController::EngineSlowDown(float value) {
    if (CurEngineForce > 0.75f * MaxEngineForce) CurEngineForce -= Time::Delta() * MaxEngineForce * value;
}

void HeliController::MoveSpinTowards(RigidBody& body, Vector3 target, float f) const {
    body.SetAngularVelocity(Lerp(body.AngularVelocity(), target, f));
}

void HeliController::OnPhysicsStep() {
    const Ref<RigidBody> body = Owner().Get<RigidBody>();
    const float dt = Time::Delta();
    _forceToTakeOff = kTakeOffShare * MaxEngineForce;
    // Judged on the force from before this step's input, so a collective raised now can lift the
    // body from the next step at the earliest.
    _takeOff = CurEngineForce > _forceToTakeOff;
    CurEngineForce -= kEngineIdleLoss * dt;

    if (EnableControls) {
        Collective(*body, dt);
    } else {
        CurEngineForce -= dt * _forceToTakeOff;
    }
    CurEngineForce = Clamp(CurEngineForce, 0.0f, MaxEngineForce);

    // Only the yaw is followed; the pivot's own w lets it settle on the body's heading over a few steps.
    const Quaternion heading = Owner().Rotation();
    _heliPivot->SetPosition(Owner().Position());
    _heliPivot->SetRotation(Quaternion(0, heading.y, 0, _heliPivot->Rotation().w).Normalized());

    if (_takeOff) Attitude(*body, dt);

    const float height = Owner().Position().y;
    // Ten metres over the ceiling, the velocity is drawn towards 10 downwards by dt of the gap per
    // step; sideways motion fades with it.
    if (height > MaxHeight) body->SetVelocity(Lerp(body->Velocity(), Vector3::Down() * (height - MaxHeight), dt));
    _lastPos = Owner().Position();
}

void HeliController::Collective(RigidBody& body, float dt) {
    PlayerInput& input = PlayerInput::Instance();
    const std::optional<int> keys = Step(Input::Axis("Vertical"));
    const std::optional<int> collective = Step(input.Throttle());

    // At rest in the air the engine seeks 0.9 of its maximum from either side. With steps of 0.02
    // seconds and a maximum of 30000 it moves by 540 a step, so it ends up hovering about 27000.
    if (keys == 0 && collective == 0 && _takeOff) {
        const float hover = kHoverShare * MaxEngineForce;
        CurEngineForce += (CurEngineForce <= hover ? 1 : -1) * dt * kHoverShare * MaxEngineForce;
    }
    if (keys == 1 || collective == 1) {
        CurEngineForce += dt * kClimbRate * MaxEngineForce;
        if (_takeOff) {
            const float y = Owner().Position().y;
            // Sinking 0.1 metres since the last step adds 500 to the lift, so a falling helicopter
            // is caught sooner.
            const float sunk = y < _lastPos.y ? (_lastPos.y - y) * kSinkBoost : 0;
            body.AddForce(Vector3::Up() * (CurEngineForce * kClimbLift + sunk));
        }
    } else if (keys == -1 || collective == -1) {
        CurEngineForce -= dt * kDescentRate * MaxEngineForce;
        if (_takeOff) body.AddForce(Vector3::Down() * (CurEngineForce * kDescentPush));
    } else if (_takeOff) {
        // An in-between input also ends here, so a partly pressed axis still nearly holds the
        // height.
        body.AddForce(Vector3::Up() * (body.Mass() * kHoldGravity));
    }
}

void HeliController::Attitude(RigidBody& body, float dt) {
    PlayerInput& input = PlayerInput::Instance();
    const Vector3 angles = Owner().LocalEulerAngles();
    const float a = angles.x, c = angles.z;
    const Vector3 forward = Owner().Forward(), right = Owner().Right();
    // Past the limit the cyclic is cut off in both directions on that axis; the levelling below
    // brings the angle back.
    const bool rollFree = Within(c, MaxAngle, _minAngle), pitchFree = Within(a, MaxAngle, _minAngle);

    if (EnableControls) {
        const std::optional<int> keys = Step(Input::Axis("Horizontal"));
        const std::optional<int> tail = Step(input.TailRotor());
        const Vector3 spin = body.AngularVelocity();
        if (keys == 1 || tail == 1) {
            MoveSpinTowards(body, {spin.x, RotationSpeed, spin.z}, dt);
        } else if (keys == -1 || tail == -1) {
            MoveSpinTowards(body, {spin.x, -RotationSpeed, spin.z}, dt);
        } else if (keys == 0 && tail == 0) {
            MoveSpinTowards(body, {spin.x, 0, spin.z}, dt * StabilizationForce);
        }
    }
    // A positive spin about the nose rolls to the left, so a push to the right spins about the tail.
    if (rollFree) MoveSpinTowards(body, -forward * TiltSpeed * input.CyclicLeftRight(), dt);
    // A centred stick makes the target zero, so this call and the one before it also damp the
    // whole spin, yaw included.
    if (pitchFree) MoveSpinTowards(body, right * TiltSpeed * input.CyclicUpDown(), dt);
    if (EnableControls) {
        if (rollFree) {
            if (Input::IsHeld(Key::L) || Input::IsHeld(Key::Keypad6)) {
                MoveSpinTowards(body, -forward * TiltSpeed, dt);
            } else if (Input::IsHeld(Key::J) || Input::IsHeld(Key::Keypad4)) {
                MoveSpinTowards(body, forward * TiltSpeed, dt);
            }
        }
        if (pitchFree) {
            if (Input::IsHeld(Key::I) || Input::IsHeld(Key::Keypad8)) {
                MoveSpinTowards(body, right * TiltSpeed, dt);
            } else if (Input::IsHeld(Key::K) || Input::IsHeld(Key::Keypad2)) {
                MoveSpinTowards(body, -right * TiltSpeed, dt);
            }
        }
    }

    if (body.Velocity().Length() > MaxSpeed) body.SetVelocity(body.Velocity().Normalized() * MaxSpeed);

    // With an acceleration of 60, a pitch of 10 pushes with 600 along the nose, and 350, ten
    // degrees the other way, with -600.
    const float alongNose = a <= 180 ? a * _curAcceleration : -(360 - a) * _curAcceleration;
    const float sideways = c <= 180 ? -c * _curAcceleration : (360 - c) * _curAcceleration;
    body.AddRelativeForce({sideways, 0, alongNose});

    const bool onItsSide = (c > 80 && c < 100) || (c > 260 && c < 280);
    // The recovery on the next line runs as well, so on its side the factor falls by 8 a second
    // net and takes about 7.5 seconds to go from 60 to nothing.
    if (onItsSide && _curAcceleration > 0) _curAcceleration -= kSideLoss * dt;
    if (_curAcceleration < Acceleration) _curAcceleration += kSideRecovery * dt;

    // The levelling spin grows with the angle: at 340 its target is 2 about the nose, which raises
    // the angle to 360, and at 20 it is 2 the other way.
    if (c > 180 && c < 360) {
        MoveSpinTowards(body, forward * (360 - c) * kLevelling, dt);
    } else if (c > 0 && c < 180) {
        MoveSpinTowards(body, -forward * c * kLevelling, dt);
    }
    if (a > 180 && a < 360) {
        MoveSpinTowards(body, right * (360 - a) * kLevelling, dt);
    } else if (a > 0 && a < 180) {
        MoveSpinTowards(body, -right * a * kLevelling, dt);
    }
    body.SetVelocity(Lerp(body.Velocity(), Vector3::Zero(), dt * kDragRate));
}

REGISTER(HeliController, Component) {
    FIELDS(EnableControls, MouseControl, MaxHeight, MaxSpeed, MaxAngle, MaxEngineForce, CurEngineForce, Acceleration,
           RotationSpeed, TiltSpeed, StabilizationForce);
    type.Probe("engine", &HeliController::GetEngineForceValue).Probe("takeOff", &HeliController::TakeOff);
}

}  // namespace game
