/*
 * Turns a button's releases into calls of HandlePressed, filtered by time when the button has a
 * press tween.
 */
#include "game/ui/controls/button_command.h"

#include "game/ui/animation/object_animation.h"

namespace game {

void ButtonCommand::OnCreate() {
    if (!button) button = Owner().GetInChildren<Button>();
    if (!button) Fail("a button command needs a Button on its object or below it");
    button->ButtonUp.Subscribe(this, &ButtonCommand::HandleButtonUp);
}

void ButtonCommand::HandleButtonUp(Button& released) {
    if (const auto tween = released.PressTween()) {
        // With a tween of length 0.2, a release 0.15 after the last accepted one returns here
        // without moving actionTime_, so repeated taps cannot prolong the wait.
        if (static_cast<float>(Time::RealNowExact() - actionTime_) <= tween->animationTime) return;
        actionTime_ = Time::RealNowExact();
    }
    HandlePressed(released);
}

REGISTER(ButtonCommand, Component) { FIELDS(button); }

}  // namespace game
