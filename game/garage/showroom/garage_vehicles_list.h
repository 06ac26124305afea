#pragma once

#include "game/foundation/settings/game_types.h"
#include "platform/engine.h"
#include "platform/render/material.h"

namespace game {

/// Values of one vehicle on the stand that the scene sets.
struct GarageVehicleSerializableParameters {
    int currentColorID = 0;  ///< The colour picker's index; 0 is the vehicle's own colour.
    int upgradeLevel = 0;
    int maxUpgradeLevel = 0;

    std::string ToString() const;
};

/// One vehicle model on the stand.
class GarageVehicle : public Component {
public:
    VehicleType vehicleType = VehicleType::Car0;
    std::shared_ptr<Material> bodyworkGarage;    ///< Tinted by the colour picker.
    std::shared_ptr<Material> bodyworkGameplay;  ///< Set back to the vehicle's own colour by the colour picker.
    float cameraZPos = -8;                       ///< How far along its forward axis the orbit camera stops.
    Color defaultColor = Color::White();
    Ref<Object> cameraAnchor;  ///< Where the garage camera flies when the vehicle is shown.
    float carHiddenX = 0, carHiddenZ = 0;
    std::optional<GarageVehicleSerializableParameters> serializableParameters = GarageVehicleSerializableParameters{};

    void Show();
    void Hide();
    int CurrentColorID() const { return serializableParameters ? serializableParameters->currentColorID : 0; }
    void SetCurrentColorID(int id);
    /// The colour that the body shows in the garage now; white without a body material.
    Color Paint() const { return bodyworkGarage ? bodyworkGarage->GetColor() : Color::White(); }

private:
    void OnCreate() override;
};

/// The garage's vehicles, its children, of which one is shown at a time.
class GarageVehiclesList : public Component {
public:
    /// The list of the loaded scenes; absent when no garage is loaded.
    static Ref<GarageVehiclesList> Instance();

    const std::vector<Ref<GarageVehicle>>& GarageVehicles() const { return garageVehicles_; }
    Ref<GarageVehicle> CurrentGarageVehicle() const;
    bool IsSelectedFirst() const { return currentIndex_ == 0; }
    bool IsSelectedLast() const { return currentIndex_ + 1 == int(garageVehicles_.size()); }
    void ShowNext();
    void ShowPrevious();
    /// False, with nothing changed, when no vehicle of that type stands here.
    bool TryShowSpecificVehicle(VehicleType type);
    Ref<GarageVehicle> GetGarageVehicleOfVehicleType(VehicleType type) const;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void Step(int by);

    std::vector<Ref<GarageVehicle>> garageVehicles_;
    int currentIndex_ = 0;
};

}  // namespace game
