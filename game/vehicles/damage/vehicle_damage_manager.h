#pragma once

#include "game/foundation/settings/game_types.h"
#include "platform/engine.h"

namespace game {

class MenuWindow;

/// Keeps one stored damage value for each vehicle slot: read at every vehicle load, written back at restart, at the
/// finish and when the pause menu opens in the game scene.
class VehicleDamageManager : public Referable {
public:
    static constexpr std::string_view vehiclePrefNamePrefix = "VehicleDamageState_";
    int maxVelocityDamage = 100;  ///< The largest collision penalty.
    int minVelocityDamage = 10;   ///< The smallest.
    float currentVehicleDamage = 0;

    static VehicleDamageManager& Instance();
    VehicleDamageManager();

    /// Each damageable car calls it when it starts: follows the session, and takes up a vehicle already there.
    void Init();

    static std::string GeneratePrefName(VehicleType vehicleType);
    static float GetVehicleDamage(VehicleType vehicleType);
    static void SaveVehicleDamage(float damage, VehicleType vehicleType);
    void LoadCurrentVehicleDamage();
    void SaveCurrentVehicleDamage() const;

    /// The penalty that a collision at this relative speed costs, in whole points.
    int CollisionPenalty(float relativeSpeed) const;

private:
    void FollowSession();
    void HandleVehicleLoaded();
    void HandleCollision(const Collision& collision);
    void HandleMenuOpened(MenuWindow& window);
};

}  // namespace game
