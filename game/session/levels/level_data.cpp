/*
 * Ties the members of the level and scenery types to the names under which they are stored. Both
 * kinds of file have the same shape: a settings object beside element records, each with a
 * transform and parameters. The stored names are plain strings, so a member can be renamed here
 * without touching existing files, while a changed string no longer matches them.
 */
#include "game/session/levels/level_data.h"

namespace game {

// Members of these enumerations can be keys of a `ParameterMap`, beside plain texts.
REGISTER_ENUM(LevelElementParameters, MinimumPerformanceClass);
REGISTER_ENUM(LevelSettingsParameters, DefaultTimeLimit);
REGISTER_ENUM(ScenerySettings::LevelParameters, Param1);

REGISTER(LevelElementSerializable) {
    type.Storable()
        .Stored("TransformValue", &LevelElementSerializable::transformValue)
        .Stored("ElementParameters", &LevelElementSerializable::elementParameters);
}

// The qualifier matters: `LevelSettings` alone would name the type that says what is to be played.
REGISTER(levels::LevelSettings) {
    using Settings = levels::LevelSettings;
    type.Storable()
        .Stored("LevelName", &Settings::levelName)
        .Stored("TargetTime", &Settings::targetTime)
        .Stored("LastSelectedIntroCameraAnim", &Settings::lastSelectedIntroCameraAnim)
        .Stored("LastSelectedIntroCameraAnimation", &Settings::lastSelectedIntroCameraAnimation)
        .Stored("EnableIntroCameraAnim", &Settings::enableIntroCameraAnim)
        .Stored("EnableOverwriteCameraAnimData", &Settings::enableOverwriteCameraAnimData)
        .Stored("YawAngleStart", &Settings::yawAngleStart)
        .Stored("DistanceStart", &Settings::distanceStart)
        .Stored("TargetOffsetStart", &Settings::targetOffsetStart)
        .Stored("PitchAngleStart", &Settings::pitchAngleStart)
        .Stored("LevelParameters", &Settings::levelParameters);
}

REGISTER(LevelData) {
    type.Storable().Stored("Settings", &LevelData::settings).Stored("Elements", &LevelData::elements);
}

REGISTER(ScenerySettings) {
    type.Storable()
        .Stored("Name", &ScenerySettings::name)
        .Stored("SceneryParameters", &ScenerySettings::sceneryParameters);
}

// Has the same two stored names as `LevelData`, but its settings are of another type.
REGISTER(SceneryData) {
    type.Storable().Stored("Settings", &SceneryData::settings).Stored("Elements", &SceneryData::elements);
}

}  // namespace game
