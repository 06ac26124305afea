#pragma once

#include "platform/engine.h"
#include "platform/navigation/navigation.h"

namespace game {

/// Walks a figure over the navigation mesh without physics: it wanders, guards a square about where it stood, or
/// stands idle, and follows a vehicle that comes into sight.
class PathMovement : public Component {
public:
    float speed = 6;
    float curSpeed = 0;
    float acceleration = 0;
    float turnSpeed = 5;
    float followDistance = 20;  ///< A corner within this is reached; paths start this far ahead.
    float sightRadius = 50;
    bool guardPosition = false;
    float guardAreaRadius = 0;
    bool canLoseSight = false;
    bool selfDestructOnSpot = false;
    float selfDestructAfterSeconds = 0;
    bool objectDependant = false;
    bool idle = false;
    bool wasStanding = false;
    bool inactive = false;
    bool spot = false;
    Ref<Object> target;
    Vector3 destination;
    Vector3 startPos, curPos;
    std::vector<Vector3> pathPoints;
    int pathPointIndex = 0;
    Vector3 nextPathPoint;
    bool refreshPath = true;
    bool waitForDestination = false;
    bool waitForRefresh = false;
    NavigationFilter queryFilter;

    void GetPath(Vector3 targetPoint);
    Vector3 GetNavMeshPosition(Vector3 position) const;
    void SetupPath(std::vector<Vector3> points);
    bool CheckDestination();
    void Move();

protected:
    virtual Vector3 OnSpotDestination() { return target ? target->Position() : Vector3(); }
    virtual void CheckDependancy() {}
    virtual void SelfDestruct() {}

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine RefreshMovement();
    Routine SetDestination();
    void StartRefreshing();

    RoutineHandle refresh_;
};

}  // namespace game
