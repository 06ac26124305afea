/*
 * Answers questions about vehicles and converts speeds into the player's chosen unit. The settings
 * table and the current unit live in one catalogue per run, which the first table or unit query
 * loads through TheCatalogue. Loading restores the stored unit and raises UnitsChanged, so even a
 * plain getter can run listeners. A change of unit goes to the preferences first, then to the
 * label and factor, and last to the listeners. Ownership does not come from the catalogue but from
 * the store.
 */
#include "game/vehicles/catalogue/vehicle_utils.h"

#include "game/foundation/settings/pref_names.h"
#include "game/garage/store/store_manager.h"
#include "game/sdk_agents/remote_prefs_agent.h"

namespace game {
namespace {

struct Catalogue {
    Catalogue() {
        // A stored value that is neither unit would leave every speed reading 0 for the whole run: start in km/h.
        const bool inMiles = RemotePrefsAgent::GetInt(PrefKey(PrefNames::Units), 0) == VehicleUtils::kMiles;
        // Also writes the cleaned value back, so a stored 7 becomes 0. The settings are loaded by
        // then, because member initialisers run before this body.
        UseUnits(inMiles ? VehicleUtils::kMiles : VehicleUtils::kKilometres);
    }

    void UseUnits(int value) {
        RemotePrefsAgent::SetInt(PrefKey(PrefNames::Units), value);
        if (value != VehicleUtils::kMiles && value != VehicleUtils::kKilometres) return;
        unitsKey = value == VehicleUtils::kMiles ? "MPH" : "KM/H";
        unitsMultiplier = value == VehicleUtils::kMiles ? settings->unitToMPH : settings->unitToKMH;
    }

    std::shared_ptr<VehicleUtilsSettings> settings =
        SettingsAsset::RequireSettingsResource<VehicleUtilsSettings>("VehicleUtilsSettings", "Vehicles/");
    std::string unitsKey;
    float unitsMultiplier = 0;
};

RunLocal<Catalogue> catalogueOfRun;

/// The catalogue, loaded at the first use in a run. Taking up the stored unit then counts as a change of unit.
Catalogue& TheCatalogue() {
    // Keeps the event to one raise per load. A listener that asks for the unit meanwhile finds the
    // catalogue in place and returns here.
    if (catalogueOfRun.Exists()) return *catalogueOfRun;
    Catalogue& loaded = *catalogueOfRun;
    VehicleUtils::UnitsChanged->Raise();
    return loaded;
}

}  // namespace

void VehicleUtils::SetUnits(int value) {
    TheCatalogue().UseUnits(value);
    // Raised even when the value was neither unit. If this is the first use in a run, listeners
    // are called twice, for the stored unit and then for this one.
    UnitsChanged->Raise();
}

const std::string& VehicleUtils::UnitsKey() { return TheCatalogue().unitsKey; }
float VehicleUtils::UnitsMultiplier() { return TheCatalogue().unitsMultiplier; }

float VehicleUtils::MilesPerHourInUnits(float milesPerHour) {
    // Goes through metres a second: with the default factors, 100 mph is 100 / 2.232 * 3.6, about
    // 161.3 km/h.
    return milesPerHour / TheCatalogue().settings->unitToMPH * TheCatalogue().unitsMultiplier;
}

const VehicleTypeSettings& VehicleUtils::GetVehicleTypeSettings(VehicleType type) {
    return At(TheCatalogue().settings->vehicleTypeSettings, static_cast<int>(type));
}

std::vector<VehicleTypeSettings> VehicleUtils::GetAllVehicleTypeSettings(CarTier tier) {
    // A copy, so that erasing the other tiers leaves the catalogue whole.
    std::vector<VehicleTypeSettings> rows = TheCatalogue().settings->vehicleTypeSettings;
    std::erase_if(rows, [&](const VehicleTypeSettings& row) { return row.tier != tier; });
    return rows;
}

int VehicleUtils::GetVehicleRating(VehicleType type) {
    const VehicleTypeSettings& row = GetVehicleTypeSettings(type);
    // Ratings of 0.5, 0.5, 0.75 and 0.75 have a mean of 0.625 and give 625; any remaining fraction
    // is dropped.
    return FloorToInt((row.aerodynamicsRaiting + row.engineRaiting + row.suspensionRaiting + row.handlingRaiting) / 4 *
                      1000);
}

float VehicleUtils::GetTuningRating(VehicleType type, std::string_view paramName) {
    if (paramName == "Vorsa.Customization.Mechanical.Types.Aerodynamics") return GetAerodynamicsRating(type);
    if (paramName == "Vorsa.Customization.Mechanical.Types.Engine") return GetEngineRating(type);
    if (paramName == "Vorsa.Customization.Mechanical.Types.Suspension") return GetSuspensionRating(type);
    if (paramName == "Vorsa.Customization.Mechanical.Types.Handling") return GetHandlingRating(type);
    return -1;
}

REGISTER_ENUM(VehicleSpeciality, Universal, Handling, Drift, Speed);

REGISTER(VehicleTypeSettings) {
    FIELDS(alias, vehicleType, tier, speciality, aerodynamicsRaiting, engineRaiting, suspensionRaiting,
           handlingRaiting);
}

REGISTER(VehicleUtilsSettings, SettingsAsset) { FIELDS(unitToKMH, unitToMPH, vehicleTypeSettings); }

bool VehicleUtils::IsVehicleBought(VehicleType type) {
    const IAPItemID* item = IAPStoreData::Get().vehiclesToIAPsMap.Find(type);
    return item && StoreManager::Instance().ItemPurchuaseCheck(*item);
}

}  // namespace game
