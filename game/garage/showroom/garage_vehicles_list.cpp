/*
 * Keeps an index into the vehicles found among the object's children and switches their objects on
 * and off so that the indexed one is on show. Creation gathers the vehicles; the first frame hides
 * them all and then shows the configured current one, or the first if that type is not here.
 * Stepping and direct selection both hide the old vehicle before they move the index and show the
 * new one. Nothing here writes the current vehicle back to the configuration or announces a
 * change; GarageManager does that.
 */
#include "game/garage/showroom/garage_vehicles_list.h"

#include "game/audio_performance/performance/device_performance.h"
#include "game/foundation/startup/component_singleton.h"
#include "game/garage/config/garage_config.h"
#include "game/garage/showroom/garage_camera.h"
#include "game/garage/showroom/garage_colors.h"
#include "game/garage/showroom/garage_manager.h"

namespace game {

std::string GarageVehicleSerializableParameters::ToString() const {
    return fmt::format("currentColorID={0}, upgradeLevel={1}, maxUpgradeLevel={2}", currentColorID, upgradeLevel,
                       maxUpgradeLevel);
}

// Only x and z are replaced, so the height set in the scene stays. Show and Hide never move the
// vehicle afterwards.
void GarageVehicle::OnCreate() { Owner().SetLocalPosition({carHiddenX, Owner().LocalPosition().y, carHiddenZ}); }

void GarageVehicle::Show() {
    Owner().SetActive(true);
    // Without a garage camera or an anchor the vehicle still appears, and no camera move is
    // started.
    if (const Ref<GarageCamera> camera = GarageCamera::Instance(); camera && cameraAnchor)
        camera->AnimateMovement(cameraAnchor->Position(), cameraAnchor->Rotation());
}

void GarageVehicle::Hide() { Owner().SetActive(false); }

void GarageVehicle::SetCurrentColorID(int id) {
    if (!serializableParameters) return;
    serializableParameters->currentColorID = id;
    // Id 0 bypasses the picker, so the vehicle's own colour works even when no picker is loaded.
    if (bodyworkGarage) bodyworkGarage->SetColor(id == 0 ? defaultColor : GarageColorsList::GetColor(id));
    if (bodyworkGameplay) bodyworkGameplay->SetColor(defaultColor);
}

Ref<GarageVehiclesList> GarageVehiclesList::Instance() { return SceneSingleton<GarageVehiclesList>(); }

void GarageVehiclesList::OnCreate() {
    for (const Ref<Object>& child : Owner().Children())
        if (const Ref<GarageVehicle> vehicle = child->Get<GarageVehicle>()) garageVehicles_.push_back(vehicle);
    DevicePerformance::Instance().SetShaders();
    currentIndex_ = 0;
}

void GarageVehiclesList::OnFirstFrame() {
    // The colour picker paints the vehicle on show.
    if (const Ref<GarageManager> garage = GarageManager::Instance(); garage && garage->colorPicker) {
        if (const Ref<GarageColorsList> picker = GarageColorsList::Instance()) {
            // The vehicle is looked up when the event arrives, so the paint goes to whichever one
            // is on show by then.
            picker->GarageVehicleColorChanged.Subscribe(this, [this](int index) {
                if (const Ref<GarageVehicle> vehicle = CurrentGarageVehicle()) vehicle->SetCurrentColorID(index);
            });
        }
    }
    // TryShowSpecificVehicle hides only the vehicle at the current index, so any other that the
    // scene left active has to be switched off here.
    for (const Ref<GarageVehicle>& vehicle : garageVehicles_) vehicle->Hide();
    if (TryShowSpecificVehicle(GarageConfigDataManager::Instance().Config().CurrentVehicleType())) return;
    if (garageVehicles_.empty()) return;
    currentIndex_ = 0;
    garageVehicles_.front()->Show();
}

Ref<GarageVehicle> GarageVehiclesList::CurrentGarageVehicle() const {
    // Covers the empty list, where index 0 is not below size 0.
    if (currentIndex_ >= int(garageVehicles_.size())) return {};
    return garageVehicles_[currentIndex_];
}

void GarageVehiclesList::ShowNext() { Step(1); }
void GarageVehiclesList::ShowPrevious() { Step(-1); }

void GarageVehiclesList::Step(int by) {
    const int count = int(garageVehicles_.size());
    if (count == 0) return;
    garageVehicles_[currentIndex_]->Hide();
    // Adding the count first keeps the left side of the remainder from going negative. With 5
    // vehicles, stepping back from 0 gives (0 + 5 - 1) % 5 = 4, and stepping on from 4 gives 10 %
    // 5 = 0. Stopping at the ends is up to the caller.
    currentIndex_ = (currentIndex_ + count + by) % count;
    garageVehicles_[currentIndex_]->Show();
}

bool GarageVehiclesList::TryShowSpecificVehicle(VehicleType type) {
    for (int index = 0; index < int(garageVehicles_.size()); ++index) {
        if (garageVehicles_[index]->vehicleType != type) continue;
        // Hiding must come before showing: when the requested vehicle is already the current one,
        // the reverse order would leave it switched off.
        if (const Ref<GarageVehicle> current = CurrentGarageVehicle()) current->Hide();
        currentIndex_ = index;
        garageVehicles_[index]->Show();
        return true;
    }
    return false;
}

Ref<GarageVehicle> GarageVehiclesList::GetGarageVehicleOfVehicleType(VehicleType type) const {
    for (const Ref<GarageVehicle>& vehicle : garageVehicles_)
        if (vehicle->vehicleType == type) return vehicle;
    return {};
}

REGISTER(GarageVehicleSerializableParameters) { FIELDS(currentColorID, upgradeLevel, maxUpgradeLevel); }
REGISTER(GarageVehicle, Component) {
    FIELDS(vehicleType, bodyworkGarage, bodyworkGameplay, cameraZPos, defaultColor, cameraAnchor, carHiddenX,
           carHiddenZ, serializableParameters);
    type.Probe("paint", &GarageVehicle::Paint);
}
REGISTER(GarageVehiclesList, Component) {}

}  // namespace game
