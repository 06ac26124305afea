#pragma once

#include "game/foundation/settings/game_types.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"

namespace game {

class CarController;

/// The race state of a car that races others: its collision box and whether its driver may drive.
class MultiplayerCarControllerVoxel : public Component {
public:
    VehicleType vehicleType = VehicleType::Car0;
    Ref<BoxCollider> colliderBounds;  ///< The car's collision box.
    int totalLaps = 0, currentLap = 0;
    bool playerControlEnabled = true;
    int totalWaypoints = 0, currentWaypoint = 0;
    std::vector<Ref<CarController>> cars;  ///< The controllers of the race's AI cars.
    bool IsAlive = false;
    bool IsFinished = false;
    /// Raised for a waypoint of the race that the car has passed.
    Event<> WaypointVisited;
    /// Raised for a lap that the car has finished; true for the last one.
    Event<bool> OnLapFinished;

    /// The car's modifications, which the race state itself stands for.
    MultiplayerCarControllerVoxel* GetModifications() { return this; }
    /// Races here put no car back on its start.
    void ResetToSpawnPoint() {}
};

}  // namespace game
