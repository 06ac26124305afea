#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/menus/stack/menu_window.h"

namespace platform {
class Sprite;
}  // namespace platform

namespace game {

class OpenMenuAfterLoading;
class OpenMenuCommandWithSlidelist;

/// Tells the player that the next tier of cars can be bought, and leads to that tier in the dealer.
class NewTierUnlockedPopup : public MenuWindow {
public:
    std::vector<Ref<Sprite>> spritesToColor;
    Ref<OpenMenuAfterLoading> openMenuAfterLoadingCommand;
    Ref<OpenMenuCommandWithSlidelist> openMenuCommand;  ///< Where the window shows in the scene that the dealer is in.

    CarTier Tier() const { return tier_; }
    void SetTier(CarTier tier);

private:
    CarTier tier_ = CarTier::None;
};

/// Offers a car that the coins pay for, and leads to its tier in the dealer.
class VehicleBuyOfferPopup : public MenuWindow {
public:
    std::vector<Ref<Object>> vehicleIcons;  ///< Named after the vehicle types; the offered one alone is shown.
    Ref<OpenMenuAfterLoading> openMenuAfterLoadingCommand;
    Ref<OpenMenuCommandWithSlidelist> openMenuCommand;  ///< Where the window shows in the scene that the dealer is in.

    VehicleType GetVehicleType() const { return vehicleType_; }
    void SetVehicleType(VehicleType type);

private:
    VehicleType vehicleType_ = VehicleType::Car0;
};

}  // namespace game
