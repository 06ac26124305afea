/*
 * Records the level's objects against the session clock and later poses them at any time within a
 * fixed window. Recorders register themselves and are sampled after each frame in the Recording
 * state; StartRewind pauses the level and fixes the window, SetTime scrubs inside it, and
 * StopRewind resumes play and recording. A time limit set beforehand makes the rewind open with an
 * animated jump, during which scrubbing is refused. Loading a level clears the window and starts
 * recording, and a restart or finish puts the state to Idle.
 */
#include "game/rewind/game_state_recorder.h"

#include "game/audio_performance/performance/device_performance.h"
#include "game/foundation/startup/application_initialization.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/session/game_manager.h"
#include "platform/services/device.h"

namespace game {

RunLocal<Ref<GameStateRecorder>> GameStateRecorder::instance_;

Ref<GameStateRecorder> GameStateRecorder::Instance() {
    // Can run before OnCreate, so it picks the buffer length as well; a recorder registering that
    // early would otherwise be sized by the default.
    if (!*instance_) {
        *instance_ = Find::First<GameStateRecorder>();
        if (const Ref<GameStateRecorder> found = *instance_) {
            found->bufferLengthSeconds = RunInLowPerformanceMode() ? found->bufferLengthSecondsLowPerformance
                                                                   : found->bufferLengthSecondsHighPerformance;
        }
    }
    return *instance_;
}

bool GameStateRecorder::RecordingEnabled() {
    return QuorixUtil::GetRemoteParamBool(RemoteParamName::ENABLE_TIME_REWIND, true);
}

bool GameStateRecorder::RunInLowPerformanceMode() {
    return DevicePerformance::Instance().ClassSlowerEqual(DevicePerformanceClass::Medium_Slow);
}

void GameStateRecorder::SetState(RecorderState state) {
    recorderState = state;
    StateChanged.Raise(state);
}

void GameStateRecorder::SetRewindOnDemandActive(bool active) {
    if (rewindOnDemandActive_ == active) return;
    rewindOnDemandActive_ = active;
    RewindOnDemandStateChanged.Raise(active);
}

void GameStateRecorder::RegisterRecorder(IObjectStateRecorder& recorder) {
    // The length is handed over only here, so a later change of bufferLengthSeconds does not
    // resize recorders already registered.
    recorder.InitObject(bufferLengthSeconds);
    objectStateRecorders_.emplace_back(&recorder);
    sampling_ = true;
}

void GameStateRecorder::DeregisterRecorder(IObjectStateRecorder& recorder) {
    const auto found = std::ranges::find(objectStateRecorders_, Ref<IObjectStateRecorder>(&recorder));
    if (found != objectStateRecorders_.end()) objectStateRecorders_.erase(found);
    if (sampling_ && objectStateRecorders_.empty()) sampling_ = false;
}

void GameStateRecorder::OnCreate() {
    if (!*instance_) {
        bufferLengthSeconds =
            RunInLowPerformanceMode() ? bufferLengthSecondsLowPerformance : bufferLengthSecondsHighPerformance;
        *instance_ = this;
    }
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->LevelLoaded.Subscribe(this, &GameStateRecorder::HandleLevelLoaded);
        session->GameRestart.Subscribe(this, &GameStateRecorder::HandleGameEnded);
        session->GameFinished.Subscribe(this, &GameStateRecorder::HandleGameEnded);
    }
    if (ApplicationInitialization::IsInitialized()) {
        const bool longBuffer = Device::IsOnline() && QuorixUtil::GetRemoteParamBool("CAN_DISABLE_GUI", false);
        bufferLengthSeconds = bufferLengthSecondsHighPerformance = longBuffer ? 120.0f : 30.0f;
    }
    sampling_ = false;
}

void GameStateRecorder::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->LevelLoaded.UnsubscribeAll(this);
        session->GameRestart.UnsubscribeAll(this);
        session->GameFinished.UnsubscribeAll(this);
    }
}

void GameStateRecorder::OnAfterFrame() {
    // Sampling stops during a rewind, or the poses being replayed would be recorded as new
    // history.
    if (!sampling_ || recorderState != RecorderState::Recording) return;
    const Ref<GameManager> session = GameManager::Instance();
    if (!session || !session->IsGameStarted()) return;
    const float now = session->ElapsedTime();
    // A recorder may deregister while it records (a car that despawns), so walk a copy of the handles by index.
    for (size_t i = 0; i < objectStateRecorders_.size(); ++i) {
        if (const Ref<IObjectStateRecorder> recorder = objectStateRecorders_[i]) recorder->RecordFrame(now);
    }
}

void GameStateRecorder::StartRewind() {
    SetRewindOnDemandActive(false);
    const Ref<GameManager> session = GameManager::Instance();
    if (!session) return;
    session->PauseLevel(true);
    const float clock = session->ElapsedTime();
    // With a 30 s buffer, a first rewind at 75 gives the window 45 to 75; at 12 it starts at 0. If
    // the player resumes at 50 and crashes at 60, the start stays 45, since 60 is below 75 and
    // nothing older than 45 was kept. From 75 on the window slides again.
    if (recordingStartTime < 0 || clock >= recordingStartTime + bufferLengthSeconds) {
        recordingStartTime = std::max(0.0f, clock - bufferLengthSeconds);
    }
    recordingEndTime = clock;
    for (size_t i = 0; i < objectStateRecorders_.size(); ++i) {
        if (const Ref<IObjectStateRecorder> recorder = objectStateRecorders_[i])
            recorder->StartRewind(recordingEndTime);
    }
    // A limit counts only strictly inside the window and is used up by one rewind. The recorders
    // were started above with the full end, so the jump can run from there, for example from 43.0
    // down to 41.8.
    if (rewindTimeEndLimit > recordingStartTime && rewindTimeEndLimit < recordingEndTime) {
        const float from = recordingEndTime;
        recordingEndTime = rewindTimeEndLimit;
        rewindTimeEndLimit = -1;
        if (forcedTimeRewind > 0) {
            SetState(RecorderState::ForcingRewind);
            forcedRewind_.Stop();
            forcedRewind_ = StartRoutine(ForceRewind(from, recordingEndTime));
            // ForceRewind enters Rewinding itself when the jump is done, and sets the clock on
            // every frame, so the settling step below is not needed.
            return;
        }
        SetTimeAndAnnounce(recordingEndTime);
    }
    SetState(RecorderState::Rewinding);
    StartRoutine(SettleAtWindowEnd());
}

Routine GameStateRecorder::SettleAtWindowEnd() {
    // A rewind that begins inside a physics step lets the rest of that frame move the scene and run the clock on;
    // put both back to the recorded end of the window, where the scrub starts. Without this the rewind freezes the
    // car past the end of its own recording, and scrubbing back to that end moves it somewhere it never stood.
    co_await NextFrame();
    const Ref<GameManager> session = GameManager::Instance();
    // If the player has already scrubbed back, the clock is below the end and stays where it was
    // put.
    if (recorderState == RecorderState::Rewinding && session && session->ElapsedTime() > recordingEndTime) {
        SetTimeAndAnnounce(recordingEndTime);
    }
}

Routine GameStateRecorder::ForceRewind(float from, float to) {
    // Real seconds are measured unrounded: a float copy of the real clock of a long run moves in coarse steps.
    const double started = Time::RealNowExact();
    // From 43.0 to 41.8 over 0.5 s, the clock stands at 42.4 after 0.25 s. A duration of zero or
    // less skips the loop, and with it the division, and lands at once. TimeSet is raised only for
    // the landing, not for each step.
    for (double e = 0; e < forceRewindAnimationDuration; e = Time::RealNowExact() - started) {
        SetTimeInternal(from + (to - from) * static_cast<float>(e) / forceRewindAnimationDuration);
        co_await NextFrame();
    }
    SetTimeAndAnnounce(to);
    SetState(RecorderState::Rewinding);
}

void GameStateRecorder::SetTime(float time) {
    // Refuses scrubbing during the forced jump, which would otherwise compete with it for the
    // clock.
    if (recorderState != RecorderState::Rewinding) return;
    SetTimeAndAnnounce(std::clamp(time, recordingStartTime, recordingEndTime));
}

void GameStateRecorder::SetTimeInternal(float time) {
    if (const Ref<GameManager> session = GameManager::Instance()) session->SetElapsedTime(time);
    for (size_t i = 0; i < objectStateRecorders_.size(); ++i) {
        if (const Ref<IObjectStateRecorder> recorder = objectStateRecorders_[i]) recorder->SetFrame(time);
    }
}

void GameStateRecorder::SetTimeAndAnnounce(float time) {
    SetTimeInternal(time);
    TimeSet.Raise(time);
}

void GameStateRecorder::StopRewind(StopRewindMethod stopRewindMethod) {
    // A forced rewind still running would later enter Rewinding again while the level runs.
    forcedRewind_.Stop();
    const Ref<GameManager> session = GameManager::Instance();
    const float clock = session ? session->ElapsedTime() : 0;
    for (size_t i = 0; i < objectStateRecorders_.size(); ++i) {
        if (const Ref<IObjectStateRecorder> recorder = objectStateRecorders_[i]) recorder->StopRewind(clock);
    }
    if (session) {
        if (stopRewindMethod == StopRewindMethod::BulletTime) {
            session->StartBulletTime();
        } else if (stopRewindMethod == StopRewindMethod::Regular) {
            session->PauseLevel(false);
        }
    }
    // Comes last, so that listeners find the recorders stopped and the level already told to
    // resume; CrashHandling starts its protection and answers from this event.
    SetState(RecorderState::Recording);
}

void GameStateRecorder::StopRecording() {
    SetRewindOnDemandActive(false);
    SetState(RecorderState::Idle);
}

void GameStateRecorder::ResetRecorderState() {
    // Forgetting the start matters: with 45 left over, a rewind at clock 20 in the next level
    // would keep it, and SetTime would call std::clamp with a lower bound above the upper one,
    // which is undefined.
    recordingStartTime = -1;
    recordingEndTime = 0;
    rewindTimeEndLimit = -1;
    for (size_t i = 0; i < objectStateRecorders_.size(); ++i) {
        if (const Ref<IObjectStateRecorder> recorder = objectStateRecorders_[i]) recorder->Reset();
    }
}

void GameStateRecorder::HandleLevelLoaded() {
    ResetRecorderState();
    SetState(RecorderState::Recording);
}

void GameStateRecorder::HandleGameEnded() {
    // Without this, a jump or settling step still waiting for its next frame could move the clock
    // after the end of the game.
    forcedRewind_.Stop();
    StopAllRoutines();
    StopRecording();
}

void RegisterWithRewind(IObjectStateRecorder& recorder) {
    const Ref<GameStateRecorder> controller = GameStateRecorder::Instance();
    if (controller && GameStateRecorder::RecordingEnabled()) controller->RegisterRecorder(recorder);
}

void DeregisterFromRewind(IObjectStateRecorder& recorder) {
    // Does not ask RecordingEnabled, so an object is removed even if the parameter has changed
    // since it registered. One that never registered is simply not found.
    if (const Ref<GameStateRecorder> controller = GameStateRecorder::Instance())
        controller->DeregisterRecorder(recorder);
}

bool IsRewinding() {
    const Ref<GameStateRecorder> controller = GameStateRecorder::Instance();
    // ForcingRewind does not count: the answer turns true only when the jump has landed.
    return controller && controller->State() == RecorderState::Rewinding;
}

bool RewindRunsInLowPerformanceMode() { return GameStateRecorder::RunInLowPerformanceMode(); }

REGISTER_ENUM(RecorderState, Idle, Recording, Rewinding, ForcingRewind);
REGISTER_ENUM(StopRewindMethod, Regular, BulletTime);
REGISTER(GameStateRecorder, Component) {
    FIELDS(bufferLengthSeconds, bufferLengthSecondsHighPerformance, bufferLengthSecondsLowPerformance, forcedTimeRewind,
           forceRewindAnimationDuration, recorderState, recordingStartTime, recordingEndTime, rewindTimeEndLimit);
    type.Probe("RewindOnDemandActive", &GameStateRecorder::RewindOnDemandActive)
        .Probe("HasRecording", &GameStateRecorder::HasRecording);
}

}  // namespace game
