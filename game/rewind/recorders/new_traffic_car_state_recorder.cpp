/*
 * Records a pooled traffic car and puts it back when the level is rewound. Poses go into a ring of
 * timed samples, while behaviour values go into change lists that gain an entry when a value
 * differs from its last-seen member. RecordFrame feeds both stores. During a rewind SetFrame
 * restores the behaviour first and then lets the base class choose and blend samples, because
 * posing needs an active, initialised car. StopRewind drops the entries past the chosen moment and
 * refreshes the last-seen members, so recording can go on from there.
 */
#include "game/rewind/recorders/new_traffic_car_state_recorder.h"

#include "game/rewind/game_state_recorder.h"
#include "game/traffic/car_body.h"
#include "game/traffic/crossing.h"
#include "game/traffic/route_wrapper.h"
#include "game/traffic/traffic_car.h"
#include "game/traffic/traffic_manager.h"
#include "platform/physics/rigid_body.h"

namespace game {

namespace {

// Must not exceed the length of the wheel arrays in NewTrafficCarStateRecord, which hold four
// entries each.
constexpr int kWheels = 4;

/// Whether the recorded copy of a route no longer matches the car's.
bool RouteDiffers(const TrafficPoints& copy, const TrafficPoints& route) {
    // Compares the length and the two end points, so the cost per frame does not grow with the
    // route. A route of the same length and ends but with other points between counts as
    // unchanged.
    if (copy.size() != route.size()) return true;
    // Both are empty here. The test also keeps front() and back() below from being called on an
    // empty container.
    if (copy.empty()) return false;
    return copy.front() != route.front() || copy.back() != route[copy.size() - 1];
}

}  // namespace

// A new change list has to be added here as well, or its entries from the abandoned future outlive
// a rewind. RestartClear passes -1, which lies before the entries seeded at time 0. The ring of
// records is not touched; RestartClear blanks it separately.
void NewTrafficCarState::RemoveToTime(float time) {
    carActive.RemoveToTime(time), initialized.RemoveToTime(time), crashedChanges.RemoveToTime(time);
    breaking.RemoveToTime(time), triggeredChanges.RemoveToTime(time), currentRoute.RemoveToTime(time);
    currentPathGroupChanges.RemoveToTime(time), currentCrossRoadDecisionIndexChanges.RemoveToTime(time);
    onCrossroadChanges.RemoveToTime(time), waitingOnCrossRoadChanges.RemoveToTime(time);
    nextCrossroadDirectionChanges.RemoveToTime(time), currentTrafficCrossing.RemoveToTime(time);
    turnDirection.RemoveToTime(time), sign.RemoveToTime(time), checkForSign.RemoveToTime(time);
    signTime.RemoveToTime(time), startSpawnPoint.RemoveToTime(time), startRoute.RemoveToTime(time);
    currentGroup.RemoveToTime(time);
}

void NewTrafficCarStateRecorder::OnCreate() {
    // A slot without a child leaves the three references null, and RecordFrame and
    // SetBehaviourState then return at once.
    if (Owner().ChildCount() > 0) {
        carObject_ = &Owner().Child(0);
        carBehaviour_ = carObject_->Get<TrafficCarBehaviour>();
        carVisual_ = carObject_->Get<TrafficCarVisualUpdate>();
    }
    // Registers nothing at this point, since PoolSlotRecorder answers false to RegistersOnCreate
    // and waits for the slot to be enabled.
    IntervalFrameRecorder::OnCreate();
}

// Asks the object itself, whereas isCarActive_ holds the answer from the last look. RecordChanges
// compares the two to notice a spawn or a despawn.
bool NewTrafficCarStateRecorder::CarIsActive() const { return carObject_ && carObject_->IsActiveSelf(); }

void NewTrafficCarStateRecorder::InitVariables() {
    if (!carBehaviour_) return;
    const TrafficCarBehaviour& car = *carBehaviour_;
    isCarActive_ = CarIsActive();
    initialized_ = car.Initialized;
    lastCrashed_ = car.Crashed;
    breaking_ = car.Braking;
    lastTriggered_ = car.Triggered;
    // The route and the values held by the route wrapper start from fixed defaults instead of
    // being read. The first RecordChanges on an active car adds an entry for those that differ,
    // such as a path group of 2 against the 0 set here.
    currentRoute_.clear();
    lastPathGroup_ = 0;
    lastCrossroadDecisionIndex_ = car.LastDecisionIndex;
    lastOnCrossroad_ = car.OnCrossroad;
    lastWaitingOnCrossroad_ = car.WaitingOnCrossroad;
    lastNextCrosroadDirection_ = -1;
    lastCrossing_ = nullptr;
    currentDirection_ = Direction::None;
    sign_ = car.Sign, checkForSign_ = car.CheckForSign, signTime_ = car.SignTime;
    startSpawnPoint_ = nullptr, startRoute_ = nullptr, currentGroup_ = nullptr;

    NewTrafficCarState& s = state_;
    // The entries at time 0 give each list a value that holds until its first real change.
    s.carActive.AddChange(0, isCarActive_), s.initialized.AddChange(0, initialized_);
    s.crashedChanges.AddChange(0, lastCrashed_), s.breaking.AddChange(0, breaking_);
    s.triggeredChanges.AddChange(0, lastTriggered_), s.currentRoute.AddChange(0, currentRoute_);
    s.currentPathGroupChanges.AddChange(0, lastPathGroup_);
    s.currentCrossRoadDecisionIndexChanges.AddChange(0, lastCrossroadDecisionIndex_);
    s.onCrossroadChanges.AddChange(0, lastOnCrossroad_),
        s.waitingOnCrossRoadChanges.AddChange(0, lastWaitingOnCrossroad_);
    s.nextCrossroadDirectionChanges.AddChange(0, lastNextCrosroadDirection_);
    s.currentTrafficCrossing.AddChange(0, lastCrossing_), s.turnDirection.AddChange(0, currentDirection_);
    s.sign.AddChange(0, sign_), s.checkForSign.AddChange(0, checkForSign_), s.signTime.AddChange(0, signTime_);
    s.startSpawnPoint.AddChange(0, startSpawnPoint_), s.startRoute.AddChange(0, startRoute_);
    s.currentGroup.AddChange(0, currentGroup_);
}

void NewTrafficCarStateRecorder::RecordFrame(float time) {
    if (!carBehaviour_) return;
    // Tests the last-seen flags, before RecordChanges updates them. In the frame of a spawn
    // isCarActive_ is still false, so this is skipped and the forced sample in RecordChanges is
    // the only one taken.
    if (isCarActive_ && initialized_) IntervalFrameRecorder::RecordFrame(time);
    RecordChanges(time);
}

void NewTrafficCarStateRecorder::StartRewind(float time) {
    // The base stores a sample whatever the interval, so the window ends at the present pose. With
    // an interval of 0.3 s, up to that much of the latest movement would otherwise have no sample.
    IntervalFrameRecorder::StartRewind(time);
    if (carBehaviour_) RecordChanges(time);
}

// Adds an entry only on a difference and keeps lastSeen equal to the newest entry. Values 3, 3, 5
// seen in three frames, with 3 already last seen, give one entry, for the 5. The comparison is
// exact, so a float that changes each frame gains an entry each frame.
template <class T, class U>
static void Watch(ValueChangeTracker<T>& list, T& lastSeen, const U& now, float time) {
    if (lastSeen == now) return;
    lastSeen = now;
    list.AddChange(time, lastSeen);
}

void NewTrafficCarStateRecorder::RecordChanges(float time) {
    TrafficCarBehaviour& car = *carBehaviour_;
    NewTrafficCarState& s = state_;
    if (CarIsActive() != isCarActive_) {
        isCarActive_ = CarIsActive();
        s.carActive.AddChange(time, isCarActive_);
        // Forced, because the slot's newest sample may belong to the car's earlier life. It also
        // moves the schedule: a spawn at 5.03 s with an interval of 0.1 s makes the next sample
        // due at 5.13 s.
        if (isCarActive_) RecordFrameAtInterval(time, true);
    }
    // Watched before the activity test, so that a change of this flag is noted on an inactive car
    // too.
    Watch(s.initialized, initialized_, car.Initialized, time);
    // The remaining lists stand still while the car is inactive and keep their last value.
    if (!CarIsActive()) return;
    Watch(s.crashedChanges, lastCrashed_, car.Crashed, time);
    Watch(s.breaking, breaking_, car.Braking, time);
    Watch(s.triggeredChanges, lastTriggered_, car.Triggered, time);
    if (RouteDiffers(currentRoute_, car.Route)) {
        currentRoute_ = car.Route;
        s.currentRoute.AddChange(time, currentRoute_);
        if (currentRoute_.empty()) Log::Write(LogLevel::Warning, "aaaa", Owner().Path());
    }
    // May be null. The lists fed from the wrapper then get no entry and their last-seen members
    // stay as they are.
    const Ref<RouteWrapperBase> wrapper = car.RouteWrapper;
    if (wrapper) Watch(s.currentPathGroupChanges, lastPathGroup_, wrapper->currentGroupOnPath, time);
    Watch(s.currentCrossRoadDecisionIndexChanges, lastCrossroadDecisionIndex_, car.LastDecisionIndex, time);
    Watch(s.onCrossroadChanges, lastOnCrossroad_, car.OnCrossroad, time);
    Watch(s.waitingOnCrossRoadChanges, lastWaitingOnCrossroad_, car.WaitingOnCrossroad, time);
    if (wrapper) {
        Watch(s.nextCrossroadDirectionChanges, lastNextCrosroadDirection_, wrapper->nextCrossroadDirection, time);
        Watch(s.currentTrafficCrossing, lastCrossing_, wrapper->lastCrossing, time);
    }
    Watch(s.turnDirection, currentDirection_, car.CarTurnDirection, time);
    Watch(s.sign, sign_, car.Sign, time);
    Watch(s.checkForSign, checkForSign_, car.CheckForSign, time);
    Watch(s.signTime, signTime_, car.SignTime, time);
    // The pointer form of dynamic_cast gives null for another wrapper type as well as for a null
    // input, so one test covers both cases.
    if (const auto* v2 = dynamic_cast<const RouteWrapperTraffic_v2*>(wrapper ? &*wrapper : nullptr)) {
        Watch(s.startSpawnPoint, startSpawnPoint_, v2->StartingSpawnPoint, time);
        Watch(s.startRoute, startRoute_, v2->StartingTrafficRoute, time);
        Watch(s.currentGroup, currentGroup_, v2->currentGroup, time);
    }
}

void NewTrafficCarStateRecorder::SetRecordValue(float time, NewTrafficCarStateRecord& record) {
    record.FrameTime = time;
    const TrafficCarBehaviour& car = *carBehaviour_;
    const Vector3 position = car.CarPosition;
    // The rotation comes from CarTransform when there is one, and SetObjectState picks the object
    // to write to by the same test.
    const Quaternion rotation = car.CarTransform ? car.CarTransform->Rotation() : carObject_->Rotation();
    record.carPositionX = position.x, record.carPositionY = position.y, record.carPositionZ = position.z;
    record.carRotationX = rotation.x, record.carRotationY = rotation.y, record.carRotationZ = rotation.z;
    record.carRotationW = rotation.w;
    // Records are overwritten in place, so without a rigid body these fields keep what the slot
    // held before. SetObjectState reads them only when there is a body.
    if (car.CarRigidbody) {
        const Vector3 velocity = car.CarRigidbody->Velocity(), angular = car.CarRigidbody->AngularVelocity();
        record.velocityX = velocity.x, record.velocityY = velocity.y, record.velocityZ = velocity.z;
        record.angularVelocityX = angular.x, record.angularVelocityY = angular.y, record.angularVelocityZ = angular.z;
    }
    if (!carVisual_) return;
    // Bounded by the record's arrays and by the wheels present: of six transforms the first four
    // are stored, and with two the loop ends after index 1.
    for (int i = 0; i < kWheels && i < Count(carVisual_->wheelTransforms); ++i) {
        if (const Ref<Object> wheel = carVisual_->wheelTransforms[i]) {
            const Quaternion local = wheel->LocalRotation();
            record.wheelsRotationsX[i] = local.x, record.wheelsRotationsY[i] = local.y;
            record.wheelsRotationsZ[i] = local.z, record.wheelsRotationsW[i] = local.w;
        }
    }
}

void NewTrafficCarStateRecorder::SetObjectState(const NewTrafficCarStateRecord& record,
                                                const NewTrafficCarStateRecord* next, float p) {
    // Relies on SetBehaviourState having already set the active state and Initialized for this
    // time. A car that was not yet spawned or not initialised then is left unposed.
    if (!CarIsActive() || !carBehaviour_ || !carBehaviour_->Initialized) return;
    TrafficCarBehaviour& car = *carBehaviour_;
    Vector3 position(record.carPositionX, record.carPositionY, record.carPositionZ);
    Quaternion rotation(record.carRotationX, record.carRotationY, record.carRotationZ, record.carRotationW);
    // Without a later sample the recorded pose is used as it is. Otherwise p is the share of the
    // gap passed: samples at 10.0 and 10.1 s with time 10.025 give 0.25, so an x going from 4 to 8
    // becomes 5.
    if (next) {
        position = BlendPosition(position, Vector3(next->carPositionX, next->carPositionY, next->carPositionZ), p);
        rotation = BlendRotation(
            rotation, Quaternion(next->carRotationX, next->carRotationY, next->carRotationZ, next->carRotationW), p);
    }
    Object& body = car.CarTransform ? *car.CarTransform : *carObject_;
    body.SetPosition(position);
    body.SetRotation(rotation);
    if (car.CarRigidbody) {
        // Velocities are taken from the earlier sample without blending.
        car.CarRigidbody->SetVelocity(Vector3(record.velocityX, record.velocityY, record.velocityZ));
        car.CarRigidbody->SetAngularVelocity(
            Vector3(record.angularVelocityX, record.angularVelocityY, record.angularVelocityZ));
    }
    if (!carVisual_) return;
    for (int i = 0; i < kWheels && i < Count(carVisual_->wheelTransforms); ++i) {
        const Ref<Object> wheel = carVisual_->wheelTransforms[i];
        if (!wheel) continue;
        Quaternion local(record.wheelsRotationsX[i], record.wheelsRotationsY[i], record.wheelsRotationsZ[i],
                         record.wheelsRotationsW[i]);
        if (next) {
            // These are rotations relative to the parent, blended apart from the body's pose. The
            // clamp keeps the result between the two samples.
            local = Slerp(local,
                          Quaternion(next->wheelsRotationsX[i], next->wheelsRotationsY[i], next->wheelsRotationsZ[i],
                                     next->wheelsRotationsW[i]),
                          std::clamp(p, 0.0f, 1.0f));
        }
        wheel->SetLocalRotation(local);
    }
}

void NewTrafficCarStateRecorder::SetFrame(float time) {
    // Must come before the base call, which ends in SetObjectState and its test of the active
    // state and Initialized.
    SetBehaviourState(time);
    IntervalFrameRecorder::SetFrame(time);
}

void NewTrafficCarStateRecorder::SetBehaviourState(float time) {
    if (!carObject_ || !carBehaviour_) return;
    const NewTrafficCarState& s = state_;
    // Done before the other values are written, so that the recorded ones have the last word over
    // any set by the activation.
    carObject_->SetActive(s.carActive.GetValue(time));
    TrafficCarBehaviour& car = *carBehaviour_;
    car.Initialized = s.initialized.GetValue(time);
    car.WaitingOnCrossroad = s.waitingOnCrossRoadChanges.GetValue(time);
    car.OnCrossroad = s.onCrossroadChanges.GetValue(time);
    // Being on the crossroad wins: if both flags were recorded as true, the car comes back as
    // crossing and not waiting.
    if (car.OnCrossroad) car.WaitingOnCrossroad = false;
    car.Crashed = s.crashedChanges.GetValue(time);
    car.Triggered = s.triggeredChanges.GetValue(time);
    car.LastDecisionIndex = s.currentCrossRoadDecisionIndexChanges.GetValue(time);
    car.Braking = s.breaking.GetValue(time);
    car.CarTurnDirection = s.turnDirection.GetValue(time);
    // The stop-sign wait goes back too, or a rewound car keeps the sign state of the abandoned future.
    car.Sign = s.sign.GetValue(time);
    car.CheckForSign = s.checkForSign.GetValue(time);
    car.SignTime = s.signTime.GetValue(time);
    const Ref<RouteWrapperBase> wrapper = car.RouteWrapper;
    if (!wrapper) return;
    const TrafficPoints route = s.currentRoute.GetValue(time);
    // Called before the wrapper's own values are written, so that those recorded values stand
    // whatever InitRoute sets. An empty route has no last point to pass and is skipped. The car's
    // own Route is left alone until StopRewind.
    if (!route.empty()) wrapper->InitRoute(route.back(), s.currentGroup.GetValue(time));
    wrapper->currentGroupOnPath = s.currentPathGroupChanges.GetValue(time);
    wrapper->nextCrossroadDirection = s.nextCrossroadDirectionChanges.GetValue(time);
    wrapper->lastCrossing = s.currentTrafficCrossing.GetValue(time);
    // The recorded group is not assigned here; it goes in through InitRoute above.
    if (auto* v2 = dynamic_cast<RouteWrapperTraffic_v2*>(&*wrapper)) {
        v2->StartingSpawnPoint = s.startSpawnPoint.GetValue(time);
        v2->StartingTrafficRoute = s.startRoute.GetValue(time);
    }
}

void NewTrafficCarStateRecorder::StopRewind(float time) {
    if (!carObject_ || !carBehaviour_) return;
    TrafficCarBehaviour& car = *carBehaviour_;
    // The active state and the route are fetched from the lists here. The other flags are read
    // from the car, where the last SetFrame left them.
    isCarActive_ = state_.carActive.GetValue(time);
    carObject_->SetActive(isCarActive_);
    initialized_ = car.Initialized;
    // Runs before the early return below, so the manager also hears of cars that end the rewind
    // inactive.
    if (const Ref<TrafficManager> traffic = TrafficManager::Instance()) traffic->UpdateVehicleStatus(car, isCarActive_);
    // Inactive cars are cut too, since their lists may hold a later spawn that will now not have
    // happened.
    state_.RemoveToTime(time);
    if (!isCarActive_) return;
    currentRoute_ = state_.currentRoute.GetValue(time);
    car.Route = currentRoute_;
    // Without this, Watch would compare against values from before the rewind. With decision index
    // 7 then and 3 now, the next frame would add an entry though nothing had changed.
    ReadLastSeen();
    // Comes last, when the route is back and the last-seen members are set, so a watched value
    // that it alters is noted as a new change by the next RecordChanges.
    if (car.Initialized) car.InitAfterTimeRewind();
}

// Covers values held by the car and its wrapper; StopRewind sets the active state, initialized_
// and the route itself. Without a wrapper the last three members keep their earlier values.
void NewTrafficCarStateRecorder::ReadLastSeen() {
    const TrafficCarBehaviour& car = *carBehaviour_;
    lastCrashed_ = car.Crashed, lastWaitingOnCrossroad_ = car.WaitingOnCrossroad;
    lastOnCrossroad_ = car.OnCrossroad, lastTriggered_ = car.Triggered;
    lastCrossroadDecisionIndex_ = car.LastDecisionIndex, breaking_ = car.Braking;
    currentDirection_ = car.CarTurnDirection;
    sign_ = car.Sign, checkForSign_ = car.CheckForSign, signTime_ = car.SignTime;
    if (const Ref<RouteWrapperBase> wrapper = car.RouteWrapper) {
        lastPathGroup_ = wrapper->currentGroupOnPath;
        lastNextCrosroadDirection_ = wrapper->nextCrossroadDirection;
        lastCrossing_ = wrapper->lastCrossing;
    }
}

// Lists the two candidate intervals but not recordInterval, which InitObject derives from them.
REGISTER(NewTrafficCarStateRecorder, Component) { FIELDS(recordIntervalHighPerformance, recordIntervalLowPerformance); }

}  // namespace game
