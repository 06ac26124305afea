#pragma once

#include "game/rewind/recording/object_state_recorder.h"
#include "game/rewind/recording/value_change_tracker.h"

namespace platform {
class AnimationMachine;
}

namespace game {

class Checkpoint;
class ComfortPoints;
class PointOfInterest;
class TrafficGroupTrigger;
class Waypoint;

class WaypointState : public IObjectState {
public:
    float waypointChangeTime = 0;  ///< When the waypoint was first seen visited.
};

/// Makes a waypoint unpassed again when the rewind goes back before it was passed.
class WaypointStateRecorder : public Component, public IObjectStateRecorder {
public:
    IObjectState* ObjectState() override { return &waypointState_; }
    float BufferLengthSeconds() const override { return bufferLengthSeconds_; }
    void InitObject(float bufferLengthSeconds) override;
    void StartRewind(float time) override { RecordFrame(time); }
    void StopRewind(float time) override;
    void RecordFrame(float time) override;
    void SetFrame(float time) override;
    void Reset() override { waypointVisitRecorded_ = false; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    Ref<Waypoint> waypoint_;

private:
    WaypointState waypointState_;
    bool waypointVisitRecorded_ = false;
    float bufferLengthSeconds_ = 0;
};

class CheckpointState : public IObjectState {
public:
    ValueChangeTracker<bool> scriptEnabledChanges;  ///< Whether the checkpoint's component was enabled.
    float waypointChangeTime = 0;
};

/// The same for a checkpoint, which also gets back whether it was switched on.
class CheckpointStateRecorder : public Component, public IObjectStateRecorder {
public:
    IObjectState* ObjectState() override { return &checkpointState_; }
    float BufferLengthSeconds() const override { return bufferLengthSeconds_; }
    void InitObject(float bufferLengthSeconds) override;
    void StartRewind(float time) override;
    void StopRewind(float time) override;
    void RecordFrame(float time) override;
    void SetFrame(float time) override;
    void Reset() override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void RecordVisit(float time);

    CheckpointState checkpointState_;
    Ref<Checkpoint> checkpoint_;
    bool checkpointVisitRecorded_ = false;
    bool lastEnabledValue_ = false;
    float bufferLengthSeconds_ = 0;
};

class TrafficGroupTriggerState : public IObjectState {
public:
    float wasVisitedChangeTime = 0;  ///< When the trigger was first seen crossed.
};

/// Makes a traffic group's trigger uncrossed again when the rewind goes back before the car drove through it.
class TrafficGroupTriggerStateRecorder : public Component, public IObjectStateRecorder {
public:
    IObjectState* ObjectState() override { return &trafficGroupTriggerState_; }
    float BufferLengthSeconds() const override { return bufferLengthSeconds_; }
    void InitObject(float bufferLengthSeconds) override;
    void StartRewind(float time) override { RecordFrame(time); }
    void StopRewind(float time) override;
    void RecordFrame(float time) override;
    void SetFrame(float time) override;
    void Reset() override { trafficGroupWasVisitRecorded_ = false; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    TrafficGroupTriggerState trafficGroupTriggerState_;
    Ref<TrafficGroupTrigger> trafficGroupTrigger_;
    bool trafficGroupWasVisitRecorded_ = false;
    float bufferLengthSeconds_ = 0;
};

class PointOfInterestState : public IObjectState {
public:
    ValueChangeTracker<bool> wasPointVisited;
};

/// Gives a zone of extra time its visited flag back, and with it the bonus it paid or had not yet paid.
class PointOfInterestRecorder : public Component, public IObjectStateRecorder {
public:
    IObjectState* ObjectState() override { return &pointState_; }
    float BufferLengthSeconds() const override { return bufferLengthSeconds_; }
    void InitObject(float bufferLengthSeconds) override;
    void StartRewind(float time) override { RecordChange(time); }
    /// Also forgets the visits of the abandoned future, so that later ones stay in time order.
    void StopRewind(float time) override;
    void RecordFrame(float time) override { RecordChange(time); }
    void SetFrame(float time) override;
    void Reset() override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Register();
    Routine WaitForGameStateRecorder();
    void RecordChange(float time);

    PointOfInterestState pointState_;
    Ref<PointOfInterest> point_;
    bool isVisited_ = false;
    bool registered_ = false;
    float bufferLengthSeconds_ = 0;
};

class ComfortState : public IObjectState {
public:
    ValueChangeTracker<float> currentPoints;
    ValueChangeTracker<bool> seatbeltBonusGranted, headLightsBonusGranted, wipersBonusGranted;
    std::vector<EmptyStateRecord> records;
    float madeForBufferLength = -1;

    void RemoveToTime(float time);
};

/// Puts the comfort score and its three bonuses back to what they were at the rewound time.
class ComfortStateRecorder : public IntervalFrameRecorder<EmptyStateRecord> {
public:
    IObjectState* ObjectState() override { return &comfortState_; }
    void InitObject(float bufferLengthSeconds) override;
    void RecordFrame(float time) override;
    void StartRewind(float time) override;
    void SetFrame(float time) override;
    void StopRewind(float time) override;
    /// Also forgets the last attempt's changes, and starts the lists again from the score as it stands.
    void Reset() override;
    void RestartClear();
    void InitVariables();

protected:
    std::vector<EmptyStateRecord>& Records() override { return comfortState_.records; }
    void SetRecordValue(float time, EmptyStateRecord& record) override { record.FrameTime = time; }
    void SetObjectState(const EmptyStateRecord&, const EmptyStateRecord*, float) override {}
    bool RegistersOnCreate() const override { return false; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void RecordChanges(float time);
    void ReadLastSeen();

    ComfortState comfortState_;
    Ref<ComfortPoints> comfort_;
    float currentPoints_ = 0;
    bool seatbeltBonusGranted_ = false, headLightsBonusGranted_ = false, wipersBonusGranted_ = false;
};

}  // namespace game

namespace platform {
class AudioSource;
class RigidBody;
}  // namespace platform

namespace game {

class RigidbodyStateRecord : public IFrameRecord {
public:
    float bodyPositionX = 0, bodyPositionY = 0, bodyPositionZ = 0;  ///< Local.
    float bodyRotationX = 0, bodyRotationY = 0, bodyRotationZ = 0, bodyRotationW = 1;
    float velocityX = 0, velocityY = 0, velocityZ = 0;
    float angularVelocityX = 0, angularVelocityY = 0, angularVelocityZ = 0;
};

class RigidbodyState : public IObjectState {
public:
    std::vector<RigidbodyStateRecord> records;
};

/// Gives a loose physics object of a level, a cone or a barrier, its pose and velocities back.
class RigidbodyStateRecorder : public IntervalFrameRecorder<RigidbodyStateRecord> {
public:
    IObjectState* ObjectState() override { return &state_; }
    void InitObject(float bufferLengthSeconds) override;
    /// Only when there is a body to record.
    void RecordFrame(float time) override;

protected:
    std::vector<RigidbodyStateRecord>& Records() override { return state_.records; }
    void SetRecordValue(float time, RigidbodyStateRecord& record) override;
    void SetObjectState(const RigidbodyStateRecord& record, const RigidbodyStateRecord* next, float p) override;

private:
    void OnCreate() override;

    RigidbodyState state_;
    Ref<RigidBody> rigBody_;
};

/// One entry into a zone (true) or exit from it (false), at a game time.
struct AnimState {
    bool animStat = false;
    float time = 0;

    bool operator==(const AnimState&) const = default;
};

class AnimationState : public IObjectState {
public:
    ValueChangeTracker<AnimState> list;
};

/// A level object that opens while anything is inside its trigger zone and closes once the zone is empty, such as a
/// barrier, put back into the pose it had at the rewound time. Its animation graph has the rest state `startState`,
/// the equally long states `open` and `close`, and the triggers "OnEntry" and "OnExit" that start them.
class AnimationStateRecorder : public Component, public IObjectStateRecorder {
public:
    std::string startState = "Start";
    std::string open = "Otwieranie";
    std::string close = "Zamykanie";
    float animLenght = 1;  ///< Seconds of one animation; taken from the graph's first clip.

    /// Where a pose stands at a time: the state, and how far it has run.
    struct Pose {
        bool opening = false;
        float normalizedTime = 1;
    };
    /// The pose at `time` of an object whose animations take `length` seconds; none while the toggles of the
    /// changes leave it as it is. A toggle that comes while an animation runs takes effect when that one has ended.
    static std::optional<Pose> PoseAt(const ValueChangeTracker<AnimState>& changes, float length, float time);

    /// Something entered the zone.
    void AnimationStart();
    /// Something left it.
    void AnimationBack();

    IObjectState* ObjectState() override { return &animationStart_; }
    float BufferLengthSeconds() const override { return 0; }
    void InitObject(float bufferLengthSeconds) override;
    void StartRewind(float) override {}
    void StopRewind(float time) override;
    void RecordFrame(float) override {}
    void SetFrame(float time) override;
    void Reset() override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider&) override { AnimationStart(); }
    void OnTriggerExit(Collider&) override { AnimationBack(); }
    void Register();
    float Now() const;

    Ref<AnimationMachine> craneAnim_;
    AnimationState animationStart_;
    int inZone_ = 0;
    bool registered_ = false;
};

class AudioSourceStateRecord : public IFrameRecord {
public:
    float Volume = 1, Pitch = 1;
};

class AudioSourceState : public IObjectState {
public:
    std::vector<AudioSourceStateRecord> records;
};

/// Gives a looping sound of a level its volume and pitch back.
class AudioSourceStateRecorder : public IntervalFrameRecorder<AudioSourceStateRecord> {
public:
    IObjectState* ObjectState() override { return &state_; }
    void InitObject(float bufferLengthSeconds) override;
    /// Only when there is a sound to record.
    void RecordFrame(float time) override;

protected:
    std::vector<AudioSourceStateRecord>& Records() override { return state_.records; }
    void SetRecordValue(float time, AudioSourceStateRecord& record) override;
    void SetObjectState(const AudioSourceStateRecord& record, const AudioSourceStateRecord* next, float p) override;

private:
    void OnCreate() override;

    AudioSourceState state_;
    Ref<AudioSource> audioSource_;
};

}  // namespace game
