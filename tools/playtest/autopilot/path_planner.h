#pragma once

#include <optional>
#include <vector>

#include "tools/playtest/autopilot/ground_map.h"

namespace tools {

/// Where a car stands on the ground: the middle of its rear axle as (x, z), and its heading in radians to the right.
struct CarPose {
    Vector2 position;
    float heading = 0;

    Vector2 Forward() const { return {std::sin(heading), std::cos(heading)}; }
    Vector2 Right() const { return {std::cos(heading), -std::sin(heading)}; }
    CarPose Ahead(float metres) const { return {position + Forward() * metres, heading}; }
};

/// The turn from one heading to another, from -pi to pi.
inline float TurnBetween(float from, float to) { return std::remainder(to - from, 2 * kPi); }

struct CarShape {
    float nose = 0, tail = 0;  ///< Metres ahead of the rear axle; the tail's is negative.
    float halfWidth = 0;
    float maxCurvature = 0;  ///< One over the tightest radius to plan with.
};

/// A pose on a path, with the move that leads to it.
struct PathPoint {
    CarPose pose;
    int direction = 1;    ///< -1 in reverse.
    float length = 0;     ///< Metres from the point before.
    float curvature = 0;  ///< Positive when the wheels are turned right.
    float room = 0;       ///< Metres between the body and the nearest obstacle.
    float speed = 0;      ///< Metres a second. The planner leaves it to the driver.
};

using CarPath = std::vector<PathPoint>;

/// Finds a way that a car can drive from one pose to another, reversing where it has to.
///
/// It is an A* search over short arcs, in which every pose that is reached also tries a smooth curve straight to the
/// goal. On an open road the first such curve is the answer.
class PathPlanner {
public:
    PathPlanner(GroundMap& ground, const CarShape& car) : ground_(ground), car_(car) {}

    /// The points after `from`, whose direction is the way that the car is going (0 at rest). With `parks` the path
    /// ends in a straight piece, on which the car settles.
    std::optional<CarPath> Plan(const PathPoint& from, const CarPose& goal, bool parks);

private:
    struct Move {
        CarPath points;
        float cost = 0;
    };

    float RoomAround(const CarPose& pose);
    /// Measures the room along a move and prices it; nothing when the car does not fit.
    std::optional<Move> Judge(const PathPoint& from, CarPath points);
    std::optional<Move> BestCurve(const PathPoint& from, const CarPose& goal, bool parks);

    GroundMap& ground_;
    CarShape car_;
    float leastRoom_ = 0;  ///< For the present search.
    Vector2 start_;
    bool escapes_ = false;  ///< The car starts over an obstacle, and may cross it near the start.
};

}  // namespace tools
