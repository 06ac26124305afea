#include "game/races/missions/mission_manager.h"

namespace game {

namespace {
RunLocal<Ref<MissionManager>> newest;
}

Ref<MissionManager> MissionManager::Instance() { return *newest; }

RaceType MissionManager::CurrentRaceTypeOrNone() {
    const Ref<MissionManager> manager = Instance();
    return manager ? manager->CurrentRaceType() : RaceType::None;
}

void MissionManager::OnCreate() { *newest = this; }

void MissionManager::ChangeActiveMissionType(RaceType type) {
    currentRaceType_ = type;
    RaceTypeChanged.Raise(type);
}

REGISTER_ENUM(RaceType, None, Sprint, Circuit, SpeedTrap, TimeTrial, Drift, Drag, SpecialTrial);
REGISTER(MissionManager, Component) {}

}  // namespace game
