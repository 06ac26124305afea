#include "game/races/rewards/end_screen_popups.h"

#include "game/foundation/settings/game_settings.h"
#include "game/menus/stack/menu_manager.h"
#include "game/races/levels/level_utils.h"
#include "game/races/rotation/rotation_manager.h"
#include "game/sdk_agents/remote_prefs_agent.h"

namespace game {

void EndScreenPopups::ShowEndScreenPopup() {
    const CarTier tier = GameSettings::Instance().levelSettings.VehicleTier();
    if (CanShowNewEventPopup()) return MenuManager::Instance().OpenMenu(kFinishedRacesPopup);
    const std::string tierFlag = std::string(EnumName(tier)) + std::string(kTierUnlockedSuffix);
    if (RemotePrefsAgent::GetInt(tierFlag, 0) == 0 && CanShowNewTierPopup(tier)) RemotePrefsAgent::SetInt(tierFlag, 1);
}

bool EndScreenPopups::CanShowNewEventPopup() {
    const Ref<RotationManager> rotation = RotationManager::Instance();
    return !rotation || std::ranges::all_of(rotation->currentRaces, &RaceData::finished);
}

bool EndScreenPopups::CanShowNewTierPopup(CarTier tier) {
    if (tier == CarTier::None || static_cast<int>(tier) >= static_cast<int>(CarTier::T4)) return false;
    const auto next = static_cast<CarTier>(static_cast<int>(tier) + 1);
    if (!LevelUtils::IsTierUnlocked(next)) return false;
    const Ref<MenuWindow> window = MenuManager::Instance().GetMenu(kNewTierUnlocked);
    if (!window) return false;
    MenuManager::Instance().OpenMenu(window);
    return true;
}

}  // namespace game
