/*
 * Starts free roaming in two ways: a button command that launches it on each press, and a map
 * button that stays locked until enough vehicles are owned. Both fill the shared level settings
 * first, then open the loading menu and load the game scene. The command also changes the shared
 * game config, and a handler on the session's level preload gives the crash rule back once a
 * different kind of level loads. The map button counts the owned vehicles on its first frame and
 * again on each purchase.
 */
#include "game/menus/map/free_roam_button.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/garage/config/garage_config.h"
#include "game/garage/showroom/garage_vehicles_list.h"
#include "game/garage/store/store_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/game_manager.h"
#include "game/session/levels/level_loader.h"
#include "sdk/facade/quorix.h"

namespace game {

namespace {

/// What crashes did before free roaming turned them off, until a level of another kind is loaded.
RunLocal<std::optional<bool>> crashesEndedGame;

// Goes by the settings of the loaded level, not the ones being prepared. Name and mode must both
// match, so driving free roam again keeps the saved rule for later.
void RestoreAfterFreeRoam() {
    const LevelSettings& loaded = GameSettings::Instance().loadedLevelSettings;
    if (!crashesEndedGame->has_value() ||
        (loaded.LevelName() == FreeRoamButton::kLevelName && loaded.GetGameMode() == GameMode::Sandbox)) {
        return;
    }
    GameConfigDataManager::Instance().config->endGameAtCrash = **crashesEndedGame;
    // An empty value marks the rule as given back, so the next launch saves it afresh.
    crashesEndedGame->reset();
}

/// Car23 is left out of the count.
constexpr int kCountedVehicles = 23;

// A vehicle without a store item counts as not owned, and the store is not asked.
bool OwnsVehicle(VehicleType type) {
    const IAPItemID* item = IAPStoreData::Get().vehiclesToIAPsMap.Find(type);
    return item && StoreManager::Instance().ItemOrDependenciesPurchaseCheck(*item);
}

// The car on show in the garage comes first; without a list, or with nothing shown in it, the
// garage config decides.
VehicleType ChosenVehicle() {
    if (const Ref<GarageVehiclesList> list = GarageVehiclesList::Instance())
        if (const Ref<GarageVehicle> shown = list->CurrentGarageVehicle()) return shown->vehicleType;
    return GarageConfigDataManager::Instance().Config().CurrentVehicleType();
}

// Unsubscribing first keeps one subscription however many times free roaming is launched.
void WatchLevelLoads() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->LevelPreload.Unsubscribe(&RestoreAfterFreeRoam);
        session->LevelPreload.Subscribe(&RestoreAfterFreeRoam);
    }
}

}  // namespace

void FreeRoamButton::HandlePressed(Button&) {
    sdk::Quorix::LogEvent("FREEROAM_LAUNCHED");
    LevelSettings& level = GameSettings::Instance().levelSettings;
    level.SetLevelName(std::string(kLevelName));
    level.SetGameMode(GameMode::Sandbox);
    level.SetGameDifficulty(GameDifficulty::Normal);
    level.SetVehicleType(GarageConfigDataManager::Instance().Config().CurrentVehicleType());
    // Saved only while nothing is stored: a second launch in a row would otherwise save the false
    // written below, and the real rule would be lost.
    GameConfig& config = *GameConfigDataManager::Instance().config;
    // Only for this drive: the next level of another kind gets the rule back.
    if (!crashesEndedGame->has_value()) *crashesEndedGame = config.endGameAtCrash;
    // A session manager that appears later is reached through InstanceInit, one that already
    // exists through the direct call.
    GameManager::InstanceInit->Unsubscribe(&WatchLevelLoads);
    GameManager::InstanceInit->Subscribe(&WatchLevelLoads);
    WatchLevelLoads();
    config.endGameAtCrash = false;
    config.scoringMode = ScoringMode::DefaultTime;
    config.timeSettings->timeFlow = TimeFlow::Increase;
    MenuManager::Instance().OpenMenu(LevelLoader::kLoadingMenu, false);
    LevelLoader::LoadLevel(KalderSceneManager::GameSceneName());
}

void PlayFreeRoam::OnCreate() {
    LevelSettings& level = GameSettings::Instance().levelSettings;
    level.SetLevelName("level01");
    level.SetGameMode(GameMode::Template);
    level.SetGameDifficulty(GameDifficulty::Normal);
}

void PlayFreeRoam::OnFirstFrame() {
    if (!button) button = Owner().Get<Button>();
    // isLocked starts out true, so the state is worked out before presses are listened to.
    CheckUnlock();
    if (button) button->ButtonUp.Subscribe(this, &PlayFreeRoam::HandleButtonUp);
    StoreManager::Instance().InAppPurchuaseSuccess.Subscribe(this, &PlayFreeRoam::HandlePurchase);
}

void PlayFreeRoam::OnDestroy() {
    if (button) button->ButtonUp.UnsubscribeAll(this);
    StoreManager::Instance().InAppPurchuaseSuccess.UnsubscribeAll(this);
}

void PlayFreeRoam::CheckUnlock() {
    isLocked = false;
    if (!QuorixUtil::GetRemoteParamBool(RemoteParamName::FORCE_FREEROAM_UNLOCK, false)) {
        // With 5 needed and 3 owned, 3 < 5 locks the button and the label reads 2; the fifth car
        // unlocks it.
        const int needed = QuorixUtil::GetRemoteParameterInt(RemoteParamName::VEHICLE_COUNT_TO_UNLOCK_FREEROAM, 5);
        int owned = 0;
        for (int type = 0; type < kCountedVehicles; ++type) owned += OwnsVehicle(static_cast<VehicleType>(type));
        isLocked = owned < needed;
        if (isLocked && remainingCount) remainingCount->SetText(std::to_string(needed - owned));
    }
    if (stateLocked) stateLocked->SetActive(isLocked);
    if (stateUnlocked) stateUnlocked->SetActive(!isLocked);
}

void PlayFreeRoam::HandleButtonUp(Button&) {
    if (isLocked) return;
    const VehicleType vehicle = ChosenVehicle();
    // Car0 needs no purchase. Any other car that is on show in the garage but not owned makes the
    // press do nothing.
    if (vehicle != VehicleType::Car0 && !OwnsVehicle(vehicle)) return;
    LevelSettings& level = GameSettings::Instance().levelSettings;
    level.SetLevelName(std::string(FreeRoamButton::kLevelName));
    level.SetGameMode(GameMode::Sandbox);
    level.SetGameDifficulty(GameDifficulty::Normal);
    level.SetVehicleType(vehicle);
    MenuManager::Instance().OpenMenu(LevelLoader::kLoadingMenu, false);
    LevelLoader::LoadLevel(KalderSceneManager::GameSceneName());
}

REGISTER(FreeRoamButton, ButtonCommand) {}
REGISTER(PlayFreeRoam, Component) { FIELDS(button, stateUnlocked, stateLocked, remainingCount, isLocked); }

}  // namespace game
