#pragma once

#include "game/session/levels/transform_value.h"

// What level files and scenery files hold. Any pointer in them may be null.

namespace game {

/// Free parameters. A key is a text or a member of one of the enumerations below, and the two never match.
using ParameterMap = OrderedMap<Any, Any>;

enum class LevelElementParameters {
    MinimumPerformanceClass,  ///< A `DevicePerformanceClass`: the fastest class on which the element is left out.
};

enum class LevelSettingsParameters {
    DefaultTimeLimit,  ///< A float: the target time in seconds before any bought extra time.
};

/// One placed copy of an element.
struct LevelElementSerializable {
    TransformValue transformValue;
    std::shared_ptr<ParameterMap> elementParameters = std::make_shared<ParameterMap>();
};

/// The placed copies by element path, in the order in which they are created.
using ElementRecords = OrderedMap<std::string, std::vector<std::shared_ptr<LevelElementSerializable>>>;

namespace levels {

/// What holds for a whole level. Not to be confused with `game::LevelSettings`, which says what is to be played.
struct LevelSettings {
    std::string levelName;
    float targetTime = 0;  ///< Seconds. Negative for a level without a time limit.

    int lastSelectedIntroCameraAnim = 0;
    std::string lastSelectedIntroCameraAnimation;  ///< The name of the intro flight.
    bool enableIntroCameraAnim = false;

    /// Whether those of the next four that are not zero replace the flight's start values.
    bool enableOverwriteCameraAnimData = false;
    float yawAngleStart = 0;
    float distanceStart = 0;
    TransformValue targetOffsetStart;  ///< Only its position counts.
    float pitchAngleStart = 0;

    std::shared_ptr<ParameterMap> levelParameters;
};

}  // namespace levels

struct LevelData {
    std::shared_ptr<levels::LevelSettings> settings;
    ElementRecords elements;
};

struct ScenerySettings {
    enum class LevelParameters { Param1 };

    std::string name;
    std::shared_ptr<ParameterMap> sceneryParameters;
};

struct SceneryData {
    std::shared_ptr<ScenerySettings> settings;
    ElementRecords elements;
};

}  // namespace game
