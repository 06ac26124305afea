#pragma once

#include "game/session/config/game_config.h"
#include "platform/engine.h"

namespace game {

/// The kind of race that a level is. The names are shown, and name the icons and analytics events.
enum class RaceType { None, Sprint, Circuit, SpeedTrap, TimeTrial, Drift, Drag, SpecialTrial };

/// Knows which kind of race the loaded level is, sets the session's scoring and clock for it, and tells the HUD and the
/// end screen.
class MissionManager : public Component {
public:
    Event<RaceType> RaceTypeChanged;

    /// The newest one, or none.
    static Ref<MissionManager> Instance();
    /// `None` also when there is no manager.
    static RaceType CurrentRaceTypeOrNone();

    RaceType CurrentRaceType() const { return currentRaceType_; }
    /// Called by a level's race define when it is made.
    void ChangeActiveMissionType(RaceType raceType);
    /// Writes the scoring mode, time flow and time-out rule of the current race type into the game configuration.
    /// A value outside the known types leaves it as it is.
    void AssignConfigData();

private:
    /// What the configuration held before a race wrote into it.
    struct SavedConfig {
        ScoringMode scoringMode;
        TimeFlow timeFlow;
        TimeoutBehaviour timeoutBehaviour;
    };

    void OnCreate() override;
    void OnDestroy() override;
    /// A level without a race define must not run under the last race's rules.
    void HandleLevelPreload();

    RaceType currentRaceType_ = RaceType::None;
    std::optional<SavedConfig> saved_;
};

}  // namespace game
