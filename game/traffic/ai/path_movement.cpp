/*
 * Steers a figure along the corners of a navigation path by moving its transform in OnFrame, which
 * also brakes and picks the next corner. A routine that runs every half second turns
 * `destination`, or a spotted target, into a new path. The two work through flags: refreshPath
 * asks for a path, waitForRefresh holds back further requests until the routine has run, and
 * waitForDestination makes the walker slow down while a goal is sought.
 */
#include "game/traffic/ai/path_movement.h"

#include "game/traffic/ai/path_ai.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

/// The layer of what a walker spots: vehicles.
constexpr int kSpottedLayer = 15;

}  // namespace

void PathMovement::OnFirstFrame() {
    queryFilter = PathAI::CurrentQueryFilter();
    startPos = curPos = Owner().Position();
    CheckDestination();
    if (const Ref<SphereCollider> sight = Owner().Get<SphereCollider>()) sight->SetRadius(sightRadius);
    // An idle walker starts without the refresh routine; wasStanding lets it go back to standing
    // after it loses a target.
    if (idle) {
        inactive = true;
        wasStanding = true;
    } else {
        StartRefreshing();
    }
}

void PathMovement::StartRefreshing() {
    refresh_ = StartRoutine(RefreshMovement(), "RefreshMovement");
    inactive = false;
}

Vector3 PathMovement::GetNavMeshPosition(Vector3 position) const {
    return Navigation::NearestPoint(position + Vector3(0, 1, 0), 20).value_or(Vector3());
}

void PathMovement::GetPath(Vector3 targetPoint) {
    const NavigationPath path = Navigation::FindPath(
        GetNavMeshPosition(Owner().Position() + Owner().Forward() * followDistance), GetNavMeshPosition(targetPoint));
    // An incomplete path is dropped, and the old corners stay in use.
    if (path.status == PathStatus::Complete) SetupPath(path.corners);
}

void PathMovement::SetupPath(std::vector<Vector3> points) {
    pathPoints = std::move(points);
    pathPointIndex = 0;
    if (!pathPoints.empty()) nextPathPoint = pathPoints.front();
}

// True means `destination` is set and a path may be asked for now; false means SetDestination will
// raise refreshPath itself once it has a point.
bool PathMovement::CheckDestination() {
    if (guardPosition) {
        destination = startPos + Vector3(Random::Range(-guardAreaRadius, guardAreaRadius), 0,
                                         Random::Range(-guardAreaRadius, guardAreaRadius));
        return true;
    }
    if (!waitForDestination) StartRoutine(SetDestination(), "SetDestination");
    return false;
}

Routine PathMovement::SetDestination() {
    waitForDestination = true;
    // Each failed try costs half a second and narrows the square around curPos by 1: 200, 199, 198
    // and so on.
    for (float radius = 200; waitForDestination; radius -= 1) {
        const Vector3 guess = curPos + Vector3(Random::Range(-radius, radius), 0, Random::Range(-radius, radius));
        if (const std::optional<Vector3> found = Navigation::NearestPoint(guess, 20)) {
            destination = *found;
            waitForDestination = false;
        }
        co_await Seconds(0.5f);
    }
    refreshPath = true;
    co_await NextFrame();
}

// The walker moves along its own forward, not straight at the corner, so it takes turns as arcs.
// The length test keeps a zero direction out of LookRotation.
void PathMovement::Move() {
    const Vector3 towards = nextPathPoint - curPos + Owner().Forward();
    if (towards.LengthSquared() > 0) {
        Owner().SetRotation(Slerp(Owner().Rotation(), Quaternion::LookRotation(towards), turnSpeed * Time::Delta()));
    }
    Owner().SetPosition(Owner().Position() + Owner().Forward() * curSpeed * Time::Delta());
}

Routine PathMovement::RefreshMovement() {
    while (true) {
        if (target) {
            waitForRefresh = false;
            if (!idle && (refreshPath || spot)) {
                GetPath(refreshPath ? destination : OnSpotDestination());
                refreshPath = false;
            }
            // With a sightRadius of 50 the target is lost only beyond 75, so one at the edge of
            // sight is not dropped at once.
            if (canLoseSight && spot && Distance(target->Position(), curPos) > 1.5f * sightRadius) {
                spot = false;
                idle = wasStanding;
            }
        }
        co_await Seconds(0.5f);
    }
}

void PathMovement::OnFrame() {
    if (inactive && idle) return;
    if (!refresh_.IsRunning()) StartRefreshing();
    if (curSpeed > 0) Move();
    if (waitForDestination || idle) {
        // Braking from speed 6 takes about 1.2 s; only after that does an idle walker stop its
        // refresh routine.
        if (curSpeed > 0) curSpeed -= 5 * Time::Delta();
        if (curSpeed <= 0 && idle) {
            inactive = true;
            refresh_.Stop();
            refresh_ = {};
        }
        return;
    }
    if (objectDependant) CheckDependancy();
    curPos = Owner().Position();
    if (pathPoints.empty()) {
        refreshPath = true;
        return;
    }
    // A followDistance of 20 compares with 400; for values below 1 the reach is still 1 unit.
    if ((curPos - nextPathPoint).LengthSquared() <= std::max(followDistance * followDistance, 1.0f)) {
        ++pathPointIndex;
        if (pathPointIndex < Count(pathPoints)) {
            nextPathPoint = pathPoints[pathPointIndex];
        } else if (!spot && !waitForRefresh) {
            // Set before the request, so that later frames at the last corner do not ask again.
            waitForRefresh = true;
            refreshPath = CheckDestination();
        }
    }
    if (curSpeed < speed) curSpeed += acceleration * Time::Delta();
}

void PathMovement::OnTriggerEnter(Collider& other) {
    if (other.Owner().Layer() != kSpottedLayer || spot) return;
    target = other.Owner();
    idle = inactive = false;
    spot = true;
    destination = target->Position();
    GetPath(destination);
    if (selfDestructOnSpot) CallAfter(selfDestructAfterSeconds, [this] { SelfDestruct(); });
    if (!refresh_.IsRunning()) StartRefreshing();
}

REGISTER(PathMovement, Component) {
    FIELDS(speed, acceleration, turnSpeed, followDistance, sightRadius, guardPosition, guardAreaRadius, canLoseSight,
           selfDestructOnSpot, selfDestructAfterSeconds, objectDependant, idle, target);
}

}  // namespace game
