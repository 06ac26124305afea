#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/vehicles/catalogue/vehicle_utils.h"

namespace game {

/// What the map shows after a race's reward has been claimed: a notice that the whole set is done, or once per tier or
/// vehicle a word that the next tier is open, an offer of a car of the tier or an offer of an upgrade.
class EndScreenPopups {
public:
    static constexpr std::string_view kFinishedRacesPopup = "FinishedRacesPopup";
    static constexpr std::string_view kNewTierUnlocked = "NewTierUnlocked";
    static constexpr std::string_view kVehicleBuyOfferPopup = "VehicleBuyOfferPopup";
    static constexpr std::string_view kUpgradeBuyOfferPopup = "UpgradeBuyOfferPopup";
    static constexpr std::string_view kTierUnlockedSuffix = "TierUnlocked";
    static constexpr std::string_view kVehicleOfferedSuffix = "VehicleOffered";
    static constexpr std::string_view kUpgradeOfferedSuffix = "UpgradeOffered";

    /// Opens one window at most.
    static void ShowEndScreenPopup();
    /// Every race of the set is finished; true for an empty set.
    static bool CanShowNewEventPopup();
    /// Opens the announcement when the next tier is open.
    static bool CanShowNewTierPopup(CarTier tier);
    /// Opens the offer of the tier's cheapest car not yet bought, when the coins pay for it.
    static bool CanShowCarOfferPopup(CarTier tier);
    /// Opens the offer of the vehicle's first part whose next level the coins pay for.
    static bool CanShowUpgradeOfferPopup(VehicleType vehicleType);
    /// The cheapest car of the tier that is not bought and has a coin price; an empty row when there is none.
    static VehicleTypeSettings GetChepaestTierCar(CarTier tier, int& lowestPrice, bool& isAnyBought);
};

}  // namespace game
