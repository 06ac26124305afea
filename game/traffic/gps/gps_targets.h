#pragma once

#include "game/session/levels/level_element.h"
#include "game/ui/touch/touch_surface.h"

namespace game {

struct TrafficPointData;

/// Turns a tap on the full map into the GPS's target: the road nearest to the place under the finger.
class GPSMapGetTarget : public TouchSurface {
public:
    float multipler = 0.5f;  ///< Map units for each metre; the map's centre is the world's origin.

    /// The world place under a point of the map, in the map's own units.
    Vector3 WorldPositionOf(Vector2 mapPoint) const { return {mapPoint.x / multipler, 0, mapPoint.y / multipler}; }

    void HandleColliderTouchDown(ObserverTouch& touch) override;
};

/// A level's destination: the GPS leads to it from the moment the level is loaded.
class SetTargetOnVehicleLoaded : public LevelElement {
private:
    void OnCreate() override;
    void OnDestroy() override;
    void HandleLevelLoaded();
};

/// A level's destination once its waypoints are all visited: the GPS then leads to it.
class SetTargetOnWaypointsFinish : public LevelElement {
public:
    /// Hands the GPS the road point found for this place at the first load.
    void OnWaypointsFinish();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void HandleLevelLoaded();
    void HandleWaypointVisited();

    std::shared_ptr<TrafficPointData> _targetTrafficPoint;
};

}  // namespace game
