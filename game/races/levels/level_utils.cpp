/*
 * Answers questions about races by looking them up in one settings asset, and hands out names for
 * opponents. The asset is loaded by the first question that needs it and then kept in `state`,
 * next to the list of names already given. Races are found by level name and mode together, tiers
 * and kinds of race by their enum value, and a failed lookup gives a neutral default instead of an
 * error. The name list grows with each name handed out until `ClearUsedNames` empties it.
 */
#include "game/races/levels/level_utils.h"

#include "game/goals/statistics/statistics_manager.h"
#include "platform/core/random.h"
#include "platform/core/text.h"

namespace game {

namespace {

struct UtilsState {
    std::shared_ptr<LevelUtilsSettings> settings;
    std::vector<std::string> namesInUse;
};

RunLocal<UtilsState> state;

}  // namespace

const LevelUtilsSettings& LevelUtils::Settings() {
    // Loaded once and then held by `state`, so the references and pointers that the lookups below
    // take into the asset stay good between calls.
    if (!state->settings) {
        state->settings = SettingsAsset::RequireSettingsResource<LevelUtilsSettings>("LevelUtilsSettings", "Races/");
    }
    return *state->settings;
}

const LevelUtilsSettings::RaceSettings* LevelUtils::FindRace(std::string_view levelName, GameMode mode) {
    for (const LevelUtilsSettings::RaceSettings& race : Settings().racesSettings) {
        // Both must match, as one level name may be listed under several modes. The first match
        // wins.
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
    std::vector<std::string> unused;
    // With three names and two of them used, only the third can be drawn. Once three have been
    // handed out the check fails, `unused` stays empty and the draw is from the whole list again.
    if (preventDuplicate && inUse.size() < names.size()) {
        for (const std::string& name : names) {
            if (std::ranges::find(inUse, name) == inUse.end()) unused.push_back(name);
        }
    }
    // A list that holds a name twice can run out of unused names before `inUse` is as long as it: then any will do.
    std::string name = unused.empty() ? Random::Stream().Pick(names) : Random::Stream().Pick(unused);
    // Recorded even when duplicates were allowed, so that a later call with `preventDuplicate`
    // still avoids this name.
    inUse.push_back(name);
    return name;
}

void LevelUtils::ClearUsedNames() { state->namesInUse.clear(); }

std::string LevelUtils::GetRaceTypeDescription(RaceType raceType) {
    for (const LevelUtilsSettings::RaceTypeSettings& entry : Settings().raceTypeSettings) {
        if (entry.raceType == raceType) return Replace(entry.description, "\\n", "\n");
    }
    return {};
}

// Returns a copy, because the fallback for an unknown tier is a temporary.
LevelUtilsSettings::TierSettings LevelUtils::GetTierSettings(CarTier tier) {
    for (const LevelUtilsSettings::TierSettings& entry : Settings().tiersSettings) {
        if (entry.tier == tier) return entry;
    }
    return {};
}

bool LevelUtils::IsTierUnlocked(CarTier tier) {
    if (tier == CarTier::T1) return true;
    // Relies on the tiers being consecutive enum values. `T1` has left by now, so there is a tier
    // below. If the settings ask for 5 races, 4 with the tier below keep this one shut and the
    // fifth opens it.
    const auto below = static_cast<CarTier>(static_cast<int>(tier) - 1);
    return StatisticsManager::Instance().Stats().GetTotalTierRaces(below) >= GetRequiredTierRaces(tier);
}

bool LevelUtils::IsCarSuitableForRaceType(VehicleSpeciality speciality, RaceType raceType) {
    for (const LevelUtilsSettings::RaceTypeSettings& entry : Settings().raceTypeSettings) {
        if (entry.raceType == raceType)
            return std::ranges::find(entry.recomendedCarTypes, speciality) != entry.recomendedCarTypes.end();
    }
    // A kind of race without an entry suits no car.
    return false;
}

REGISTER(LevelUtilsSettings::RaceSettings) { FIELDS(name, mode, type, difficulty); }
REGISTER(LevelUtilsSettings::TierSettings) { FIELDS(tier, tierColor, unlockLevelsAmount); }
REGISTER(LevelUtilsSettings::RaceTypeSettings) { FIELDS(raceType, description, recomendedCarTypes); }
REGISTER(LevelUtilsSettings, SettingsAsset) { FIELDS(racesSettings, tiersSettings, raceTypeSettings, aiNames); }

}  // namespace game
