// Finding and measuring the player's vehicle.

#include <algorithm>

#include "game/foundation/utils/util.h"
#include "game/garage/config/garage_config.h"
#include "game/session/game_manager.h"
#include "game/session/levels/level_element.h"
#include "game/vehicles/carkit/drivetrain.h"
#include "game/vehicles/trailer.h"
#include "game/vehicles/vehicle.h"

namespace game {

bool GameManager::LoadVehicle() {
    vehicle_ = Find::First<Vehicle>();
    if (!vehicle_) return false;

    vehicle_->carTier = GarageConfigDataManager::Instance().Config().currentVehicleTier;
    if (const Ref<Drivetrain> drivetrain = vehicle_->Owner().Get<Drivetrain>()) drivetrain->StartUp();
    vehicle_->VehicleCollision.Subscribe(this, &GameManager::HandleVehicleCollision);
    trailers_ = Find::All<Trailer>();
    std::ranges::stable_sort(trailers_, {}, [](const Ref<Trailer>& trailer) { return trailer->index; });
    MeasureVehicle();
    // A faulty subscriber must not leave the player behind the loading screen.
    Engine::Guard("VehicleLoaded", [this] { VehicleLoaded.Raise(); });
    return true;
}

void GameManager::MeasureVehicle() {
    // The element that placed the vehicle is above it; a vehicle that is an element itself without one is measured in
    // its own frame.
    const Ref<Object> parent = vehicle_->Owner().Parent();
    const Ref<LevelElement> element = parent ? parent->GetInParents<LevelElement>() : Ref<LevelElement>();
    Object& root = element ? element->Owner() : vehicle_->Owner();
    const Vector3 position = root.Position();
    const Quaternion rotation = root.Rotation();

    root.SetPose({}, {});
    vehicleSize_ = {};
    vehicleSize_.totalBounds = vehicleSize_.cabBounds = Util::CalculateObjectBounds(vehicle_->Owner());
    for (const Ref<Trailer>& trailer : trailers_) {
        vehicleSize_.trailersBounds.push_back(Util::CalculateObjectBounds(trailer->Owner()));
        vehicleSize_.totalBounds.Encapsulate(vehicleSize_.trailersBounds.back());
    }
    root.SetPose(position, rotation);
}

}  // namespace game
