/*
 * Turns the offset between the player's vehicle and a parking place into a precision from 0 to 1.
 * Measuring yields distances and angles for the cab and for the trailers; the multipliers scale
 * their sums against given limits, and the precision combines them.
 */
#include "game/goals/parking/parking_point.h"

#include "game/session/game_manager.h"
#include "game/vehicles/trailer.h"
#include "game/vehicles/vehicle.h"

namespace game {

ParkingError ParkingError::Measure(const Object& cabPlace, const std::vector<Ref<Object>>& trailerPlaces) {
    ParkingError error;
    const auto add = [&error](size_t slot, const Object& part, const Object& place, float weight) {
        // The weights of the trailers add up to 1, so their slot ends as a mean: two trailers 1 m
        // and 3 m off add 0.5 and 1.5, which makes 2.
        error.distances[slot] += weight * platform::Distance(part.Position().XZ(), place.Position().XZ());
        error.angles[slot] += weight * Angle(part.Forward(), place.Forward());
    };
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    // Without a vehicle the errors stay zero, which scores as perfect, so a caller has to check
    // for the vehicle itself.
    if (!vehicle) return error;
    add(0, vehicle->Owner(), cabPlace, 1);
    const std::vector<Ref<Trailer>>& trailers = GameManager::Instance()->Trailers();
    for (int i = 0; i < Count(trailers); ++i) {
        add(1, trailers[i]->Owner(), *At(trailerPlaces, i), 1.0f / static_cast<float>(trailers.size()));
    }
    return error;
}

float ParkingError::DistanceMultiplier(float maxRewardedDistance) const {
    return Clamp01((maxRewardedDistance - Distance()) / maxRewardedDistance);
}

float ParkingError::AngleMultiplier(float maxApproachAngle) const {
    constexpr float kFreeShareOfAngle = 0.05f;
    // With a limit of 20 degrees, 10 degrees off gives 0.5 + 0.05 = 0.55.
    return Clamp01((maxApproachAngle - Alignment()) / maxApproachAngle + kFreeShareOfAngle);
}

float ParkingError::Precision(float maxRewardedDistance, std::optional<float> maxApproachAngle) const {
    const float distanceMultiplier = DistanceMultiplier(maxRewardedDistance);
    if (!maxApproachAngle) return distanceMultiplier;
    // The angle's half is scaled by the distance too, so good alignment earns nothing far from the
    // spot. Multipliers of 0.8 for distance and 0.5 for angle give (0.8 + 0.4) / 2 = 0.6.
    return (distanceMultiplier + AngleMultiplier(*maxApproachAngle) * distanceMultiplier) * 0.5f;
}

float ParkingPrecisionParts::TakePrecision(const ParkingError& error, float maxRewardedDistance,
                                           std::optional<float> maxApproachAngle) {
    distances = error.distances;
    distance = error.Distance();
    distanceMultiplier = error.DistanceMultiplier(maxRewardedDistance);
    if (!maxApproachAngle) return distanceMultiplier;
    angles = error.angles;
    alignment = error.Alignment();
    angleMultiplier = error.AngleMultiplier(*maxApproachAngle);
    // The same formula as in ParkingError::Precision; the two have to change together.
    return (distanceMultiplier + angleMultiplier * distanceMultiplier) * 0.5f;
}

}  // namespace game
