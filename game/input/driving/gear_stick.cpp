/*
 * Turns taps and drags on the stick into gear actions for `PlayerInput`. A drag only slides the
 * knob; the gear changes in `Flip`, when the touch ends. Each change runs through `OnStateChange`,
 * which compares the new state with the last one, sends the gear action, and records the state in
 * the shared `gearState`. A stick that is enabled later takes its state from there.
 */
#include "game/input/driving/gear_stick.h"

#include "game/cameras/camera_settings_manager.h"
#include "game/cameras/intro/intro_camera_animations.h"
#include "game/foundation/utils/util.h"
#include "game/input/player_input.h"
#include "game/rewind/game_state_recorder.h"
#include "game/session/game_manager.h"
#include "game/vehicles/vehicle.h"
#include "platform/sprites/sprite.h"

namespace game {
namespace {

/// The state of whichever stick changed last.
RunLocal<int> gearState;

// The cabin camera is left as it is.
void LookFrom(RelativeCameraPosition position) {
    CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    if (cameras.CurrentCamType() != CameraType::Cabin) cameras.SetCameraPosition(position);
}

}  // namespace

void GearStick::OnFirstFrame() {
    StateControll::OnFirstFrame();
    if (const auto session = GameManager::Instance()) {
        session->LevelLoaded.Subscribe(this, &GearStick::HandleLevelLoaded);
    }
    // `OnEnable` does nothing before this flag is set, so it is called again here to catch up.
    isStarted_ = true;
    OnEnable();
}

void GearStick::OnEnable() {
    if (!isStarted_) return;
    SetState(*gearState);
    // With the last state equal to the current one, the `OnStateChange` call below sends no gear
    // action. Enabling a stick therefore takes over the shared gear without shifting the car.
    SetLastState(*gearState);
    OnStateChange();
}

void GearStick::HandleLevelLoaded() {
    if (!Owner().IsActive()) return;
    ResetState();
    *gearState = State();
    PlayerInput::Instance().GearUp();
}

void GearStick::SetShown(bool shown) {
    isShown_ = shown;
    Util::MoveToLayer(Owner(), Layers::Require(shown ? "GUI" : "GUIInvisible"));
    GetComponentCustom<ObserverCollider>()->SetEnabled(shown);
}

bool GearStick::MayShift() const {
    // Not while time runs backwards, nor once the recorder has stopped with the level.
    const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance();
    if (recorder && recorder->State() != RecorderState::Recording) return false;
    const Ref<Vehicle> vehicle = PlayerInput::CurrentVehicle();
    // The lock includes the limit itself: at the default of 7 a car doing 7 is refused and one
    // doing 6.9 may shift. Without a vehicle the lock does not apply.
    return isShown_ && !(lockWhileCarMoving && vehicle && vehicle->Velocity() >= maximumVelocityForShift);
}

void GearStick::Flip() {
    // A drag may have moved the knob already, so a refused flip puts it back at the current state.
    if (!MayShift()) return PlaceKnob();
    if (const auto intro = IntroCameraAnimations::Instance()) intro->StopAllAnimations();
    // The camera is chosen from the state being left, so it must be tested before the state
    // changes. Leaving `maxState` looks from the front, leaving `minState` from the back.
    if (State() == maxState) {
        LookFrom(RelativeCameraPosition::Front);
        DecreaseState();
    } else if (State() == minState) {
        LookFrom(RelativeCameraPosition::Back);
        IncreaseState();
    }
}

void GearStick::OnStateChange() {
    if (State() > LastState()) PlayerInput::Instance().GearUp();
    if (State() < LastState()) PlayerInput::Instance().GearDown();
    if (isStarted_) *gearState = State();
    PlaceKnob();
    StateControll::OnStateChange();
}

// Sends no gear action, but still updates the shared state and the knob.
void GearStick::SetStateWithoutEvent(int state) {
    StateControll::SetStateWithoutEvent(state);
    if (isStarted_) *gearState = state;
    Log::Info("{} set without event, started {}", Owner().Name(), isStarted_ ? "True" : "False");
    PlaceKnob();
}

std::pair<float, float> GearStick::Travel() const {
    // Measured each time, because the HUD moves with the screen's corners.
    const int along = static_cast<int>(axis);
    const Bounds slot = backgroundModel->WorldBounds();
    // Half the usable slot less half the knob, so that the knob's edge stays inside. With half
    // lengths of 100 and 20 and a share of 0.925, the centre may move 72.5 either way.
    const float reach = slot.extents[along] * rendererSizeNultiplier - stickModel->WorldBounds().extents[along];
    return {slot.center[along] - reach, slot.center[along] + reach};
}

void GearStick::MoveKnobTo(float coordinate) {
    Vector3 position = stickModel->Owner().Position();
    position[static_cast<int>(axis)] = coordinate;
    stickModel->Owner().SetPosition(position);
}

void GearStick::PlaceKnob() {
    if (!stickModel) return;
    const auto [reverse, forward] = Travel();
    // `maxState` must differ from `minState`, as their difference is the divisor. At `minState`
    // the fraction is 0, the reverse end.
    const float coordinate =
        Lerp(reverse, forward, static_cast<float>(State() - minState) / static_cast<float>(maxState - minState));
    MoveKnobTo(coordinate);
    Log::Info("gear stick knob placed at {}", coordinate);
}

void GearStick::HandleColliderMoving(ObserverTouch& touch) {
    if (!stickModel) return;
    const int along = static_cast<int>(axis);
    const auto [reverse, forward] = Travel();
    // Only the part of the finger's movement along the axis counts, and the knob stops at the ends
    // of its travel.
    MoveKnobTo(Clamp(stickModel->Owner().Position()[along] + touch.deltaWorldPosition[along], reverse, forward));
}

void GearIndicator::Show() {
    // Needs both objects; with fewer it shows nothing. State 0 counts as reverse, any other as
    // forward.
    if (states.size() < 2) return;
    states[0]->SetActive(gearStick->State() == 0);
    states[1]->SetActive(gearStick->State() != 0);
}

REGISTER(GearStick, StateControll) {
    FIELDS(stickModel, backgroundModel, lockWhileCarMoving, maximumVelocityForShift, rendererSizeNultiplier);
}

REGISTER(GearIndicator, Component) { FIELDS(gearStick, states); }

}  // namespace game
