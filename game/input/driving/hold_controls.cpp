/*
 * Turns touches into values of 0 or 1. The collider's events call `Hold`, which sets the target
 * and the picture, and `OnFrame` publishes the value.
 */
#include "game/input/driving/hold_controls.h"

#include "game/input/player_input.h"
#include "game/ui/touch/observer_collider.h"

namespace game {

void HoldControll::OnFirstFrame() {
    const Ref<ObserverCollider> collider = Owner().Get<ObserverCollider>();
    collider->TouchDown.Subscribe(this, &HoldControll::HandleColliderTouchDown);
    // All three endings must let go, or a finger that slides off would leave the control held.
    for (auto* ending : {&collider->TouchUp, &collider->EndMove, &collider->TouchCancel}) {
        ending->Subscribe(this, &HoldControll::HandleColliderTouchUp);
    }
    Show(false);
}

void HoldControll::Hold(bool held) {
    targetValue_ = held ? 1 : 0;
    Show(held);
}

namespace {

constexpr float kSettledAnimation = 0.02f;  ///< The inner value stops this close to the held state.

}  // namespace

void Pedal::OnFirstFrame() {
    HoldControll::OnFirstFrame();
    lastTime_ = Time::RealNowExact();
}

void Pedal::Hold(bool held) {
    HoldControll::Hold(held);
    // Publishes the release at once, without waiting for the next `OnFrame`.
    if (!held) SetValue(0);
}

void Pedal::OnFrame() {
    const double now = Time::RealNowExact();
    if (std::abs(animationValue_ - targetValue_) > kSettledAnimation) {
        // Covers a share of the remaining gap: at a speed of 2, a frame of 0.02 s closes 4% of it.
        animationValue_ = Lerp(animationValue_, targetValue_, static_cast<float>(now - lastTime_) * increaseSpeed);
    }
    if (Value() != animationValue_) SetValue(targetValue_);
    lastTime_ = now;
}

void Pedal::Show(bool held) {
    if (modelOn) modelOn->SetActive(held);
    if (modelOff) modelOff->SetActive(!held);
}

void HandBrake::OnFirstFrame() {
    // Must come before the base call, which ends in `Show(false)` and applies this rotation.
    startRotation_ = model->EulerAngles();
    HoldControll::OnFirstFrame();
}

void HandBrake::Show(bool held) { model->SetEulerAngles(held ? targetRotation : startRotation_); }

void DriftButton::OnFrame() {
    // Runs every frame, held or not.
    PlayerInput::Instance().SetThrottle(1);
    HoldControll::OnFrame();
}

REGISTER(Pedal, InputControll) { FIELDS(modelOff, modelOn, increaseSpeed); }
REGISTER(HandBrake, InputControll) { FIELDS(model, targetRotation); }
REGISTER(DriftButton, InputControll) { FIELDS(indicator).Named("Vorsa.UI.HUD.DriftButton"); }

}  // namespace game
