#pragma once

#include "game/goals/route/waypoint.h"
#include "game/races/missions/mission_define.h"

namespace game {

class Vehicle;

/// A race from start to finish. Without opponents on the road the player stays first.
class SprintDefine : public MissionDefine<SprintDefine> {
public:
    int playerPlace = 1;

    RaceType GetRaceType() const override { return RaceType::Sprint; }
    int CalculatePlace() const { return playerPlace; }

protected:
    void OnCreate() override;
};

/// An opponent placed on a circuit, with the lap that it is on and the waypoint it heads for. Nothing drives it, so
/// it stays on its first lap.
class CircuitCompetitor : public Component {
public:
    int currentLap = 1;
    int currentTargetWaypointIndex = 0;

    void increaseCurrentTargetWaypointIndex() { ++currentTargetWaypointIndex; }
    void resetCurrentTargetWaypointIndex() { currentTargetWaypointIndex = 0; }
    /// The circuit calls it at the end of a lap; the lap is not counted.
    void increaseLap() {}

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void HandleStart();
};

/// Where the player stands in a race against competitors; races keep their own places, so it answers 0.
class CircuitPositionCounter : public Component {
public:
    int calculatePlayerPosition() const { return 0; }
    float calculateDistanceToNextWaypoint() const { return 0; }
};

/// Laps of the level's route. A lap waypoint sends the route back to its start until the last lap.
class CircuitDefine : public MissionDefine<CircuitDefine> {
public:
    static constexpr std::string_view kLapsParameter = "circuitLap";

    int CircuitLaps = 1;
    int ActualLap = 1;
    int playerPlace = 4;  ///< Nothing moves the player up: opponents only stand on the grid.
    std::vector<Ref<CircuitCompetitor>> circuitCompetitorArray;

    Event<> LapFinished;  ///< After each lap but the last.
    Event<int> changedPlace;

    RaceType GetRaceType() const override { return RaceType::Circuit; }
    int CalculatePlace() const { return playerPlace; }
    /// Counts a lap; until the last it also starts the route again.
    void IncreaseLap();

    void ResetObjectState() override;

protected:
    void OnCreate() override;
    void ElementParametersLoaded() override;
    void ElementParametersSaving() override;
};

/// A waypoint that may end a lap of the circuit.
class CircuitWaypoint : public Waypoint {
public:
    static constexpr std::string_view kNextLapParameter = "isNextLap";

    bool nextLap = false;

    void VisitWaypoint() override;

protected:
    void ElementParametersLoaded() override;
    void ElementParametersSaving() override;
};

/// Judged by the average of the speeds measured at the traps on the route.
class SpeedTrapDefine : public MissionDefine<SpeedTrapDefine> {
public:
    static constexpr std::string_view kTargetSuffix = "Speed";

    float TargetSpeed = 0;   ///< Metres a second once loaded; the level gives km/h.
    float vehicleSpeed = 0;  ///< The sum of the speeds counted, metres a second.

    RaceType GetRaceType() const override { return RaceType::SpeedTrap; }
    /// Divided by the waypoints passed, traps or not; 0 before the first trap.
    float VehicleAverageSpeed() const;
    /// Counts the trap at `waypointIndex` at the vehicle's present speed, and shows it on the counter. A trap passed
    /// again after a rewind counts once, with its latest speed.
    void RegisterVehicleSpeed(const Vehicle& vehicle, int waypointIndex);

    void ResetObjectState() override;

protected:
    void OnCreate() override;
    void ElementParametersLoaded() override;
    void ElementParametersSaving() override;

private:
    std::map<int, float> trapSpeeds_;  ///< By waypoint index.
};

/// A waypoint at which the speed trap measures the player.
class SpeedTrapWaypoint : public Waypoint {
public:
    void VisitWaypoint() override;
    void InitVisuals() override { SetupVisual(); }
};

/// Against the clock: the tier's target time becomes the level's, from which the session sets its limit.
class TimeTrialDefine : public MissionDefine<TimeTrialDefine> {
public:
    static constexpr std::string_view kTargetSuffix = "Time";

    float TargetTime = 0;  ///< Seconds.

    RaceType GetRaceType() const override { return RaceType::TimeTrial; }

protected:
    void ElementParametersLoaded() override;
    void ElementParametersSaving() override;
};

/// A time trial on a route of its own kind.
class SpecialTrialDefine : public MissionDefine<SpecialTrialDefine> {
public:
    float TargetTime = 0;  ///< Seconds.

    RaceType GetRaceType() const override { return RaceType::SpecialTrial; }

protected:
    void ElementParametersLoaded() override;
    void ElementParametersSaving() override;
};

}  // namespace game
