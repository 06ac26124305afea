#include "game/garage/cards/car_panel.h"

#include "game/garage/config/garage_config.h"
#include "game/garage/store/store_manager.h"
#include "game/vehicles/catalogue/vehicle_utils.h"

namespace game {

void CarPanel::OnFirstFrame() {
    if (isCurrentCar) {
        GarageConfig& garage = GarageConfigDataManager::Instance().Config();
        garage.CurrentGarageVehicleTypeChanged.Subscribe(this, &CarPanel::OnVehicleChanged);
        vehicleType = garage.CurrentVehicleType();
    }
    OnVehicleChanged(vehicleType);
}

void CarPanel::OnVehicleChanged(VehicleType type) {
    const std::string speciality = EnumName(VehicleUtils::GetVehicleSpeciality(type));
    if (vehicleNameLabel) vehicleNameLabel->SetText(VehicleUtils::GetVehicleAlias(type));
    if (tierLabel) tierLabel->SetText(fmt::format("{}", int(VehicleUtils::GetVehicleTier(type))));
    if (typeLabel) typeLabel->SetText(speciality);
    for (const Ref<Object>& icon : typeIcons)
        if (icon) icon->SetActive(icon->Name() == speciality);
    if (premiumIdicator) {
        const IAPItemID* item = IAPStoreData::Get().vehiclesToIAPsMap.Find(type);
        premiumIdicator->SetActive(item && !StoreManager::CanPurchaseWithCurrency(*item));
    }
}

int CarPanel::CarPanelComparer(const CarPanel& a, const CarPanel& b) {
    const bool aShown = a.IsEnabled() && a.Owner().IsActive();
    const bool bShown = b.IsEnabled() && b.Owner().IsActive();
    if (aShown != bShown) return aShown ? -1 : 1;
    return int(a.vehicleType) - int(b.vehicleType);
}

void SetCarIcon::OnFirstFrame() {
    GarageConfig& garage = GarageConfigDataManager::Instance().Config();
    garage.CurrentGarageVehicleTypeChanged.Subscribe(this, &SetCarIcon::SelectIcon);
    SelectIcon(garage.CurrentVehicleType());
}

void SetCarIcon::SelectIcon(VehicleType type) {
    for (const Ref<Object>& icon : carIcons)
        if (icon) icon->SetActive(icon->Name() == EnumName(type));
}

REGISTER(CarPanel, Component) {
    FIELDS(vehicleType, isCurrentCar, vehicleNameLabel, tierLabel, typeLabel, typeIcons, premiumIdicator);
}
REGISTER(SetCarIcon, Component) { FIELDS(carIcons); }

}  // namespace game
