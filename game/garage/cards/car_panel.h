#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/ui/widgets/label.h"

namespace game {

/// A vehicle's card: its name, tier, speciality with its icon, and whether it is sold for crystals or money. It shows
/// a fixed vehicle, or follows the garage's current one.
class CarPanel : public Component {
public:
    VehicleType vehicleType = VehicleType::Car0;
    bool isCurrentCar = false;
    Ref<Label> vehicleNameLabel, tierLabel, typeLabel;
    std::vector<Ref<Object>> typeIcons;  ///< Named by speciality.
    Ref<Object> premiumIdicator;

    void OnVehicleChanged(VehicleType type);
    /// Cards that are shown come first, then by vehicle.
    static int CarPanelComparer(const CarPanel& a, const CarPanel& b);

private:
    void OnFirstFrame() override;
};

/// Shows the picture of the garage's current vehicle, among pictures named by vehicle.
class SetCarIcon : public Component {
public:
    std::vector<Ref<Object>> carIcons;

    void SelectIcon(VehicleType type);

private:
    void OnFirstFrame() override;
};

}  // namespace game
