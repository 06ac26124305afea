/*
 * Keeps its object on the place the player should drive to next. Each frame `OnFrame` asks `Goal`,
 * which prefers the route's active waypoint to the finish, and passes the answer on to the
 * switching of `shown` and to the distance text. Without a goal the object stays where it last
 * stood.
 */
#include "game/goals/route/next_goal.h"

#include "game/goals/finish/follow_vehicle_finish.h"
#include "game/goals/route/waypoint_manager.h"
#include "game/session/game_manager.h"
#include "game/ui/widgets/label.h"
#include "game/vehicles/vehicle.h"

namespace game {

void NextGoal::OnFrame() {
    const std::optional<Vector3> goal = Goal();
    if (goal) Owner().SetPosition(*goal);
    SetHasGoal(goal.has_value());
    if (goal) WriteDistance(*goal);
}

void NextGoal::WriteDistance(Vector3 goal) {
    const Ref<Vehicle> car = GameManager::PlayerVehicle();
    if (!distance || !car) return;
    // Height is left out: from a car at (0, 5, 0) to a goal at (30, 0, 40) it is 50 metres.
    const int metres = RoundToInt(Distance(car->Owner().Position().XZ(), goal.XZ()));
    // The text is rebuilt only when the rounded number changes. The initial -1 matches no
    // distance, so the first one is written.
    if (std::exchange(metres_, metres) != metres) distance->SetText(fmt::format("{} m", metres));
}

std::optional<Vector3> NextGoal::Goal() const {
    const Ref<GameManager> session = GameManager::Instance();
    if (!session || !session->IsLevelLoaded()) return std::nullopt;
    const Ref<WaypointManager> route = WaypointManager::Instance();
    if (route && !route->VisitedAll() && route->ActiveWaypoint()) return route->ActiveWaypoint()->Center();
    // A car to shadow has its own indicator, and the finish object does not move with it.
    const Ref<GameFinishMonitor> finish = session->FinishMonitor();
    if (!finish || finish.As<FollowVehicleFinish>()) return std::nullopt;
    return finish->Owner().Position();
}

void NextGoal::SetHasGoal(bool has) {
    if (std::exchange(hasGoal_, has) == has) return;
    if (shown) shown->SetActive(has);
}

REGISTER(NextGoal, Component) {
    FIELDS(shown, distance);
    type.Probe("hasGoal", &NextGoal::HasGoal);
}

}  // namespace game
