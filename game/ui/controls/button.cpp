/*
 * Turns touches into a button state, a look and an event, in that order, so listeners already find
 * the new state. The look is either a tween or a pair of objects. A tween that outlasts the touch
 * is rewound by its own finish event, and otherwise the release rewinds it.
 */
#include "game/ui/controls/button.h"

#include "game/ui/animation/object_animation.h"

namespace game {

void Button::OnFirstFrame() {
    GUIMember::OnFirstFrame();
    ShowStateIfEnabling(false);
    // Subscribed once, to the tween in place by the first frame.
    if (const auto tween = PressTween()) tween->AnimationFinished.Subscribe(this, &Button::HandleAnimationFinished);
}

void Button::OnEnable() {
    // Enabling also happens through SetInteractable, so a button made usable again starts from its
    // released look.
    AnimateCancel();
    GUIMember::OnEnable();
    ShowStateIfEnabling(false);
}

void Button::EnableState(bool isButtonDown) {
    if (buttonStates.stateDown) buttonStates.stateDown->SetActive(isButtonDown);
    if (buttonStates.stateUp) buttonStates.stateUp->SetActive(!isButtonDown);
}

void Button::ShowStateIfEnabling(bool isButtonDown) {
    if (buttonAnimationType == ButtonAnimationType::ObjectEnabling) EnableState(isButtonDown);
}

Ref<ObjectAnimation> Button::PressTween() const {
    return buttonAnimationType == ButtonAnimationType::ObjectAnimation ? objectAnimation : nullptr;
}

void Button::Release() {
    // The handlers here ignore the touch, so an empty one will do. Going through them keeps the
    // interactable check and the events.
    ObserverTouch none;
    HandleColliderTouchUp(none);
}

void Button::Cancel() {
    ObserverTouch none;
    HandleColliderTouchCancel(none);
}

void Button::HandleColliderTouchDown(ObserverTouch&) {
    if (!Interactable()) return;
    buttonState = ButtonState::Down;
    if (Owner().IsActive()) AnimateDown();
    OnButtonDown();
}

void Button::HandleColliderTouchUp(ObserverTouch&) {
    if (!Interactable()) return;
    buttonState = ButtonState::Up;
    AnimateUp();
    OnButtonUp();
}

void Button::HandleColliderTouchCancel(ObserverTouch&) {
    if (!Interactable()) return;
    buttonState = ButtonState::Up;
    AnimateCancel();
    OnButtonCancel();
}

void Button::AnimateDown() {
    ShowStateIfEnabling(true);
    // A second tap during the animation does not restart it, since Play would run beside the first
    // routine.
    if (const auto tween = PressTween(); tween && !tween->IsPlaying()) tween->Play();
}

void Button::AnimateUp() {
    ShowStateIfEnabling(false);
    // A tween that still plays is left to finish, so that even the shortest tap is seen.
    if (const auto tween = PressTween(); tween && !tween->IsPlaying()) {
        tween->Stop();
        tween->Rewind();
    }
}

void Button::AnimateCancel() {
    ShowStateIfEnabling(false);
    // Enabling can come before the tween has recorded its start values; until then it is left
    // alone. Unlike a release, a cancel also cuts short a running tween.
    if (const auto tween = PressTween(); tween && tween->StartValuesInitialized()) {
        tween->Stop();
        tween->Rewind();
    }
}

void Button::HandleAnimationFinished(ObjectAnimation& tween) {
    // For a tween of 0.3 seconds, a tap of 0.1 is rewound here. A press of 1 second finds the
    // state Down here and is rewound by AnimateUp.
    if (buttonState == ButtonState::Up) tween.Rewind();
}

void Button::OnButtonDown() {
    // Checked again, because listeners to the tween's events may have disabled the button since
    // the touch handler's own check.
    if (Interactable()) ButtonDown.Raise(*this);
}

void Button::OnButtonUp() {
    if (Interactable()) ButtonUp.Raise(*this);
}

void Button::OnButtonCancel() {
    if (Interactable()) ButtonCancel.Raise(*this);
}

REGISTER_ENUM(ButtonAnimationType, ObjectAnimation, ObjectEnabling, None);
REGISTER(StateObjects) { FIELDS(stateUp, stateDown); }
REGISTER(Button, GUIMember) {
    FIELDS(buttonAnimationType, objectAnimation, buttonStates).Probe("interactable", &Button::Interactable);
}

}  // namespace game
