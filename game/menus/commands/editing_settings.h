#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/foundation/settings/tool_settings.h"

// What the level-editing tools remember between uses. The running game reads none of it.

namespace game {

/// Which panels of the level editor are unfolded.
struct LevelElementSwitches {
    bool mainPanel = true;
    bool showSave = true;
    bool showLoad = true;
    bool showSettings = true;
    bool showMisc = false;
    bool modeConfig = false;
};

struct LevelManagerSettings : ToolSettings {
    static constexpr std::string_view kFileName = "LevelManagerSettings.asset";

    float timeLimit = 0;
    int lastSelectedLevel = 0;
    int lastSelectedScene = 0;
    int selectedLevelType = 0;
    bool showDifferentType = false;
    std::string lastLevelParametersSerialized;
    std::string lastSelectedLevelView;
    LevelElementSwitches levelSwitches;

    // The camera flight before the level.
    int lastSelectedIntroCameraAnim = 0;
    std::string lastSelectedIntroCameraAnimation;
    bool enableIntroCameraAnim = false;
    bool enableOverwriteCameraAnimData = false;
    float yawAngleStart = 0;
    float pitchAngleStart = 0;
    float distanceStart = 0;
    Vector3 targetOffsetStart;

    // The level that is being edited.
    std::string levelName;
    float targetTime = 1000;
    GameMode gameMode = GameMode::Template;
    VehicleType vehicleType = VehicleType::Car0;
    GameDifficulty gameDifficulty = GameDifficulty::Normal;
};

struct LevelVisible {
    std::string levelName;
    bool levelGlobalVisible = false;
    bool levelCustomVisible = false;
};

struct ModeVisible {
    GameMode gameMode = GameMode::Template;
    bool modeCustomVisible = false;
    std::vector<LevelVisible> levels;
};

/// Which panels of the configuration editor are unfolded.
struct GameConfigSettings : ToolSettings {
    static constexpr std::string_view kFileName = "GameConfigSettings.asset";

    GameMode gameMode = GameMode::Template;
    bool globalVisible = true;
    bool modesVisible = true;
    bool levelsVisible = true;
    bool timeSettingsVisible = true;
    bool scoringVisible = true;
    bool miscVisible = true;
    bool modesSettingsVisible = true;
    bool customParamsVisible = true;
    std::vector<ModeVisible> modeVisible;
    std::string lastSelectedConfigView;
};

/// The level that a trial run from the editor plays.
struct GameplaySettings : ToolSettings {
    static constexpr std::string_view kFileName = "GameplaySettings.asset";

    std::string levelName;
    std::string sceneryName;
    GameMode gameMode = GameMode::Template;
    GameDifficulty gameDifficulty = GameDifficulty::Normal;
    VehicleType vehicleType = VehicleType::Car0;
};

}  // namespace game
