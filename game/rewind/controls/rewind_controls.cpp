/*
 * Connects buttons, a timeline and a window to the game state recorder. Buttons ask the recorder
 * to start or stop a rewind, the slider sets the time inside the recorded window, and the menu
 * controller opens or closes its window on the recorder's state changes. The unstuck button chains
 * the steps by events: it starts a rewind, stops it once the recorder reports Rewinding, then
 * holds the level paused until a countdown ends.
 */
#include "game/rewind/controls/rewind_controls.h"

#include "game/input/driving/toggle_view.h"
#include "game/input/widgets/drag_slider.h"
#include "game/menus/stack/menu_manager.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/session/game_manager.h"
#include "game/session/messages/message_display_manager.h"
#include "game/session/messages/message_manager.h"
#include "game/session/pause_manager.h"
#include "game/vehicles/vehicle.h"

namespace game {

namespace {

constexpr float kDefaultUnstuckRewind = 15;
constexpr float kBackingUp = -0.05f;  ///< Driving direction below which the camera looks from the front.
/// The note that play goes on slowly at first: below the middle, clear of the crash handling's messages above it,
/// and small like them.
constexpr float kSlowMotionNoteDrop = 12, kSlowMotionNoteScale = 0.5f, kSlowMotionNoteAnimation = 0.25f;

/// Says that the game runs slowly for a moment, or short steering taps would seem to do nothing.
void ShowSlowMotionNote() {
    const Ref<MessageDisplayManager> messages = MessageDisplayManager::Instance();
    const Ref<GameManager> session = GameManager::Instance();
    if (!messages || !session) return;
    MessageStyle style = MessageStyle::Warning();
    style.scale = kSlowMotionNoteScale;
    // The fades in and out come out of the slow motion's length: 2 s leaves 2 - 2 * 0.25 = 1.5 s
    // of hold, and anything under 0.5 s leaves none.
    const float hold = std::max(0.0f, session->bulletTimeDuration - 2 * kSlowMotionNoteAnimation);
    messages->DisplayMessage("Slow motion, then full speed", style,
                             messages->DefaultPosition() - Vector3(0, kSlowMotionNoteDrop, 0), kSlowMotionNoteAnimation,
                             hold);
}

struct UnstuckRewind {
    float seconds = kDefaultUnstuckRewind;
};
// One value shared by all unstuck buttons, so that the static `RewindTime` can be asked without a
// button.
RunLocal<UnstuckRewind> unstuckRewind;

}  // namespace

// ---- ForceRewindCommand

float ForceRewindCommand::RewindTime() { return unstuckRewind->seconds; }

void ForceRewindCommand::OnCreate() {
    ButtonCommand::OnCreate();
    unstuckRewind->seconds =
        QuorixUtil::GetRemoteParameterFloat(RemoteParamName::UNSTUCK_REWIND_TIME, kDefaultUnstuckRewind);
}

void ForceRewindCommand::OnDestroy() {
    if (const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance())
        recorder->StateChanged.UnsubscribeAll(this);
    if (const Ref<MessageManager> messages = MessageManager::Instance()) {
        messages->CountdownFinished.UnsubscribeAll(this);
        messages->CountdownCanceled.UnsubscribeAll(this);
    }
}

void ForceRewindCommand::HandleButtonUp(Button& released) {
    ButtonCommand::HandleButtonUp(released);
    const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance();
    const Ref<GameManager> session = GameManager::Instance();
    if (!recorder || !session) return;
    // The limit and the forced length are set before `StartRewind`. With the clock at 40 and a
    // rewind of 15 s, the end limit is 25.
    recorder->SetTimeEndLimit(session->ElapsedTime() - RewindTime());
    recorder->forcedTimeRewind = RewindTime();
    // Unsubscribing first keeps a single subscription when the button is released again before the
    // recorder has reached Rewinding.
    recorder->StateChanged.Unsubscribe(this, &ForceRewindCommand::HandleStateChanged);
    recorder->StateChanged.Subscribe(this, &ForceRewindCommand::HandleStateChanged);
    recorder->StartRewind();
}

// Waits for the recorder to enter Rewinding and ends the rewind at once, so the player gets a jump
// rather than a timeline to scrub.
void ForceRewindCommand::HandleStateChanged(RecorderState state) {
    if (state != RecorderState::Rewinding) return;
    const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance();
    // Dropped before `StopRewind`, so state changes that follow from it do not come back here.
    recorder->StateChanged.Unsubscribe(this, &ForceRewindCommand::HandleStateChanged);
    recorder->StopRewind(StopRewindMethod::Regular);
    const Ref<GameManager> session = GameManager::Instance();
    if (session) session->PauseLevel(true);
    // The pause menu opened during the jump back holds the play: its closing counts down and resumes.
    if (PauseManager::HoldsPlay()) return;
    const Ref<MessageManager> messages = MessageManager::Instance();
    // Without a message manager no countdown would ever lift the pause, so play resumes at once.
    if (!messages) {
        if (session) session->PauseLevel(false);
        return;
    }
    messages->CountdownFinished.Subscribe(this, &ForceRewindCommand::HandleCountdownEnded);
    // A canceled countdown must lift the pause too, or the level would stay paused.
    messages->CountdownCanceled.Subscribe(this, &ForceRewindCommand::HandleCountdownEnded);
    messages->PlayCountDown();
}

// Whichever event comes first removes both subscriptions, so a later countdown started by
// something else does not unpause the level from here.
void ForceRewindCommand::HandleCountdownEnded() {
    if (const Ref<MessageManager> messages = MessageManager::Instance()) {
        messages->CountdownFinished.Unsubscribe(this, &ForceRewindCommand::HandleCountdownEnded);
        messages->CountdownCanceled.Unsubscribe(this, &ForceRewindCommand::HandleCountdownEnded);
    }
    if (const Ref<GameManager> session = GameManager::Instance()) session->PauseLevel(false);
}

// ---- StartRewindCommand

void StartRewindCommand::HandlePressed(Button& pressed) {
    ButtonCommand::HandlePressed(pressed);
    if (const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance()) recorder->StartRewind();
}

// ---- StopRewindCommand

void StopRewindCommand::HandlePressed(Button&) {
    if (const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance()) {
        // Read before stopping, since the stop may change the state. The note is then shown only
        // when a rewind really ended in slow motion.
        const bool wasRewinding = recorder->State() == RecorderState::Rewinding;
        recorder->StopRewind(stopMethod);
        if (wasRewinding && stopMethod == StopRewindMethod::BulletTime) ShowSlowMotionNote();
    }
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    if (!vehicle || !toggleViewInstance) return;
    const float direction = vehicle->DrivingDirection();
    // A standing car counts as going forward. Between -0.05 and 0 neither branch runs: at -0.02
    // the camera stays as it is, so a slight roll back does not flip the view.
    if (direction >= 0) {
        toggleViewInstance->ChangeCamera(CameraType::Outside, RelativeCameraPosition::Back);
    } else if (direction < kBackingUp) {
        toggleViewInstance->ChangeCamera(CameraType::Outside, RelativeCameraPosition::Front);
    }
}

// ---- GameRewindSliderBinding

void GameRewindSliderBinding::OnCreate() {
    const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance();
    if (!recorder) return;
    if (!slider) slider = Owner().Get<DragSlider>();
    if (!slider) return;
    // 1 is the newest end of the recorded window and 0 its start.
    slider->defaultValue = 1;
    slider->ValueChanged.Subscribe(this, &GameRewindSliderBinding::HandleValueChanged);
    recorder->StateChanged.Subscribe(this, &GameRewindSliderBinding::HandleStateChanged);
}

void GameRewindSliderBinding::OnDestroy() {
    if (slider) slider->ValueChanged.UnsubscribeAll(this);
    if (const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance())
        recorder->StateChanged.UnsubscribeAll(this);
}

void GameRewindSliderBinding::HandleStateChanged(RecorderState state) {
    // Each rewind begins at the newest moment, whatever position the last one left on the slider.
    if (state == RecorderState::Rewinding && slider) slider->SetValue(1);
}

void GameRewindSliderBinding::HandleValueChanged(float value) {
    const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance();
    // The slider can change outside a rewind as well, and must not move the game's time then.
    if (!recorder || recorder->State() != RecorderState::Rewinding) return;
    // With a window from 10 to 30, a value of 0.25 sets the time to 10 + 20 * 0.25 = 15.
    recorder->SetTime(recorder->recordingStartTime +
                      (recorder->recordingEndTime - recorder->recordingStartTime) * value);
}

// ---- RewindMenuController

void RewindMenuController::OnCreate() {
    const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance();
    // With recording off there is no subscription, so this controller never opens the window.
    if (recorder && GameStateRecorder::RecordingEnabled()) {
        recorder->StateChanged.Subscribe(this, &RewindMenuController::HandleStateChanged);
    }
}

void RewindMenuController::OnDestroy() {
    if (const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance())
        recorder->StateChanged.UnsubscribeAll(this);
}

void RewindMenuController::HandleStateChanged(RecorderState state) {
    // Every state other than `enabledState` asks for the close, even if the window was not open.
    if (state == enabledState) {
        MenuManager::Instance().OpenMenu(menuName, false);
    } else {
        MenuManager::Instance().CloseMenu(menuName, false);
    }
}

void RewindMenuController::HandleAnimationFinished() { MenuManager::Instance().CloseMenu(menuName, false); }

REGISTER(ForceRewindCommand, ButtonCommand) {}
REGISTER(StartRewindCommand, ButtonCommand) {}
REGISTER(StopRewindCommand, ButtonCommand) { FIELDS(stopMethod, toggleViewInstance); }
REGISTER(GameRewindSliderBinding, Component) { FIELDS(slider); }
REGISTER(RewindMenuController, Component) {
    FIELDS(enabledState, menuName);
    METHODS(HandleAnimationFinished);
}

}  // namespace game
