/*
 * Lets a rewind put level objects back to an earlier moment: route points, triggers, bonus zones,
 * the comfort score, animated barriers, loose bodies and sounds. Flags and scores are kept as
 * moments of change: sampling compares the live value with the last one seen and notes a
 * difference, SetFrame writes the value for a given time back, and StopRewind drops what lay after
 * the chosen time. Bodies and sounds are sampled into a ring of records through
 * IntervalFrameRecorder instead. The animated object differs from both, as its zone events write
 * the list and its pose is computed from them. The last-seen values must follow every restore, or
 * the next sample would take the rewind itself for a change.
 */
#include "game/rewind/recorders/level_object_recorders.h"

#include "game/goals/route/checkpoint.h"
#include "game/goals/route/waypoint.h"
#include "game/goals/route/waypoint_manager.h"
#include "game/goals/scores/comfort_points.h"
#include "game/rewind/game_state_recorder.h"
#include "game/session/game_manager.h"
#include "game/session/set_pieces/points_of_interest.h"
#include "game/traffic/traffic_manager.h"
#include "platform/animation/animation_machine.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigid_body.h"

namespace game {

namespace {

/// The visit test shared by waypoints and checkpoints: true when the visited flag changed.
bool RestoreVisit(Waypoint& waypoint, float visitTime, float time) {
    // The moment of the visit itself counts as visited: with a visit at 12.5, time 12.5 gives true
    // and 12.4 gives false.
    const bool visited = time >= visitTime;
    // SetFrame may ask for the same answer many times during one rewind; leaving here keeps the
    // manager from being told when nothing changed.
    if (waypoint.IsVisited() == visited) return false;
    waypoint.SetIsVisited(visited);
    // The flag is already set at this point, so a manager that looks at the waypoint sees its new
    // state.
    if (const Ref<WaypointManager> manager = WaypointManager::Instance()) manager->WaypointStateChanged(waypoint);
    return true;
}

}  // namespace

// ---- Waypoints

void WaypointStateRecorder::OnCreate() {
    if (!GameStateRecorder::Instance() || !GameStateRecorder::RecordingEnabled()) return;
    waypoint_ = Owner().Get<Waypoint>();
    RegisterWithRewind(*this);
}

void WaypointStateRecorder::OnDestroy() { DeregisterFromRewind(*this); }

void WaypointStateRecorder::InitObject(float bufferLengthSeconds) {
    bufferLengthSeconds_ = bufferLengthSeconds;
    waypointState_ = WaypointState();
}

// Works as a latch: the first sample that finds the waypoint visited fixes the time, and later
// samples leave it alone. The time is that of the sample, not of the exact crossing. StartRewind
// calls this too, so a visit since the last sample is still caught before the rewind moves away
// from it.
void WaypointStateRecorder::RecordFrame(float time) {
    if (!waypoint_ || waypointVisitRecorded_ || !waypoint_->IsVisited()) return;
    waypointState_.waypointChangeTime = time;
    waypointVisitRecorded_ = true;
}

// The latch stays set while rewinding, so moving back before the visit and then forward again
// within one rewind marks the waypoint visited again.
void WaypointStateRecorder::SetFrame(float time) {
    if (waypoint_ && waypointVisitRecorded_) RestoreVisit(*waypoint_, waypointState_.waypointChangeTime, time);
}

// If the rewind ended before the visit, the latch opens so that the next pass gets a new time. If
// the waypoint is still visited, the stored time still holds and must stay.
void WaypointStateRecorder::StopRewind(float) {
    if (waypoint_ && !waypoint_->IsVisited() && waypointVisitRecorded_) waypointVisitRecorded_ = false;
}

// ---- Checkpoints

void CheckpointStateRecorder::OnCreate() {
    if (!GameStateRecorder::Instance() || !GameStateRecorder::RecordingEnabled()) return;
    checkpoint_ = Owner().Get<Checkpoint>();
    // Starting from false means that a checkpoint found enabled at the first sample is written to
    // the list as a change.
    lastEnabledValue_ = false;
    RegisterWithRewind(*this);
}

void CheckpointStateRecorder::OnDestroy() { DeregisterFromRewind(*this); }

void CheckpointStateRecorder::InitObject(float bufferLengthSeconds) {
    bufferLengthSeconds_ = bufferLengthSeconds;
    checkpointState_ = CheckpointState();
    checkpointState_.scriptEnabledChanges = ValueChangeTracker<bool>(false);
}

// The same latch as for waypoints, split off because both RecordFrame and StartRewind need it.
void CheckpointStateRecorder::RecordVisit(float time) {
    if (!checkpoint_ || checkpointVisitRecorded_ || !checkpoint_->IsVisited()) return;
    checkpointState_.waypointChangeTime = time;
    checkpointVisitRecorded_ = true;
}

void CheckpointStateRecorder::RecordFrame(float time) {
    RecordVisit(time);
    // Unlike the visit, the enabled state may go back and forth, so each difference seen by a
    // sample gets its own entry instead of one stored time.
    if (checkpoint_ && checkpoint_->IsEnabled() != lastEnabledValue_) {
        lastEnabledValue_ = checkpoint_->IsEnabled();
        checkpointState_.scriptEnabledChanges.AddChange(time, lastEnabledValue_);
    }
}

void CheckpointStateRecorder::StartRewind(float time) { RecordVisit(time); }

void CheckpointStateRecorder::SetFrame(float time) {
    // Until a visit has been recorded, neither the visited flag nor the enabled state is touched.
    if (!checkpoint_ || !checkpointVisitRecorded_) return;
    RestoreVisit(*checkpoint_, checkpointState_.waypointChangeTime, time);
    // Comes after RestoreVisit, which may notify the waypoint manager: being the last write, the
    // recorded enabled state stands whatever the manager did in response.
    checkpoint_->SetEnabled(checkpointState_.scriptEnabledChanges.GetValue(time));
}

void CheckpointStateRecorder::StopRewind(float time) {
    if (!checkpoint_) return;
    if (!checkpoint_->IsVisited() && checkpointVisitRecorded_) checkpointVisitRecorded_ = false;
    // The switchings of the abandoned future go, or later ones would be appended out of time order.
    checkpointState_.scriptEnabledChanges.RemoveToTime(time);
    // Taken from the live checkpoint, because the old value may belong to the dropped future and
    // would make the next sample miss a change or invent one.
    lastEnabledValue_ = checkpoint_->IsEnabled();
}

void CheckpointStateRecorder::Reset() {
    checkpointVisitRecorded_ = false;
    lastEnabledValue_ = false;
    checkpointState_.scriptEnabledChanges.RemoveToTime(0);
}

// ---- Traffic group triggers

void TrafficGroupTriggerStateRecorder::OnCreate() {
    if (!GameStateRecorder::Instance() || !GameStateRecorder::RecordingEnabled()) return;
    trafficGroupTrigger_ = Owner().Get<TrafficGroupTrigger>();
    RegisterWithRewind(*this);
}

void TrafficGroupTriggerStateRecorder::OnDestroy() { DeregisterFromRewind(*this); }

void TrafficGroupTriggerStateRecorder::InitObject(float bufferLengthSeconds) {
    bufferLengthSeconds_ = bufferLengthSeconds;
    trafficGroupTriggerState_ = TrafficGroupTriggerState();
}

// Latches the first sample that sees the trigger crossed, as for waypoints, but the flag is a
// plain member here and no manager is told when it is restored.
void TrafficGroupTriggerStateRecorder::RecordFrame(float time) {
    if (!trafficGroupTrigger_ || trafficGroupWasVisitRecorded_ || !trafficGroupTrigger_->wasVisited) return;
    trafficGroupTriggerState_.wasVisitedChangeTime = time;
    trafficGroupWasVisitRecorded_ = true;
}

void TrafficGroupTriggerStateRecorder::SetFrame(float time) {
    if (trafficGroupTrigger_ && trafficGroupWasVisitRecorded_)
        trafficGroupTrigger_->wasVisited = time >= trafficGroupTriggerState_.wasVisitedChangeTime;
}

void TrafficGroupTriggerStateRecorder::StopRewind(float) {
    // Opens the latch only when the rewind ended before the crossing, so that driving through
    // again stores a new time.
    if (trafficGroupTrigger_ && !trafficGroupTrigger_->wasVisited) trafficGroupWasVisitRecorded_ = false;
}

// ---- Points of interest

void PointOfInterestRecorder::OnCreate() {
    if (GameStateRecorder::Instance())
        Register();
    else
        StartRoutine(WaitForGameStateRecorder());
}

void PointOfInterestRecorder::OnDestroy() {
    // The waiting routine may not have got as far as registering when the object is destroyed, so
    // there may be nothing to take back.
    if (registered_) DeregisterFromRewind(*this);
}

void PointOfInterestRecorder::Register() {
    // Fetched before registering, since InitObject reads the point's visited flag to start the
    // list.
    point_ = Owner().Get<PointOfInterest>();
    // Registered whether or not rewinding is on: the controller only samples while it records.
    if (const Ref<GameStateRecorder> controller = GameStateRecorder::Instance()) {
        controller->RegisterRecorder(*this);
        registered_ = true;
    }
}

// Checks once per frame until the recorder exists, which lets a point be created before it.
Routine PointOfInterestRecorder::WaitForGameStateRecorder() {
    while (!GameStateRecorder::Instance()) co_await EndOfFrame();
    Register();
}

void PointOfInterestRecorder::InitObject(float bufferLengthSeconds) {
    bufferLengthSeconds_ = bufferLengthSeconds;
    // The list starts from the flag as it stands now, so a point already visited does not produce
    // a change at the first sample.
    isVisited_ = point_ && point_->IsVisited();
    pointState_ = PointOfInterestState();
    pointState_.wasPointVisited = ValueChangeTracker<bool>(isVisited_);
}

// Notes changes in both directions. For example, a visit seen at 8 and cleared at 20 gives two
// entries, and a rewind to 15 finds the point visited.
void PointOfInterestRecorder::RecordChange(float time) {
    if (!point_ || point_->IsVisited() == isVisited_) return;
    isVisited_ = point_->IsVisited();
    pointState_.wasPointVisited.AddChange(time, isVisited_);
}

void PointOfInterestRecorder::SetFrame(float time) {
    if (!point_) return;
    point_->SetIsVisited(pointState_.wasPointVisited.GetValue(time));
    // Read back after the write so that RecordChange does not log the restored flag as a new
    // event.
    isVisited_ = point_->IsVisited();
}

void PointOfInterestRecorder::StopRewind(float time) {
    // The cut must come first: RecordChange may append an entry at this same time, and it has to
    // land behind what is left of the list.
    pointState_.wasPointVisited.RemoveToTime(time);
    RecordChange(time);
}

void PointOfInterestRecorder::Reset() {
    isVisited_ = false;
    pointState_.wasPointVisited.RemoveToTime(0);
}

// ---- Comfort

void ComfortState::RemoveToTime(float time) {
    currentPoints.RemoveToTime(time);
    seatbeltBonusGranted.RemoveToTime(time);
    headLightsBonusGranted.RemoveToTime(time);
    wipersBonusGranted.RemoveToTime(time);
}

void ComfortStateRecorder::OnEnable() {
    // The scoring may not exist yet; RecordChanges looks for it again at each sample until it is
    // found.
    comfort_ = ComfortPoints::Instance();
    RegisterWithRewind(*this);
}

void ComfortStateRecorder::OnDisable() {
    DeregisterFromRewind(*this);
    IntervalFrameRecorder::Reset();
    comfortState_.RemoveToTime(-1);
}

void ComfortStateRecorder::InitObject(float bufferLengthSeconds) {
    // A repeated call with the same length keeps the history. The initial -1 lets the first real
    // length through.
    if (comfortState_.madeForBufferLength == bufferLengthSeconds) return;
    IntervalFrameRecorder::InitObject(bufferLengthSeconds);
    comfortState_ = ComfortState();
    comfortState_.records.resize(static_cast<size_t>(RingLength()));
    // Set last, because the fresh ComfortState above puts this back to -1 and also empties the
    // records that are then resized.
    comfortState_.madeForBufferLength = bufferLengthSeconds;
}

void ComfortStateRecorder::RecordChanges(float time) {
    if (!comfort_) comfort_ = ComfortPoints::Instance();
    if (!comfort_) return;
    const ComfortPoints& comfort = *comfort_;
    // An exact comparison is enough here, since the last value is a plain copy of the score and
    // not a computed one.
    if (comfort.currentPoints != currentPoints_) {
        currentPoints_ = comfort.currentPoints;
        comfortState_.currentPoints.AddChange(time, currentPoints_);
    }
    // Takes the last-seen flag by reference and updates it together with the list, so one switch
    // gives one entry however many samples follow.
    const auto watch = [time](ValueChangeTracker<bool>& list, bool& lastSeen, bool now) {
        if (now == lastSeen) return;
        lastSeen = now;
        list.AddChange(time, now);
    };
    watch(comfortState_.seatbeltBonusGranted, seatbeltBonusGranted_, comfort.SeatbeltBonusGranted);
    watch(comfortState_.headLightsBonusGranted, headLightsBonusGranted_, comfort.HeadLightsBonusGranted);
    watch(comfortState_.wipersBonusGranted, wipersBonusGranted_, comfort.WipersBonusGranted);
}

void ComfortStateRecorder::RecordFrame(float time) {
    IntervalFrameRecorder::RecordFrame(time);
    // Runs on each call, whatever the record interval of the base class, so that a short-lived
    // change is not lost between two records.
    RecordChanges(time);
}

void ComfortStateRecorder::StartRewind(float time) {
    IntervalFrameRecorder::StartRewind(time);
    // Catches what has changed since the last sample, before SetFrame starts overwriting the live
    // values.
    RecordChanges(time);
}

void ComfortStateRecorder::SetFrame(float time) {
    // The last-seen members are restored along with the scoring, so the next RecordChanges finds
    // no difference and does not log the rewind as a change in score.
    currentPoints_ = comfortState_.currentPoints.GetValue(time);
    seatbeltBonusGranted_ = comfortState_.seatbeltBonusGranted.GetValue(time);
    headLightsBonusGranted_ = comfortState_.headLightsBonusGranted.GetValue(time);
    wipersBonusGranted_ = comfortState_.wipersBonusGranted.GetValue(time);
    if (comfort_) {
        comfort_->currentPoints = currentPoints_;
        comfort_->SeatbeltBonusGranted = seatbeltBonusGranted_;
        comfort_->HeadLightsBonusGranted = headLightsBonusGranted_;
        comfort_->WipersBonusGranted = wipersBonusGranted_;
    }
    IntervalFrameRecorder::SetFrame(time);
}

void ComfortStateRecorder::StopRewind(float time) {
    comfortState_.RemoveToTime(time);
    ReadLastSeen();
}

// Makes the live values the new basis for comparison. Without a scoring object the old ones are
// kept.
void ComfortStateRecorder::ReadLastSeen() {
    if (!comfort_) return;
    currentPoints_ = comfort_->currentPoints;
    seatbeltBonusGranted_ = comfort_->SeatbeltBonusGranted;
    headLightsBonusGranted_ = comfort_->HeadLightsBonusGranted;
    wipersBonusGranted_ = comfort_->WipersBonusGranted;
}

// A restart also empties the lists and starts them from the scoring's values: a rewind after it must not bring back
// the points of the run before.
void ComfortStateRecorder::Reset() {
    IntervalFrameRecorder::Reset();
    // The lists must be empty before InitVariables appends at time 0, or that entry would follow
    // later times.
    RestartClear();
    InitVariables();
}

void ComfortStateRecorder::RestartClear() {
    IntervalFrameRecorder::Reset();
    comfortState_.RemoveToTime(-1);
}

// Adds an entry for each value even if it equals the default, so that a rewind to before the first
// real change finds the values the run started with.
void ComfortStateRecorder::InitVariables() {
    ReadLastSeen();
    comfortState_.currentPoints.AddChange(0, currentPoints_);
    comfortState_.seatbeltBonusGranted.AddChange(0, seatbeltBonusGranted_);
    comfortState_.headLightsBonusGranted.AddChange(0, headLightsBonusGranted_);
    comfortState_.wipersBonusGranted.AddChange(0, wipersBonusGranted_);
}

// ---- Opening and closing objects

std::optional<AnimationStateRecorder::Pose> AnimationStateRecorder::PoseAt(const ValueChangeTracker<AnimState>& changes,
                                                                           float length, float time) {
    // Example with a length of 2, opening at 10 and closing at 11, asked for time 13: the last
    // toggle is the closing at 11. The one before it is only 1 second earlier, so the burst starts
    // at 10. Opening runs from 10 to 12, then the queued closing starts at 12, and at 13 it is
    // half done: the result is closing at 0.5.
    const AnimState last = changes.GetValue(time);
    // Walk back to the first toggle of the burst that ends in the last one: toggles closer together than one
    // animation queue up behind each other.
    AnimState start = last;
    while (start.time != 0) {
        const AnimState before = changes.GetValue(start.time - 0.0001f);
        // A gap longer than one animation means that the earlier one had ended by itself, so it
        // cannot delay this toggle.
        if (start.time - before.time > length) break;
        start = before;
    }
    bool opening = start.animStat;
    float began = start.time;
    // Step through the queued animations until one runs the way the last toggle asked for.
    while (began + length < time) {
        if (began == 0 || last.time + length <= began) break;
        // The animation under way started at or after the last toggle and goes its way, so nothing
        // more is queued. With a single opening at 10 and time 20 the loop stops here at once, and
        // the progress of 5 is then cut to a fully open pose.
        if (began >= last.time && last.animStat == opening) break;
        began += length;
        opening = !opening;
    }
    // A start time of 0 stands for no toggle at all, so the object is shown fully closed.
    if (began == 0) return Pose{false, 1};
    const float progress = (time - began) / length;
    if (progress > 1) return Pose{opening, 1};
    if (began <= time) return Pose{opening, progress};
    return std::nullopt;
}

void AnimationStateRecorder::OnCreate() {
    // The zone works the object whether or not the rewind records it.
    craneAnim_ = Owner().Get<AnimationMachine>();
    GameManager::WhenReady(this, [this](GameManager&) { Register(); });
}

void AnimationStateRecorder::Register() {
    if (!GameStateRecorder::Instance() || !GameStateRecorder::RecordingEnabled()) return;
    RegisterWithRewind(*this);
    // OnDestroy relies on this flag, because with recording off or no recorder the object never
    // registers.
    registered_ = true;
}

void AnimationStateRecorder::OnDestroy() {
    if (registered_) DeregisterFromRewind(*this);
}

float AnimationStateRecorder::Now() const {
    const Ref<GameManager> session = GameManager::Instance();
    return session ? session->ElapsedTime() : 0;
}

void AnimationStateRecorder::InitObject(float) {
    animationStart_ = AnimationState();
    craneAnim_ = Owner().Get<AnimationMachine>();
    inZone_ = 0;
    // Without a graph or a clip the configured length stays in use.
    if (craneAnim_ && craneAnim_->graph) {
        if (const std::shared_ptr<KeyedClip> clip = craneAnim_->graph->FirstClip()) animLenght = clip->Length();
    }
}

void AnimationStateRecorder::AnimationStart() {
    // Only the first object to enter opens it; further ones are just counted, so a second car adds
    // no toggle.
    if (inZone_++ > 0) return;
    if (craneAnim_) craneAnim_->SetTrigger("OnEntry");
    const float now = Now();
    // The time is stored inside the value as well, because PoseAt gets only the value from the
    // list and needs to know when it was set.
    animationStart_.list.AddChange(now, {true, now});
}

void AnimationStateRecorder::AnimationBack() {
    // With two objects inside, the first exit takes the count from 2 to 1 and returns, and the
    // second takes it from 1 to 0 and closes. Max keeps the count from going negative.
    const int before = std::exchange(inZone_, Max(0, inZone_ - 1));
    if (before > 1) return;
    const float now = Now();
    animationStart_.list.AddChange(now, {false, now});
    if (craneAnim_) craneAnim_->SetTrigger("OnExit");
}

void AnimationStateRecorder::StopRewind(float time) {
    // The recorder and the time are passed as parameters and not captured: a coroutine keeps its
    // parameters in its own frame, while captures would die with the temporary lambda at the first
    // wait.
    StartRoutine([](AnimationStateRecorder& recorder, float cut) -> Routine {
        co_await NextFrame();
        co_await NextFrame();
        recorder.animationStart_.list.RemoveToTime(cut);
    }(*this, time));
}

void AnimationStateRecorder::Reset() {
    if (craneAnim_) craneAnim_->Play(startState, 0);
    animationStart_.list.RemoveToTime(0);
    // The count starts again from empty, so the next entry opens the object.
    inZone_ = 0;
}

void AnimationStateRecorder::SetFrame(float time) {
    // PoseAt divides by the length, so zero must not reach it.
    if (!craneAnim_ || animLenght <= 0) return;
    if (const std::optional<Pose> pose = PoseAt(animationStart_.list, animLenght, time))
        craneAnim_->Play(pose->opening ? open : close, pose->normalizedTime);
}

// ---- Loose bodies and sounds

void RigidbodyStateRecorder::OnCreate() {
    // Fetched before the base class sets itself up, so the body is at hand for whatever that sets
    // off.
    rigBody_ = Owner().Get<RigidBody>();
    IntervalFrameRecorder::OnCreate();
}

void RigidbodyStateRecorder::InitObject(float bufferLengthSeconds) {
    IntervalFrameRecorder::InitObject(bufferLengthSeconds);
    // Fills every slot with a default record, so no sample from an earlier setup remains in the
    // ring.
    state_.records.assign(static_cast<size_t>(RingLength()), RigidbodyStateRecord());
}

void RigidbodyStateRecorder::RecordFrame(float time) {
    if (rigBody_) IntervalFrameRecorder::RecordFrame(time);
}

void RigidbodyStateRecorder::SetRecordValue(float time, RigidbodyStateRecord& record) {
    record.FrameTime = time;
    // The pose is the object's local one, and SetObjectState writes it back as local; the two must
    // keep to the same space.
    const Vector3 position = Owner().LocalPosition();
    const Quaternion rotation = Owner().LocalRotation();
    record.bodyPositionX = position.x, record.bodyPositionY = position.y, record.bodyPositionZ = position.z;
    record.bodyRotationX = rotation.x, record.bodyRotationY = rotation.y, record.bodyRotationZ = rotation.z;
    record.bodyRotationW = rotation.w;
    if (!rigBody_) return;
    const Vector3 velocity = rigBody_->Velocity(), angular = rigBody_->AngularVelocity();
    record.velocityX = velocity.x, record.velocityY = velocity.y, record.velocityZ = velocity.z;
    record.angularVelocityX = angular.x, record.angularVelocityY = angular.y, record.angularVelocityZ = angular.z;
}

void RigidbodyStateRecorder::SetObjectState(const RigidbodyStateRecord& record, const RigidbodyStateRecord* next,
                                            float p) {
    Vector3 position(record.bodyPositionX, record.bodyPositionY, record.bodyPositionZ);
    Quaternion rotation(record.bodyRotationX, record.bodyRotationY, record.bodyRotationZ, record.bodyRotationW);
    // Without a later record the pose is applied exactly as stored; otherwise it is blended
    // towards the later one by p.
    if (next) {
        position = BlendPosition(position, Vector3(next->bodyPositionX, next->bodyPositionY, next->bodyPositionZ), p);
        rotation = BlendRotation(
            rotation, Quaternion(next->bodyRotationX, next->bodyRotationY, next->bodyRotationZ, next->bodyRotationW),
            p);
    }
    Owner().SetLocalPosition(position);
    Owner().SetLocalRotation(rotation);
    if (!rigBody_) return;
    // Velocities come from the earlier record unblended, so that the body moves on from the
    // restored pose with a motion it really had.
    rigBody_->SetVelocity(Vector3(record.velocityX, record.velocityY, record.velocityZ));
    rigBody_->SetAngularVelocity(Vector3(record.angularVelocityX, record.angularVelocityY, record.angularVelocityZ));
}

void AudioSourceStateRecorder::OnCreate() {
    audioSource_ = Owner().Get<AudioSource>();
    IntervalFrameRecorder::OnCreate();
}

void AudioSourceStateRecorder::InitObject(float bufferLengthSeconds) {
    IntervalFrameRecorder::InitObject(bufferLengthSeconds);
    state_.records.assign(static_cast<size_t>(RingLength()), AudioSourceStateRecord());
}

void AudioSourceStateRecorder::RecordFrame(float time) {
    // Without a sound nothing enters the ring, so no default volume and pitch are recorded in its
    // place.
    if (audioSource_) IntervalFrameRecorder::RecordFrame(time);
}

void AudioSourceStateRecorder::SetRecordValue(float time, AudioSourceStateRecord& record) {
    record.FrameTime = time;
    if (!audioSource_) return;
    record.Volume = audioSource_->Volume();
    record.Pitch = audioSource_->Pitch();
}

void AudioSourceStateRecorder::SetObjectState(const AudioSourceStateRecord& record, const AudioSourceStateRecord*,
                                              float) {
    // Volume and pitch come from the earlier record alone; a sound is not blended.
    if (!audioSource_) return;
    // Both are written back as stored, so a change in volume or pitch between two records shows up
    // as a step.
    audioSource_->SetVolume(record.Volume);
    audioSource_->SetPitch(record.Pitch);
}

// The two interval settings are inherited from IntervalFrameRecorder; the recorders that do not
// derive from it have none to list.
REGISTER(RigidbodyStateRecorder, Component) { FIELDS(recordIntervalHighPerformance, recordIntervalLowPerformance); }
REGISTER(AudioSourceStateRecorder, Component) { FIELDS(recordIntervalHighPerformance, recordIntervalLowPerformance); }
REGISTER(AnimationStateRecorder, Component) {
    FIELDS(startState, open, close, animLenght);
    // A zone of its own beside the object, such as a level trigger, tells it by name.
    type.Method("AnimationStart", &AnimationStateRecorder::AnimationStart)
        .Method("AnimationBack", &AnimationStateRecorder::AnimationBack);
}
REGISTER(WaypointStateRecorder, Component) {}
REGISTER(CheckpointStateRecorder, Component) {}
REGISTER(TrafficGroupTriggerStateRecorder, Component) {}
REGISTER(PointOfInterestRecorder, Component) {}
REGISTER(ComfortStateRecorder, Component) { FIELDS(recordIntervalHighPerformance, recordIntervalLowPerformance); }

}  // namespace game
