/*
 * Converts screen points through the view's camera, either to a world position or to the colliders
 * beneath them.
 */
#include "common/touch_dispatcher.h"

#include "platform/render/camera.h"

namespace common {

Vector2 TouchView::ToWorld(Vector3 screenPosition) const { return cam_->ScreenToWorldPoint(screenPosition).XY(); }

std::vector<CastHit> TouchView::HitsAt(Vector3 screenPosition) const {
    auto hits =
        Physics::RaycastAll(cam_->ScreenPointToRay(screenPosition.XY()), rayDepth, layerMask, Triggers::Include);
    // Sorted by world z, not by distance along the ray; `DefaultHitTest` takes the first willing
    // collider in this order.
    std::ranges::stable_sort(hits, {}, [](const CastHit& hit) { return hit.point.z; });
    return hits;
}

REGISTER(TouchView, Component) {
    FIELDS(layerMask, enableMultitouch, rayDepth).Property("cam", &TouchView::Cam, &TouchView::SetCam);
}

}  // namespace common
