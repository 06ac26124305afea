/*
 * Ties the stored paint and tuning of the vehicles to the running session. Creating the component
 * registers both modules and hooks them up, so that a changed colour, default colour or upgrade
 * level is saved at once. When the session loads a vehicle, the paint, tuning and upgrades are
 * applied to it, and before a level loads everything is saved. The modules must be registered
 * before the session is hooked up, because its handlers use them.
 */
#include "game/garage/customization/customization_manager.h"

#include "game/garage/config/garage_config.h"
#include "game/garage/customization/colors_module.h"
#include "game/garage/customization/tuning_module.h"
#include "game/garage/upgrades/vehicle_upgrades.h"
#include "game/session/game_manager.h"

namespace game {
namespace {

RunLocal<Ref<CustomizationManagerBehaviour>> latest;

}  // namespace

void CustomizationManager::SaveAllModules() {
    // Each save function was bound to its module's own type at registration, so this loop needs to
    // know none of them.
    for (Entry& entry : customizationModules) entry.save(*this);
}

Ref<CustomizationManagerBehaviour> CustomizationManagerBehaviour::Instance() { return *latest; }

void CustomizationManagerBehaviour::OnCreate() {
    *latest = this;
    manager_ = std::make_unique<CustomizationManager>();
    colorsModule_ = manager_->RegisterModule<ColorsModule>();
    tuningModule_ = manager_->RegisterModule<TuningModule>();
    GameManager::InstanceInit->Subscribe(this, &CustomizationManagerBehaviour::HandleSessionMade);
    // The subscription alone would miss a session that was made before this component.
    if (GameManager::Instance()) HandleSessionMade();
    TuningModule::UpgradeLevelChanged->Subscribe(this, [this](VehicleType, const std::string&, int) {
        Log::Error("=== HandleTuningModuleChange ===");
        SaveAll();
    });
    // A colour chosen is saved at once, so that a run that is killed keeps it.
    colorsModule_->ColorChanged.Subscribe(this, [this](const ColorDefinition&) { SaveAll(); });
    colorsModule_->VehicleDefaultColorSet.Subscribe(this, [this](VehicleType) { SaveAll(); });
}

void CustomizationManagerBehaviour::HandleSessionMade() {
    const Ref<GameManager> session = GameManager::Instance();
    if (!session) return;
    // This can run more than once, and unsubscribing first keeps each handler from being called
    // twice per event.
    session->VehicleLoaded.Unsubscribe(this, &CustomizationManagerBehaviour::HandleVehicleLoaded);
    session->LevelPreload.Unsubscribe(this, &CustomizationManagerBehaviour::SaveAll);
    session->VehicleLoaded.Subscribe(this, &CustomizationManagerBehaviour::HandleVehicleLoaded);
    session->LevelPreload.Subscribe(this, &CustomizationManagerBehaviour::SaveAll);
}

void CustomizationManagerBehaviour::HandleVehicleLoaded() {
    const VehicleType type = GarageConfigDataManager::Instance().Config().CurrentVehicleType();
    colorsModule_->ApplyColor(colorsModule_->GetVehicleColor(type), type);
    if (const Ref<GameManager> session = GameManager::Instance())
        if (const Ref<Vehicle> vehicle = session->GetVehicle()) {
            // Tuning goes before the upgrades, which then meet values that are already blended.
            tuningModule_->ApplyTuning(*vehicle);
            VehicleUpgradeManager::Instance().ApplyUpgrade(*vehicle, type);
        }
}

void CustomizationManagerBehaviour::SaveAll() {
    if (manager_) manager_->SaveAllModules();
}

void CustomizationManagerBehaviour::OnDestroy() {
    SaveAll();
    // A newer component may have taken the place already, and it must stay reachable.
    if (*latest == this) *latest = {};
}

REGISTER(CustomizationManagerBehaviour, Component) {}

}  // namespace game
