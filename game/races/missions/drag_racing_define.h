#pragma once

#include "game/races/missions/mission_define.h"

namespace game {

class CheckPointCounter;
class Drivetrain;
class TouchScreenCarController;
class Vehicle;

/// A straight-line race on a manual gearbox: the car waits on the line through "3", "2", "1", then runs at full
/// throttle from "GO!" while the player only shifts.
class DragRacingDefine : public MissionDefine<DragRacingDefine> {
public:
    static constexpr int kWaitingControls = 4;  ///< Steering layout on the line.
    static constexpr int kRacingControls = 5;   ///< From "GO!".

    Ref<Vehicle> vehicle;
    Ref<Drivetrain> vehicleDrivetrain;
    Ref<TouchScreenCarController> carController;
    Ref<CheckPointCounter> checkpointCounterInstance;

    RaceType GetRaceType() const override { return RaceType::Drag; }

    // Ignored until the launch has taken the drivetrain.
    void gearUp();
    void gearDown();
    void gearReset();
    void setPlayerThrottleInput(float power);
    int CalculatePlace();

    /// Holds the car on the line and counts down. Run again, it starts the count afresh.
    void LaunchSequence();
    bool IsCounting() const { return countdown_.IsRunning(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static constexpr std::string_view kFullThrottleRoutine = "FullThrottle";

    void StartCounting();
    void StopCounting();
    void vehicleCanDrive(bool canDrive);
    void checkpointSetString(std::string_view text, std::optional<float> time = {});
    static void SetSteeringType(int type);
    Routine Countdown();
    Routine FullThrottle();

    RoutineHandle countdown_;
};

}  // namespace game
