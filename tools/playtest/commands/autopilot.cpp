// Letting the autopilot drive, with a pad of its own.

#include "game/goals/finish/enter_zone_finish.h"
#include "game/goals/finish/follow_vehicle_finish.h"
#include "game/goals/parking/precise_parking_finish.h"
#include "game/goals/route/checkpoint.h"
#include "game/goals/route/waypoint_manager.h"
#include "game/session/game_manager.h"
#include "game/vehicles/vehicle.h"
#include "platform/input/input_feed.h"
#include "tools/playtest/autopilot/driver.h"
#include "tools/playtest/player.h"

namespace tools {
namespace {

using game::GameManager;
using game::WaypointManager;

constexpr int kPadId = 77;
constexpr double kPatienceSeconds = 300;
/// How long it stands in a parking place before it tries to park better.
constexpr double kSecondThoughtsSeconds = 3;
/// How many waypoints of the next lap it plans for, so as to cross the line at a speed that suits them.
constexpr int kLapOverlap = 2;

DrivingGoal GoalAt(const Object& place, bool stops) { return {place.Position(), place.EulerAngles().y, stops}; }

/// What is left of the route, and the finish.
std::vector<DrivingGoal> GoalsOfLevel() {
    std::vector<DrivingGoal> goals;
    const WaypointManager& route = *WaypointManager::Instance();
    const bool isCircuit = route.GetWaypointGroup() && route.GetWaypointGroup()->isClosed && route.Count() > 0;
    for (int i = route.ActiveWaypointIndex(); i < route.Count() + (isCircuit ? kLapOverlap : 0); ++i) {
        const Ref<game::Waypoint> waypoint = route.Waypoints()[i % route.Count()];
        goals.push_back(GoalAt(waypoint->Owner(), static_cast<bool>(waypoint.As<game::IParkingPoint>())));
    }
    const Ref<game::GameFinishMonitor> finish = GameManager::Instance()->FinishMonitor();
    const bool parks = static_cast<bool>(finish.As<game::PreciseParkingFinish>());
    if (!isCircuit && (parks || finish.As<game::EnterZoneFinish>())) goals.push_back(GoalAt(finish->Owner(), parks));
    if (goals.empty()) Fail("the level has nowhere left to drive to");
    return goals;
}

bool IsCountingDown() {
    const Ref<game::Checkpoint> checkpoint = WaypointManager::Instance()->ActiveWaypoint().As<game::Checkpoint>();
    return checkpoint && !checkpoint->IsVisited() && checkpoint->EndZone();
}

bool HasPlayEnded() { return GameManager::Instance()->GetGameState() >= game::GameState::EndGameAnimation; }

void Press(const PadState& pad) {
    InputFeed::SetPadControl(kPadId, PadControl::LeftStickX, pad.steer);
    InputFeed::SetPadControl(kPadId, PadControl::RightTrigger, pad.throttle);
    InputFeed::SetPadControl(kPadId, PadControl::LeftTrigger, pad.brake);
}

/// What a line asks of the autopilot.
struct Trip {
    std::optional<DrivingGoal> destination;  ///< None: the level's route.
    std::optional<Words> until;
    double patience = kPatienceSeconds;
    float pace = 1;
    float topSpeed = kInfinity;

    Trip(const Player& player, Words& words) {
        if (std::optional<Words> within = words.SplitOff("within")) patience = within->Duration(player.frameSeconds);
        until = words.SplitOff("until");
        if (words.Accept("to")) {
            const float x = words.Number(), z = words.Number();
            words.Require("facing");
            destination = DrivingGoal{{x, 0, z}, words.Number(), true};
        }
        if (words.Accept("pace")) pace = words.Number();
        if (words.Accept("below")) topSpeed = words.Number() / 3.6f;
    }

    std::vector<DrivingGoal> Goals() const { return destination ? std::vector{*destination} : GoalsOfLevel(); }
};

bool Holds(Player& player, const Words& condition) {
    try {
        return Observe(player, condition).holds;
    } catch (const Absent&) {
        return false;
    }
}

/// Behind a car to be followed, it lets the car pull away while it is near the close end of the right distance.
void KeepBackFromFollowed(PadState& pad) {
    const Ref<game::FollowVehicleFinish> follow = Find::First<game::FollowVehicleFinish>();
    // The followed car waits for the player's first touch of the pedal, so there is nothing to keep back from before.
    const Ref<GameManager> session = GameManager::Instance();
    if (!follow || follow->currentDistance == 0 || !session || session->GetGameState() != game::GameState::Playing)
        return;
    // Just past the near end of the right distances: the followed car pulls away faster than this one gathers speed.
    if (follow->currentDistance > follow->TooCloseBelow() + 0.5f) return;
    pad.throttle = 0;
    const bool rolling = GameManager::PlayerVehicle()->DrivingDirection() > 1;
    if (rolling && follow->currentDistance < follow->TooCloseBelow() + 1) pad.brake = 0.5f;
}

void DriveTrip(Player& player, const Trip& trip) {
    Driver driver(*GameManager::PlayerVehicle(), trip.pace, trip.topSpeed);
    driver.SetGoals(trip.Goals());
    int stage = WaypointManager::Instance()->ActiveWaypointIndex();
    int framesStood = 0;

    for (int frame = player.FramesIn(trip.patience); frame > 0; --frame) {
        if (trip.until && Holds(player, *trip.until)) return;
        if (HasPlayEnded() || (trip.destination && driver.HasArrived())) {
            if (trip.until) Fail("the drive is over, and {}", Observe(player, *trip.until).seen);
            return;
        }
        const int lastStage = std::exchange(stage, WaypointManager::Instance()->ActiveWaypointIndex());
        framesStood = driver.HasArrived() && !IsCountingDown() ? framesStood + 1 : 0;
        const bool routeMovedOn = stage < lastStage || (stage > lastStage && driver.HasArrived());
        if (routeMovedOn || driver.IsLost() || framesStood > player.FramesIn(kSecondThoughtsSeconds)) {
            driver.SetGoals(trip.Goals());
        }
        PadState pad = driver.Drive();
        KeepBackFromFollowed(pad);
        Press(pad);
        player.Step();
    }
    Fail("the autopilot is still under way, at {:.1f} before waypoint {}",
         GameManager::PlayerVehicle()->Owner().Position(), stage);
}

const Command kAutopilot("autopilot", "[to X Z facing YAW] [pace N] [below KMH] [until CONDITION] [within TIME]",
                         "Drives the level's route with a pad until play ends, or parks at a place.",
                         [](Player& player, Words& words) {
                             const Trip trip(player, words);
                             player.Launch();
                             if (!GameManager::PlayerVehicle()) Fail("there is nothing to drive");
                             InputFeed::ConnectPad(kPadId, "Autopilot");
                             DriveTrip(player, trip);
                             Press({});
                         });

}  // namespace
}  // namespace tools
