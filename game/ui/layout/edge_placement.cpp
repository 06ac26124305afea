/*
 * Moves an object against an edge of the screen or of its window. The screen components wait for
 * the GUI camera through WhenCameraLoaded, while the window one waits a frame. CorneredElement
 * leaves the arithmetic to PlacementManager, and the other two share PlaceIn.
 */
#include "game/ui/layout/edge_placement.h"

#include "game/foundation/utils/util.h"
#include "game/menus/stack/menu_window.h"
#include "game/ui/layout/bounds_object.h"
#include "game/ui/layout/placement_manager.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"

namespace game {

void CorneredElement::OnFirstFrame() {
    PlacementManager::Instance().WhenCameraLoaded(this, [this] { PlaceOnEdge(); });
}

void CorneredElement::PlaceOnEdge() {
    const Bounds bounds = placeByCollider ? collider->WorldBounds() : Util::CalculateObjectBounds(Owner());
    PlacementManager::Instance().SetScreenEdgePosition(screenEdgePosition, Owner(), bounds, margin, setLocalPosition);
    wasPlaced_ = true;
    // Raised after the move and the flag, so that a handler sees the final position and WasPlaced
    // as true.
    ElementPlaced.Raise();
}

void PlaceElement::PlaceIn(const Bounds& area, ScreenEdgePosition edge) {
    if (!bounds) bounds = Owner().Get<BoundsObject>();
    const Bounds box = bounds->GetBounds();
    const Vector3 position = Owner().Position();
    // How far the object's origin may go from the area's centre. Towards +x, with an area extent
    // of 10, a box extent of 2 and a box centre 1 beyond the origin, the reach is 7: the box's
    // centre lands at 8 and its side at 10.
    const Vector3 reach = area.extents - (box.extents + box.center - position);
    const Vector2 placed = area.center.XY() + ScreenEdges::GetRelativeDirection(edge) * reach.XY();
    // The object keeps its own depth, changed only by the margin's z.
    Owner().SetPosition(Vector3(placed, position.z) + margin);
}

void PlaceElementOnScreen::OnCreate() {
    PlacementManager& placement = PlacementManager::Instance();
    placement.WhenCameraLoaded(this, [this, &placement] {
        PlaceIn(Bounds(placement.Cam()->Owner().Position(), Vector3(placement.ScreenWorldSize())), screenEdge);
    });
}

Routine PlaceElementInWindow::PlaceNextFrame() {
    co_await NextFrame();
    const auto window = Owner().GetInParents<MenuWindow>();
    // An object outside a window, or in one without a bounds object, stays where it is.
    if (window && window->boundsObject) PlaceIn(window->boundsObject->GetBounds(), windowEdge);
}

REGISTER(CorneredElement, StoringComponent) {
    FIELDS(screenEdgePosition, margin, placeByCollider, ignoreObjectSize, setLocalPosition);
}
REGISTER(PlaceElement, Component) { FIELDS(bounds, margin); }
REGISTER(PlaceElementOnScreen, PlaceElement) { FIELDS(screenEdge); }
REGISTER(PlaceElementInWindow, PlaceElement) { FIELDS(windowEdge); }

}  // namespace game
