/*
 * Registers the fields of the level-editing tools' settings and of the structs nested in them. A
 * field that is added to a struct must also be named in its list here, or the registration does
 * not know it.
 */
#include "game/menus/commands/editing_settings.h"

namespace game {

REGISTER(LevelElementSwitches) { FIELDS(mainPanel, showSave, showLoad, showSettings, showMisc, modeConfig); }
REGISTER(LevelManagerSettings) {
    FIELDS(timeLimit, lastSelectedLevel, lastSelectedIntroCameraAnim, lastSelectedIntroCameraAnimation,
           enableIntroCameraAnim, enableOverwriteCameraAnimData, yawAngleStart, distanceStart, targetOffsetStart,
           pitchAngleStart, lastSelectedScene, showDifferentType, selectedLevelType, lastLevelParametersSerialized,
           lastSelectedLevelView, levelName, targetTime, gameMode, vehicleType, gameDifficulty, levelSwitches);
}
REGISTER(LevelVisible) { FIELDS(levelName, levelGlobalVisible, levelCustomVisible); }
REGISTER(ModeVisible) { FIELDS(gameMode, modeCustomVisible, levels); }
// The modeVisible list nests two levels deep: each ModeVisible holds LevelVisible entries, so both
// are registered as well.
REGISTER(GameConfigSettings) {
    FIELDS(gameMode, globalVisible, modesVisible, levelsVisible, timeSettingsVisible, scoringVisible, miscVisible,
           modesSettingsVisible, customParamsVisible, modeVisible, lastSelectedConfigView);
}
REGISTER(GameplaySettings) { FIELDS(levelName, sceneryName, gameMode, gameDifficulty, vehicleType); }

}  // namespace game
