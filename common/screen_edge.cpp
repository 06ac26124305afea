/*
 * Places a box at an edge or corner of a rectangle given by its centre and half its size. One
 * table gives each edge a direction of -1, 0 or 1 on both axes, which serves as the sign in the
 * placing and is searched to find the opposite edge. An edge outside the table has direction zero
 * and moves nothing.
 */
#include "common/screen_edge.h"

namespace common {
namespace {

/// In the order of `ScreenEdgePosition`.
constexpr Vector2 kDirections[] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}};

}  // namespace

Vector2 ScreenEdges::GetRelativeDirection(ScreenEdgePosition edge) {
    const int index = static_cast<int>(edge);
    return index >= 0 && index < Count(kDirections) ? kDirections[index] : Vector2::Zero();
}

ScreenEdgePosition ScreenEdges::GetOppositeEdge(ScreenEdgePosition edge) {
    // `BottomLeft` {-1, -1} becomes {1, 1} and finds `TopRight`. A zero direction is not in the
    // table, so it gives -1.
    const Vector2* opposite = std::ranges::find(kDirections, -GetRelativeDirection(edge));
    return static_cast<ScreenEdgePosition>(opposite == std::end(kDirections) ? -1 : opposite - kDirections);
}

Vector3 ScreenEdges::PositionAt(ScreenEdgePosition edge, const Object& object, Vector3 origin, const Bounds& bounds,
                                Vector2 margin, bool insideScreen) const {
    const Vector2 direction = GetRelativeDirection(edge);
    const Vector3 pivotOffset = object.Position() - bounds.center;
    for (const int axis : {0, 1}) {
        // `Top` changes only y; x stays that of `origin`.
        if (direction[axis] == 0) continue;
        // With half a size of 100 around 0, an extent of 10 and a margin of 5, the box's centre
        // comes to 85 inside or 115 outside. The pivot offset then leads from there to the
        // object's own position.
        const float gap = margin[axis] + bounds.extents[axis];
        origin[axis] =
            center[axis] + direction[axis] * (halfSize[axis] + (insideScreen ? -gap : gap)) + pivotOffset[axis];
    }
    return origin;
}

Vector3 ScreenEdges::PlaceAt(ScreenEdgePosition edge, Object& object, const Bounds& bounds, Vector2 margin,
                             bool localPosition) const {
    const Vector3 origin = localPosition ? object.LocalPosition() : object.Position();
    const Vector3 position = PositionAt(edge, object, origin, bounds, margin, true);
    localPosition ? object.SetLocalPosition(position) : object.SetPosition(position);
    return position;
}

REGISTER_ENUM(ScreenEdgePosition, TopLeft, TopRight, BottomLeft, BottomRight, Top, Bottom, Left, Right, None);

}  // namespace common
