#pragma once

#include "game/goals/markers/waypoint_visual.h"
#include "game/session/levels/level_element.h"

namespace platform {
class BoxCollider;
class SpriteFont;
}  // namespace platform

namespace game {

/// Which marker `Waypoint::SetupVisual` builds. The numbers are stored.
enum class WaypointVisualType { Default, Ring, Letterbox, Column, SpeedTrap, Other };

/// A stage of the level's route: a trigger box that the player drives through when its turn has come.
class Waypoint : public LevelElement {
public:
    int index = -1;  ///< Its place on the route. A level numbers its waypoints from 0, without gaps.
    int group = 0;
    Ref<WaypointVisual> waypointVisualInstance;  ///< Its marker. May be absent.
    WaypointVisualType waypointVisualType = WaypointVisualType::Default;
    std::string waypointVisualPath = "Prefabs/Particles/waypoint";  ///< The marker for a type that has none.
    /// The markers' templates, by type.
    std::vector<std::string> waypointVisualPathTab{
        "Prefabs/Particles/waypoint", "Prefabs/Particles/WayPointRoundNew", "Prefabs/Particles/WayPointLetter",
        "Prefabs/Particles/WayPointColumn", "Prefabs/Particles/WayPointSpeedTrap"};

    /// It has been reached. The route decides whether that counts.
    Event<Waypoint&> WaypointVisited;

    /// Reached or skipped in this attempt. Whoever sets it from outside calls `WaypointManager::WaypointStateChanged`.
    bool IsVisited() const { return isVisited_; }
    void SetIsVisited(bool visited) { isVisited_ = visited; }
    /// Whether it is the one to reach next.
    bool IsActiveWaypoint() const;

    BoxCollider& GetBoxCollider() const;
    /// Its position plus its box's offset, which is neither turned nor scaled.
    Vector3 Center() const;

    /// Called once there is a vehicle.
    virtual void InitVisuals() {}
    /// Builds a marker from the resources, for a kind whose template brings none.
    virtual void SetupVisual();
    /// Shows the marker at a visibility from 0 to 1.
    virtual void SetActive(float visibility);
    virtual void VisitWaypoint() { WaypointVisited.Raise(*this); }
    virtual void OnBecameActive() {}

    void ResetObjectState() override;

protected:
    // An override of any of these calls it.
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;

    void OnTriggerEnter(Collider& other) override;
    /// Whether a collider is the player's, entering during play while this is the waypoint to reach.
    bool IsReachedBy(const Collider& other) const;

private:
    void HandleFirstVehicle();
    /// False when there is no such template.
    bool BuildMarker(const std::string& path, WaypointVisualType type);

    bool isVisited_ = false;
};

/// A waypoint with a numbered label, which fades with its marker.
class LabeledWaypoint : public Waypoint {
public:
    enum class Message { Message1, Message2, Message3 };

    Message message = Message::Message1;
    Ref<SpriteFont> font;

    void SetActive(float visibility) override;

private:
    void OnFirstFrame() override;
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;
};

}  // namespace game
