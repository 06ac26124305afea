/*
 * Ties a level's route settings to the route manager and to the level's stored parameters. The
 * group enrols with the manager on its first frame and withdraws when destroyed, each time only if
 * a manager exists. Saving and loading go by the same parameter names, so a name changed on one
 * side must change on the other.
 */
#include "game/goals/route/waypoint_group.h"

#include "game/foundation/splines/bezier_spline.h"
#include "game/foundation/startup/component_singleton.h"
#include "game/goals/route/waypoint_manager.h"

namespace game {

Ref<WaypointGroup> WaypointGroup::Instance() { return SceneSingleton<WaypointGroup>(); }

void WaypointGroup::OnEnable() {
    if (spline) spline->Deserialize();
}

void WaypointGroup::OnFirstFrame() {
    if (const Ref<WaypointManager> route = WaypointManager::Instance()) route->RegisterGroup(*this);
}

void WaypointGroup::OnDestroy() {
    LevelElement::OnDestroy();
    if (const Ref<WaypointManager> route = WaypointManager::Instance()) route->RemoveGroup(*this);
}

void WaypointGroup::ElementParametersSaving() {
    LevelElement::ElementParametersSaving();
    SetParameter("groupID", id);
    SetParameter("isClosed", isClosed);
    SetParameter("showWaypointsAhead", showWaypointsAhead);
    SetParameter("visitMode", visitMode);
    // A spline that is null or has an empty density is not written. Loading without that parameter
    // returns early and keeps the spline the group already has.
    if (!spline || spline->density.empty()) return;
    spline->Serialize();
    SetParameter("spline", spline);
}

void WaypointGroup::ElementParametersLoaded() {
    LevelElement::ElementParametersLoaded();
    TryGetParameter("groupID", id);
    TryGetParameter("isClosed", isClosed);
    TryGetParameter("showWaypointsAhead", showWaypointsAhead);
    TryGetParameter("visitMode", visitMode);
    if (!HasParameter("spline")) return;
    Log::Error("deserialize");
    spline = Parameter<std::shared_ptr<BezierSplineSerializable>>("spline");
    if (spline) spline->Deserialize();
}

REGISTER_ENUM(VisitMode, OrderedRequireAll, OrderedAllowSkipping);
REGISTER(WaypointGroup, LevelElement) { FIELDS(id, visitMode, spline, isClosed, showWaypointsAhead); }

}  // namespace game
