#include "game/input/driving/hold_controls.h"

#include "game/input/player_input.h"
#include "game/ui/touch/observer_collider.h"

namespace game {

void HoldControll::OnFirstFrame() {
    const Ref<ObserverCollider> collider = Owner().Get<ObserverCollider>();
    collider->TouchDown.Subscribe(this, &HoldControll::HandleColliderTouchDown);
    for (auto* ending : {&collider->TouchUp, &collider->EndMove, &collider->TouchCancel}) {
        ending->Subscribe(this, &HoldControll::HandleColliderTouchUp);
    }
    Show(false);
}

void HoldControll::Hold(bool held) {
    SetValue(held ? 1 : 0);
    Show(held);
}

void Pedal::Show(bool held) {
    if (modelOn) modelOn->SetActive(held);
    if (modelOff) modelOff->SetActive(!held);
}

void HandBrake::OnFirstFrame() {
    startRotation_ = model->EulerAngles();
    HoldControll::OnFirstFrame();
}

void HandBrake::Show(bool held) { model->SetEulerAngles(held ? targetRotation : startRotation_); }

void DriftButton::OnFrame() { PlayerInput::Instance().SetThrottle(1); }

REGISTER(Pedal, InputControll) { FIELDS(modelOff, modelOn); }
REGISTER(HandBrake, InputControll) { FIELDS(model, targetRotation); }
REGISTER(DriftButton, InputControll) { FIELDS(indicator).Named("Vorsa.UI.HUD.DriftButton"); }

}  // namespace game
