/*
 * Chooses at most one popup to show after a race, trying them in a fixed order: all races
 * finished, next tier within reach, a car to buy, an upgrade to buy. The tier, car and upgrade
 * checks also open their popup when they succeed, so calling one is not a mere question. Those
 * three are guarded by stored flags, which let each appear once per tier or per vehicle. The two
 * car checks share one search for the cheapest car not yet owned.
 */
#include "game/races/rewards/end_screen_popups.h"

#include "game/foundation/settings/game_settings.h"
#include "game/garage/customization/customization_manager.h"
#include "game/garage/customization/tuning_module.h"
#include "game/garage/screens/upgrade_screen.h"
#include "game/garage/store/store_manager.h"
#include "game/menus/map/offer_popups.h"
#include "game/menus/stack/menu_manager.h"
#include "game/races/levels/level_utils.h"
#include "game/races/rotation/rotation_manager.h"
#include "game/sdk_agents/remote_prefs_agent.h"

namespace game {

namespace {

bool RaiseFlag(const std::string& flag, auto test) {
    // The test runs only while the flag is unset, since a successful test opens a popup. The flag
    // is written only after success, so an offer that could not be made yet is tried again after a
    // later race.
    if (RemotePrefsAgent::GetInt(flag, 0) != 0 || !test()) return false;
    RemotePrefsAgent::SetInt(flag, 1);
    return true;
}

}  // namespace

void EndScreenPopups::ShowEndScreenPopup() {
    const VehicleType vehicle = GameSettings::Instance().levelSettings.GetVehicleType();
    const CarTier tier = GameSettings::Instance().levelSettings.VehicleTier();
    // Has no flag, so it comes up after every race for as long as the condition holds, and keeps
    // the offers below from being tried.
    if (CanShowNewEventPopup()) return MenuManager::Instance().OpenMenu(kFinishedRacesPopup);
    const std::string tierName(EnumName(tier));
    if (RaiseFlag(tierName + std::string(kTierUnlockedSuffix), [&] { return CanShowNewTierPopup(tier); })) return;
    if (RaiseFlag(tierName + std::string(kVehicleOfferedSuffix), [&] { return CanShowCarOfferPopup(tier); })) return;
    RaiseFlag(std::string(EnumName(vehicle)) + std::string(kUpgradeOfferedSuffix),
              [&] { return CanShowUpgradeOfferPopup(vehicle); });
}

bool EndScreenPopups::CanShowNewEventPopup() {
    const Ref<RotationManager> rotation = RotationManager::Instance();
    // An empty list of races counts as all finished, and so does a missing rotation manager.
    return !rotation || std::ranges::all_of(rotation->currentRaces, &RaceData::finished);
}

bool EndScreenPopups::CanShowNewTierPopup(CarTier tier) {
    // T4 has no next tier to offer, and the cast below must not step past it.
    if (static_cast<int>(tier) >= static_cast<int>(CarTier::T4)) return false;
    const auto next = static_cast<CarTier>(static_cast<int>(tier) + 1);
    if (!LevelUtils::IsTierUnlocked(next)) return false;
    int lowestPrice = -1;
    bool isAnyBought = false;
    GetChepaestTierCar(next, lowestPrice, isAnyBought);
    // Owning any car of the next tier rules the popup out, as does having less than its cheapest
    // unowned car costs.
    if (isAnyBought || StoreManager::Instance().CurrencyCount() < lowestPrice) return false;
    const Ref<MenuWindow> menu = MenuManager::Instance().GetMenu(kNewTierUnlocked);
    // The cast also gives null when the menu was not found, so one test covers a missing window
    // and one of another type.
    auto* window = dynamic_cast<NewTierUnlockedPopup*>(menu.Get());
    if (!window) return false;
    window->SetTier(next);
    MenuManager::Instance().OpenMenu(menu);
    return true;
}

bool EndScreenPopups::CanShowCarOfferPopup(CarTier tier) {
    int lowestPrice = -1;
    bool isAnyBought = false;
    const VehicleTypeSettings cheapest = GetChepaestTierCar(tier, lowestPrice, isAnyBought);
    // A negative price means that the tier has no unowned car with a price. Unlike the tier popup,
    // this one may appear when the player already owns a car of the tier.
    if (lowestPrice < 0 || StoreManager::Instance().CurrencyCount() < lowestPrice) return false;
    const Ref<MenuWindow> menu = MenuManager::Instance().GetMenu(kVehicleBuyOfferPopup);
    auto* window = dynamic_cast<VehicleBuyOfferPopup*>(menu.Get());
    if (!window) return false;
    window->SetVehicleType(cheapest.vehicleType);
    MenuManager::Instance().OpenMenu(menu);
    return true;
}

bool EndScreenPopups::CanShowUpgradeOfferPopup(VehicleType vehicleType) {
    const Ref<CustomizationManagerBehaviour> behaviour = CustomizationManagerBehaviour::Instance();
    if (!behaviour) return false;
    TuningModule& tuning = behaviour->Tuning();
    if (!tuning.vehicleTunings) return false;
    const auto saved = std::ranges::find(*tuning.vehicleTunings, vehicleType, &VehicleTuning::vehicleType);
    // A vehicle without a saved tuning entry gets no offer.
    if (saved == tuning.vehicleTunings->end()) return false;
    const int coins = StoreManager::Instance().CurrencyCount();
    for (const auto& [key, multiplier] : saved->tuningLevels) {
        const int level = tuning.GetUpgradeLevel(vehicleType, key);
        // Looks for the first part that is below its maximum and whose next level is affordable: a
        // part at level 2 is tested against the cost of level 3. One such part is enough to open
        // the popup.
        if (level >= tuning.GetMaxUpgradeLevel() ||
            coins < VehicleTuningValue::GetTuningLevelCost(vehicleType, level + 1))
            continue;
        const Ref<MenuWindow> window = MenuManager::Instance().GetMenu(kUpgradeBuyOfferPopup);
        if (!window) return false;
        MenuManager::Instance().OpenMenu(window);
        return true;
    }
    return false;
}

VehicleTypeSettings EndScreenPopups::GetChepaestTierCar(CarTier tier, int& lowestPrice, bool& isAnyBought) {
    lowestPrice = -1;
    isAnyBought = false;
    VehicleTypeSettings result;
    for (const VehicleTypeSettings& row : VehicleUtils::GetAllVehicleTypeSettings(tier)) {
        const IAPItemID* item = IAPStoreData::Get().vehiclesToIAPsMap.Find(row.vehicleType);
        const bool owned = VehicleUtils::IsVehicleBought(row.vehicleType);
        const int* price = item ? IAPStoreData::Get().iapCurrencyCost.Find(*item) : nullptr;
        // The strict comparison keeps the first of two equally cheap cars. With prices of 300
        // (owned), 500 and 400, the result is the car at 400, and isAnyBought is true because of
        // the first.
        if (!owned && price && (lowestPrice == -1 || *price < lowestPrice)) {
            lowestPrice = *price;
            result = row;
        }
        // Ownership is noted for cars without a price too, so the loop has to run through the
        // whole tier.
        isAnyBought = isAnyBought || owned;
    }
    // Still a default-made value when lowestPrice is -1, so a caller has to check the price before
    // using the car.
    return result;
}

}  // namespace game
