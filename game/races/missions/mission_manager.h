#pragma once

#include "platform/engine.h"

namespace game {

/// The kind of race that a level is. The names are shown, and name the icons.
enum class RaceType { None, Sprint, Circuit, SpeedTrap, TimeTrial, Drift, Drag, SpecialTrial };

/// Knows which kind of race the loaded level is, and tells the HUD and the end screen.
class MissionManager : public Component {
public:
    Event<RaceType> RaceTypeChanged;

    /// The newest one, or none.
    static Ref<MissionManager> Instance();
    /// `None` also when there is no manager.
    static RaceType CurrentRaceTypeOrNone();

    RaceType CurrentRaceType() const { return currentRaceType_; }
    void ChangeActiveMissionType(RaceType type);

private:
    void OnCreate() override;

    RaceType currentRaceType_ = RaceType::None;
};

}  // namespace game
