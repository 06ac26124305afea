/*
 * Keeps a pool of pedestrians walking near the player's vehicle. The manager gathers the inner
 * points of the pavement lanes once, fills the surroundings when a vehicle is loaded, then runs
 * two routines side by side, one placing pooled pedestrians in a ring about the vehicle and one
 * taking back those that are far off or crashed and long unseen. A pedestrian walks from point to
 * point on its own frames, waits for lights and obstacles, and picks its next lane at the end of
 * the current one. Both sides share the pool, the active list and the count of walkers on a lane,
 * which must rise and fall in pairs or lanes fill up for good.
 */
#include "game/traffic/pedestrians.h"

#include "game/audio_performance/performance/device_performance.h"
#include "game/foundation/startup/component_singleton.h"
#include "game/rewind/crash_handling.h"
#include "game/rewind/game_state_recorder.h"
#include "game/rewind/recorders/pedestrian_state_recorder.h"
#include "game/session/game_manager.h"
#include "game/traffic/crossing.h"
#include "game/vehicles/trailer.h"
#include "game/vehicles/vehicle.h"
#include "platform/animation/animation_machine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderer.h"

namespace game {

// Hashed once here, because OnFrame compares it with the state of the animation on each walking
// frame.
const int PedestrianBehaviour::IdleState = AnimationMachine::HashOf("Base.Idle");

namespace {

// Compared with a squared length, which saves the root: at 0.8 m from the point the square is
// 0.64, and the point is reached.
constexpr float kReached = 1;  ///< Squared metres from a point at which it counts as reached.
constexpr float kTurnSmoothTime = 0.2f;
constexpr float kStrideSmoothTime = 1;
// One draw in this many starts an idle gesture. The draw is made per frame, so at 60 frames a
// second a gesture comes about every 17 seconds of idling, and more often at a higher frame rate.
constexpr int kIdleInterruptOdds = 1000;

using Points = std::vector<std::shared_ptr<TrafficPointData>>;

// Session time, or 0 without a session. Visibility stamps and their later comparison both go
// through here, so they share one clock.
float Elapsed() {
    const Ref<GameManager> session = GameManager::Instance();
    return session ? session->ElapsedTime() : 0;
}

}  // namespace

Ref<PedestrianManager> PedestrianManager::Instance() { return SceneSingleton<PedestrianManager>(); }

void PedestrianManager::OnCreate() {
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.VehicleLoaded.Subscribe(this, &PedestrianManager::HandleLevelLoaded);
    });
}

// Both handlers of VehicleLoaded, the one for the first load and the one for later loads, go with
// a single call, whichever is subscribed at the time.
void PedestrianManager::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->VehicleLoaded.UnsubscribeAll(this);
        session->GameRestart.UnsubscribeAll(this);
        session->LevelDataReloaded.UnsubscribeAll(this);
        session->GameFinished.UnsubscribeAll(this);
    }
    StopRoutines();
}

// An exact match wins at once. Otherwise the entry with the highest class below the device's is
// taken, and the default stays if there is none. For a device of value 2, entries of value 0 and 1
// give the size of the second, while an entry of value 3 is passed over. Of two entries with the
// same lower class the later one counts.
int PedestrianManager::PoolSize(const PedestrianPoolData& data, DevicePerformanceClass device) {
    int size = data.defaultPedestrianPool;
    int best = -1;
    for (const PedestrianPool& pool : data.pedestrianPool) {
        const int kind = static_cast<int>(pool.devicePerformance);
        if (pool.devicePerformance == device) return pool.pedestrianPoolSize;
        if (kind <= static_cast<int>(device) && kind >= best) {
            size = pool.pedestrianPoolSize;
            best = kind;
        }
    }
    return size;
}

// A point's groupId is an index into TrafficGroups, so reordering that list would send points to
// the wrong lanes. The slot itself can be empty, so callers check the result even for an index in
// range.
Ref<TrafficLineGroup> PedestrianManager::GroupOf(const TrafficPointData& point) const {
    if (point.groupId < 0 || point.groupId >= Count(TrafficGroups)) return nullptr;
    return TrafficGroups[point.groupId];
}

// Runs for the first loaded vehicle only: it takes itself off the event and leaves later loads to
// RespawnOnLevelLoaded, which reuses the gathered points and the pool.
void PedestrianManager::HandleLevelLoaded() {
    const Ref<GameManager> session = GameManager::Instance();
    if (session) session->VehicleLoaded.Unsubscribe(this, &PedestrianManager::HandleLevelLoaded);
    SpawnPoints.clear();
    for (const Ref<TrafficLineGroup>& group : TrafficGroups) {
        // The mark keeps a lane from being gathered twice, which would double its points and so
        // its chance of being drawn.
        if (!group || group->pointType != PointType::Pavement || group->CachedForOptional) continue;
        // A lane's ends are where it meets the next: nobody starts there.
        for (int i = 1; i < Count(group->points) - 1; ++i) SpawnPoints.push_back(group->points[i]);
        group->CachedForOptional = true;
    }
    if (!SpawnPoints.empty()) {
        // The flag guards against a second set of clones, since CreatePools only adds to the pool.
        if (!isPoolMade_) CreatePools();
        Spawn();
    }
    if (!session) return;
    session->VehicleLoaded.Subscribe(this, &PedestrianManager::RespawnOnLevelLoaded);
    session->GameRestart.Subscribe(this, &PedestrianManager::StopAndClear);
    session->LevelDataReloaded.Subscribe(this, &PedestrianManager::StopAndClear);
    session->GameFinished.Subscribe(this, &PedestrianManager::StopAndClear);
    session->LevelDataReloaded.Subscribe(this, &PedestrianManager::LevelDataReloaded);
}

void PedestrianManager::RespawnOnLevelLoaded() {
    Log::Info("RespawnOnLevelLoaded");
    if (SpawnPoints.empty()) return;
    Log::Info("RespawnOnLevelLoaded2");
    Spawn();
}

void PedestrianManager::LevelDataReloaded() {
    for (const Ref<TrafficLineGroup>& group : TrafficGroups) {
        if (group) group->CachedForOptional = false;
    }
}

void PedestrianManager::CreatePools() {
    const DevicePerformanceClass device = DevicePerformance::Instance().PerformanceClass();
    for (int k = 0; k < Count(pedestrianData); ++k) {
        const PedestrianPoolData& data = pedestrianData[k];
        if (!data.pedestrianTemplate) continue;
        const int size = PoolSize(data, device);
        for (int j = 0; j < size; ++j) {
            Object& made = data.pedestrianTemplate->Clone(Owner());
            // The component may sit on a child of the clone, and it may be inactive. A clone
            // without one is switched off as a whole and stays out of the pool.
            const Ref<PedestrianBehaviour> pedestrian = made.GetInChildren<PedestrianBehaviour>(Include::Inactive);
            // A pool slot stays active, so that the rewind keeps the history of its pedestrian while it is away.
            (pedestrian ? pedestrian->Owner() : made).SetActive(false);
            made.SetName(made.Name() + fmt::format(" {}{}", k, j));
            if (pedestrian) pool_.push_back(pedestrian);
        }
    }
    isPoolMade_ = true;
}

// Tells whether a pedestrian may be placed at a point now. Distances are compared squared. With a
// start of 50 and a range of 30 the limits are 2500 and 6400, so a point 60 m from the vehicle
// (3600) lies in the ring and one 40 m away (1600) is too near. Without checkRing the near limit
// is dropped, and that same point is accepted.
bool PedestrianManager::CanSpawnAt(const TrafficPointData& point, bool checkRing) const {
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    if (!vehicle) return false;
    const Vector3 at = point.cachedGlobalPosition;
    const float inner = spawnFromDinstance * spawnFromDinstance;
    const float outer = (spawnFromDinstance + spawnRange) * (spawnFromDinstance + spawnRange);
    const float distance = (at - vehicle->Owner().Position()).LengthSquared();
    if (distance >= outer || (checkRing && distance < inner)) return false;
    const Ref<TrafficLineGroup> group = GroupOf(point);
    // SpawnPedestrian raises this count at once through Init, so several placements in one pass
    // already see each other.
    if (!group || group->ObjectsOnGroup >= maxPedestriansOnGroup) return false;
    const bool isInTrailerRing =
        std::ranges::any_of(GameManager::Instance()->Trailers(), [&](const Ref<Trailer>& trailer) {
            if (!trailer) return false;
            const float fromTrailer = (at - trailer->Owner().Position()).LengthSquared();
            return fromTrailer >= inner && fromTrailer <= outer;
        });
    if (isInTrailerRing) return false;
    // Measured to PedestrianPosition, which Init sets before the next point is tested, so the
    // spacing also holds within a single filling pass.
    const float apart = spawnDistanceToOthePedestrians * spawnDistanceToOthePedestrians;
    return std::ranges::none_of(ActivePedestrians, [&](const Ref<PedestrianBehaviour>& other) {
        return other && (other->PedestrianPosition - at).LengthSquared() < apart;
    });
}

// Fills the surroundings in one go and then starts the routines that keep them filled. Points
// close to the vehicle are allowed here, unlike in the running routine, so the street is not empty
// around the player at the start.
void PedestrianManager::Spawn() {
    if (!GameManager::PlayerVehicle()) return;
    // Inactive ones are included, because pedestrians waiting in the pool are switched off.
    for (const Ref<PedestrianStateRecorder>& recorder :
         Owner().GetAllInChildren<PedestrianStateRecorder>(Include::Inactive)) {
        recorder->RestartClear();
        recorder->InitVariables();
    }
    // A copy is shuffled, so the order of SpawnPoints stays as gathered.
    Points near = SpawnPoints;
    TrafficUtils::ShuffleList(near);
    for (const std::shared_ptr<TrafficPointData>& point : near) {
        if (!point || !CanSpawnAt(*point, false)) continue;
        // CanSpawnAt has already made sure of the lane, so a failure here means that the pool is
        // empty and further points are pointless.
        if (!SpawnPedestrian(point)) break;
    }
    // Spawn runs again with later loads. Without this stop a second pair of routines would work on
    // the same lists.
    StopRoutines();
    if (!Owner().IsActive()) return;
    StartRoutine(SpawnPedestriansProcess(SpawnPoints), "SpawnPedestriansProcess");
    StartRoutine(DespawnPedestriansProcess(), "DespawnPedestriansProcess");
}

// The names must match those given to StartRoutine in Spawn, since they are the only link to the
// running routines.
void PedestrianManager::StopRoutines() {
    StopRoutine("SpawnPedestriansProcess");
    StopRoutine("DespawnPedestriansProcess");
}

// The routines stop first, so that neither places a pedestrian nor walks the active list while it
// is emptied. The pedestrians return to the pool one by one, but the active list is cleared in a
// single step at the end, which is why DisablePedestrian is told to leave it alone.
void PedestrianManager::StopAndClear() {
    StopRoutines();
    const std::vector<Ref<PedestrianBehaviour>> active = ActivePedestrians;
    for (const Ref<PedestrianBehaviour>& pedestrian : active) {
        if (pedestrian) DisablePedestrian(*pedestrian, false);
    }
    ActivePedestrians.clear();
}

// The points come by value: the routine outlives the call that starts it, and it shuffles its own
// copy on each pass.
Routine PedestrianManager::SpawnPedestriansProcess(Points points) {
    co_await NextFrame();
    if (points.empty()) co_return;
    TrafficUtils::ShuffleList(points);
    co_await NextFrame();
    // At least 1, because the number divides below and a setting of 0 would be a division by zero.
    const int perFrame = std::max(1, checkPointsPerFrame);
    int i = 0;
    while (true) {
        while (IsRewinding() || !GameManager::PlayerVehicle()) co_await NextFrame();
        const std::shared_ptr<TrafficPointData> point = points[i];
        if (point && CanSpawnAt(*point, true)) {
            co_await NextFrame();
            // Fails when the pool has run dry. The half second then keeps the routine from testing
            // points for nothing until somebody is returned.
            if (SpawnPedestrian(point)) {
                co_await NextFrame();
            } else {
                co_await Seconds(0.5f);
            }
        }
        ++i;
        if (i < Count(points) - 1) {
            // Spreads the tests over frames: with 4 points per frame it pauses at i = 4, 8, 12 and
            // so on. The end of a pass pauses as well, so even a list with one point cannot hold
            // the frame.
            if (i % perFrame == 0) co_await NextFrame();
        } else {
            i = 0;
            co_await NextFrame();
            TrafficUtils::ShuffleList(points);
            co_await NextFrame();
        }
    }
}

// Takes pedestrians back, one per pass. It walks from the back of the list and starts over after
// each return, as the list has changed by then.
Routine PedestrianManager::DespawnPedestriansProcess() {
    co_await NextFrame();
    const int perFrame = std::max(1, checkPointsPerFrame);
    while (true) {
        while (IsRewinding() || !GameManager::PlayerVehicle()) co_await NextFrame();
        bool isReturned = false;
        for (int j = Count(ActivePedestrians) - 1; j >= 0; --j) {
            // The list can shrink while the routine is suspended between two steps, for example
            // through UpdatePedestrianStatus, so the index is tested again before use.
            if (j >= Count(ActivePedestrians) || IsRewinding()) break;
            const Ref<PedestrianBehaviour> pedestrian = ActivePedestrians[j];
            if (!pedestrian) break;
            const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
            const bool isFar =
                vehicle && (pedestrian->PedestrianPosition - vehicle->Owner().Position()).LengthSquared() >=
                               despawnDistance * despawnDistance;
            // InvisibleStartTime is refreshed on each visible frame and so holds the moment the
            // pedestrian was last seen. Distance or a crash alone is not enough: nobody disappears
            // before the player's eyes.
            const bool isForgotten =
                !pedestrian->Visible &&
                pedestrian->InvisibleStartTime + PedestrianBehaviour::kDespawnAfterUnseen < Elapsed();
            if ((pedestrian->Crashed || isFar) && isForgotten) {
                DisablePedestrian(*pedestrian, true);
                isReturned = true;
                co_await Frames(2);
                break;
            }
            if (j % perFrame == 0) co_await NextFrame();
        }
        // With an empty active list the loop above suspends nowhere. Without this wait the routine
        // would circle forever inside one frame.
        if (!isReturned) co_await NextFrame();
    }
}

// Places the given pedestrian, or the first of the pool if none is given. Returned ones join the
// pool at the back, so the one that has rested longest is used first. Absent when the point has no
// lane or the pool is empty.
Ref<PedestrianBehaviour> PedestrianManager::SpawnPedestrian(const std::shared_ptr<TrafficPointData>& point,
                                                            Ref<PedestrianBehaviour> pedestrian) {
    if (!point || !GroupOf(*point)) return nullptr;
    if (!pedestrian) {
        if (pool_.empty()) return nullptr;
        pedestrian = pool_.front();
    }
    std::erase(pool_, pedestrian);
    if (!IsListed(ActivePedestrians, pedestrian)) ActivePedestrians.push_back(pedestrian);
    // Placed before it is switched on, so that it does not show up at its old place.
    pedestrian->Init(point);
    pedestrian->Owner().SetActive(true);
    return pedestrian;
}

// Gives up the lane count, then moves the pedestrian to the pool and switches it off. Pass false
// for the flag when the caller walks or clears the active list itself. The membership test makes a
// repeated call harmless to the pool.
void PedestrianManager::DisablePedestrian(PedestrianBehaviour& pedestrian, bool withRemoveFromActive) {
    pedestrian.DisablePedestrian();
    const Ref<PedestrianBehaviour> self(pedestrian);
    if (!IsListed(pool_, self)) pool_.push_back(self);
    if (withRemoveFromActive) std::erase(ActivePedestrians, self);
    pedestrian.Owner().SetActive(false);
}

// Moves a pedestrian between the two lists and does nothing else: it neither places nor switches
// it, nor touches the lane count. A repeated call with the same value leaves no duplicates.
void PedestrianManager::UpdatePedestrianStatus(PedestrianBehaviour& pedestrian, bool active) {
    const Ref<PedestrianBehaviour> self(pedestrian);
    if (active) {
        if (!IsListed(ActivePedestrians, self)) ActivePedestrians.push_back(self);
        std::erase(pool_, self);
    } else {
        if (!IsListed(pool_, self)) pool_.push_back(self);
        std::erase(ActivePedestrians, self);
    }
}

int PedestrianManager::CrossingCount() const {
    return static_cast<int>(std::ranges::count_if(ActivePedestrians, [](const Ref<PedestrianBehaviour>& pedestrian) {
        // One that stands still out on the road, for a car in its way, is crossing all the same.
        if (!pedestrian || !pedestrian->Initialized || pedestrian->Crashed) return false;
        const Ref<TrafficLineGroup>& group = pedestrian->CurrentGroup;
        // The way over the road is the connector that leads back onto a pavement.
        return group && group->pointType == PointType::PavementConnector &&
               std::ranges::any_of(group->nextGroups, [](const GroupConnection& next) {
                   return next.group && next.group->pointType == PointType::Pavement;
               });
    }));
}

// Uses the same test as the running routine, ring included, so it tells how many places that
// routine could use at this moment. Without a free pedestrian there are none, whatever the points
// allow.
int PedestrianManager::OpenSpawnPointCount() const {
    if (pool_.empty()) return 0;
    return static_cast<int>(std::ranges::count_if(SpawnPoints, [this](const std::shared_ptr<TrafficPointData>& point) {
        return point && CanSpawnAt(*point, true);
    }));
}

// ---- The pedestrian

void PedestrianBehaviour::OnCreate() {
    PedestrianTransform = Owner();
    PedestrianPosition = Owner().Position();
    Controller = Owner().Get<AnimationMachine>();
    PedestrianRigidbody = Owner().Get<RigidBody>();
    mainCollider_ = Owner().Get<Collider>();
    for (const Ref<Object>& object : Owner().Subtree(Include::Inactive)) {
        for (const Ref<RigidBody>& body : object->GetAll<RigidBody>()) ragdollBodies_.push_back(body);
        for (const Ref<Collider>& collider : object->GetAll<Collider>()) ragdollColliders_.push_back(collider);
    }
    renderer_ = Owner().GetInChildren<Renderer>(Include::Inactive);
    // A random start spreads the sphere casts of the crowd over different frames instead of having
    // them fall on the same one.
    frameCounter_ = Random::Range(0, framesPerRaycast);
    if (const Ref<CrashHandling> crashes = CrashHandling::Instance()) {
        crashes->ShouldGameEnd.Subscribe(this, &PedestrianBehaviour::EnableRagdollOnFinish);
    }
}

void PedestrianBehaviour::OnDestroy() {
    if (const Ref<CrashHandling> crashes = CrashHandling::Instance()) crashes->ShouldGameEnd.UnsubscribeAll(this);
}

// Makes a pooled pedestrian ready at a point: place, lane, next point and direction, with
// everything left over from its last walk, such as speeds and a crash, reset. The point's pointId
// must be its index in its lane.
void PedestrianBehaviour::Init(const std::shared_ptr<TrafficPointData>& data) {
    PedestrianPosition = data->cachedGlobalPosition;
    Owner().SetPosition(PedestrianPosition);
    Owner().SetEulerAngles(data->cachedGlobalRotation);
    if (PedestrianRigidbody) PedestrianRigidbody->SetPosition(PedestrianPosition);
    CurrentPoint = data;
    NextPoint = nullptr;
    const Ref<PedestrianManager> manager = PedestrianManager::Instance();
    CurrentGroup = manager ? manager->GroupOf(*data) : nullptr;
    ChooseNextPoint();
    // ChooseNextPoint may already have moved on to a following lane and joined it. Join leaves
    // that lane first, so the pedestrian is still counted once, on the lane it ends up on.
    Join(CurrentGroup);
    if (NextPoint) {
        // Forward is set outright here, without smoothing, so that the pedestrian does not begin
        // its walk by turning.
        targetDirection_ = (NextPoint->cachedGlobalPosition - CurrentPoint->cachedGlobalPosition).Normalized();
        Forward = targetDirection_;
    }
    Velocity = 0;
    speedVelocity_ = 0;
    directionVelocity_ = {};
    Crashed = false;
    SetRagdoll();
    Initialized = true;
}

// Counts the pedestrian on a lane after taking it off the one before, so it is on one lane at
// most. The count is what CanSpawnAt holds against maxPedestriansOnGroup.
void PedestrianBehaviour::Join(const Ref<TrafficLineGroup>& group) {
    Leave();
    if (!group) return;
    ++group->ObjectsOnGroup;
    countedGroup_ = group;
}

// Can be called repeatedly: the second call finds no counted lane and does nothing. A rewind start
// and a later return to the pool can therefore both call it.
void PedestrianBehaviour::Leave() {
    // The lane it is counted on, so that no path takes it off twice.
    if (countedGroup_) countedGroup_->Leave();
    countedGroup_ = nullptr;
}

void PedestrianBehaviour::DisablePedestrian() {
    Initialized = false;
    Leave();
}

// Brings the body into line with Crashed, so set that first. While walking, the animation and the
// main collider are on and the bodies kinematic; after a crash this is reversed and physics moves
// the limbs.
void PedestrianBehaviour::SetRagdoll() {
    if (Controller) Controller->SetEnabled(!Crashed);
    for (const Ref<RigidBody>& body : ragdollBodies_) {
        if (body) body->SetKinematic(!Crashed);
    }
    if (PedestrianRigidbody) PedestrianRigidbody->SetKinematic(!Crashed);
    for (const Ref<Collider>& collider : ragdollColliders_) {
        if (collider) collider->SetEnabled(Crashed);
    }
    // Comes after the loop, so that this setting stands even if the list holds the same collider.
    if (mainCollider_) mainCollider_->SetEnabled(!Crashed);
}

// Reaches each subscribed pedestrian, not just the one that was hit. For the others Crashed is
// still false, and SetRagdoll merely confirms their walking state.
void PedestrianBehaviour::EnableRagdollOnFinish(CrashHandlingResult result) {
    if (result == CrashHandlingResult::EndGame) SetRagdoll();
}

void PedestrianBehaviour::OnStartTimeRewind() { Leave(); }

// The counterpart to OnStartTimeRewind. Position and heading are read back from the object as the
// rewind left it, and the lane count is taken up again for the lane that is current now.
void PedestrianBehaviour::InitAfterTimeRewind() {
    PedestrianPosition = Owner().Position();
    Forward = Owner().Forward();
    Join(CurrentGroup);
    SetRagdoll();
}

void PedestrianBehaviour::OnFrame() {
    // Worked out ahead of the early returns, so the unseen time stays right during a rewind,
    // before the start and after a crash.
    Visible = renderer_ && renderer_->IsVisible();
    if (Visible) InvisibleStartTime = Elapsed();
    const Ref<GameManager> session = GameManager::Instance();
    if (IsRewinding() && Initialized) return;
    if (!session || (!session->IsGameStarted() && session->GetGameState() != GameState::EndGameAnimation)) return;
    if (Crashed || !CurrentPoint) return;

    const float dt = Time::Delta();
    // The direction runs along the stretch between the two points, not from the pedestrian to the
    // next point. Without a next point the last direction stays, so someone waiting keeps facing
    // the way they came.
    if (NextPoint)
        targetDirection_ = (NextPoint->cachedGlobalPosition - CurrentPoint->cachedGlobalPosition).Normalized();
    Forward = SmoothDamp(Forward, targetDirection_, directionVelocity_, kTurnSmoothTime, dt);
    if (Forward.LengthSquared() > 0) Owner().SetRotation(Quaternion::LookRotation(Forward));

    Probe();
    if (NextPoint && !DetectedObstacle) {
        Velocity = SmoothDamp(Velocity, 1.0f, speedVelocity_, kStrideSmoothTime, dt);
    } else {
        // Stops at once rather than easing out. The smoothing speed is cleared too, so that the
        // next start accelerates from rest.
        Velocity = 0;
        speedVelocity_ = 0;
    }
    if (Controller) Controller->SetBool("Move", IsWalking());

    if (IsWalking()) {
        // A physics step's worth of the pace in every frame.
        const Vector3 to = Owner().Position() + Forward * (Time::FixedStep() * maxMoveSpeed);
        Owner().SetPosition(to);
        if (PedestrianRigidbody) PedestrianRigidbody->SetPosition(to);
    }
    PedestrianPosition = Owner().Position();
    if (NextPoint && (NextPoint->cachedGlobalPosition - PedestrianPosition).LengthSquared() < kReached) {
        CurrentPoint = NextPoint;
        NextPoint = nullptr;
    }
    // Tried again on each frame without a next point. This is how waiting at a light ends: the
    // call fails until MayMove allows the lane.
    if (!NextPoint) ChooseNextPoint();

    if (Controller && Controller->StateHash() == IdleState) {
        if (Random::Range(0, kIdleInterruptOdds) == 0) {
            Controller->SetTrigger("Phone");
        } else if (Random::Range(0, kIdleInterruptOdds) == 0) {
            Controller->SetTrigger("LookAway");
        }
    }
}

// Looks ahead once in framesPerRaycast frames; between casts the last result stays in force. With
// 5 and a counter at 3, the next call only counts to 4, and the one after casts. The ray starts
// above the ground position, at body height.
void PedestrianBehaviour::Probe() {
    if (++frameCounter_ < framesPerRaycast) return;
    frameCounter_ = 0;
    const std::optional<CastHit> hit =
        Physics::SphereCast(Ray{PedestrianPosition + Vector3::Up(), Forward}, kProbeRadius, kProbeLength,
                            detectionLayers, Triggers::Include);
    DetectedObstacle = hit && hit->collider ? Ref<Object>(hit->collider->Owner()) : nullptr;
}

// Tells whether the way from the current lane to another is open. Only four-sided crossings that
// are not permanently green restrict it. There a walk goes from pavement to connector freely, from
// connector to connector on green for the side the current lane comes in from, and from connector
// to pavement freely, so nobody is held on the road by a light that has changed. CurrentGroup must
// be set.
bool PedestrianBehaviour::MayMove(const TrafficLineGroup& to) const {
    const Ref<TrafficCrossing> crossing = CurrentGroup->crossing;
    if (!crossing || crossing->allwaysGreen || crossing->pavementConnectionType != PavementConnectionType::FourSide) {
        return true;
    }
    const PointType from = CurrentGroup->pointType;
    if (from == PointType::Pavement) return to.pointType == PointType::PavementConnector;
    if (from != PointType::PavementConnector) return false;
    if (to.pointType == PointType::Pavement) return true;
    if (to.pointType != PointType::PavementConnector) return false;
    const int side = static_cast<int>(CurrentGroup->incomingSide);
    return side < Count(crossing->lightsStates) && crossing->lightsStates[side] == static_cast<int>(LightState::Green);
}

// Sets NextPoint to the following point of the lane or, at its end, to the first point of a
// connected lane. It leaves NextPoint empty when the way is closed. It relies on CurrentPoint
// belonging to CurrentGroup, which holds because it is called only without a next point, after the
// last one was reached.
void PedestrianBehaviour::ChooseNextPoint() {
    if (!CurrentGroup || !CurrentPoint) return;
    const int at = CurrentPoint->pointId;
    if (at + 1 < Count(CurrentGroup->points)) {
        NextPoint = CurrentGroup->points[at + 1];
        return;
    }
    const std::vector<GroupConnection>& connections = CurrentGroup->NextGroups();
    if (connections.empty()) {
        // At a dead end the pedestrian stands until it has been out of sight long enough and then
        // returns itself to the pool, without waiting for the manager's routine.
        if (!Visible && InvisibleStartTime + kDespawnAfterUnseen < Elapsed()) {
            if (const Ref<PedestrianManager> manager = PedestrianManager::Instance()) {
                manager->DisablePedestrian(*this, true);
            }
        }
        return;
    }
    // A choice kept from an earlier lane may not fit this one. The draw never takes the last way on.
    if (NextGroup < 0 || NextGroup >= Count(connections)) NextGroup = Random::Range(0, Count(connections) - 1);
    const Ref<TrafficLineGroup> next = connections[NextGroup].group;
    // NextGroup is kept on this return, so someone waiting sticks to the chosen way instead of
    // drawing another each frame. It is cleared below once the lane is entered.
    if (!next || next->points.empty() || !MayMove(*next)) return;
    NextGroup = -1;
    CurrentGroup = next;
    Join(next);
    NextPoint = next->points.front();
}

// The first crash counts and later contacts are ignored. A hit from otherCrashLayer turns into a
// ragdoll at once. A hit by the player only halts the walk and reports the crash; the ragdoll
// follows in EnableRagdollOnFinish if the game ends. A layer in both masks is treated as the
// former.
void PedestrianBehaviour::OnTriggerEnter(Collider& other) {
    if (Crashed) return;
    const int layer = other.Owner().Layer();
    if (otherCrashLayer.Contains(layer)) {
        Crashed = true;
        SetRagdoll();
    } else if (playerCrashLayer.Contains(layer)) {
        Crashed = true;
        if (const Ref<GameManager> session = GameManager::Instance())
            session->CallCrashHandling(CrashContext::CruelCrash);
    }
}

REGISTER(PedestrianManager, Component) {
    FIELDS(pedestrianData, spawnFromDinstance, spawnRange, spawnDistanceToOthePedestrians, despawnDistance,
           checkPointsPerFrame, maxPedestriansOnGroup)
        .Probe("activePedestrians", &PedestrianManager::ActiveCount)
        .Probe("crossingPedestrians", &PedestrianManager::CrossingCount)
        .Probe("openSpawnPoints", &PedestrianManager::OpenSpawnPointCount);
}
REGISTER(PedestrianBehaviour, Component) { FIELDS(maxMoveSpeed, detectionLayers, otherCrashLayer, playerCrashLayer); }

}  // namespace game
