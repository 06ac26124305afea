#pragma once

#include "platform/engine.h"
#include "tools/playtest/autopilot/path_planner.h"

namespace game {
class Vehicle;
}

namespace tools {

/// A place to drive through, or to stop in.
struct DrivingGoal {
    Vector3 position;  ///< Of the car's origin.
    float yaw = 0;     ///< Degrees.
    bool stops = false;
};

/// What the driver does with a pad.
struct PadState {
    float steer = 0;
    float throttle = 0;
    float brake = 0;  ///< At a standstill it reverses, and the throttle then brakes.
};

/// Drives a car along a list of goals. It only looks at the game; what it wants done, it answers as a `PadState`.
class Driver {
public:
    /// `pace` scales its speed in bends and its braking: 1 is brisk, but well within the grip of any car.
    Driver(game::Vehicle& vehicle, float pace, float topSpeed);

    /// Plans from where the car is, as far as the first goal that stops. A fault when there is no way.
    void SetGoals(const std::vector<DrivingGoal>& goals);
    /// Once a frame.
    PadState Drive();

    bool HasArrived() const { return hasArrived_; }
    /// It has strayed from its path, or is stuck, and needs new goals.
    bool IsLost() const { return isLost_; }

private:
    CarPose PresentPose() const;
    void PlanSpeeds(bool endsAtRest);
    void BeginRun(int first);
    /// The point that many metres further along the present run, or its end.
    const PathPoint& PointAhead(float metres) const;
    float Steer(const CarPose& pose, float speed) const;
    PadState WorkPedals(float wanted, float speed) const;

    Ref<game::Vehicle> vehicle_;
    float pace_;
    float topSpeed_;  ///< Metres a second.
    float wheelbase_ = 0;
    float rearAxle_ = 0;  ///< Metres ahead of the car's origin, so negative.
    CarShape shape_;

    CarPath path_;
    int nearest_ = 0;
    int runEnd_ = 0;  ///< The last point before the direction changes.
    float stuckTime_ = 0;
    bool hasArrived_ = false;
    bool isLost_ = false;
};

}  // namespace tools
