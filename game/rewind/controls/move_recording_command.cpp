/*
 * Drives recorded time from a button, in one of two ways chosen by `PlayWithDisableGUI`. A press
 * starts a routine that moves the recorder's time a little each frame and lets the slider follow.
 * When scrubbing, release or cancel stops the routine; a replay ignores both and runs until the
 * recording ends or the audio is paused. `running` is the flag both loops watch, and `EndReplay`
 * restores the cameras whichever way a replay stops.
 */
#include "game/rewind/controls/move_recording_command.h"

#include "game/audio_performance/audio_manager.h"
#include "game/cameras/car_cameras.h"
#include "game/foundation/startup/application_initialization.h"
#include "game/input/widgets/drag_slider.h"
#include "game/rewind/game_state_recorder.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/session/game_manager.h"
#include "game/ui/animation/gui_effects.h"
#include "game/ui/controls/button.h"
#include "game/ui/touch/drag_observer.h"
#include "platform/render/camera.h"
#include "platform/services/device.h"

namespace game {

namespace {

// The step is fixed, so replay speed follows the frame rate: 50 frames a second play 50 * 0.02 = 1
// recorded second per real second.
constexpr float kReplayStep = 0.02f;  ///< Recorded seconds per frame of a replay.
constexpr float kReplayFarClip = 400;

float Elapsed() {
    const Ref<GameManager> session = GameManager::Instance();
    return session ? session->ElapsedTime() : 0;
}

Ref<Camera> VehicleCamera() {
    const Ref<CarCameras> cameras = Find::First<CarCameras>();
    return cameras ? cameras->camera : Ref<Camera>();
}

Ref<Camera> GuiCamera() {
    const Ref<DragObserver> dispatcher = DragObserver::Instance();
    return dispatcher ? dispatcher->Cam() : Ref<Camera>();
}

bool AudioPaused() {
    const Ref<AudioManager> audio = AudioManager::Instance();
    return audio && audio->Pause();
}

}  // namespace

void MoveRecordingCommand::OnCreate() {
    if (!button) button = Owner().Get<Button>();
    if (button) {
        button->ButtonDown.Subscribe(this, &MoveRecordingCommand::HandleDown);
        button->ButtonUp.Subscribe(this, &MoveRecordingCommand::HandleUp);
        button->ButtonCancel.Subscribe(this, &MoveRecordingCommand::HandleUp);
    }
    if (PlayWithDisableGUI && ApplicationInitialization::IsInitialized()) {
        // The replay button shows only when the device is online and the remote parameter allows
        // it; the fallback is hidden.
        Owner().SetActive(Device::IsOnline() && QuorixUtil::GetRemoteParamBool("CAN_DISABLE_GUI", false));
    }
}

void MoveRecordingCommand::OnDestroy() {
    if (button) {
        button->ButtonDown.UnsubscribeAll(this);
        button->ButtonUp.UnsubscribeAll(this);
        button->ButtonCancel.UnsubscribeAll(this);
    }
    // The object can go away in the middle of a replay, and the GUI camera would then stay
    // disabled.
    EndReplay();
}

void MoveRecordingCommand::HandleDown(Button&) {
    if (PlayWithDisableGUI) {
        // A second press must not start another replay: it would save the shortened far clip as
        // the one to restore.
        if (running) return;
        running = true;
        // Must come before the routine starts, as its loop ends as soon as the audio is paused.
        if (const Ref<AudioManager> audio = AudioManager::Instance()) audio->SetPause(false);
        routine_ = StartRoutine(IncreaseValue());
        return;
    }
    running = true;
    if (buttonToPop) buttonToPop->SetBool(false);
    routine_.Stop();
    routine_ = StartRoutine(ChangeValue());
}

void MoveRecordingCommand::HandleUp(Button&) {
    if (PlayWithDisableGUI) return;
    running = false;
    routine_.Stop();
}

void MoveRecordingCommand::FollowTimeline() const {
    const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance();
    if (!dragSlider || !recorder) return;
    const float length = recorder->recordingEndTime - recorder->recordingStartTime;
    // With a window from 10 to 30 and the clock at 25, the slider goes to (25 - 10) / 20 = 0.75.
    // An empty window is skipped, which avoids dividing by zero.
    if (length > 0) dragSlider->SetValueWithoutEvent((Elapsed() - recorder->recordingStartTime) / length);
}

Routine MoveRecordingCommand::ChangeValue() {
    lastTime = Time::RealNowExact();
    const float sign = static_cast<float>(direction);
    while (running) {
        const double now = Time::RealNowExact();
        if (const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance()) {
            // At `moveSpeed` 2, a frame of 0.05 s moves the time by 0.1 s, backwards when
            // `direction` is Decreasing (-1).
            recorder->SetTime(Elapsed() + moveSpeed * sign * (now - lastTime));
        }
        // Each step covers only the time since the last one, so the scrub runs at `moveSpeed` whatever the frame rate.
        lastTime = now;
        FollowTimeline();
        co_await NextFrame();
    }
}

Routine MoveRecordingCommand::IncreaseValue() {
    lastTime = Time::RealNowExact();
    if (const Ref<Camera> gui = GuiCamera()) gui->SetEnabled(false);
    if (const Ref<Camera> camera = VehicleCamera()) {
        CameraFarClipTMP = camera->farClip;
        camera->farClip = kReplayFarClip;
    }
    replayHidGui_ = true;
    while (running && !AudioPaused()) {
        const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance();
        if (!recorder) break;
        recorder->SetTime(Elapsed() + kReplayStep);
        FollowTimeline();
        const float length = recorder->recordingEndTime - recorder->recordingStartTime;
        if (length > 0 && Elapsed() >= recorder->recordingStartTime + length) running = false;
        // At the end there is no further wait, so the GUI comes back in the same frame.
        if (running) co_await NextFrame();
    }
    EndReplay();
    if (const Ref<AudioManager> audio = AudioManager::Instance()) audio->SetPause(true);
    lastTime = Time::RealNowExact();
}

void MoveRecordingCommand::EndReplay() {
    running = false;
    // The flag makes a second call harmless, as when the object is destroyed after its replay has
    // already ended.
    if (!replayHidGui_) return;
    replayHidGui_ = false;
    if (const Ref<Camera> camera = VehicleCamera()) camera->farClip = CameraFarClipTMP;
    if (const Ref<Camera> gui = GuiCamera()) gui->SetEnabled(true);
}

REGISTER_ENUM(MoveRecordingCommand::Direction, Increasing, Decreasing);
REGISTER(MoveRecordingCommand, Component) {
    FIELDS(direction, dragSlider, moveSpeed, button, buttonToPop, PlayWithDisableGUI);
}

}  // namespace game
