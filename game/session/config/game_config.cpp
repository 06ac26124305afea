/*
 * Answers which scenery, vehicle and parameters hold for a game mode and level, and registers the
 * configuration types for storage. A question passes down in steps: the game's configuration picks
 * the mode's, or a blank one, and that picks the level's, or itself. Since both steps yield a
 * reference and never null, the lookups need no null checks of their own.
 */
#include "game/session/config/game_config.h"

#include <algorithm>

namespace game {

std::optional<std::string> CommonConfig::TryGetTextParameter(std::string_view name) const {
    const std::string* text = customParameters.Find(name);
    return text ? std::optional(*text) : std::nullopt;
}

// The choice is for the whole configuration, not field by field, so callers that want the mode as
// a second source must ask it themselves. A level listed with a null entry counts as having none.
// The reference points into this object or its map and must not outlive them.
const CommonConfig& GameModeConfig::LevelOrMode(std::string_view levelName) const {
    const CommonConfig* level = levelsConfig.GetOr(levelName).get();
    return level ? *level : *this;
}

std::optional<std::string> GameModeConfig::TryGetSceneryName(std::string_view levelName) const {
    // A level that has a configuration but no scenery name falls through to the mode: an empty
    // name over a mode's "City" gives "City", and two empty names give nothing.
    if (const std::string& ofLevel = LevelOrMode(levelName).sceneryName; !ofLevel.empty()) return ofLevel;
    return sceneryName.empty() ? std::nullopt : std::optional(sceneryName);
}

std::optional<VehicleType> GameModeConfig::TryGetVehicleType(std::string_view levelName) const {
    if (const VehicleType ofLevel = LevelOrMode(levelName).vehicleType; IsDefined(ofLevel)) return ofLevel;
    return IsDefined(vehicleType) ? std::optional(vehicleType) : std::nullopt;
}

Any GameModeConfig::TryGetCustomParameter(std::string_view levelName, std::string_view name) const {
    // The call goes through the common base, whose function is not virtual, so a level answers
    // from its typed parameters here and not from the text version that its own class declares.
    return LevelOrMode(levelName).TryGetCustomParameter(name);
}

std::optional<std::string> GameModeConfig::TryGetTextParameter(std::string_view levelName,
                                                               std::string_view name) const {
    return LevelOrMode(levelName).TryGetTextParameter(name);
}

const GameModeConfig& GameConfig::ModeOrBlank(GameMode mode) const {
    // One shared blank serves every mode that is missing or has a null entry. Its names,
    // parameters and levels are empty, so a lookup in it comes to nothing.
    static const GameModeConfig kBlank;
    const GameModeConfig* config = modeConfigs.GetOr(mode).get();
    return config ? *config : kBlank;
}

std::optional<std::string> GameConfig::TryGetSceneryName(GameMode mode, std::string_view levelName) const {
    return ModeOrBlank(mode).TryGetSceneryName(levelName);
}

std::optional<VehicleType> GameConfig::TryGetVehicleType(GameMode mode, std::string_view levelName) const {
    return ModeOrBlank(mode).TryGetVehicleType(levelName);
}

Any GameConfig::TryGetCustomParameter(GameMode mode, std::string_view levelName, std::string_view name) const {
    return ModeOrBlank(mode).TryGetCustomParameter(levelName, name);
}

Any GameConfig::TryGetCustomParameter(GameMode mode, std::string_view name) const {
    return ModeOrBlank(mode).TryGetCustomParameter(name);
}

std::optional<std::string> GameConfig::TryGetTextParameter(GameMode mode, std::string_view levelName,
                                                           std::string_view name) const {
    return ModeOrBlank(mode).TryGetTextParameter(levelName, name);
}

// Modes are tried in the order of the enumeration's values, not in that of gameModeOrder, which
// matters when two modes impose the same vehicle.
std::optional<GameMode> GameConfig::TryGetGameModeWithDefaultVehicle(VehicleType vehicleType) const {
    for (const GameMode mode : EnumValues<GameMode>()) {
        // Without the contains test, a search for kNoVehicleType would match a mode that has no
        // configuration, because that is the blank's vehicle.
        if (modeConfigs.contains(mode) && ModeOrBlank(mode).vehicleType == vehicleType) return mode;
    }
    return std::nullopt;
}

std::vector<VehicleType> GameConfig::VehicleTypesOrder(GameMode mode) const {
    const auto& levels = ModeOrBlank(mode).levelsConfig;
    std::vector<std::string> names = levels.Keys();
    // The names sort as text, so "Level10" comes before "Level2".
    std::ranges::sort(names);
    std::vector<VehicleType> order;
    for (const std::string& name : names) {
        const VehicleType type = levels.At(name) ? levels.At(name)->vehicleType : kNoVehicleType;
        // The first level to name a vehicle fixes its place. If levels A, B and C impose X, Y and
        // X, the order is X, Y.
        if (IsDefined(type) && std::ranges::count(order, type) == 0) order.push_back(type);
    }
    return order;
}

REGISTER_ENUM(ScoringMode, DefaultTime, ReversedTime, Drift, Comfort, Circuit, Sprint, SpedTrap, TimeTrial,
              SpecialTrial);
REGISTER_ENUM(TimeoutBehaviour, DoNothing, EndGame);
REGISTER_ENUM(TimeFlow, Increase, Decrease);

REGISTER(TimeSettings) {
    type.Storable()
        .Stored("TimeoutBehaviour", &TimeSettings::timeoutBehaviour)
        .Stored("TimeFlow", &TimeSettings::timeFlow)
        .Stored("TimeLimitMultiplier", &TimeSettings::timeLimitMultiplier)
        .Stored("ContinueTimeIncrease", &TimeSettings::continueTimeIncrease);
}

REGISTER(CommonConfig) {
    type.Storable()
        .Stored("SceneryName", &CommonConfig::sceneryName)
        .Stored("VehicleType", &CommonConfig::vehicleType)
        .Stored("CustomParameters", &CommonConfig::customParameters)
        .Stored("CustomViewParameters", &CommonConfig::customViewParameters);
}

// A level adds no stored field of its own to those of the common part.
REGISTER(ModeLevelConfig, CommonConfig) { type.Storable(); }
REGISTER(GameModeConfig, CommonConfig) { type.Storable().Stored("LevelsConfig", &GameModeConfig::levelsConfig); }

REGISTER(GameConfig) {
    type.Storable()
        .Stored("EndGameAtCrash", &GameConfig::endGameAtCrash)
        .Stored("ScoringMode", &GameConfig::scoringMode)
        .Stored("TimeSettings", &GameConfig::timeSettings)
        .Stored("GameModeOrder", &GameConfig::gameModeOrder)
        .Stored("CustomParameterNames", &GameConfig::customParameterNames)
        .Stored("ModeConfigs", &GameConfig::modeConfigs);
}

}  // namespace game
