/*
 * Tells the mission manager which kind of race a level is as soon as its define is made, and
 * supplies the tier name that starts per-tier parameter names.
 */
#include "game/races/missions/mission_define.h"

#include "game/foundation/settings/game_settings.h"

namespace game {

void MissionDefineBase::OnCreate() {
    LevelElement::OnCreate();
    const Ref<MissionManager> manager = MissionManager::Instance();
    if (!manager) return Log::Error("MissionManager is NULL");
    manager->ChangeActiveMissionType(GetRaceType());
}

std::string MissionDefineBase::TierName() {
    return std::string(EnumName(GameSettings::Instance().loadedLevelSettings.VehicleTier()));
}

REGISTER(MissionDefineBase, LevelElement) {}

}  // namespace game
