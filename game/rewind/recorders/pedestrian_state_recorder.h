#pragma once

#include "game/rewind/recording/object_state_recorder.h"
#include "game/rewind/recording/value_change_tracker.h"
#include "game/traffic/road_graph.h"

namespace game {

class PedestrianBehaviour;

class PedestrianStateRecord : public IFrameRecord {
public:
    float positionX = 0, positionY = 0, positionZ = 0;
    float rotationX = 0, rotationY = 0, rotationZ = 0, rotationW = 1;
};

class PedestrianState : public IObjectState {
public:
    std::vector<PedestrianStateRecord> records;
    ValueChangeTracker<bool> isActive, initialized, crashed;
    ValueChangeTracker<float> velocity, invisibleStartTime, animationTime;
    ValueChangeTracker<int> nextGroup, animatorState;
    ValueChangeTracker<Ref<TrafficLineGroup>> currentGroup;
    ValueChangeTracker<std::shared_ptr<TrafficPointData>> currentPoint, nextPoint;
    float madeForBufferLength = -1;

    void RemoveToTime(float time);
};

/// Sits on a pedestrian's pool slot, whose first child is the pedestrian. Its history survives the despawn, so a
/// rewind brings back those who had gone or been knocked over, and replays their walk where it was.
class PedestrianStateRecorder : public PoolSlotRecorder<PedestrianStateRecord, PedestrianState> {
public:
    void RecordFrame(float time) override;
    void StartRewind(float time) override;
    void SetFrame(float time) override;
    void StopRewind(float time) override;

    void InitVariables();

protected:
    void SetRecordValue(float time, PedestrianStateRecord& record) override;
    void SetObjectState(const PedestrianStateRecord& record, const PedestrianStateRecord* next, float p) override;

private:
    void OnCreate() override;
    bool PedestrianIsActive() const;
    void RecordChanges(float time);
    void ReadLastSeen();

    Ref<Object> object_;
    Ref<PedestrianBehaviour> pedestrianBehaviour_;
    bool isActive_ = false, initialized_ = false, crashed_ = false;
    float velocity_ = 0, invisibleStartTime_ = 0, animationTime_ = 0;
    int nextGroup_ = 0, animatorState_ = 0;
    Ref<TrafficLineGroup> currentGroup_;
    std::shared_ptr<TrafficPointData> currentPoint_, nextPoint_;
};

}  // namespace game
