#pragma once

#include "game/rewind/recording/object_state_recorder.h"
#include "platform/engine.h"

namespace game {

/// What the rewind is doing.
enum class RecorderState { Idle, Recording, Rewinding, ForcingRewind };

/// How play resumes when a rewind ends.
enum class StopRewindMethod { Regular, BulletTime };

/// The level's rewind controller. While the player drives it samples every registered recorder after each frame; a
/// rewind freezes the level and fixes a window of recorded time, inside which the clock moves back and forth and every
/// recorder poses its object; when the rewind stops, play goes on from there and the later history is recorded anew.
/// A crash can make the rewind begin with a short animated jump back to just before it: the forced rewind.
class GameStateRecorder : public Component {
public:
    float bufferLengthSeconds = 30;                 ///< Length of the window and of every recorder's history.
    float bufferLengthSecondsHighPerformance = 30;  ///< On a device that is not slow.
    float bufferLengthSecondsLowPerformance = 10;
    float forcedTimeRewind = 0.2f;              ///< How far before a crash a forced rewind lands, s.
    float forceRewindAnimationDuration = 0.5f;  ///< Real seconds.

    float recordingStartTime = -1;  ///< Start of the window; -1: not fixed yet.
    float recordingEndTime = 0;
    RecorderState recorderState = RecorderState::Idle;
    float rewindTimeEndLimit = -1;  ///< Where the next rewind ends; -1: none.

    Event<RecorderState> StateChanged;  ///< At every setting of the state.
    Event<bool> RewindOnDemandStateChanged;
    Event<float> TimeSet;  ///< The game time set.

    /// The level's controller; none when the scene has none.
    static Ref<GameStateRecorder> Instance();
    /// Whether the remote configuration lets the rewind record ("ENABLE_TIME_REWIND", on by default).
    static bool RecordingEnabled();
    static bool CheckRecordingActive() { return RecordingEnabled(); }
    /// The device's performance class is Medium_Slow or slower.
    static bool RunInLowPerformanceMode();

    RecorderState State() const { return recorderState; }
    void SetState(RecorderState state);
    bool RewindOnDemandActive() const { return rewindOnDemandActive_; }
    void SetRewindOnDemandActive(bool active);
    bool HasRecording() const { return !objectStateRecorders_.empty(); }
    const std::vector<Ref<IObjectStateRecorder>>& Recorders() const { return objectStateRecorders_; }

    /// Sizes the recorder for this controller's buffer and samples it from now on.
    void RegisterRecorder(IObjectStateRecorder& recorder);
    void DeregisterRecorder(IObjectStateRecorder& recorder);

    void StartRewind();
    /// Only while rewinding; the time is clamped to the window.
    void SetTime(float time);
    void StopRewind(StopRewindMethod stopRewindMethod);
    void SetTimeEndLimit(float timeEndLimit) { rewindTimeEndLimit = timeEndLimit; }
    void ResetTimeEndLimit() { rewindTimeEndLimit = -1; }

    void StartRecording() { SetState(RecorderState::Recording); }
    void StopRecording();
    void ResetRecorderState();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnAfterFrame() override;

    void HandleLevelLoaded();
    void HandleGameEnded();
    /// Moves the clock and poses every recorded object, without clamping or announcing.
    void SetTimeInternal(float time);
    void SetTimeAndAnnounce(float time);
    Routine ForceRewind(float from, float to);
    Routine SettleAtWindowEnd();

    static RunLocal<Ref<GameStateRecorder>> instance_;

    std::vector<Ref<IObjectStateRecorder>> objectStateRecorders_;
    bool rewindOnDemandActive_ = false;
    bool sampling_ = false;
    RoutineHandle forcedRewind_;
};

/// Whether the level's rewind is scrubbing now: what moves by itself stands still then.
bool IsRewinding();

}  // namespace game
