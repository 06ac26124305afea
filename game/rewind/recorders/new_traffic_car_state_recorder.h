#pragma once

#include <array>

#include "game/rewind/recording/object_state_recorder.h"
#include "game/rewind/recording/value_change_tracker.h"
#include "game/traffic/road_graph.h"

namespace game {

class TrafficCarBehaviour;
class TrafficCarVisualUpdate;
class TrafficCrossing;

/// One sample of a traffic car: its pose, velocities and the local rotations of its four wheels.
class NewTrafficCarStateRecord : public IFrameRecord {
public:
    float velocityX = 0, velocityY = 0, velocityZ = 0;
    float angularVelocityX = 0, angularVelocityY = 0, angularVelocityZ = 0;
    float carPositionX = 0, carPositionY = 0, carPositionZ = 0;
    float carRotationX = 0, carRotationY = 0, carRotationZ = 0, carRotationW = 1;
    std::array<float, 4> wheelsRotationsX{}, wheelsRotationsY{}, wheelsRotationsZ{}, wheelsRotationsW{1, 1, 1, 1};
};

/// Everything that steers a traffic car's behaviour, as it changed.
class NewTrafficCarState : public IObjectState {
public:
    std::vector<NewTrafficCarStateRecord> records;
    ValueChangeTracker<bool> carActive, initialized, crashedChanges, breaking, triggeredChanges;
    ValueChangeTracker<TrafficPoints> currentRoute;
    ValueChangeTracker<int> currentPathGroupChanges, currentCrossRoadDecisionIndexChanges;
    ValueChangeTracker<bool> onCrossroadChanges, waitingOnCrossRoadChanges;
    ValueChangeTracker<int> nextCrossroadDirectionChanges;
    ValueChangeTracker<Ref<TrafficCrossing>> currentTrafficCrossing;
    ValueChangeTracker<Direction> turnDirection;
    ValueChangeTracker<bool> sign, checkForSign;
    ValueChangeTracker<float> signTime;
    ValueChangeTracker<std::shared_ptr<SpawnPoint>> startSpawnPoint;
    ValueChangeTracker<std::shared_ptr<TrafficRoute>> startRoute;
    ValueChangeTracker<Ref<TrafficLineGroup>> currentGroup;
    float madeForBufferLength = -1;

    /// Every list cut at `time`.
    void RemoveToTime(float time);
};

/// Sits on a traffic pool slot, whose first child is the car. Its history survives the car's despawn, so that a
/// rewind brings back cars that had gone, removes cars that came later, and puts every car back on its route.
class NewTrafficCarStateRecorder : public PoolSlotRecorder<NewTrafficCarStateRecord, NewTrafficCarState> {
public:
    void RecordFrame(float time) override;
    void StartRewind(float time) override;
    void SetFrame(float time) override;
    void StopRewind(float time) override;

    /// Seeds every list with the car's present values at time 0.
    void InitVariables();

protected:
    void SetRecordValue(float time, NewTrafficCarStateRecord& record) override;
    void SetObjectState(const NewTrafficCarStateRecord& record, const NewTrafficCarStateRecord* next, float p) override;

private:
    void OnCreate() override;

    void RecordChanges(float time);
    void SetBehaviourState(float time);
    bool CarIsActive() const;
    void ReadLastSeen();

    Ref<Object> carObject_;
    Ref<TrafficCarBehaviour> carBehaviour_;
    Ref<TrafficCarVisualUpdate> carVisual_;

    bool isCarActive_ = false, initialized_ = false, lastCrashed_ = false, breaking_ = false, lastTriggered_ = false;
    TrafficPoints currentRoute_;
    int lastPathGroup_ = 0, lastCrossroadDecisionIndex_ = 0;
    bool lastOnCrossroad_ = false, lastWaitingOnCrossroad_ = false;
    int lastNextCrosroadDirection_ = -1;
    Ref<TrafficCrossing> lastCrossing_;
    Direction currentDirection_ = Direction::None;
    bool sign_ = false, checkForSign_ = false;
    float signTime_ = 0;
    std::shared_ptr<SpawnPoint> startSpawnPoint_;
    std::shared_ptr<TrafficRoute> startRoute_;
    Ref<TrafficLineGroup> currentGroup_;
};

}  // namespace game
