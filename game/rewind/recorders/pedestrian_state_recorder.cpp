/*
 * Records a pooled pedestrian and replays its walk when the level is rewound. Position and
 * rotation are sampled at intervals into a ring, while flags, speed, animation and path points go
 * into change lists whenever they differ from the last-seen members. SetFrame writes the listed
 * values back to the pedestrian and its animation controller, then has the base class pose the
 * body from the samples. StopRewind cuts the lists at the chosen time and reads the last-seen
 * members anew, so recording resumes from the restored state.
 */
#include "game/rewind/recorders/pedestrian_state_recorder.h"

#include "game/rewind/game_state_recorder.h"
#include "game/traffic/pedestrians.h"
#include "platform/animation/animation_machine.h"

namespace game {

namespace {

constexpr float kWalkingSpeed = 0.8f;  ///< Above it the restored pedestrian walks.

// lastSeen mirrors the newest entry of its list, so an unchanged value costs one comparison and no
// storage. It is updated first, and the entry is made from it, already converted to T.
template <class T, class U>
void Watch(ValueChangeTracker<T>& list, T& lastSeen, const U& now, float time) {
    if (lastSeen == now) return;
    lastSeen = now;
    list.AddChange(time, lastSeen);
}

}  // namespace

// Each list must appear here, or a rewind would leave its later entries behind. The sampled poses
// are not cut: SetFrame in the base moves the write position to just after the sample shown, and
// new samples overwrite the later ones.
void PedestrianState::RemoveToTime(float time) {
    isActive.RemoveToTime(time), initialized.RemoveToTime(time), crashed.RemoveToTime(time);
    velocity.RemoveToTime(time), invisibleStartTime.RemoveToTime(time), animationTime.RemoveToTime(time);
    nextGroup.RemoveToTime(time), animatorState.RemoveToTime(time), currentGroup.RemoveToTime(time);
    currentPoint.RemoveToTime(time), nextPoint.RemoveToTime(time);
}

void PedestrianStateRecorder::OnCreate() {
    if (Owner().ChildCount() > 0) {
        // Stays null for a slot without a child; RecordFrame and StopRewind then do nothing.
        object_ = &Owner().Child(0);
        pedestrianBehaviour_ = object_->Get<PedestrianBehaviour>();
    }
    IntervalFrameRecorder::OnCreate();
}

// The live state, false also when there is no child. isActive_ is the state at the last look.
bool PedestrianStateRecorder::PedestrianIsActive() const { return object_ && object_->IsActiveSelf(); }

// Copies the live values into the members that Watch compares with. It leaves isActive_ to the
// callers, InitVariables and StopRewind, which set it beforehand.
void PedestrianStateRecorder::ReadLastSeen() {
    const PedestrianBehaviour& walker = *pedestrianBehaviour_;
    initialized_ = walker.Initialized, crashed_ = walker.Crashed, velocity_ = walker.Velocity;
    invisibleStartTime_ = walker.InvisibleStartTime, nextGroup_ = walker.NextGroup;
    // Without a controller, time and state fall back to 0, and RecordChanges adds no entries to
    // either list.
    animationTime_ = walker.Controller ? walker.Controller->NormalizedTime() : 0;
    animatorState_ = walker.Controller ? walker.Controller->StateHash() : 0;
    currentGroup_ = walker.CurrentGroup, currentPoint_ = walker.CurrentPoint, nextPoint_ = walker.NextPoint;
}

void PedestrianStateRecorder::InitVariables() {
    if (!pedestrianBehaviour_) return;
    isActive_ = PedestrianIsActive();
    ReadLastSeen();
    PedestrianState& s = state_;
    // Time 0 gives each list a starting value, in force until the first change.
    s.isActive.AddChange(0, isActive_), s.initialized.AddChange(0, initialized_), s.crashed.AddChange(0, crashed_);
    s.velocity.AddChange(0, velocity_), s.invisibleStartTime.AddChange(0, invisibleStartTime_);
    s.animationTime.AddChange(0, animationTime_), s.nextGroup.AddChange(0, nextGroup_);
    s.animatorState.AddChange(0, animatorState_), s.currentGroup.AddChange(0, currentGroup_);
    s.currentPoint.AddChange(0, currentPoint_), s.nextPoint.AddChange(0, nextPoint_);
}

void PedestrianStateRecorder::RecordFrame(float time) {
    if (!pedestrianBehaviour_) return;
    // Uses the flags from the previous look. On the frame of a spawn no regular sample is taken,
    // and RecordChanges forces one instead, so the ring does not get two for the same time.
    if (isActive_ && initialized_) IntervalFrameRecorder::RecordFrame(time);
    RecordChanges(time);
}

void PedestrianStateRecorder::RecordChanges(float time) {
    const PedestrianBehaviour& walker = *pedestrianBehaviour_;
    PedestrianState& s = state_;
    if (PedestrianIsActive() != isActive_) {
        isActive_ = PedestrianIsActive();
        s.isActive.AddChange(time, isActive_);
        // Ignores the interval, so that the new life starts with a pose of its own and not with
        // the last one from before the despawn.
        if (isActive_) RecordFrameAtInterval(time, true);
    }
    Watch(s.initialized, initialized_, walker.Initialized, time);
    // Past this point an inactive pedestrian is not watched, and its lists hold their last values.
    if (!isActive_) return;
    Watch(s.crashed, crashed_, walker.Crashed, time);
    Watch(s.velocity, velocity_, walker.Velocity, time);
    Watch(s.invisibleStartTime, invisibleStartTime_, walker.InvisibleStartTime, time);
    // The progress moves on while an animation plays, so this list can grow by an entry per frame,
    // unlike the flags.
    if (walker.Controller) Watch(s.animationTime, animationTime_, walker.Controller->NormalizedTime(), time);
    Watch(s.nextGroup, nextGroup_, walker.NextGroup, time);
    if (walker.Controller) Watch(s.animatorState, animatorState_, walker.Controller->StateHash(), time);
    Watch(s.currentGroup, currentGroup_, walker.CurrentGroup, time);
    Watch(s.currentPoint, currentPoint_, walker.CurrentPoint, time);
    Watch(s.nextPoint, nextPoint_, walker.NextPoint, time);
}

void PedestrianStateRecorder::StartRewind(float time) {
    IntervalFrameRecorder::StartRewind(time);
    if (!pedestrianBehaviour_) return;
    RecordChanges(time);
    // Called after the last changes are noted, so nothing it does to the pedestrian enters the
    // history.
    pedestrianBehaviour_->OnStartTimeRewind();
}

void PedestrianStateRecorder::SetRecordValue(float time, PedestrianStateRecord& record) {
    record.FrameTime = time;
    const Vector3 position = pedestrianBehaviour_->PedestrianPosition;
    const Quaternion rotation = object_->Rotation();
    record.positionX = position.x, record.positionY = position.y, record.positionZ = position.z;
    record.rotationX = rotation.x, record.rotationY = rotation.y, record.rotationZ = rotation.z;
    record.rotationW = rotation.w;
}

void PedestrianStateRecorder::SetObjectState(const PedestrianStateRecord& record, const PedestrianStateRecord* next,
                                             float p) {
    // SetFrame has restored both flags for this time before the base calls in here. Someone absent
    // or not initialised at that time is not moved.
    if (!PedestrianIsActive() || !pedestrianBehaviour_ || !pedestrianBehaviour_->Initialized) return;
    Vector3 position(record.positionX, record.positionY, record.positionZ);
    Quaternion rotation(record.rotationX, record.rotationY, record.rotationZ, record.rotationW);
    // next is null when no later sample follows. Otherwise p runs from 0 at this sample to 1 at
    // the next: a third of the way from z = 3 to z = 6 gives 4.
    if (next) {
        position = BlendPosition(position, Vector3(next->positionX, next->positionY, next->positionZ), p);
        rotation =
            BlendRotation(rotation, Quaternion(next->rotationX, next->rotationY, next->rotationZ, next->rotationW), p);
    }
    Object& body = pedestrianBehaviour_->PedestrianTransform ? *pedestrianBehaviour_->PedestrianTransform : *object_;
    body.SetPosition(position);
    body.SetRotation(rotation);
}

void PedestrianStateRecorder::SetFrame(float time) {
    if (object_ && pedestrianBehaviour_) {
        const PedestrianState& s = state_;
        // Activated first, because the controller is driven below only if it is active and
        // enabled.
        object_->SetActive(s.isActive.GetValue(time));
        PedestrianBehaviour& walker = *pedestrianBehaviour_;
        walker.Initialized = s.initialized.GetValue(time);
        // The restored values pass through the last-seen members, which therefore follow the
        // rewind frame by frame.
        crashed_ = s.crashed.GetValue(time), velocity_ = s.velocity.GetValue(time);
        invisibleStartTime_ = s.invisibleStartTime.GetValue(time), animationTime_ = s.animationTime.GetValue(time);
        nextGroup_ = s.nextGroup.GetValue(time), animatorState_ = s.animatorState.GetValue(time);
        currentGroup_ = s.currentGroup.GetValue(time), currentPoint_ = s.currentPoint.GetValue(time);
        nextPoint_ = s.nextPoint.GetValue(time);
        walker.Crashed = crashed_, walker.Velocity = velocity_;
        walker.InvisibleStartTime = invisibleStartTime_, walker.NextGroup = nextGroup_;
        if (walker.Controller && walker.Controller->IsActiveAndEnabled()) {
            // The comparison is strict: a speed of exactly 0.8 gives false, 0.9 gives true.
            walker.Controller->SetBool("Move", velocity_ > kWalkingSpeed);
            // State and progress were recorded in separate lists, and both are looked up for the
            // same time, so the animation resumes at the recorded point of the recorded state.
            walker.Controller->Play(animatorState_, animationTime_);
        }
        walker.CurrentGroup = currentGroup_, walker.CurrentPoint = currentPoint_, walker.NextPoint = nextPoint_;
    }
    // Comes last, since the base's posing step checks the active state and Initialized set above.
    IntervalFrameRecorder::SetFrame(time);
}

void PedestrianStateRecorder::StopRewind(float time) {
    if (!object_ || !pedestrianBehaviour_) return;
    PedestrianBehaviour& walker = *pedestrianBehaviour_;
    isActive_ = state_.isActive.GetValue(time);
    object_->SetActive(isActive_);
    // Takes the flag as the last SetFrame left it on the pedestrian.
    initialized_ = walker.Initialized;
    if (const Ref<PedestrianManager> manager = PedestrianManager::Instance()) {
        // Told of both outcomes, active or not, which is why this stands before the early return.
        manager->UpdatePedestrianStatus(walker, isActive_);
    }
    // Also needed for an inactive pedestrian, whose lists may still hold a spawn later than this
    // time.
    state_.RemoveToTime(time);
    if (!isActive_) return;
    ReadLastSeen();
    // Follows ReadLastSeen, so watched values that it changes differ from the members and get an
    // entry on the next recorded frame.
    if (walker.Initialized) walker.InitAfterTimeRewind();
}

REGISTER(PedestrianStateRecorder, Component) { FIELDS(recordIntervalHighPerformance, recordIntervalLowPerformance); }

}  // namespace game
