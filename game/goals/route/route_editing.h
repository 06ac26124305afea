#pragma once

#include "platform/engine.h"

// Aids of the level editor, which the route's templates carry. The game keeps their settings and does nothing with
// them.

namespace game {

/// Names the waypoints that the editor adds.
class WaypointEditor : public Component {
public:
    std::string baseName = "Waypoint";
};

/// Spaces the waypoints that the editor lays along a group.
class WaypointGroupEditor : public Component {
public:
    float medianDistance = 20;  ///< Metres.
};

/// Draws the groups of control points of one kind, and labels their points.
template <class GroupEditor, class PointEditor>
class ControlPointPlotterEditor : public Component {
public:
    Vector3 labelOffset{2, 2, 2};
    /// One colour for each group, in turn.
    std::vector<Color> groupColor{
        {1, 235 / 255.0f, 4 / 255.0f, 1}, {0, 1, 1, 1}, {0, 1, 0, 1}, {1, 0, 1, 1}, {0, 0, 1, 1}};
    bool drawPointGizmos = true;
};

/// The route's plotter.
class WaypointPlotterEditor : public ControlPointPlotterEditor<WaypointGroupEditor, WaypointEditor> {};

}  // namespace game
