#include "game/traffic/gps/gps_targets.h"

#include "game/menus/minimap/minimap.h"
#include "game/traffic/gps/traffic_gps.h"
#include "game/ui/touch/observer_touch.h"

namespace game {

void GPSMapGetTarget::HandleColliderTouchDown(ObserverTouch& touch) {
    const Ref<TrafficGPS> gps = TrafficGPS::Instance();
    if (!gps) return;
    // The small map in the corner only opens the full one, which is where a place is chosen.
    if (const Ref<Minimap> map = Minimap::Instance(); map && !map->IsFullscreen()) return;
    const Vector3 local =
        Owner().InverseTransformPoint({touch.worldPosition.x, touch.worldPosition.y, Owner().Position().z});
    const Vector3 world = WorldPositionOf({local.x, local.y});
    gps->SetTargetPoint(gps->FindClosestTrafficPoints(world, false), world);
}

REGISTER(GPSMapGetTarget, TouchSurface) { FIELDS(multipler); }

}  // namespace game
