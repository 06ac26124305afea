#pragma once

#include "game/foundation/settings/game_types.h"
#include "platform/engine.h"

namespace game {

/// How the session scores a level.
enum class ScoringMode {
    DefaultTime,
    ReversedTime,
    Drift,
    Comfort,
    Circuit,
    Sprint,
    SpedTrap,
    TimeTrial,
    SpecialTrial
};
/// What happens when the time limit runs out.
enum class TimeoutBehaviour { DoNothing, EndGame };
/// Whether the clock counts up from zero or down from the limit.
enum class TimeFlow { Increase, Decrease };

struct TimeSettings {
    TimeoutBehaviour timeoutBehaviour = TimeoutBehaviour::DoNothing;
    TimeFlow timeFlow = TimeFlow::Increase;
    float timeLimitMultiplier = 3;    ///< The time limit, as a multiple of the level's target time.
    float continueTimeIncrease = 10;  ///< Sizes the extra time given when play goes on after a time-out.
};

/// Names of a mission's typed parameters.
struct MissionConfigurationParameters {
    static constexpr std::string_view Description = "description";  ///< Text.
    static constexpr std::string_view Distance = "distance";        ///< A float.
    static constexpr std::string_view Reward = "reward";            ///< An int.
    static constexpr std::string_view Title = "title";              ///< Text: the mission in a few words.
};

/// Names of a game mode's typed parameters.
struct SimpleConfigurationParameters {
    static constexpr std::string_view LevelUnlockInterval = "levelUnlockInterval";  ///< An int.
};

/// What both a game mode and a level can impose.
struct CommonConfig {
    virtual ~CommonConfig() = default;

    std::string sceneryName;  ///< Empty when none is given.
    VehicleType vehicleType = kNoVehicleType;
    OrderedMap<std::string, std::string> customParameters;
    OrderedMap<std::string, Any> customViewParameters;

    /// A typed parameter; the answer holds no value when there is none.
    Any TryGetCustomParameter(std::string_view name) const { return customViewParameters.GetOr(name); }
    std::optional<std::string> TryGetTextParameter(std::string_view name) const;
};

struct ModeLevelConfig : CommonConfig {
    /// A level asked directly answers from its text parameters; through its mode, from its typed ones.
    std::optional<std::string> TryGetCustomParameter(std::string_view name) const { return TryGetTextParameter(name); }
};

/// A game mode's configuration. A level's scenery and vehicle hold over the mode's where they are given. Parameters
/// come from the level alone when it has a configuration, and from the mode only when it has none.
struct GameModeConfig : CommonConfig {
    OrderedMap<std::string, std::shared_ptr<ModeLevelConfig>> levelsConfig;

    using CommonConfig::TryGetCustomParameter;

    std::optional<std::string> TryGetSceneryName(std::string_view levelName) const;
    std::optional<VehicleType> TryGetVehicleType(std::string_view levelName) const;
    Any TryGetCustomParameter(std::string_view levelName, std::string_view name) const;
    std::optional<std::string> TryGetTextParameter(std::string_view levelName, std::string_view name) const;

private:
    const CommonConfig& LevelOrMode(std::string_view levelName) const;
};

/// The rules that vary by game mode and level. Missions and free roaming change the first three before a level starts,
/// and such a change holds until the next.
struct GameConfig {
    bool endGameAtCrash = false;  ///< A collision during play hands the session to the continue check.
    ScoringMode scoringMode = ScoringMode::DefaultTime;
    std::shared_ptr<TimeSettings> timeSettings = std::make_shared<TimeSettings>();
    Array<GameMode> gameModeOrder;
    Array<std::string> customParameterNames;
    OrderedMap<GameMode, std::shared_ptr<GameModeConfig>> modeConfigs;

    // Each of these finds nothing for a mode that has no configuration.
    std::optional<std::string> TryGetSceneryName(GameMode mode, std::string_view levelName) const;
    std::optional<VehicleType> TryGetVehicleType(GameMode mode, std::string_view levelName) const;
    Any TryGetCustomParameter(GameMode mode, std::string_view levelName, std::string_view name) const;
    Any TryGetCustomParameter(GameMode mode, std::string_view name) const;
    std::optional<std::string> TryGetTextParameter(GameMode mode, std::string_view levelName,
                                                   std::string_view name) const;

    /// The first mode that imposes a vehicle.
    std::optional<GameMode> TryGetGameModeWithDefaultVehicle(VehicleType vehicleType) const;
    /// The vehicles that the mode's levels impose, each once, in the order of the level names.
    std::vector<VehicleType> VehicleTypesOrder(GameMode mode) const;

private:
    const GameModeConfig& ModeOrBlank(GameMode mode) const;
};

}  // namespace game
