#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/foundation/settings/settings_asset.h"

namespace game {

/// What a vehicle is good at.
enum class VehicleSpeciality { Universal, Handling, Drift, Speed };

/// One vehicle's row in the catalogue. Ratings run from 0 to 1.
struct VehicleTypeSettings {
    std::string alias;  ///< The name that players see.
    VehicleType vehicleType = VehicleType::Car0;
    CarTier tier = CarTier::None;
    VehicleSpeciality speciality = VehicleSpeciality::Universal;
    float aerodynamicsRaiting = 0;
    float engineRaiting = 0;
    float suspensionRaiting = 0;
    float handlingRaiting = 0;
};

struct VehicleUtilsSettings : SettingsAsset {
    float unitToKMH = 3.6f;
    float unitToMPH = 2.232f;
    std::vector<VehicleTypeSettings> vehicleTypeSettings;  ///< Row i belongs to the vehicle type of value i.
};

/// The catalogue of the garage's vehicles, and the player's choice of speed unit.
class VehicleUtils {
public:
    static constexpr int kKilometres = 0;
    static constexpr int kMiles = 1;

    static inline StaticEvent<> UnitsChanged;

    /// Stores the choice. Any value but the two above leaves the label and the factor as they are.
    static void SetUnits(int value);
    /// "KM/H" or "MPH".
    static const std::string& UnitsKey();
    /// Turns metres a second into that unit.
    static float UnitsMultiplier();
    /// Turns a speed in miles an hour into that unit, by the same factors that the speedometer uses.
    static float MilesPerHourInUnits(float milesPerHour);

    static const VehicleTypeSettings& GetVehicleTypeSettings(VehicleType type);
    static std::vector<VehicleTypeSettings> GetAllVehicleTypeSettings(CarTier tier);

    static CarTier GetVehicleTier(VehicleType type) { return GetVehicleTypeSettings(type).tier; }
    static VehicleSpeciality GetVehicleSpeciality(VehicleType type) { return GetVehicleTypeSettings(type).speciality; }
    static const std::string& GetVehicleAlias(VehicleType type) { return GetVehicleTypeSettings(type).alias; }
    static float GetAerodynamicsRating(VehicleType type) { return GetVehicleTypeSettings(type).aerodynamicsRaiting; }
    static float GetEngineRating(VehicleType type) { return GetVehicleTypeSettings(type).engineRaiting; }
    static float GetSuspensionRating(VehicleType type) { return GetVehicleTypeSettings(type).suspensionRaiting; }
    static float GetHandlingRating(VehicleType type) { return GetVehicleTypeSettings(type).handlingRaiting; }
    /// The mean of the four ratings, in thousandths.
    static int GetVehicleRating(VehicleType type);
    /// The rating that a mechanical tuning type, given by its full name, improves; -1 for any other name.
    static float GetTuningRating(VehicleType type, std::string_view paramName);
    /// Whether the store reports the vehicle's item as owned; false for a vehicle that the store does not sell.
    static bool IsVehicleBought(VehicleType type);
};

}  // namespace game
