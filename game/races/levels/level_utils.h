#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/foundation/settings/settings_asset.h"
#include "game/races/missions/mission_manager.h"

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

    std::vector<RaceSettings> racesSettings;
    std::vector<std::string> aiNames;
};

/// Answers questions about the race that a level is.
class LevelUtils {
public:
    /// `None` for a level that is no race.
    static RaceType GetRaceType(std::string_view levelName, GameMode mode);
    /// `Normal` for a level that is no race.
    static RaceDifficulty GetRaceDifficulty(std::string_view levelName, GameMode mode);
    /// A random opponent's name; empty when there are none. With `preventDuplicate`, none that was handed out since the
    /// last `ClearUsedNames`, while there are others left.
    static std::string GetRandomAIName(bool preventDuplicate);
    static void ClearUsedNames();

private:
    static const LevelUtilsSettings& Settings();
    static const LevelUtilsSettings::RaceSettings* FindRace(std::string_view levelName, GameMode mode);
};

}  // namespace game
