/*
 * Fills, opens and closes the map's race panel, and handles the button that leaves the map.
 * SetLevelName works out the race type from the level name and the mode in the shared level
 * settings, and the texts, icon and reward follow from it. Opening and closing are separate calls,
 * guarded by one flag.
 */
#include "game/menus/map/mission_panel.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/garage/config/garage_config.h"
#include "game/menus/stack/menu_manager.h"
#include "game/races/levels/level_utils.h"
#include "game/races/rewards/rewards_manager.h"
#include "game/session/levels/level_loader.h"
#include "game/ui/animation/object_animation.h"
#include "game/ui/widgets/label.h"
#include "game/ui/widgets/text_utils.h"
#include "game/vehicles/catalogue/vehicle_utils.h"
#include "platform/core/text.h"

namespace game {

namespace {

constexpr std::string_view kMapMenu = "Map";
constexpr std::string_view kGarageMenu = "Garage";
constexpr int kFirstPlace = 1;

}  // namespace

void MissionPanel::SetLevelName(std::string name) {
    levelName_ = std::move(name);
    // The mode must already be in the shared settings when the name is set, as it is used for both
    // the race type and the difficulty.
    const GameMode mode = GameSettings::Instance().levelSettings.GetGameMode();
    const RaceType type = LevelUtils::GetRaceType(levelName_, mode);
    const std::string typeName(EnumName(type));
    // The title reads as words: "TIME TRIAL", not the run-together member name.
    if (levelTypeLabel) levelTypeLabel->SetText(ToUpper(TextUtils::SplitAtUpper(typeName, ' ')));
    // An icon's object must carry the exact enum name, without the spaces of the title; the others
    // are switched off.
    for (const Ref<Object>& icon : levelTypeIcons) {
        if (icon) icon->SetActive(icon->Name() == typeName);
    }
    if (description) description->SetText(LevelUtils::GetRaceTypeDescription(type));
    if (rewardLabel) {
        const CarTier tier =
            VehicleUtils::GetVehicleTier(GarageConfigDataManager::Instance().Config().CurrentVehicleType());
        const float reward =
            RewardsManager::GetReward(tier, LevelUtils::GetRaceDifficulty(levelName_, mode), kFirstPlace);
        rewardLabel->SetText(TextUtils::CoinsText(reward));
    }
}

// Out of sight until a race is picked.
void MissionPanel::OnFirstFrame() {
    // A panel opened before its first frame stays visible.
    if (!isOpen_) Owner().SetActive(false);
}

void MissionPanel::OpenPanel() {
    if (isOpen_) return;
    Owner().SetActive(true);
    // Stopping first ends a closing run that may still be playing, as HidePanel clears the flag
    // before it starts that run.
    if (objectAnimation) {
        objectAnimation->Stop();
        objectAnimation->Play();
    }
    isOpen_ = true;
}

void MissionPanel::HidePanel() {
    if (!isOpen_) return;
    isOpen_ = false;
    // Without an animation there is nothing to play backwards, so the object is switched off at
    // once.
    if (!objectAnimation) return Owner().SetActive(false);
    objectAnimation->Stop();
    objectAnimation->PlayReverse();
}

void ReturnToGarageCommand::HandlePressed(Button&) {
    MenuManager& menus = MenuManager::Instance();
    // Leaving the game scene takes a level load behind the loading menu; elsewhere swapping two
    // menus is enough.
    if (KalderSceneManager::CurrentSceneEquals(KalderSceneManager::GameSceneName())) {
        menus.CloseMenu(kMapMenu, false);
        menus.OpenMenu(LevelLoader::kLoadingMenu, false);
        LevelLoader::LoadLevel(KalderSceneManager::MenuSceneName());
        return;
    }
    menus.CloseMenu(kMapMenu);
    menus.OpenMenu(kGarageMenu);
}

REGISTER(MissionPanel, Component) {
    FIELDS(objectAnimation, rewardLabel, levelTypeLabel, description, levelTypeIcons)
        .Probe("IsOpen", &MissionPanel::IsOpen)
        .Probe("LevelName", &MissionPanel::LevelName);
}
REGISTER(ReturnToGarageCommand, ButtonCommand) {}

}  // namespace game
