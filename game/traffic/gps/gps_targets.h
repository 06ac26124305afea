#pragma once

#include "game/ui/touch/touch_surface.h"

namespace game {

/// Turns a tap on the full map into the GPS's target: the road nearest to the place under the finger.
class GPSMapGetTarget : public TouchSurface {
public:
    float multipler = 0.5f;  ///< Map units for each metre; the map's centre is the world's origin.

    /// The world place under a point of the map, in the map's own units.
    Vector3 WorldPositionOf(Vector2 mapPoint) const { return {mapPoint.x / multipler, 0, mapPoint.y / multipler}; }

    void HandleColliderTouchDown(ObserverTouch& touch) override;
};

}  // namespace game
