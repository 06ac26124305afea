/*
 * Turns touches and d-pads into the analog controls that fly aircraft. The two sticks share one
 * pattern: a held finger sets a flag, OnFrame then eases the knob after the finger and publishes
 * the knob's deflection, and without a hold the knob drifts home while zero is published. That
 * flag is mirrored in the flight manager, where both sticks write the same field. The d-pad
 * controllers keep no such state: they read their pad anew in OnFrame, write the helicopter's
 * controls while there is a helicopter, and turn their own object to match.
 */
#include "game/input/flight/flight_sticks.h"

#include "game/input/widgets/dynamic_dpad.h"
#include "game/session/game_manager.h"
#include "game/ui/touch/drag_observer.h"
#include "game/vehicles/aircraft/flight_manager.h"
#include "game/vehicles/aircraft/heli_controller.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/services/device.h"
#include "platform/sprites/sprite.h"

namespace game {
namespace {

// Used as a Lerp fraction after multiplying by the frame time: at 60 frames a second the knob
// covers 15 / 60, a quarter, of the remaining gap per frame.
constexpr float kFollowRate = 15;  // Per second.
constexpr float kReturnRate = 10;
constexpr float kDpadThreshold = 0.5f;
constexpr float kCyclicDeadZone = 0.1f;
constexpr Vector3 kLockedTouchBox{26, 26, 1};

// Exactly half a push still counts as none: 0.5 gives 0, 0.51 gives 1 and -0.8 gives -1.
float ThreeStep(float axis) { return std::abs(axis) > kDpadThreshold ? Sign(axis) : 0; }
// The axis is not rescaled past the dead zone, so the output steps from 0 to just over 0.1 there.
float OutsideDeadZone(float axis) { return std::abs(axis) > kCyclicDeadZone ? axis : 0; }

/// Turns an object towards the way a d-pad is pushed.
void TurnTowards(Object& object, Vector2 axes, float rate) {
    // A zero push has no direction to look in, so callers check for one before they come here.
    const Quaternion wanted = Quaternion::LookRotation({axes.x, 0, axes.y});
    object.SetRotation(Slerp(object.Rotation(), wanted, Time::Delta() * rate));
}

}  // namespace

void JoystickController::OnCreate() {
    // A screen of 2400 by 1080 passes, as 2400 is at least 2160, and a range of 20 becomes 30.
    if (Screen::Width() >= 2 * Screen::Height()) joystickRange *= iPhoneAspectMultiplier;
    upDown_ = AnalogInputHelper::AddTo(Owner(), control_names::kCyclicUpDown);
    leftRight_ = AnalogInputHelper::AddTo(Owner(), control_names::kCyclicLeftRight);
    finger_.Watch(Owner());
    finger_.Grabbed.Subscribe(this, &JoystickController::UseJoystick_START);
    finger_.Released.Subscribe(this, &JoystickController::UseJoystick_STOP);
    if (const auto session = GameManager::Instance()) {
        session->VehicleLoaded.Subscribe(this, &JoystickController::HandleVehicleLoaded);
        session->GameFinished.Subscribe(this, &JoystickController::HandleGameFinished);
    }
}

void JoystickController::HandleVehicleLoaded() {
    // Undoes the disabling in HandleGameFinished, so the stick works again in the next level.
    SetEnabled(true);
    Reset();
}

void JoystickController::HandleGameFinished() {
    finger_.Forget();
    // Clears the hold here as well, so that neither this stick nor the flight manager still counts
    // it as held once the component is off.
    UseJoystick_STOP();
    SetEnabled(false);
}

void JoystickController::SetUseJoy(bool held) {
    useJoy_ = held;
    if (const auto flight = FlightManager::Instance()) flight->joystickIsInUse = held;
}

void JoystickController::UseJoystick_STOP() {
    SetUseJoy(false);
    // Lets the next hold place the stick afresh; otherwise it would measure from where the last
    // finger landed.
    isPlaced_ = false;
}

void JoystickController::Reset() {
    joystickOuterRing->SetLocalPosition(Vector3::Forward());
    joystickPad->SetLocalPosition(Vector3::Zero());
}

void JoystickController::OnFrame() { useJoy_ ? FollowFinger() : DriftHome(); }

void JoystickController::FollowFinger() {
    const Vector2 held = useMouse && Device::IsEditor()
                             ? DragObserver::Instance()->Cam()->ScreenToWorldPoint(Vector3(Input::MousePosition())).XY()
                             : finger_.WorldPosition();
    const Vector3 centre = joystickTotal->Position();
    // The first frame of a hold only moves the whole stick under the finger and publishes nothing.
    // Deflection is measured from that spot from the next frame on, so landing off centre does not
    // jerk the aircraft.
    if (!std::exchange(isPlaced_, true)) return joystickTotal->SetPosition(Vector3(held, centre.z));

    const Vector2 range = Vector2::One() * joystickRange;
    // Clamps each axis by itself, which makes the travel a square: with a range of 20, an offset
    // of (30, -5) becomes (20, -5), and a corner gives full deflection on both axes.
    const Vector2 offset = Min(Max(held - centre.XY(), -range), range);
    joystickPad->SetPosition(Lerp(joystickPad->Position(), centre + Vector3(offset), Time::Delta() * kFollowRate));
    // Reads the knob after its easing, not the finger, so the controls move as smoothly as the
    // knob does.
    Publish(joystickPad->LocalPosition().XY() / joystickRange);
}

void JoystickController::DriftHome() {
    for (const Ref<Object>& piece : {joystickPad, joystickTotal}) {
        if (piece->LocalPosition() == Vector3::Zero()) continue;
        piece->SetLocalPosition(Lerp(piece->LocalPosition(), Vector3::Zero(), Time::Delta() * kReturnRate));
    }
    // The controls drop to zero at once, while the knob is still on its way home.
    Publish(Vector2::Zero());
}

void JoystickController::Publish(Vector2 value) {
    upDown_->SetValue(value.y);
    leftRight_->SetValue(value.x);
}

void FlightJoystick::OnCreate() {
    if (Screen::Width() / Screen::Height() > 1) joystickRange *= iPhoneAspectMultiplier;
    touchJoy.Watch(Owner());
    touchJoy.Grabbed.Subscribe(this, &FlightJoystick::HandleTouchDown);
    touchJoy.Released.Subscribe(this, &FlightJoystick::HandleTouchUp);
    inputHelpers = {AnalogInputHelper::AddTo(Owner(), control_names::kCyclicUpDown),
                    AnalogInputHelper::AddTo(Owner(), control_names::kCyclicLeftRight)};
    knobSprite = joystickPad->Get<Sprite>();
    ringSprite = joystickOuterRing->Get<Sprite>();
    PadVisualEffect(false);
    // Set last, because OnEnable may write to the helpers only once they exist.
    isInit = true;
}

// The stick outlasts the levels, each of which has a flight manager of its own.
void FlightJoystick::OnEnable() {
    if (const auto flight = FlightManager::Instance()) {
        // OnDisable drops this subscription, so changes made meanwhile go unheard; copying the
        // current mode below catches up with them. The unique form keeps repeated enabling from
        // stacking handlers.
        flight->InvertInput.SubscribeUnique(this, &FlightJoystick::HandleInvertInput);
        isInvert = flight->isInputModeInvert;
    }
    if (!isInit) return;
    for (const Ref<AnalogInputHelper>& helper : inputHelpers) helper->SetValue(0);
}

void FlightJoystick::OnDisable() {
    if (const auto flight = FlightManager::Instance()) flight->InvertInput.UnsubscribeAll(this);
}

void FlightJoystick::SetUseJoy(bool held) {
    _useJoy = held;
    if (const auto flight = FlightManager::Instance()) flight->joystickIsInUse = held;
}

void FlightJoystick::HandleTouchDown() {
    PadVisualEffect(true);
    SetUseJoy(true);
    currentTouchFingerId = 0;
}

// A cancelled touch lets go as a lifted one does, so the stick is never left deflected.
void FlightJoystick::HandleTouchUp() {
    PadVisualEffect(false);
    SetUseJoy(false);
    firstTouch = false;
    currentTouchFingerId = -1;
}

void FlightJoystick::PadVisualEffect(bool fullAlpha) {
    if (knobSprite) knobSprite->color = fullAlpha ? col_fullAlpha2 : col_halfAlpha;
    if (ringSprite) ringSprite->color = fullAlpha ? col_fullAlpha1 : col_halfAlpha;
}

void FlightJoystick::UseJoystick_STOP() {
    SetUseJoy(false);
    firstTouch = false;
}

void FlightJoystick::FinishAction() {
    // Unlike the other stick this one stays enabled, so OnFrame goes on to bring the knob home and
    // publish zero.
    touchJoy.Forget();
    HandleTouchUp();
}

void FlightJoystick::HandleRespawnAirplane() {
    touchJoy.Forget();
    SetUseJoy(false);
    firstTouch = false;
    currentTouchFingerId = -1;
}

void FlightJoystick::ResetJoy() {
    joystickOuterRing->SetLocalPosition(Vector3::Forward());
    joystickPad->SetLocalPosition(Vector3::Zero());
}

void FlightJoystick::HandleVehicleLoaded() {
    SetEnabled(true);
    ResetJoy();
    if (!lockJoy) return;
    // A locked stick is not placed by the finger, so its centre has to be taken here, before the
    // first hold clamps the knob around it.
    joyDefPos = joystickTotal->Position();
    if (const Ref<BoxCollider> area = Owner().Get<BoxCollider>()) area->SetSize(kLockedTouchBox);
}

void FlightJoystick::OnFrame() {
    if (_useJoy) {
        vec =
            useMouse && Device::IsEditor()
                ? Vector3(DragObserver::Instance()->Cam()->ScreenToWorldPoint(Vector3(Input::MousePosition())).XY(), 0)
                : Vector3(touchJoy.WorldPosition(), 0);
        // The first frame of a hold leaves value as it was, and Publish repeats it. A locked stick
        // skips the move but still spends this frame.
        if (!std::exchange(firstTouch, true)) {
            if (!lockJoy) {
                joyDefPos = Vector3(vec.x, vec.y, joystickTotal->Position().z);
                joystickTotal->SetPosition(joyDefPos);
            }
        } else {
            const Vector2 range = Vector2::One() * joystickRange;
            // Clamps around the centre: with the centre at x 100 and a range of 20, a finger at
            // 130 puts the knob's goal at 120.
            vec = Vector3(Min(Max(vec.XY(), joyDefPos.XY() - range), joyDefPos.XY() + range), joyDefPos.z);
            joystickPad->SetPosition(Lerp(joystickPad->Position(), vec, Time::Delta() * joystickSensivity));
            value = joystickPad->LocalPosition().XY() / joystickRange;
            // An airplane of the flight manager inverts the pitch itself; inverting here too would undo it.
            const auto flight = FlightManager::Instance();
            // Flips the published value only, so the knob still follows the finger on screen.
            if (isInvert && !(flight && flight->flightSim)) value.y = -value.y;
        }
    } else {
        value = Vector2::Zero();
        for (const Ref<Object>& piece : {joystickPad, joystickTotal}) {
            if (piece->LocalPosition() == Vector3::Zero()) continue;
            piece->SetLocalPosition(Lerp(piece->LocalPosition(), Vector3::Zero(), Time::Delta() * kReturnRate));
        }
    }
    Publish();
}

void FlightJoystick::Publish() {
    inputHelpers[0]->SetValue(value.y);
    inputHelpers[1]->SetValue(value.x);
}

void ThrottleTailController::OnFirstFrame() {
    dpad_ = Owner().Get<DynamicDpad>();
    throttle_ = AnalogInputHelper::AddTo(Owner(), control_names::kThrottle);
    tailRotor_ = AnalogInputHelper::AddTo(Owner(), control_names::kTailRotor);
}

void ThrottleTailController::OnFrame() {
    // Without a helicopter neither control is written and the object does not turn.
    if (!dpad_ || !HeliController::Instance()) return;
    // A pad at (0.3, -0.8) gives tail rotor 0 and throttle -1.
    tailRotor_->SetValue(ThreeStep(dpad_->X()));
    throttle_->SetValue(ThreeStep(dpad_->Y()));

    const Ref<DynamicDpad> turning = rotationDpad ? rotationDpad : dpad_;
    // A centred pad is skipped, which leaves the object facing the way it was last pushed.
    if (turning->HasNonZeroInput()) TurnTowards(Owner(), turning->Axes(), turnSpeed);
}

void CyclicController::OnFirstFrame() {
    dpad_ = Owner().Get<DynamicDpad>();
    upDown_ = AnalogInputHelper::AddTo(Owner(), control_names::kCyclicUpDown);
    leftRight_ = AnalogInputHelper::AddTo(Owner(), control_names::kCyclicLeftRight);
}

void CyclicController::OnFrame() {
    if (dpad_) {
        // This also skips the turn by rotationDpad below, which does run when the object has no
        // d-pad of its own.
        if (!HeliController::Instance()) return;
        leftRight_->SetValue(OutsideDeadZone(dpad_->X()));
        upDown_->SetValue(OutsideDeadZone(dpad_->Y()));
        // Only the direction of this vector matters to the turn, whose pace comes from turnSpeed.
        // A movementSpeed of zero would stop the turning altogether.
        const Vector2 movement = dpad_->Axes() * (Time::Delta() * movementSpeed);
        if (movement != Vector2::Zero() && !rotationDpad) TurnTowards(Owner(), movement, turnSpeed);
    }
    if (rotationDpad && rotationDpad->HasNonZeroInput()) TurnTowards(Owner(), rotationDpad->Axes(), turnSpeed);
}

REGISTER(JoystickController, Component) {
    FIELDS(joystickPad, joystickOuterRing, joystickTotal, joystickRange, iPhoneAspectMultiplier, useMouse);
}

REGISTER(ThrottleTailController, Component) { FIELDS(turnSpeed, rotationDpad); }

REGISTER(FlightJoystick, Component) {
    FIELDS(isInvert, lockJoy, joystickSensivity, joystickRange, iPhoneAspectMultiplier, useMouse, joystickPad,
           joystickOuterRing, joystickTotal, col_halfAlpha, col_fullAlpha2, col_fullAlpha1);
    type.Probe("useJoy", &FlightJoystick::UseJoy);
}

REGISTER(CyclicController, Component) { FIELDS(movementSpeed, turnSpeed, rotationDpad); }

}  // namespace game
