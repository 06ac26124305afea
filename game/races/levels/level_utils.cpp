#include "game/races/levels/level_utils.h"

#include "platform/core/random.h"

namespace game {

namespace {

struct UtilsState {
    std::shared_ptr<LevelUtilsSettings> settings;
    std::vector<std::string> namesInUse;
};

RunLocal<UtilsState> state;

}  // namespace

const LevelUtilsSettings& LevelUtils::Settings() {
    if (!state->settings) {
        state->settings = SettingsAsset::RequireSettingsResource<LevelUtilsSettings>("LevelUtilsSettings", "Races/");
    }
    return *state->settings;
}

const LevelUtilsSettings::RaceSettings* LevelUtils::FindRace(std::string_view levelName, GameMode mode) {
    for (const LevelUtilsSettings::RaceSettings& race : Settings().racesSettings) {
        if (race.mode == mode && race.name == levelName) return &race;
    }
    return nullptr;
}

RaceType LevelUtils::GetRaceType(std::string_view levelName, GameMode mode) {
    const LevelUtilsSettings::RaceSettings* race = FindRace(levelName, mode);
    return race ? race->type : RaceType::None;
}

RaceDifficulty LevelUtils::GetRaceDifficulty(std::string_view levelName, GameMode mode) {
    const LevelUtilsSettings::RaceSettings* race = FindRace(levelName, mode);
    return race ? race->difficulty : RaceDifficulty::Normal;
}

std::string LevelUtils::GetRandomAIName(bool preventDuplicate) {
    const std::vector<std::string>& names = Settings().aiNames;
    if (names.empty()) return {};
    std::vector<std::string>& inUse = state->namesInUse;
    std::string name = Random::Stream().Pick(names);
    if (preventDuplicate && inUse.size() < names.size()) {
        while (std::ranges::find(inUse, name) != inUse.end()) name = Random::Stream().Pick(names);
    }
    inUse.push_back(name);
    return name;
}

void LevelUtils::ClearUsedNames() { state->namesInUse.clear(); }

REGISTER(LevelUtilsSettings::RaceSettings) { FIELDS(name, mode, type, difficulty); }
REGISTER(LevelUtilsSettings, SettingsAsset) { FIELDS(racesSettings, aiNames); }

}  // namespace game
