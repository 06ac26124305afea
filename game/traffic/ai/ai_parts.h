#pragma once
// Small parts of computer-driven cars and of the levels that they drive in.

#include <map>

#include "game/session/levels/obstacle.h"
#include "platform/physics/collider.h"

namespace game {

class PathAI;

/// A trigger box ahead of a computer-driven car that collects what lies in front of it.
class AICollision : public Component {
public:
    Ref<PathAI> pathAi;
    Ref<BoxCollider> box;
    std::vector<Ref<Collider>> obstacles;  ///< Each once.
    bool isInCollision = false;
    int collisions = 0;
    float timeBeforeCheck = 1;  ///< Seconds until the next clean-up.

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void Count();
};

/// A numbered point of a computer driver's route, placed in a level.
class AIWaypoint : public Obstacle {
public:
    int index = -1;
    bool checkpoint = false;

    static const std::map<int, Ref<AIWaypoint>>& Waypoints() { return waypoints_; }
    /// Takes the next free number when it has none, and enters the waypoint under it.
    void AssignIndex();
    /// Makes this waypoint's object the holder of all of them.
    void InitContainer();
    void StartEditor() {}

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;

    static inline std::map<int, Ref<AIWaypoint>> waypoints_;
    static inline bool cleared_ = false;
    static inline Ref<Object> container_;
};

}  // namespace game
