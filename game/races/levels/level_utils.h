#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/foundation/settings/settings_asset.h"
#include "game/races/missions/mission_manager.h"
#include "game/vehicles/catalogue/vehicle_utils.h"

namespace game {

/// Which levels are races, of what kind and how hard, and the names that opponents are given.
class LevelUtilsSettings : public SettingsAsset {
public:
    struct RaceSettings {
        std::string name;  ///< Of the level.
        GameMode mode = GameMode::Template;
        RaceType type = RaceType::None;
        RaceDifficulty difficulty = RaceDifficulty::Normal;
    };

    struct TierSettings {
        CarTier tier = CarTier::None;
        Color tierColor{0, 0, 0, 0};
        int unlockLevelsAmount = 0;  ///< Races to finish with cars of the tier below.
    };

    struct RaceTypeSettings {
        RaceType raceType = RaceType::None;
        std::string description;  ///< "\\n" stands for a line break.
        std::vector<VehicleSpeciality> recomendedCarTypes;
    };

    std::vector<RaceSettings> racesSettings;
    std::vector<TierSettings> tiersSettings;
    std::vector<RaceTypeSettings> raceTypeSettings;
    std::vector<std::string> aiNames;
};

/// Answers questions about the race that a level is.
class LevelUtils {
public:
    /// `None` for a level that is no race.
    static RaceType GetRaceType(std::string_view levelName, GameMode mode);
    /// `Normal` for a level that is no race.
    static RaceDifficulty GetRaceDifficulty(std::string_view levelName, GameMode mode);
    static std::string GetRaceTypeDescription(RaceType raceType);
    /// All zero for a tier that has no settings.
    static LevelUtilsSettings::TierSettings GetTierSettings(CarTier tier);
    /// `T1` always; another once enough races have been finished with cars of the tier below.
    static bool IsTierUnlocked(CarTier tier);
    static int GetRequiredTierRaces(CarTier tier) { return GetTierSettings(tier).unlockLevelsAmount; }
    static Color GetTierColor(CarTier tier) { return GetTierSettings(tier).tierColor; }
    static bool IsCarSuitableForRaceType(VehicleSpeciality speciality, RaceType raceType);
    static bool IsCarSuitableForRaceType(VehicleSpeciality speciality, std::string_view levelName, GameMode mode) {
        return IsCarSuitableForRaceType(speciality, GetRaceType(levelName, mode));
    }
    /// A random opponent's name; empty when there are none. With `preventDuplicate`, none that was handed out since the
    /// last `ClearUsedNames`, while there are others left.
    static std::string GetRandomAIName(bool preventDuplicate);
    static void ClearUsedNames();

private:
    static const LevelUtilsSettings& Settings();
    static const LevelUtilsSettings::RaceSettings* FindRace(std::string_view levelName, GameMode mode);
};

}  // namespace game
