/*
 * Keeps the garage's panels, icons, buttons and colours in step with the chosen vehicle, sells
 * vehicles and decides whether a race may start. A component that follows the chosen vehicle
 * subscribes to the garage config's change event in its first frame and then applies the current
 * state itself, so it is right before any change is reported. The select and buy buttons work the
 * other way and call ChooseVehicle. References to labels, icons and sprites may be absent, and the
 * code tests each before use.
 */
#include "game/garage/cards/car_panel.h"

#include "game/foundation/settings/game_settings.h"
#include "game/garage/config/garage_config.h"
#include "game/garage/economy/currency_menus.h"
#include "game/garage/showroom/garage_manager.h"
#include "game/garage/store/iap_store_data.h"
#include "game/garage/store/store_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/races/levels/level_utils.h"
#include "game/vehicles/catalogue/vehicle_utils.h"

namespace game {

void CarPanel::OnFirstFrame() {
    // A panel that is not for the current car shows its own `vehicleType` once and does not follow
    // later changes.
    if (isCurrentCar) {
        GarageConfig& garage = GarageConfigDataManager::Instance().Config();
        garage.CurrentGarageVehicleTypeChanged.Subscribe(this, &CarPanel::OnVehicleChanged);
        vehicleType = garage.CurrentVehicleType();
    }
    OnVehicleChanged(vehicleType);
}

void CarPanel::OnVehicleChanged(VehicleType type) {
    // The name of the speciality is both the label's text and the key to the icons: an icon is
    // switched on when its object has exactly that name.
    const std::string speciality = EnumName(VehicleUtils::GetVehicleSpeciality(type));
    if (vehicleNameLabel) vehicleNameLabel->SetText(VehicleUtils::GetVehicleAlias(type));
    if (tierLabel) tierLabel->SetText(fmt::format("{}", int(VehicleUtils::GetVehicleTier(type))));
    if (typeLabel) typeLabel->SetText(speciality);
    for (const Ref<Object>& icon : typeIcons)
        if (icon) icon->SetActive(icon->Name() == speciality);
    if (premiumIdicator) {
        // A vehicle without a store item is not marked; one with an item is, when currency cannot
        // buy it.
        const IAPItemID* item = IAPStoreData::Get().vehiclesToIAPsMap.Find(type);
        premiumIdicator->SetActive(item && !StoreManager::CanPurchaseWithCurrency(*item));
    }
    // A tier that is still locked shows the colour of no tier.
    const CarTier tier = VehicleUtils::GetVehicleTier(type);
    const Color tierColor = LevelUtils::GetTierColor(LevelUtils::IsTierUnlocked(tier) ? tier : CarTier::None);
    for (const Ref<Sprite>& sprite : spriteColorPerTier)
        if (sprite) sprite->color = tierColor;
    for (const Ref<SpriteFont>& font : outlineColorPerTier)
        if (font) font->outlineColor = tierColor;
}

// Puts shown panels before hidden ones, then orders by vehicle type. A shown panel of type 5
// precedes a hidden one of type 2; if both are shown the result is 5 - 2 = 3, and type 2 comes
// first.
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

void VehicleSelectButton::OnFirstFrame() {
    Button::OnFirstFrame();
    GarageConfig& garage = GarageConfigDataManager::Instance().Config();
    garage.CurrentGarageVehicleTypeChanged.Subscribe(this, &VehicleSelectButton::HandleVehicleChanged);
    SetButtonState(garage.CurrentVehicleType() == vehicleType);
}

void VehicleSelectButton::SetButtonState(bool isSelected) {
    for (const Ref<Object>& shown : selectedState)
        if (shown) shown->SetActive(isSelected);
    for (const Ref<Object>& shown : deselectedState)
        if (shown) shown->SetActive(!isSelected);
    selected = isSelected;
}

void VehicleSelectButton::OnButtonUp() {
    // Stops ahead of the base class, so neither its handling nor ChooseVehicle runs for the chosen
    // vehicle. The button does not mark itself as selected here; SetButtonState does that.
    if (selected) return;
    Button::OnButtonUp();
    ChooseVehicle(vehicleType);
}

// The vehicle that is already chosen gives no feedback to a press.
void VehicleSelectButton::AnimateDown() {
    if (!selected) Button::AnimateDown();
}
void VehicleSelectButton::AnimateUp() {
    if (!selected) Button::AnimateUp();
}
void VehicleSelectButton::AnimateCancel() {
    if (!selected) Button::AnimateCancel();
}

void VehicleBuyButton::OnCreate() {
    Button::OnCreate();
    StoreManager::Instance().InAppPurchuaseSuccess.Subscribe(this, &VehicleBuyButton::HandlePurchaseSuccess);
    bool canBuy = false;
    if (const IAPItemID* item = IAPStoreData::Get().vehiclesToIAPsMap.Find(vehicleType)) {
        iapString = EnumName(*item);
        isBought = StoreManager::Instance().ItemPurchuaseCheck(*item);
        canBuy = !isBought && LevelUtils::IsTierUnlocked(VehicleUtils::GetVehicleTier(vehicleType));
    }
    // False when the vehicle has no store item, is already bought or has a locked tier; the button
    // is then switched off.
    SetState(canBuy);
}

void VehicleBuyButton::OnDestroy() {
    StoreManager::Instance().InAppPurchuaseSuccess.Unsubscribe(this, &VehicleBuyButton::HandlePurchaseSuccess);
}

void VehicleBuyButton::SetState(bool canBuy) {
    isBought = !canBuy;
    SetInteractable(canBuy);
    Owner().SetActive(canBuy);
}

void VehicleBuyButton::OnButtonUp() {
    Button::OnButtonUp();
    TryBuyVehicle();
}

void VehicleBuyButton::TryBuyVehicle() {
    if (!isRealMoneyIAP) return CurrencyMenus::OpenCommon(vehicleType);
    // The purchase is completed in HandlePurchaseSuccess, once the store's event reports the item.
    if (const IAPItemID* item = IAPStoreData::Get().vehiclesToIAPsMap.Find(vehicleType))
        StoreManager::Instance().TryPurchuase(*item);
}

void VehicleBuyButton::HandlePurchaseSuccess(const std::string& item) {
    // The event names the item that was bought, which may belong to another button. After a
    // success `isBought` is true, so a repeated report does not choose the vehicle again.
    if (isBought || item != iapString) return;
    SetState(false);
    ChooseVehicle(vehicleType);
}

void SetColorOnVehicleChanged::OnFirstFrame() {
    GarageConfig& garage = GarageConfigDataManager::Instance().Config();
    // The handler ignores the type it is given and reads the tier from the config, so
    // `currentVehicleTier` has to be up to date when the event is raised.
    garage.CurrentGarageVehicleTypeChanged.Subscribe(
        this, [this](VehicleType) { SetColors(GarageConfigDataManager::Instance().Config().currentVehicleTier); });
    SetColors(garage.currentVehicleTier);
}

void SetColorOnVehicleChanged::SetColors(CarTier tier) {
    for (const SpriteColors& record : spriteColors) {
        if (!record.sprite) continue;
        // Colours start at tier 1, so a tier of value 3 takes `colors[2]`. A tier beyond the list
        // leaves the sprite as it was, and None, which does not use the index, turns it white.
        const size_t index = size_t(tier) - 1;
        if (tier == CarTier::None)
            record.sprite->color = Color::White();
        else if (index < record.colors.size())
            record.sprite->color = record.colors[index];
    }
}

bool CheckVehicleAndStartGame::CanStart() {
    const LevelSettings& level = GameSettings::Instance().levelSettings;
    // Only a drift race asks for a certain speciality; for any other the first test is true and
    // the vehicle is not looked at.
    return LevelUtils::GetRaceType(level.LevelName(), level.GetGameMode()) != RaceType::Drift ||
           VehicleUtils::GetVehicleSpeciality(level.GetVehicleType()) == VehicleSpeciality::Drift;
}

void CheckVehicleAndStartGame::HandleButtonUp(Button& pressed) {
    if (CanStart()) return StartGame::HandleButtonUp(pressed);
    MenuManager::Instance().OpenMenu(kSpecialityWarning);
}

void InfoPanel::OnFirstFrame() {
    if (!followCurrentCar) return;
    GarageConfig& garage = GarageConfigDataManager::Instance().Config();
    const auto show = [this](VehicleType type) {
        LoadCarInfo(type, GameSettings::Instance().levelSettings.GetGameDifficulty());
    };
    garage.CurrentGarageVehicleTypeChanged.Subscribe(this, show);
    show(garage.CurrentVehicleType());
}

void InfoPanel::LoadCarInfo(VehicleType type, GameDifficulty mode) {
    // Set before the search, so it names the requested vehicle even when no info matches. The
    // texts then keep what they showed before.
    previewCarType = type;
    const auto found = std::ranges::find_if(
        vehicleInfos, [&](const VehicleInfo& info) { return info.carType == type && info.gameMode == mode; });
    if (found == vehicleInfos.end()) return Log::Info("INFO NOT FOUND");
    ApplyInfo(*found);
}

void InfoPanel::ApplyInfo(const VehicleInfo& info) {
    const auto write = [](const Ref<Label>& label, const std::string& text) {
        if (label) label->SetText(text);
    };
    // The unit follows the number directly, so a space between them has to be part of the unit:
    // 120 and " km/h" give "120 km/h".
    write(inputFields.speed, fmt::format("{}{}", info.speed, units.speed));
    write(inputFields.steering, info.steering);
    write(inputFields.axles, fmt::format("{}", info.axles));
    write(inputFields.weight, fmt::format("{}{}", info.weight, units.weight));
    write(inputFields.lenght, fmt::format("{}{}", info.length, units.length));
}

// Fields are registered under the members' own names, so spellings such as `premiumIdicator` and
// `lenght` belong to the registered form, and renaming a member changes it.
REGISTER(CarPanel, Component) {
    FIELDS(vehicleType, isCurrentCar, vehicleNameLabel, tierLabel, typeLabel, typeIcons, premiumIdicator,
           spriteColorPerTier, outlineColorPerTier);
}
REGISTER(SetCarIcon, Component) { FIELDS(carIcons); }
REGISTER(VehicleSelectButton, Button) { FIELDS(vehicleType, selectedState, deselectedState); }
REGISTER(VehicleBuyButton, Button) { FIELDS(vehicleType, iapString, isRealMoneyIAP, isBought); }
REGISTER(SetColorOnVehicleChanged::SpriteColors) { FIELDS(sprite, colors); }
REGISTER(SetColorOnVehicleChanged, Component) { FIELDS(spriteColors); }
REGISTER(CheckVehicleAndStartGame, StartGame) {}
REGISTER(InfoPanel::InputFields) { FIELDS(speed, steering, axles, weight, lenght); }
REGISTER(InfoPanel::Units) { FIELDS(speed, weight, length); }
REGISTER(InfoPanel::VehicleInfo) { FIELDS(gameMode, carType, speed, steering, length, weight, axles); }
REGISTER(InfoPanel, Component) { FIELDS(inputFields, units, vehicleInfos, followCurrentCar); }

}  // namespace game
