/*
 * Applies the rules of the current race type to the shared game configuration and takes them back
 * when the next level is about to load. A race define reports its type, the manager looks up that
 * type's row, keeps the values it is about to overwrite, writes the row and then tells the
 * listeners. The preload handler reverses this, and destroying the manager runs the same handler,
 * so that a race's rules do not outlive it.
 */
#include "game/races/missions/mission_manager.h"

#include "game/foundation/settings/game_settings.h"
#include "game/sdk_agents/stats_tracking_controller.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/game_manager.h"
#include "platform/core/text.h"

namespace game {

namespace {

RunLocal<Ref<MissionManager>> newest;

// One row for each race type, found by the enum's number, so the table must keep the enum's order.
// Drag, at index 6, has the same rules as None, at index 0.
struct RaceConfig {
    ScoringMode scoringMode;
    TimeFlow timeFlow;
    TimeoutBehaviour timeoutBehaviour;
};

/// By `RaceType`.
constexpr std::array<RaceConfig, 8> kRaceConfigs{{
    {ScoringMode::DefaultTime, TimeFlow::Increase, TimeoutBehaviour::DoNothing},
    {ScoringMode::Sprint, TimeFlow::Increase, TimeoutBehaviour::DoNothing},
    {ScoringMode::Circuit, TimeFlow::Increase, TimeoutBehaviour::DoNothing},
    {ScoringMode::SpedTrap, TimeFlow::Decrease, TimeoutBehaviour::EndGame},
    {ScoringMode::TimeTrial, TimeFlow::Decrease, TimeoutBehaviour::EndGame},
    {ScoringMode::Drift, TimeFlow::Decrease, TimeoutBehaviour::EndGame},
    {ScoringMode::DefaultTime, TimeFlow::Increase, TimeoutBehaviour::DoNothing},
    {ScoringMode::SpecialTrial, TimeFlow::Decrease, TimeoutBehaviour::EndGame},
}};

GameConfig& Config() { return *GameConfigDataManager::Instance().config; }

}  // namespace

Ref<MissionManager> MissionManager::Instance() { return *newest; }

RaceType MissionManager::CurrentRaceTypeOrNone() {
    const Ref<MissionManager> manager = Instance();
    return manager ? manager->CurrentRaceType() : RaceType::None;
}

void MissionManager::OnCreate() {
    *newest = this;
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.LevelPreload.Subscribe(this, &MissionManager::HandleLevelPreload);
    });
}

void MissionManager::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) session->LevelPreload.UnsubscribeAll(this);
    HandleLevelPreload();
}

void MissionManager::HandleLevelPreload() {
    // The type is cleared before the event, so that a handler asking for the current type also
    // gets None. The configuration still holds the race's rules while the handlers run.
    const RaceType last = std::exchange(currentRaceType_, RaceType::None);
    if (last != RaceType::None) RaceTypeChanged.Raise(RaceType::None);
    if (!saved_) return;
    GameConfig& config = Config();
    config.scoringMode = saved_->scoringMode;
    config.timeSettings->timeFlow = saved_->timeFlow;
    config.timeSettings->timeoutBehaviour = saved_->timeoutBehaviour;
    saved_.reset();
}

void MissionManager::ChangeActiveMissionType(RaceType raceType) {
    currentRaceType_ = raceType;
    // Written before the event is raised, so that listeners already find the new scoring and clock
    // rules.
    AssignConfigData();
    if (!RaceTypeChanged.HasHandlers()) return;
    const LevelSettings& loaded = GameSettings::Instance().loadedLevelSettings;
    // A tutorial level named "Intro" gives "TUTORIAL_RACE_STARTED_INTRO", while a sprint gives
    // "STARTED_Sprint", with the enum name's case kept.
    const std::string eventName = loaded.GetGameMode() == GameMode::Tutorial
                                      ? "TUTORIAL_RACE_STARTED_" + ToUpper(loaded.LevelName())
                                      : "STARTED_" + std::string(EnumName(raceType));
    StatsTrackingController::LogActivityEvent(eventName);
    RaceTypeChanged.Raise(currentRaceType_);
}

void MissionManager::AssignConfigData() {
    const auto index = static_cast<std::size_t>(currentRaceType_);
    if (index >= kRaceConfigs.size()) return;
    GameConfig& config = Config();
    // Kept only the first time. If the type changes again before the next preload, the
    // configuration already holds a race's values, and saving those would lose the originals.
    if (!saved_) saved_ = {config.scoringMode, config.timeSettings->timeFlow, config.timeSettings->timeoutBehaviour};
    const RaceConfig& row = kRaceConfigs[index];
    config.scoringMode = row.scoringMode;
    config.timeSettings->timeFlow = row.timeFlow;
    config.timeSettings->timeoutBehaviour = row.timeoutBehaviour;
}

REGISTER_ENUM(RaceType, None, Sprint, Circuit, SpeedTrap, TimeTrial, Drift, Drag, SpecialTrial);
REGISTER(MissionManager, Component) { type.Probe("CurrentRaceType", &MissionManager::CurrentRaceType); }

}  // namespace game
