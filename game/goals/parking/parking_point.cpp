#include "game/goals/parking/parking_point.h"

#include "game/session/game_manager.h"
#include "game/vehicles/trailer.h"
#include "game/vehicles/vehicle.h"

namespace game {

ParkingError ParkingError::Measure(const Object& cabPlace, const std::vector<Ref<Object>>& trailerPlaces) {
    ParkingError error;
    const auto add = [&error](size_t slot, const Object& part, const Object& place, float weight) {
        error.distances[slot] += weight * platform::Distance(part.Position().XZ(), place.Position().XZ());
        error.angles[slot] += weight * Angle(part.Forward(), place.Forward());
    };
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    if (!vehicle) return error;
    add(0, vehicle->Owner(), cabPlace, 1);
    const std::vector<Ref<Trailer>>& trailers = GameManager::Instance()->Trailers();
    for (int i = 0; i < Count(trailers); ++i) {
        add(1, trailers[i]->Owner(), *At(trailerPlaces, i), 1.0f / static_cast<float>(trailers.size()));
    }
    return error;
}

float ParkingError::Precision(float maxRewardedDistance, std::optional<float> maxApproachAngle) const {
    constexpr float kFreeShareOfAngle = 0.05f;
    const float distanceMultiplier = Clamp01((maxRewardedDistance - Distance()) / maxRewardedDistance);
    if (!maxApproachAngle) return distanceMultiplier;
    const float angleMultiplier = Clamp01((*maxApproachAngle - Alignment()) / *maxApproachAngle + kFreeShareOfAngle);
    return distanceMultiplier * (1 + angleMultiplier) / 2;
}

}  // namespace game
