/*
 * Turns touches, device tilt and buttons into a steering value from -1, full left, to 1, full
 * right, which each control passes to InputControll::SetValue every frame. For the wheel, touch
 * events change only its angle, its flags and the held picture; OnFrame then turns the model and
 * derives the value. Letting go starts a timed return, which OnFrame carries on until the angle is
 * zero. The indicator instead reads the steering back from PlayerInput.
 */
#include "game/input/steering/steering_controls.h"

#include "game/input/player_input.h"
#include "game/session/game_manager.h"
#include "game/ui/controls/button.h"
#include "game/vehicles/carkit/car_controller.h"
#include "game/vehicles/vehicle.h"
#include "platform/input/input.h"

namespace game {
namespace {

constexpr float kFallbackReturnTime = 0.2f;

constexpr float kTiltGain = 36;
constexpr float kNeutralTiltFactor = 1.075f;
constexpr float kTiltFactorSpread = 0.15f;

float TiltFactor(const PlayerInput& input) {
    const float range = input.maxSteerSensitivity - input.minSteerSensitivity;
    // An empty range would divide by zero; it steers as at the vehicle's own sensitivity.
    if (input.SteeringSensitivity() == 0 || range == 0) return kNeutralTiltFactor;
    // With limits of 0 and 1, a sensitivity of 0.5 gives a factor of 1, and a sensitivity of 1
    // gives 1.075, the same as the neutral factor.
    return (input.SteeringSensitivity() / range - 0.5f) * kTiltFactorSpread + 1;
}

}  // namespace

void SteeringWheelGUI::OnFirstFrame() {
    const Ref<ObserverCollider> collider = Owner().Get<ObserverCollider>();
    collider->TouchDown.Subscribe(this, &SteeringWheelGUI::Grab);
    collider->Moving.Subscribe(this, &SteeringWheelGUI::Turn);
    collider->TouchUp.Subscribe(this, &SteeringWheelGUI::Release);
    collider->TouchCancel.Subscribe(this, &SteeringWheelGUI::Release);
    if (const auto session = GameManager::Instance()) {
        // With releaseAngle_ at zero too, a return under way ends at the next frame instead of
        // bringing the old angle back.
        session->GameFinished.Subscribe(this, [this] { currentAngle_ = releaseAngle_ = 0; });
        session->VehicleLoaded.Subscribe(this, &SteeringWheelGUI::TakeReturnTime);
    }
    // A layout is first shown once its vehicle is there.
    TakeReturnTime();
    SetModelState(false);
}

void SteeringWheelGUI::TakeReturnTime() {
    const Ref<Vehicle> vehicle = PlayerInput::CurrentVehicle();
    if (const auto controller = vehicle ? vehicle->Owner().Get<CarController>() : nullptr) {
        returnTime = controller->steerReleaseTime;
    }
    if (returnTime == 0) returnTime = kFallbackReturnTime;
}

void SteeringWheelGUI::SetModelState(bool state) {
    if (modelOn) modelOn->SetActive(state);
    if (modelOff) modelOff->SetActive(!state);
}

Vector2 SteeringWheelGUI::FromCentre(const ObserverTouch& touch) const {
    return touch.worldPosition - model->Position().XY();
}

void SteeringWheelGUI::Grab(ObserverTouch& touch) {
    // Only the finger's angle is noted, so the wheel does not jump to the finger; a return under
    // way stops where it is.
    fingerAngle_ = Angle(Vector2::Up(), FromCentre(touch));
    rotateBack_ = false;
    SetModelState(true);
}

void SteeringWheelGUI::Turn(ObserverTouch& touch) {
    const Vector2 finger = FromCentre(touch);
    const float angle = Angle(Vector2::Up(), finger);
    // Angle does not tell the sides apart, so the finger's half decides the sign: on the right,
    // going from 30 to 50 degrees is clockwise and takes 20 off currentAngle_. The finger's angle
    // is kept up to date even near the centre, so that moving out again does not add the whole
    // sweep at once.
    const float swept = angle - std::exchange(fingerAngle_, angle);
    if (finger.LengthSquared() <= minTouchSqrDistance) return;
    currentAngle_ = Clamp(currentAngle_ + (finger.x > 0 ? -swept : swept), -maximumAngle, maximumAngle);
}

void SteeringWheelGUI::Release() {
    rotateBack_ = true;
    returnStart_ = Time::Now() + Time::Delta();
    releaseAngle_ = currentAngle_;
    SetModelState(false);
}

void SteeringWheelGUI::OnFrame() {
    if (rotateBack_) {
        Return();
    } else {
        const Quaternion wanted = Quaternion::Euler(0, 0, currentAngle_);
        model->SetLocalRotation(Lerp(model->LocalRotation(), wanted, Time::Delta() * rotationSpeed));
    }
    SetValue(-currentAngle_ / maximumAngle);
}

void SteeringWheelGUI::Return() {
    // The return starts a frame after the release; before that the wheel holds, rather than turning past its lock.
    const float progress = Max(Time::Now() - returnStart_, 0.0f);
    // Released at 270 of 540 degrees with a returnTime of 0.2, the wheel takes 0.1 s and is at 135
    // after 0.05 s. From angle zero the duration is zero, and the comparison below then avoids the
    // division.
    const float duration = returnTime * std::abs(releaseAngle_ / maximumAngle);
    rotateBack_ = progress < duration;
    currentAngle_ = rotateBack_ ? releaseAngle_ * (1 - progress / duration) : 0;
    model->SetLocalEulerAngles({0, 0, currentAngle_});
}

void SteeringAccelerometer::OnFrame() {
    const float tilt = Input::Acceleration().x;
    // The fourth power loses the sign, so Sign puts it back. At the neutral factor a tilt of 0.1
    // gives about 0.004, and 0.4 about 0.99.
    const float curve = Sign(tilt) * tilt * tilt * tilt * tilt;
    SetValue(Clamp(TiltFactor(PlayerInput::Instance()) * kTiltGain * curve, -1.0f, 1.0f));
}

void ButtonSteer::OnFirstFrame() {
    Bind(buttons.buttonLeft, -1);
    Bind(buttons.buttonRight, 1);
}

void ButtonSteer::Bind(Ref<Button> button, int value) {
    if (!button) return;
    button->ButtonDown.Subscribe(this, [this, value] { SetValue(value); });
    button->ButtonUp.Subscribe(this, [this] { SetValue(0); });
    button->ButtonCancel.Subscribe(this, [this] { SetValue(0); });
}

float SteeringIndicator::GetCurrentRotation() const { return maxRotation * PlayerInput::Instance().Steer(); }

REGISTER(SteeringWheelGUI, InputControll) {
    FIELDS(maximumAngle, modelOff, modelOn, model, rotationSpeed, minTouchSqrDistance, returnTime);
}

REGISTER(SteeringAccelerometer, InputControll) {}
REGISTER(ButtonSteer::Buttons) { FIELDS(buttonLeft, buttonRight); }
REGISTER(ButtonSteer, InputControll) { FIELDS(buttons); }
REGISTER(SteeringIndicator, Component) { FIELDS(maxRotation); }

}  // namespace game
