#pragma once

#include "platform/engine.h"

namespace game {

/// A place where the player has to park precisely: the finish, or a checkpoint on the way.
class IParkingPoint {
public:
    /// Below this many metres a second a vehicle has stopped.
    static constexpr float kStoppedSpeed = 0.22f;

    virtual ~IParkingPoint() = default;

    // From 0 to 1.
    virtual float RequiredPrecision() const = 0;
    virtual float ParkingPrecision() const = 0;
    /// Whether the vehicle is inside in a way that counts.
    virtual bool IsInFinishZone() const = 0;
};

/// How far a vehicle stands from its parking place. Each pair holds the cab's figure and the mean of the trailers'.
struct ParkingError {
    std::array<float, 2> distances{};  ///< Metres over the ground.
    std::array<float, 2> angles{};     ///< Degrees.

    /// Of the session's vehicle and trailers. There is a place for each trailer, in their order.
    static ParkingError Measure(const Object& cabPlace, const std::vector<Ref<Object>>& trailerPlaces);

    float Distance() const { return distances[0] + distances[1]; }
    float Alignment() const { return angles[0] + angles[1]; }

    /// From 1 on the spot to 0 at `maxRewardedDistance`. With a `maxApproachAngle`, standing that crooked halves it.
    float Precision(float maxRewardedDistance, std::optional<float> maxApproachAngle) const;
    /// From 1 on the spot to 0 at `maxRewardedDistance`.
    float DistanceMultiplier(float maxRewardedDistance) const;
    /// 1 up to a twentieth of `maxApproachAngle` off, 0 from that much beyond it on.
    float AngleMultiplier(float maxApproachAngle) const;
};

/// The parts of the last precision computed for a parking point. The angle's parts stay as they were while the angle
/// does not count.
struct ParkingPrecisionParts {
    std::array<float, 2> distances{};  ///< Metres: the cab's, and the trailers' mean.
    float distance = 0;                ///< Their sum.
    float distanceMultiplier = 0;
    std::array<float, 2> angles{};  ///< Degrees: the cab's, and the trailers' mean.
    float alignment = 0;            ///< Their sum.
    float angleMultiplier = 0;

    /// Keeps the parts of `error` and gives its precision.
    float TakePrecision(const ParkingError& error, float maxRewardedDistance, std::optional<float> maxApproachAngle);
};

}  // namespace game
