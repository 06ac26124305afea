/*
 * Keeps the stored damage of the vehicle in play in step with the session. The constructor listens
 * for a session and for menus; once a session is followed, each vehicle load reads the stored
 * value into currentVehicleDamage and hooks up the vehicle's collisions, which are logged with a
 * penalty. Loading and saving both take the slot from the loaded level settings at that moment, so
 * those settings must name the same vehicle at both times.
 */
#include "game/vehicles/damage/vehicle_damage_manager.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/menus/stack/menu_manager.h"
#include "game/session/game_manager.h"
#include "game/vehicles/vehicle.h"
#include "platform/storage/stored_settings.h"

namespace game {

VehicleDamageManager& VehicleDamageManager::Instance() {
    static RunLocal<VehicleDamageManager> instance;
    return *instance;
}

VehicleDamageManager::VehicleDamageManager() {
    GameManager::InstanceInit->Subscribe(this, &VehicleDamageManager::FollowSession);
    MenuManager::Instance().MenuOpened.Subscribe(this, &VehicleDamageManager::HandleMenuOpened);
}

void VehicleDamageManager::Init() {
    const Ref<GameManager> session = GameManager::Instance();
    if (!session) return;
    FollowSession();
    // A vehicle that loaded before the subscription has already sent its event, so the handler is
    // run by hand for it.
    if (session->GetVehicle()) HandleVehicleLoaded();
}

// Once each: every damageable car calls `Init` again, and handlers that piled up with each restart would log one
// collision as many penalties, and store the same damage as many times.
void VehicleDamageManager::FollowSession() {
    GameManager& session = *GameManager::Instance();
    session.VehicleLoaded.SubscribeUnique(this, &VehicleDamageManager::HandleVehicleLoaded);
    session.GameFinished.SubscribeUnique(this, &VehicleDamageManager::SaveCurrentVehicleDamage);
    session.GameRestart.SubscribeUnique(this, &VehicleDamageManager::SaveCurrentVehicleDamage);
}

std::string VehicleDamageManager::GeneratePrefName(VehicleType vehicleType) {
    // The enumerator's name is part of the storage key: renaming one would leave its stored damage
    // behind under the old key.
    return std::string(vehiclePrefNamePrefix) + EnumName(vehicleType);
}

float VehicleDamageManager::GetVehicleDamage(VehicleType vehicleType) {
    return StoredSettings::GetFloat(GeneratePrefName(vehicleType));
}

void VehicleDamageManager::SaveVehicleDamage(float damage, VehicleType vehicleType) {
    StoredSettings::SetFloat(GeneratePrefName(vehicleType), damage);
}

void VehicleDamageManager::LoadCurrentVehicleDamage() {
    currentVehicleDamage = GetVehicleDamage(GameSettings::Instance().loadedLevelSettings.GetVehicleType());
}

void VehicleDamageManager::SaveCurrentVehicleDamage() const {
    SaveVehicleDamage(currentVehicleDamage, GameSettings::Instance().loadedLevelSettings.GetVehicleType());
}

int VehicleDamageManager::CollisionPenalty(float relativeSpeed) const {
    // With the default limits, 0.4 gives 10, 37.8 gives 37 because the cast drops the fraction,
    // and 250 gives 100.
    return static_cast<int>(
        Clamp(Max(relativeSpeed, 1.0f), static_cast<float>(minVelocityDamage), static_cast<float>(maxVelocityDamage)));
}

void VehicleDamageManager::HandleVehicleLoaded() {
    LoadCurrentVehicleDamage();
    // Init and the load event can both come here for one vehicle, and a second handler would log
    // each collision twice.
    if (const Ref<Vehicle> vehicle = GameManager::PlayerVehicle())
        vehicle->VehicleCollision.SubscribeUnique(this, &VehicleDamageManager::HandleCollision);
}

void VehicleDamageManager::HandleCollision(const Collision& collision) {
    Log::Info("collision penalty {}", CollisionPenalty(collision.relativeVelocity.Length()));
}

void VehicleDamageManager::HandleMenuOpened(MenuWindow& window) {
    if (window.Owner().Name() == "PauseMenu" &&
        KalderSceneManager::CurrentSceneEquals(KalderSceneManager::GameSceneName())) {
        SaveCurrentVehicleDamage();
    }
}

}  // namespace game
