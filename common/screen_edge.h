#pragma once

#include "platform/engine.h"

namespace common {

/// An edge or a corner of the screen. Any other value acts like `None`.
enum class ScreenEdgePosition { TopLeft, TopRight, BottomLeft, BottomRight, Top, Bottom, Left, Right, None = 999 };

/// What an orthographic GUI camera sees, in world units, and where things go to sit at its edges.
struct ScreenEdges {
    Vector2 center;  ///< The camera's position; zero when placing in the space of a parent that stands at the camera.
    Vector2 halfSize;

    /// From the middle of the screen towards the edge: each component is -1, 0 or 1.
    static Vector2 GetRelativeDirection(ScreenEdgePosition edge);
    /// The value -1 when `edge` is no edge.
    static ScreenEdgePosition GetOppositeEdge(ScreenEdgePosition edge);

    /// Where an object must stand for its world `bounds` to lie `margin` inside or outside the edge. Along an axis
    /// that the edge does not fix, and along z, the answer is `origin`.
    Vector3 PositionAt(ScreenEdgePosition edge, const Object& object, Vector3 origin, const Bounds& bounds,
                       Vector2 margin, bool insideScreen) const;
    /// Moves the object to the inside of the edge, by its local or its world position, and returns that position.
    Vector3 PlaceAt(ScreenEdgePosition edge, Object& object, const Bounds& bounds, Vector2 margin,
                    bool localPosition) const;
};

}  // namespace common
