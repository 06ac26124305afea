/*
 * Turns dragged levers into throttle, brake and steering values. Both controllers hold a current
 * value and a target: a finger moves the lever and sets the target, and OnFrame eases the value
 * towards it and writes the analog controls. Session events enable, reset and stop them, and the
 * finger is forgotten at the end so that an old touch does not carry over. AnalogBarController
 * measures a deflection to both sides of the lever's rest position, whereas ThrottleController
 * runs from the bottom of its lever to the top and can also be set by the flight manager.
 */
#include "game/input/flight/levers.h"

#include "game/input/player_input.h"
#include "game/session/game_manager.h"
#include "game/vehicles/aircraft/flight_manager.h"
#include "game/vehicles/vehicle.h"
#include "platform/physics/rigid_body.h"

namespace game {
namespace {

// Easing by a fraction would only creep towards the target; within this distance the value lands
// on it.
constexpr float kSnapDistance = 0.005f;
constexpr float kLeverFollowRate = 5;  // Per second.
constexpr float kInAirLeverDrop = 5;   // How far under its top the lever of a start in the air is drawn.

float Approach(float value, float target, float rate) {
    // With a rate of 5 and a frame of 0.02 seconds, a value of 0.2 covers a tenth of the way to 1
    // and becomes 0.28.
    return std::abs(value - target) > kSnapDistance ? Lerp(value, target, rate * Time::Delta()) : target;
}

float ForwardSpeed(const Vehicle& vehicle) {
    const Ref<RigidBody> body = vehicle.Rigidbody();
    // Sideways sliding does not count, and reversing gives a negative speed, which shows on the
    // red bar.
    return body ? Dot(body->Velocity(), body->Owner().Forward()) : 0;
}

}  // namespace

void AnalogBarController::OnCreate() {
    main_ = AnalogInputHelper::AddTo(Owner(), IsHorizontal() ? control_names::kSteer : control_names::kThrottle);
    if (type == AnalogBarControllerType::vertical) brakes_ = AnalogInputHelper::AddTo(Owner(), control_names::kBrakes);
    // Taken before the lever first moves; both the reset and the measuring of the finger start
    // from it.
    restPosition_ = leverTrans->LocalPosition();
    finger_.Watch(Owner());
    finger_.Grabbed.Subscribe(this, [] { Log::Info("TOUCH"); });
    DrawBars(0);

    const auto session = GameManager::Instance();
    if (!session) return;
    session->VehicleLoaded.Subscribe(this, &AnalogBarController::HandleVehicleLoaded);
    // Freezes the outputs at their last values until ResetSlider switches the steering on again.
    session->EndGameAnimationStarted.Subscribe(this, [this] { steeringEnabled_ = false; });
    session->GameFinished.Subscribe(this, &AnalogBarController::HandleGameFinished);
}

void AnalogBarController::HandleVehicleLoaded() {
    ResetSlider();
    SetEnabled(true);
}

void AnalogBarController::HandleGameFinished() {
    finger_.Forget();
    SetEnabled(false);
}

void AnalogBarController::ResetSlider() {
    // The lever goes back with its value, so that it never shows a value that is not given.
    leverTrans->SetLocalPosition(restPosition_);
    steeringEnabled_ = true;
    value_ = targetValue_ = DefaultValue();
    WriteOutputs();
}

void AnalogBarController::OnFrame() {
    if (!steeringEnabled_) return;
    if (finger_.IsDown()) FollowFinger();
    // With the finger lifted the target stays as it was, so the lever holds its setting instead of
    // springing back.
    value_ = Approach(value_, targetValue_, sensitivity);
    WriteOutputs();

    const Ref<Vehicle> vehicle = PlayerInput::CurrentVehicle();
    if (!showRigidVelocityOnBars || !vehicle) return;
    // A steering bar shows the steering that the vehicle gets, whichever control gives it.
    DrawBars(IsHorizontal() ? PlayerInput::Instance().Steer() : ForwardSpeed(*vehicle) * velocityOnBarFactor);
}

void AnalogBarController::FollowFinger() {
    const int along = IsHorizontal() ? 0 : 1;
    Vector3 position = leverTrans->Parent()->TransformPoint(restPosition_);
    // The lever's maximum must not be level with its rest position on this axis, as the reach is a
    // divisor below.
    const float reach = leverTrans_MAX->Position()[along] - position[along];
    const float deflection = Clamp((finger_.WorldPosition()[along] - position[along]) / reach, -1.0f, 1.0f);

    // For an upright lever resting at 10 with its maximum at 30, a finger at 20 is a deflection of
    // 0.5 and a target of 0.75; the rest position itself is 0.5.
    targetValue_ = IsHorizontal() ? deflection : (deflection + 1) / 2;
    isDeadZone_ = std::abs(targetValue_ - DefaultValue()) < deadZone;
    if (isDeadZone_) {
        // Inside the dead zone the lever is also drawn at rest, since position is left unchanged.
        targetValue_ = DefaultValue();
    } else {
        position[along] += deflection * reach;
    }
    leverTrans->SetPosition(position);
}

void AnalogBarController::WriteOutputs() {
    // Turns an upright lever's 0 to 1 back into -1 to 1: 0.75 gives throttle 0.5 and no brakes,
    // 0.25 gives no throttle and brakes 0.5.
    const float deflection = IsHorizontal() ? value_ : value_ * 2 - 1;
    const float output = isDeadZone_ ? 0 : deflection;
    main_->SetValue(IsHorizontal() ? output : Max(output, 0.0f));
    if (brakes_) brakes_->SetValue(Max(-output, 0.0f));
    // An upright bar that shows speed is left to OnFrame; drawing the deflection here would
    // overwrite it on a reset.
    if (IsHorizontal() || !showRigidVelocityOnBars) DrawBars(deflection);
}

void AnalogBarController::DrawBars(float signedLength) {
    const auto scale = [&](float length) {
        return IsHorizontal() ? Vector3(Clamp01(length), 1, 1) : Vector3(1, Clamp01(length), 1);
    };
    // Clamping leaves at most one bar visible: -0.3 gives green 0 and red 0.3.
    barGreenParent->SetLocalScale(scale(signedLength));
    barRedParent->SetLocalScale(scale(-signedLength));
}

void ThrottleController::OnCreate() {
    throttle_ = AnalogInputHelper::AddTo(Owner(), control_names::kThrottle);
    bottom_ = leverTrans->LocalPosition().y;
    barGreenParent->SetLocalScale({1, 0, 1});
    finger_.Watch(Owner());
    // Remembers the gap between finger and lever so that the lever does not jump when grabbed: a
    // finger at 50 on a lever at 12 keeps 38, and moving to 55 asks for 17.
    finger_.Grabbed.Subscribe(this, [this] { diffPos_ = finger_.WorldPosition().y - leverTrans->LocalPosition().y; });
}

void ThrottleController::OnFirstFrame() {
    if (const auto flight = FlightManager::Instance()) {
        flight->BreakButtonPressedEvent.Subscribe(this, &ThrottleController::SetZeroVal);
        flight->SetThrottleValEvent.Subscribe(this, &ThrottleController::HandleSetThrottle);
    }
    const auto session = GameManager::Instance();
    if (!session) return;
    session->GameFinished.Subscribe(this, &ThrottleController::Stop);
    session->EndGameAnimationStarted.Subscribe(this, &ThrottleController::Stop);
    // Restarting needs both handlers: SetZeroVal lowers the lever, which ResetSlider does not
    // move, and ResetSlider sets the value at once and lets go of the finger.
    session->GameRestart.Subscribe(this, &ThrottleController::SetZeroVal);
    session->GameRestart.Subscribe(this, &ThrottleController::ResetSlider);
    session->VehicleLoaded.Subscribe(this, [this] { SetEnabled(true); });
}

void ThrottleController::OnFrame() {
    if (finger_.IsDown()) {
        const float wanted = Clamp(finger_.WorldPosition().y - diffPos_, bottom_, Top());
        MoveLeverTo(Lerp(leverTrans->LocalPosition().y, wanted, Time::Delta() * kLeverFollowRate));
        // Taken from the eased lever rather than the finger, so the throttle is smoothed twice.
        targetValue_ = InverseLerp(bottom_, Top(), leverTrans->LocalPosition().y);
    }
    Smooth();
    if (const auto flight = FlightManager::Instance()) {
        // The bar shows the airplane's speed, not the throttle setting.
        barGreenParent->SetLocalScale(barGreenParent->LocalScale().WithY(flight->airplane_speedRelativeToMax()));
    }
}

void ThrottleController::Smooth() {
    throttle_->SetValue(value_);
    value_ = Approach(value_, targetValue_, sensitivity);
    throttle_->SetValue(value_);
}

void ThrottleController::SetZeroVal() {
    MoveLeverTo(bottom_);
    targetValue_ = 0;
    // Makes one step of easing only; later frames bring the throttle the rest of the way down.
    Smooth();
}

void ThrottleController::ResetSlider() {
    SetValueNow(defaultValue);
    finger_.Forget();
}

void ThrottleController::Stop() {
    // Comes before disabling, so the default value is what the throttle is left with.
    ResetSlider();
    SetEnabled(false);
}

void ThrottleController::HandleSetThrottle(float, bool inAir) {
    // The number sent with the event is ignored. In the air the throttle is full although the
    // lever is drawn a little under its top; once a finger takes the lever, the target follows its
    // drawn position.
    SetValueNow(inAir ? 1 : 0);
    MoveLeverTo(inAir ? Top() - kInAirLeverDrop : bottom_);
    SetEnabled(true);
}

void ThrottleController::SetValueNow(float value) {
    // Setting both leaves Approach nothing to ease, so the value holds from the next frame on.
    value_ = targetValue_ = value;
    throttle_->SetValue(value);
}

void ThrottleController::MoveLeverTo(float y) { leverTrans->SetLocalPosition(leverTrans->LocalPosition().WithY(y)); }

REGISTER_ENUM(AnalogBarController::AnalogBarControllerType, vertical, horizontal, heli);

REGISTER(AnalogBarController, Component) {
    type.Field("type", &AnalogBarController::type);
    FIELDS(sensitivity, leverTrans, leverTrans_MAX, barRedParent, barGreenParent, showRigidVelocityOnBars,
           velocityOnBarFactor, deadZone);
}

REGISTER(ThrottleController, Component) {
    FIELDS(sensitivity, leverTrans, leverTrans_MAX, barGreenParent, defaultValue);
}

}  // namespace game
