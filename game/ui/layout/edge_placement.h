#pragma once

#include "common/screen_edge.h"
#include "game/foundation/utils/storing_component.h"

// Components that put their object against an edge or a corner, once.

namespace game {

class BoundsObject;

/// Pins its object inside an edge of the screen, on its first frame or when the GUI camera comes.
class CorneredElement : public StoringComponent {
public:
    ScreenEdgePosition screenEdgePosition = ScreenEdgePosition::TopLeft;
    Vector2 margin;                 ///< From the edge, in units.
    bool placeByCollider = false;   ///< Measures the collider rather than the renderers.
    bool ignoreObjectSize = false;  ///< A note for authors; placement does not read it.
    bool setLocalPosition = false;  ///< Takes the parent for the middle of the screen, wherever that is now.

    Event<> ElementPlaced;

    bool WasPlaced() const { return wasPlaced_; }

private:
    void OnFirstFrame() override;
    void PlaceOnEdge();

    bool wasPlaced_ = false;
};

/// Base of the two below. Along an axis that the edge does not fix, the object is centred.
class PlaceElement : public Component {
public:
    Ref<BoundsObject> bounds;  ///< None: the one on this object.
    Vector3 margin;            ///< Added to the position, whichever the edge.

protected:
    void PlaceIn(const Bounds& area, ScreenEdgePosition edge);
};

/// Places its object against an edge of the screen when it is created, or when the GUI camera comes.
class PlaceElementOnScreen : public PlaceElement {
public:
    ScreenEdgePosition screenEdge = ScreenEdgePosition::TopLeft;

private:
    void OnCreate() override;
};

/// Places its object against an edge of the window that it is in, a frame after its first.
class PlaceElementInWindow : public PlaceElement {
public:
    ScreenEdgePosition windowEdge = ScreenEdgePosition::TopLeft;

private:
    void OnFirstFrame() override { StartRoutine(PlaceNextFrame()); }
    Routine PlaceNextFrame();
};

}  // namespace game
