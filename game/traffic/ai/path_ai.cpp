/*
 * Steers computer-driven cars by turning a target position into throttle, brake, steering and
 * handbrake inputs. A target becomes a path over the navigation mesh, the path's corners become
 * one point to aim at, and the angle and sideways offset to that point decide the inputs. The base
 * class does this and the stuck and back-off bookkeeping, while the route follower supplies
 * targets from a ring of waypoints. That ring is static: the first driver to start builds it and
 * the others reuse it. In a frame, FollowCorners has to run before WatchProgress, because the
 * speed and direction it stores are what the rest reads.
 */
#include "game/traffic/ai/path_ai.h"

#include "game/foundation/splines/bezier_spline.h"
#include "game/foundation/splines/spline_iterator.h"
#include "game/goals/route/waypoint_manager.h"
#include "game/traffic/ai/ai_config.h"
#include "game/vehicles/car_drift_helper.h"
#include "game/vehicles/carkit/car_controller.h"
#include "game/vehicles/carkit/car_dynamics.h"
#include "game/vehicles/carkit/drivetrain.h"
#include "game/vehicles/multiplayer_car_controller_voxel.h"

namespace game {
namespace {

/// How far from a point the mesh is looked for.
constexpr float kNavMeshSearchRadius = 20;
/// A corner reached is steered at this far along the car's nose, so that the car does not aim at the kerb.
constexpr float kCornerLead = 8;

// An exact test, used by RefreshPath to mean that no target is set yet. A target exactly at the
// origin counts as unset too.
bool IsZero(Vector3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

}  // namespace

// ---- PathAI

void PathAI::OnCreate() {
    multiplayerCarControllerVoxel = Owner().Get<MultiplayerCarControllerVoxel>();
    controller = Owner().GetInChildren<CarController>();
    myRigidbody = Owner().Get<RigidBody>();
    bodyCollider = Owner().GetInChildren<BoxCollider>();
    driftHelper = Owner().GetInChildren<CarDriftHelper>();
    driveTrain = Owner().GetInChildren<Drivetrain>();
    queryFilter = {};
    path_ = {};
    // The obstacle ray must also hit the default layer, so that layer is added to whatever mask
    // was configured.
    layerMask = layerMask | LayerMask::Only(defaultLayer);
    // Seeding from the instance id gives each driver its own sequence, so their random waits
    // differ. The added 1 keeps the seed from being zero for id 0.
    random_ = RandomStream(static_cast<uint64_t>(InstanceId()) * 7919u + 1);
}

void PathAI::OnFirstFrame() { StartDriving(); }

// Subclasses that override OnFirstFrame without calling the base have to call this themselves, as
// FollowPathAI does. The collider size is measured first because GetBounds and the follow distance
// both use it.
void PathAI::StartDriving() {
    colliderSize = bodyCollider ? bodyCollider->WorldBounds().Size() : Vector3(4, 4, 6);
    lastNavPos = Owner().Position();
    if (driveTrain) driveTrain->revLimiter = false;
    GetBounds();
    useNitro = AIManagerHandler::UseNitro();
    curPos = startPos = Owner().Position();
    if (driftHelper) driftHelper->SetEnabled(true);
    // The filter is static, so the driver that starts last sets it for all. GetNavMeshPosition
    // searches with this one, while the path searches use the driver's own queryFilter.
    filter_ = queryFilter;
    // Half the car's length plus 7: a car 6 long counts a corner as reached from 10 away.
    followDistance = colliderSize.z * 0.5f + 7;
    // Reset stays empty until somebody calls PreventReset. Until then a stuck driver only picks a
    // new target and is not sent back to its spawn point.
    PreventReset = [this] {
        stoppedTime = 0;
        reverseAttempts = 0;
        Reset = [this] {
            if (multiplayerCarControllerVoxel) multiplayerCarControllerVoxel->ResetToSpawnPoint();
        };
    };
    // FollowCorners gives up on an empty path, so a single point keeps the driver running until
    // the first real path arrives.
    pathPoints = {startPos};
}

void PathAI::OnEnable() { refreshPath = StartRoutine(RefreshPath(), "RefreshPath"); }

void PathAI::OnDisable() {
    refreshPath.Stop();
    refreshPath = {};
}

void PathAI::OnDestroy() { StopAllRoutines(); }

void PathAI::GetBounds() {
    MultiplayerCarControllerVoxel* modifications =
        multiplayerCarControllerVoxel ? multiplayerCarControllerVoxel->GetModifications() : nullptr;
    if (!modifications || !modifications->colliderBounds) {
        if (!bodyCollider) bodyCollider = Owner().Add<BoxCollider>();
        bodyCollider->SetSize({4, 4, 6});
        bodyCollider->SetCenter({});
        retryToGetModifications = true;
    } else {
        if (!bodyCollider) bodyCollider = Owner().Add<BoxCollider>();
        bodyCollider->SetSize(modifications->colliderBounds->Size());
        bodyCollider->SetCenter(modifications->colliderBounds->Center());
        retryToGetModifications = false;
        AddNavMeshObstacle(Owner());
        // Set only once the real bounds are known; until then the factor keeps its earlier value,
        // 0 by default, and paths start at the car itself. A car 6 long starts its paths 6 ahead.
        pathStartFactor = colliderSize.z * 0.5f + 3;
    }
    bodyColliderParent = bodyCollider->Owner().Parent();
}

// The obstacle component is reused if the object already has one, so repeated calls only refresh
// its size and centre.
void PathAI::AddNavMeshObstacle(Object& object) {
    if (!multiplayerCarControllerVoxel || !multiplayerCarControllerVoxel->colliderBounds) return;
    const Ref<NavigationObstacle> obstacle = object.GetOrAdd<NavigationObstacle>();
    obstacle->size = multiplayerCarControllerVoxel->colliderBounds->Size();
    obstacle->center = multiplayerCarControllerVoxel->colliderBounds->Center();
}

void PathAI::AddNavObstacleToHumanPlayer(Object& car) {
    Object& child = Object::Create("AICollision", Ref<Object>(car));
    child.SetLayer(8);
    child.SetLocalPosition({});
    child.SetLocalRotation(Quaternion::Identity());
    const Ref<BoxCollider> box = child.Add<BoxCollider>();
    box->SetTrigger(true);
    box->SetSize({12, 5, 25});
    // With a length of 25 centred 10 ahead, the box runs from 2.5 behind the car's origin to 22.5
    // in front of it.
    box->SetCenter({0, 0, 10});
}

// Returns the mesh point nearest to the position. When none lies within the search radius it
// returns the last point found and, as a side effect, sends the driver's target back to its start
// position, so even a mere query such as CheckPath can change the target.
Vector3 PathAI::GetNavMeshPosition(Vector3 position) {
    if (const std::optional<Vector3> found = Navigation::NearestPoint(position, kNavMeshSearchRadius, filter_)) {
        lastNavPos = *found;
        return *found;
    }
    targetPos = startPos;
    return lastNavPos;
}

// The one-argument overload is virtual, so a subclass's own version handles the random point.
void PathAI::GetPath() { GetPath(GetRandomPointOnNavMesh()); }

void PathAI::GetPath(Vector3 targetPoint) {
    const Vector3 start = GetNavMeshPosition(curPos + dirToTarget * pathStartFactor);
    const Vector3 end = GetNavMeshPosition(targetPoint);
    path_ = Navigation::FindPath(start, end, queryFilter);
    // An incomplete path is dropped and the car keeps driving along the corners it already has.
    if (path_.status == PathStatus::Complete) SetupPath(path_.corners);
}

void PathAI::GetPath(Vector3 startPoint, Vector3 targetPoint) {
    const Vector3 start = GetNavMeshPosition(startPoint);
    const Vector3 end = GetNavMeshPosition(targetPoint);
    path_ = Navigation::FindPath(start, end, queryFilter);
    if (path_.status == PathStatus::Complete) SetupPath(path_.corners);
}

// Overwrites path_ but leaves pathPoints alone, so testing a route does not change the corners
// being driven.
bool PathAI::CheckPath(Vector3 start, Vector3 destination) {
    path_ = Navigation::FindPath(GetNavMeshPosition(start), GetNavMeshPosition(destination), queryFilter);
    return path_.status == PathStatus::Complete;
}

void PathAI::InitializeTarget() {
    if (multiplayerCarControllerVoxel) {
        GetPath(targetPos);
    } else {
        GetPath();
    }
}

void PathAI::SpawnOnNavMesh() { Owner().SetPosition(GetRandomPointOnNavMesh() + Vector3(0, 1.5f, 0)); }

// Corner 0 is where the path begins, so driving starts at corner 1. If corner 2 is already less
// than 15 away, corner 1 is skipped, which spares the car a sharp turn at a point almost beside
// it. An empty path leaves nextPathPoint as it was.
void PathAI::SetupPath(std::vector<Vector3> points) {
    pathPoints = std::move(points);
    if (pathPoints.size() < 2) {
        pathPointIndex = 0;
    } else if (pathPoints.size() > 2 && Distance(pathPoints[2], curPos) < 15) {
        pathPointIndex = 2;
    } else {
        pathPointIndex = 1;
    }
    if (!pathPoints.empty()) nextPathPoint = pathPoints[pathPointIndex];
}

Vector3 PathAI::GetRandomPointOnNavMesh() {
    const NavigationTriangulation mesh = Navigation::Triangulate();
    if (mesh.indices.size() < 3) return curPos;
    const int k = random_.Range(0, static_cast<int>(mesh.indices.size()) - 3);
    // Rounds down to the first index of a triangle: 7 becomes 6, and entries 6, 7 and 8 are then
    // the corners of one triangle.
    const int first = k / 3 * 3;
    const Vector3 a = mesh.vertices[mesh.indices[first]], b = mesh.vertices[mesh.indices[first + 1]],
                  c = mesh.vertices[mesh.indices[first + 2]];
    const float r1 = random_.Range(0.0f, 0.9999f), r2 = random_.Range(0.0f, 0.9999f);
    // A point on the edge from a to b, moved part of the way to c, cannot leave the triangle, so
    // the result stays on the mesh.
    return Lerp(Lerp(a, b, r1), c, r2);
}

// The ray is as long as the speed, about one second of travel, held between 10 and 50. A car at 30
// looks 30 ahead, and a standing one still looks 10 ahead.
bool PathAI::RayCast() {
    const Vector3 origin = bodyColliderParent ? bodyColliderParent->Position() : Owner().Position();
    return Physics::Raycast(Ray(origin, Owner().Forward()), Clamp(Speed(), 10.0f, 50.0f), layerMask, Triggers::Ignore)
        .has_value();
}

bool PathAI::GetDirectionAngle() {
    // WatchProgress calls this for the stored angle, which the throttle, brake and handbrake
    // decisions read afterwards; it ignores the returned value.
    angle = Angle(Owner().Forward(), dirToNextPoint);
    return angle > 45 && Speed() > 15;
}

// Gears below neutral are reverse. If the car is moving faster than 10 in such a gear without
// meaning to back off, it is put in neutral and the brake is released.
void PathAI::AvoidMovingBackwards() {
    if (backwards || Speed() <= 10 || !driveTrain || driveTrain->gear >= driveTrain->neutral) return;
    brakeInput = 0;
    driveTrain->gear = driveTrain->neutral;
}

// Called from the driving frame while no controller is known. A car without one disables its
// driver here; a missing configuration only means that the controller keeps its own tuning.
bool PathAI::TakeController() {
    controller = Owner().GetInChildren<CarController>();
    if (driftHelper && controller) driftHelper->AssigneCarController(controller);
    if (!controller) {
        SetEnabled(false);
        return false;
    }
    if (const std::shared_ptr<AIConfig> config = AIManagerHandler::Config(); config && config->settings) {
        config->settings->carControllerSettings.ApplyCarController(*controller);
    }
    return true;
}

// Slow time adds up below a speed of 3 and is cleared as soon as the car goes faster. Without
// castRay the previous forecast stays in force, which lets a caller cast only on some frames.
void PathAI::WatchProgress(float deltaTime, bool castRay) {
    stoppedTime = std::abs(Speed()) < 3 ? stoppedTime + deltaTime : 0;
    if ((stoppedTime > stoppedTimeMax || reverseAttempts > maxReverseAttempts) &&
        Distance(curPos, lastReversePosition) < 10) {
        if (Reset) Reset();
        // Set even when no Reset is armed, so that the next FollowCorners clears the stopped time
        // and re-targets from wherever the car then is.
        spawned = true;
    }
    lastReversePosition = curPos;
    if ((resetReverseCount >= 0 && resetReverseCount < reverseAttempts) || Speed() > 10) reverseAttempts = 0;
    if (castRay) collisionForecast = RayCast();
    GetDirectionAngle();
    backwards = collisionForecast && Speed() < 10;
    if (backwards) {
        reverseTime = 1;
        wasBackingOff_ = true;
    } else if (wasBackingOff_) {
        reverseTime = 0;
        ++reverseAttempts;
        wasBackingOff_ = false;
    }
}

// Targets are updated before the corner test because a new target may replace the path. After a
// reset the driver then re-targets from its current position, before any steering is worked out.
bool PathAI::FollowCorners(bool isWorldVelocity) {
    if (retryToGetModifications) GetBounds();
    curPos = Owner().Position();
    InitTargetUpdate();
    if (spawned) {
        reverseTime = 0;
        stoppedTime = 0;
        RefreshTargetOnSpawn();
        spawned = false;
    }
    const Vector3 velocity = myRigidbody ? myRigidbody->Velocity() : Vector3();
    localVelocity = isWorldVelocity ? velocity : Owner().InverseTransformDirection(velocity);
    localVelocityMag = localVelocity.Length();
    if (pathPoints.empty()) return false;
    // Compares squares to avoid a root, and never uses a radius below 1, so a tiny follow distance
    // cannot make a corner unreachable.
    if ((curPos - nextPathPoint).LengthSquared() <= std::max(followDistance * followDistance, 1.0f)) {
        ++pathPointIndex;
        if (pathPointIndex < Count(pathPoints)) {
            nextPathPoint = pathPoints[pathPointIndex] + Owner().Forward() * kCornerLead;
        } else if (!endOfPath) {
            // The flag lets the callback run once although the car may stay near the last corner
            // for many frames. The index can run past the end meanwhile; nextPathPoint then simply
            // keeps the last corner.
            endOfPath = true;
            if (OnPathEndReached) OnPathEndReached();
        }
    }
    dirToTarget = (targetPos - curPos).Normalized();
    dirToNextPoint = (nextPathPoint - curPos).Normalized();
    dirToNextPoint.y = 0;
    // Positive when the corner is to the right, negative when it is to the left. On level ground a
    // corner 30 degrees to the right gives 0.5.
    steerDot = Dot(Owner().Right(), dirToNextPoint);
    return true;
}

void PathAI::OnFrame() {
    const float deltaTime = Time::Delta();
    if (!FollowCorners(false)) return;
    // Casts on the first frame and on every third one after it; the frames between reuse the last
    // result.
    WatchProgress(deltaTime, frame_++ % 3 == 0);
    if (controller) {
        // Sharper turns lower the speed limit: 30 degrees off allows 70, and 90 degrees off allows
        // only 15.
        maxVelocity = Clamp(std::abs(100 - angle), 15.0f, 100.0f);
        const float speed = Speed();
        // Above a speed of 25 the throttle opens only when the nose is within 10 degrees of the
        // corner; below that the limit alone decides.
        throttleInput = speed < maxVelocity && (speed < 25 || angle < 10) ? maxThrottleInput : 0;
        if (reverseTime > 0 || (speed > 15 && collisionForecast) || speed > maxVelocity || (speed > 15 && angle > 15)) {
            brakeInput = Lerp(brakeInput, 1.0f, deltaTime * 10);
        } else {
            brakeInput = 0;
        }
        // Requiring the handbrake to be off makes it pulse: it is pulled on one frame and released
        // on the next while the turn stays sharp.
        handbrakeInput = angle > 60 && speed > useHandBrakeMinSpeed && handbrakeInput == 0 ? 1.0f : 0.0f;
        steerInput = steerDot;
        // Rolling backwards swings the nose the other way, so the wheel goes to full lock on the
        // opposite side.
        if (driveTrain && driveTrain->gear < driveTrain->neutral) steerInput = steerDot > 0 ? -1.0f : 1.0f;
    } else {
        TakeController();
    }
    AvoidMovingBackwards();
}

// ---- FollowPathAI

FollowPathAI::WaypointAI FollowPathAI::firstWaypoint;

std::string FollowPathAI::WaypointAI::ToString() const {
    return fmt::format("[WaypointAI] index:{}, checkpoint: {}, position: {}", index, checkpoint, position);
}

std::shared_ptr<BezierSplineSerializable> FollowPathAI::GetSpline() {
    if (spline_) return spline_;
    const Ref<WaypointGroup> group = WaypointGroup::Instance();
    if (!group) {
        Log::Error("WaypointGroupInstance was null");
        return nullptr;
    }
    // A group without a spline leaves this null, so the next call looks again.
    spline_ = group->spline;
    return spline_;
}

void FollowPathAI::AddWaypoint(int index, float splinePos, bool isCheckpoint) {
    // Needs spline_ to be set first, as GetWaypoints does; otherwise nothing is added. Adding the
    // same index twice replaces the earlier entry.
    if (!spline_) return;
    building_[index] = {.position = spline_->GetPoint(splinePos, false),
                        .checkpoint = isCheckpoint,
                        .index = index,
                        .velocity = 0.5f * spline_->GetVelocity(splinePos, false).Length()};
}

// Emptying the ring is also what allows a rebuild, since GetWaypoints returns at once while the
// ring has entries.
void FollowPathAI::ClearWaypoints() {
    building_.clear();
    waypointsArray.clear();
    count = 0;
    spline_ = nullptr;
    iAmFirst = false;
}

// Samples the spline into numbered entries, then turns the ones that match the route's markers
// into checkpoints. If the group or its spline is missing, no driver can follow the route, so all
// of those found are disabled.
void FollowPathAI::GetWaypoints() {
    if (!waypointsArray.empty()) return;
    const Ref<WaypointManager> route = WaypointManager::Instance();
    const Ref<WaypointGroup> group = route ? route->GetWaypointGroup() : WaypointGroup::Instance();
    if (!group) Log::Error("WaypointGroup null");
    if (!group || !group->spline) {
        Log::Error("No waypoints or  spline is missing");
        for (const Ref<FollowPathAI>& driver : Find::All<FollowPathAI>()) driver->SetEnabled(false);
        return;
    }
    spline_ = group->spline;
    SplineIterator steps(*spline_);
    steps.localValue = false;
    int k = 0;
    // The numbers run from 0 without gaps, so an entry's index is also its place in
    // waypointsArray. The lookups by index elsewhere rely on that.
    for (Vector3 position, angles; steps.Iterate(position, angles);) AddWaypoint(k++, steps.Progress(), false);
    const std::vector<Ref<Waypoint>> waypoints = route ? route->Waypoints() : std::vector<Ref<Waypoint>>{};
    // Entries per marker. With 200 samples and 20 markers the factor is 10, so marker 3 lands on
    // entry 30.
    waypointsFactor =
        waypoints.empty() ? 0 : static_cast<float>(building_.size()) / static_cast<float>(waypoints.size());
    for (const Ref<Waypoint>& marker : waypoints) {
        const int at = static_cast<int>(waypointsFactor * static_cast<float>(marker->index));
        const auto found = building_.find(at);
        if (found == building_.end()) continue;
        // The marker's own position replaces the sampled one, so drivers aim at the real
        // checkpoint.
        found->second.position = marker->Owner().Position();
        found->second.checkpoint = true;
        if (marker->index == 0) firstWaypoint = found->second;
    }
    waypointsArray.clear();
    // The map iterates in key order, which leaves the array sorted by index.
    for (const auto& [at, entry] : building_) waypointsArray.push_back(entry);
    count = Count(waypointsArray);
    building_.clear();
}

void FollowPathAI::OnCreate() {
    PathAI::OnCreate();
    ++livingDrivers_;
}

void FollowPathAI::OnEnable() {
    PathAI::OnEnable();
    // On the very first enable the ring may not exist yet, and the call then does nothing;
    // OnFirstFrame picks the target instead.
    RefreshTargetOnSpawn();
}

void FollowPathAI::OnFirstFrame() {
    GetWaypoints();
    aiType = AIType::FollowPath;
    if (waypointsArray.empty() && !spline_) {
        Log::Error("No waypoints, can't start");
        return;
    }
    StartDriving();
    if (waypointsArray.empty()) {
        SetEnabled(false);
        Log::Error("No Waypoints on map!");
        return;
    }
    waypoint = firstWaypoint;
    if (!iAmFirst) iAmFirst = true;
    if (multiplayerCarControllerVoxel) {
        multiplayerCarControllerVoxel->WaypointVisited.Subscribe(this, &FollowPathAI::ControllerEvent);
    }
    maxThrottleInput = 1;
    useHandBrakeMinSpeed = 25;
    if (driftHelper) driftHelper->SetEnabled(false);
    checkpointIndex = GetNextCheckpointIndex();
    waypoint = waypointsArray[checkpointIndex];
    index = waypoint.index;
    targetPos = waypoint.position;
    if (controller) controller->smoothInput = false;
    // High enough to act as no limit in normal driving. This class's OnFrame does not recompute
    // it, and Finish later counts it down.
    maxVelocity = 1000;
    // The early returns above leave this false, and OnFrame then never drives.
    started_ = true;
}

void FollowPathAI::OnDestroy() {
    PathAI::OnDestroy();
    // The ring is shared: it goes with the last driver, not with the first one to leave.
    if (--livingDrivers_ <= 0) {
        livingDrivers_ = 0;
        if (!waypointsArray.empty()) ClearWaypoints();
        iAmFirst = false;
    }
}

// The current entry counts if it is a checkpoint itself. With checkpoints at 0, 30 and 60, index
// 31 gives 60, and 61 gives 0 because the lap wraps round.
int FollowPathAI::GetNextCheckpointIndex() const {
    for (const WaypointAI& entry : waypointsArray) {
        if (entry.index >= index && entry.checkpoint) return entry.index;
    }
    return 0;
}

void FollowPathAI::AssignNextWaypoint(const WaypointAI& way) {
    waypoint = way;
    targetPos = way.position;
    index = way.index;
    // Faster cars switch to the next waypoint earlier: a speed of 10 gives 20, 30 gives 30 and 90
    // gives 40.
    minDis = Clamp(Speed(), 20.0f, 40.0f);
    // Has to follow the assignment of index, from which the search starts.
    checkpointIndex = GetNextCheckpointIndex();
}

// A growing distance while on the ground suggests that the waypoint was missed, so RefreshPath is
// asked to look for a nearer one. Otherwise, coming within minDis moves the target on by one, from
// the last entry back to 0.
void FollowPathAI::NextWaypoint() {
    const float distance = Distance(curPos, targetPos);
    if (distance > waypointDistance && driveTrain && driveTrain->OnGround()) {
        checkNearestWaypoint = true;
    } else if (distance < minDis && count > 0) {
        const int next = waypoint.index + 1 < count ? waypoint.index + 1 : 0;
        AssignNextWaypoint(waypointsArray[next]);
    }
    // Measured again because the target may just have changed; comparing with the old target's
    // distance next frame would look like driving away.
    waypointDistance = Distance(curPos, targetPos);
}

void FollowPathAI::GetNearestWaypoint() {
    if (waypoint.checkpoint) return;
    const WaypointAI* nearest = nullptr;
    float best = 0;
    for (const WaypointAI& entry : waypointsArray) {
        // Only entries strictly between the current one and the next checkpoint qualify, so a
        // short cut cannot skip a checkpoint. Once that checkpoint has wrapped to 0, none qualify
        // and the target stays.
        if (entry.index <= index || entry.index >= checkpointIndex) continue;
        const float distance = Distance(entry.position, curPos);
        if (!nearest || distance < best) {
            nearest = &entry;
            best = distance;
        }
    }
    if (nearest) AssignNextWaypoint(*nearest);
}

// Each closer entry found assigns the one after it, so the last assignment belongs to the nearest
// entry. If entry 40 is nearest, the car heads for 41, which keeps it from turning back to a point
// it has passed.
void FollowPathAI::RefreshTargetOnSpawn() {
    if (waypointsArray.empty()) return;
    curPos = Owner().Position();
    eventIndex = 0;
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i) {
        const float distance = Distance(waypointsArray[i].position, curPos);
        if (distance >= best) continue;
        best = distance;
        index = i;
        AssignNextWaypoint(waypointsArray[i + 1 < count ? i + 1 : 0]);
    }
}

FollowPathAI::WaypointAI FollowPathAI::GetCheckpointWaypoint(int checkpoint) {
    // Uses the same scaling as GetWaypoints, so a marker number leads to the entry it was placed
    // on. A number outside the ring gives a default waypoint at the origin.
    const int at = static_cast<int>(waypointsFactor * static_cast<float>(checkpoint));
    return at >= 0 && at < count ? waypointsArray[at] : WaypointAI{};
}

void FollowPathAI::AssignNextWaypointEvent(const WaypointAI& way) {
    waypoint = way;
    const int next = way.index + 1;
    waypoint = next < count - 1 ? waypointsArray[next] : waypointsArray[0];
}

void FollowPathAI::ControllerEvent() {
    if (!WaypointManager::Instance() || waypointsArray.empty()) {
        Log::Error("### Waypoint missing");
        return;
    }
    AssignNextWaypointEvent(GetCheckpointWaypoint(eventIndex));
}

void FollowPathAI::InitTargetUpdate() {
    if (finished) return Finish();
    NextWaypoint();
    if (targetPos != prevTargetPos) {
        InitializeTarget();
        // Stored after the path search, because a failed mesh lookup there can change targetPos
        // itself.
        prevTargetPos = targetPos;
    }
}

// Runs once per frame after the race is over, in stages: first a path back to the start, then a
// speed limit falling by 1 each frame, and finally everything switched off. From 1000 the
// countdown takes 1000 frames, and it slows the car only once the limit drops below its speed.
void FollowPathAI::Finish() {
    if (!lastPath) {
        lastPath = true;
        // Otherwise RefreshPath would soon replace the path to the start with one to the current
        // waypoint.
        StopAllRoutines();
        PathAI::GetPath(startPos);
        return;
    }
    if (maxVelocity > 0) {
        maxVelocity -= 1;
        return;
    }
    maxVelocity = throttleInput = brakeInput = 0;
    if (controller) controller->SetEnabled(false);
    if (driveTrain) driveTrain->SetEnabled(false);
    SetEnabled(false);
}

// Starts ahead of the nose rather than towards the target as the base does. Without a complete
// path it tries a nearer waypoint and adds to the stopped time, so a slow car with no way forward
// is reset sooner.
void FollowPathAI::GetPath(Vector3 targetPoint) {
    const Vector3 start = GetNavMeshPosition(curPos + Owner().Forward() * pathStartFactor);
    const Vector3 end = GetNavMeshPosition(targetPoint);
    path_ = Navigation::FindPath(start, end, queryFilter);
    if (path_.status == PathStatus::Complete) {
        SetupPath(path_.corners);
        return;
    }
    GetNearestWaypoint();
    if (multiplayerCarControllerVoxel && multiplayerCarControllerVoxel->playerControlEnabled) {
        stoppedTime += Time::Delta();
    }
}

float FollowPathAI::GetTimeToFinish(float curTime) {
    // Assumes a speed of 20 and covers only the way to the current target: 100 away adds 5
    // seconds.
    const float estimate = curTime + Distance(curPos, targetPos) / 20;
    return std::isfinite(estimate) ? estimate : 9999;
}

bool FollowPathAI::RayCast(Vector3 /*direction*/, float /*maxDistance*/, float& distance) {
    distance = 0;
    return false;
}

bool FollowPathAI::CalculateObstalce(float& distanceToObstacle) {
    Vector3 forward = Owner().Forward();
    forward.y = 0;
    return RayCast(forward.Normalized(), Speed() * 2, distanceToObstacle);
}

Routine FollowPathAI::RefreshPath() {
    // Drawn once each time the routine starts, so drivers refresh their paths at different
    // intervals instead of all searching on the same frame.
    const float wait = random_.Range(0.0f, 1.0f);
    if (!IsEnabled()) co_return;
    while (true) {
        while (IsZero(targetPos)) co_await NextFrame();
        // The nearest-waypoint search runs here, before the path is built, so the new path already
        // leads to the corrected target.
        if (checkNearestWaypoint) {
            GetNearestWaypoint();
            checkNearestWaypoint = false;
        }
        GetPath(targetPos);
        co_await Seconds(wait);
        if (!IsEnabled()) co_return;
    }
}

void FollowPathAI::OnFrame() {
    if (!multiplayerCarControllerVoxel) {
        multiplayerCarControllerVoxel = Owner().Get<MultiplayerCarControllerVoxel>();
        return;
    }
    if (!started_) return;
    const float deltaTime = Time::Delta();
    if (!FollowCorners(true)) return;
    WatchProgress(deltaTime, true);
    if (controller) {
        const float speed = Speed();
        // WatchProgress holds this at 1 while the car backs off, so the throttle stays shut for
        // the whole manoeuvre.
        if (reverseTime >= 0.1f) {
            throttleInput = 0;
        } else if (!collisionForecast && angle < 20) {
            throttleInput = speed < maxVelocity ? maxThrottleInput : 0;
        } else {
            throttleInput = speed < 20 && speed < maxVelocity ? maxThrottleInput : 0;
        }
        if (reverseTime > 0 || (collisionForecast && speed > 15) || (speed > 20 && speed > maxVelocity)) {
            brakeInput = Lerp(brakeInput, 1.0f, 0.1f);
        } else {
            // Brakes harder the closer the corner is. With a follow distance of 10, a corner 4
            // away gives 0.6 and one 10 or more away gives 0. The lower bound of 0.01 prevents a
            // division by zero.
            brakeInput = 1 - Clamp01(Distance(curPos, nextPathPoint) / std::max(0.01f, followDistance));
        }
        steerInput = steerDot;
        if (driveTrain && driveTrain->gear < driveTrain->neutral) steerInput = steerDot > 0 ? -1.0f : 1.0f;
        if (brakeInput > 0) throttleInput = 0;
    } else if (!TakeController()) {
        return;
    }
    if (brakeInput > 0) throttleInput = 0;
    EndUpdate();
}

REGISTER_ENUM(PathAI::AIType, FollowPath, FollowCar, Score);
REGISTER(PathAI, Component) {
    FIELDS(maxThrottleInput, maxVelocity, stoppedTimeMax, maxReverseAttempts, resetReverseCount, useHandBrakeMinSpeed,
           layerMask, defaultLayer);
}
REGISTER(FollowPathAI, PathAI) { FIELDS(minDis, index, finished); }

}  // namespace game
