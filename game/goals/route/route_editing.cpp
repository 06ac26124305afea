/*
 * Registers the editor's route components, naming the fields that each of them exposes.
 */
#include "game/goals/route/route_editing.h"

namespace game {

REGISTER(WaypointEditor, Component) { FIELDS(baseName); }
REGISTER(WaypointGroupEditor, Component) { FIELDS(medianDistance); }
REGISTER(WaypointPlotterEditor, Component) { FIELDS(labelOffset, groupColor, drawPointGizmos); }

}  // namespace game
