/*
 * Feeds the active pad into the game frame by frame. The steer, throttle and brake controls turn
 * it into a number for `SetValue`, while the wrappers use `Act` to move the camera, flip the gear
 * stick or work the menus. Both kinds ask `InputManager` for the device afresh each frame and hold
 * no pointer to it, so a change of device counts from the next frame. The hints wait for the event
 * of a changed device instead.
 */
#include "game/input/pads/pad_controls.h"

#include "game/cameras/camera_free_move.h"
#include "game/input/driving/gear_stick.h"
#include "game/input/pads/input_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/session/game_manager.h"

namespace game {
namespace {

// The trigger wins unless it is at rest: 0.3 with the bumper held stays 0.3, while 0 with the
// bumper held becomes a full 1.
float TriggerOrButtons(float trigger, float action, float bumper) {
    if (trigger != 0) return trigger;
    return action > 0 || bumper > 0 ? 1 : 0;
}

// A window up in front of a level that waits (for its start, on a crash or time-out offer, at its end) takes the pad
// as it takes every finger: the car behind it stays as it is. In play, an offer such as the stuck one may be driven
// past.
bool WindowHoldsTheCar() {
    if (!MenuManager::Instance().IsWindowUp()) return false;
    const Ref<GameManager> session = GameManager::Instance();
    // Without a session a window holds the controls as well. The null test has to come first,
    // since the state is read through `session`.
    return !session || session->GetGameState() != GameState::Playing;
}

}  // namespace

void PadControll::OnFrame() {
    const InputDevicePtr pad = InputManager::ActiveDevice();
    SetValue(pad && !WindowHoldsTheCar() ? Read(*pad) : 0);
}

float ControllerSteer::Read(const IInputDevice& pad) const {
    return pad.LeftStickX() != 0 ? pad.LeftStickX() : pad.DPadX();
}

float ControllerThrottle::Read(const IInputDevice& pad) const {
    return TriggerOrButtons(pad.RightTrigger(), pad.Action1(), pad.RightBumper());
}

float ControllerBrake::Read(const IInputDevice& pad) const {
    return TriggerOrButtons(pad.LeftTrigger(), pad.Action4(), pad.LeftBumper());
}

void ControllerButtonWrapper::OnCreate() {
    InputManager::DeviceConnected->Subscribe(this, [this] {
        // The library lists a device before it announces it, so a size of 1 means that this is the
        // first.
        if (InputManager::ConnectedDevices().size() == 1) SetEnabled(true);
    });
    InputManager::DeviceDisconnected->Subscribe(this, [this] {
        if (InputManager::ConnectedDevices().empty()) SetEnabled(false);
    });
}

void ControllerButtonWrapper::OnFrame() {
    if (const InputDevicePtr pad = InputManager::ActiveDevice()) Act(*pad);
}

void ControllerFreeMoveCamWrapper::OnFirstFrame() {
    if (!cameraFreeMove) cameraFreeMove = Find::First<CameraFreeMove>();
    // The stick poses as one finger with a fixed id, so that begin, move and end all speak of the
    // same touch.
    touch_.touchId = kMaxTouchCount - 1;
}

void ControllerFreeMoveCamWrapper::Act(const IInputDevice& pad) {
    if (!cameraFreeMove) return;
    const bool moves = pad.RightStickX() != 0 && pad.RightStickY() != 0;
    // Stores this frame's state and yields the last one's. Together they choose the call: begin on
    // the first moving frame, move on those after it, end once.
    const bool moved = std::exchange(isMoving_, moves);
    if (moves) {
        touch_.deltaWorldPosition = Vector2(pad.RightStickX(), -pad.RightStickY()) * camSpeedMultiplier;
        moved ? cameraFreeMove->HandleColliderMoving(touch_) : cameraFreeMove->HandleColliderBeginMove(touch_);
    } else if (moved) {
        cameraFreeMove->HandleColliderEndMove(touch_);
    }
}

void ControllerGearShiftWrapper::Act(const IInputDevice& pad) {
    if (gearStick && pad.Action4WasPressed()) gearStick->Flip();
}

void ControllerMenuButtonWrapper::Act(const IInputDevice& pad) {
    if (!pad.CommandWasPressed()) return;
    MenuManager& menus = MenuManager::Instance();
    menus.CurrentMenu() ? menus.GoBack() : menus.OpenMenu(menuName);
}

void ControllerHints::OnCreate() {
    InputManager::ActiveDeviceChanged->Subscribe(this, &ControllerHints::Show);
    Show();
}

void ControllerHints::Show() {
    const InputDevicePtr device = InputManager::ActiveDevice();
    keyboardHints->SetActive(device && device->IsKeyboard());
    // Without a device both sets of hints are hidden.
    padHints->SetActive(device && !device->IsKeyboard());
}

REGISTER(ControllerSteer, InputControll) {}
REGISTER(ControllerThrottle, InputControll) {}
REGISTER(ControllerBrake, InputControll) {}
REGISTER(ControllerFreeMoveCamWrapper, Component) { FIELDS(cameraFreeMove, camSpeedMultiplier); }
REGISTER(ControllerGearShiftWrapper, Component) { FIELDS(gearStick); }
REGISTER(ControllerMenuButtonWrapper, Component) { FIELDS(menuName); }
REGISTER(ControllerHints, Component) { FIELDS(keyboardHints, padHints); }

}  // namespace game
