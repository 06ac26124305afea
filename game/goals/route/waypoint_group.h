#pragma once

#include "game/session/levels/level_element.h"

namespace game {

class BezierSplineSerializable;

enum class VisitMode {
    OrderedRequireAll,
    OrderedAllowSkipping,  ///< The active waypoint is given up when the vehicle leaves it for the next.
};

/// What holds for a level's whole route. A level that has none gets one with these defaults.
class WaypointGroup : public LevelElement {
public:
    int id = -1;
    VisitMode visitMode = VisitMode::OrderedRequireAll;
    std::shared_ptr<BezierSplineSerializable> spline;  ///< The line that computer drivers follow. May be null.

    // Kept with the level; the route does not act on them.
    bool isClosed = false;
    int showWaypointsAhead = 2;

    static Ref<WaypointGroup> Instance();
    Vector3 Center() const { return Owner().Position(); }

private:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;
};

}  // namespace game
