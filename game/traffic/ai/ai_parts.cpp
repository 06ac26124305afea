/*
 * Keeps a list of the colliders ahead of a computer-driven car, and a map of numbered route points
 * that all waypoints share. The trigger box grows with the car's speed; enter and exit contacts
 * edit the list, and a check about once a second drops entries that have gone stale. Waypoints
 * register on their first frame, and the first one destroyed empties the map.
 */
#include "game/traffic/ai/ai_parts.h"

#include "game/traffic/ai/path_ai.h"

namespace game {

void AICollision::OnFirstFrame() {
    Owner().SetLocalRotation(Quaternion::Identity());
    // Climbs towards the root and stops at the nearest ancestor with a driver; without one,
    // OnFrame takes the speed as 0.
    for (Ref<Object> parent = Owner().Parent(); parent && !pathAi; parent = parent->Parent()) {
        pathAi = parent->Get<PathAI>();
    }
    const Vector3 bounds = pathAi && pathAi->bodyCollider ? pathAi->bodyCollider->Size() : Vector3(2, 2, 4);
    box = Owner().Add<BoxCollider>();
    box->SetTrigger(true);
    box->SetSize({8, bounds.y, bounds.z + 45});
    obstacles.clear();
    Owner().SetLocalPosition({0, 0, 5});
}

void AICollision::Count() {
    isInCollision = !obstacles.empty();
    collisions = static_cast<int>(obstacles.size());
}

void AICollision::OnTriggerEnter(Collider& other) {
    if (std::ranges::find(obstacles, Ref<Collider>(other)) == obstacles.end()) obstacles.emplace_back(other);
    Count();
}

void AICollision::OnTriggerExit(Collider& other) {
    std::erase(obstacles, Ref<Collider>(other));
    Count();
}

void AICollision::OnFrame() {
    if (!box) return;
    // At speed 15 the box is 25 long with its centre at 12.5, so it starts at this object and
    // reaches only forward.
    const float length = (pathAi ? pathAi->localVelocityMag : 0) + 10;
    box->SetSize({box->Size().x, box->Size().y, length});
    box->SetCenter({0, 0, length / 2});
    if (timeBeforeCheck > 0) {
        timeBeforeCheck -= Time::Delta();
        return;
    }
    timeBeforeCheck = 1;
    // At most one stale collider goes in each check.
    const auto stale = std::ranges::find_if(obstacles, [&](const Ref<Collider>& collider) {
        return !collider || !collider->Owner().IsActive() ||
               Distance(collider->Owner().Position(), Owner().Position()) > length;
    });
    if (stale != obstacles.end()) {
        obstacles.erase(stale);
        Count();
    }
}

void AIWaypoint::OnFirstFrame() {
    // Arms the clean-up in OnDestroy again for the waypoints now registering.
    cleared_ = false;
    AssignIndex();
}

void AIWaypoint::AssignIndex() {
    // With waypoints 0, 1 and 2 entered, an unnumbered one becomes 3. A number already taken stays
    // with its first holder, and the latecomer is left out of the map.
    if (index == -1) index = static_cast<int>(waypoints_.size());
    if (waypoints_.contains(index)) {
        Log::Error(fmt::format("AI waypoint {} is there already", index));
        return;
    }
    waypoints_[index] = this;
}

void AIWaypoint::InitContainer() {
    container_ = Owner();
    Owner().SetName("WaypointAI_Container");
}

void AIWaypoint::OnDestroy() {
    Obstacle::OnDestroy();
    // The first waypoint to go empties the map for all: the next level's register afresh.
    if (!cleared_) {
        waypoints_.clear();
        cleared_ = true;
    }
}

void AIWaypoint::ElementParametersSaving() {
    Obstacle::ElementParametersSaving();
    SetParameter("index", index);
    SetParameter("checkpoint", checkpoint);
}

void AIWaypoint::ElementParametersLoaded() {
    Obstacle::ElementParametersLoaded();
    TryGetParameter("index", index);
    TryGetParameter("checkpoint", checkpoint);
}

REGISTER(AICollision, Component) { FIELDS(timeBeforeCheck); }
REGISTER(AIWaypoint, Obstacle) { FIELDS(index, checkpoint); }

}  // namespace game
