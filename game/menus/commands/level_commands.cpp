/*
 * Buttons that choose a level and then load a scene. The onward commands take the game scene's
 * name at creation and work out the next level when the session finishes or reloads its data. On a
 * press they store the chosen level in GameSettings first, and then let LoadLevelCommand start the
 * load.
 */
#include "game/menus/commands/level_commands.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/garage/economy/currency_menus.h"
#include "game/menus/stack/menu_manager.h"
#include "game/session/game_manager.h"
#include "game/session/levels/level_loader.h"

namespace game {
namespace {

constexpr int kLevelsPerVehicle = 5;

LevelSettings& Chosen() { return GameSettings::Instance().levelSettings; }

}  // namespace

void LoadLevelCommand::HandlePressed(Button&) {
    MenuManager::Instance().OpenMenu(LevelLoader::kLoadingMenu, false);
    LevelLoader::LoadLevel(levelName);
}

void LoadOnwardLevelCommand::OnCreate() {
    LoadLevelCommand::OnCreate();
    // Replaces whatever scene name was registered for the button, as both onward commands play in
    // the game scene.
    levelName = KalderSceneManager::GameSceneName();
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.GameFinished.Subscribe(this, &LoadOnwardLevelCommand::HandleLevelFinished);
        session.LevelDataReloaded.Subscribe(this, &LoadOnwardLevelCommand::HandleLevelFinished);
    });
}

void LoadOnwardLevelCommand::HandleLevelFinished() {
    const GameManager& session = *GameManager::Instance();
    // Starts as the current mode and is handed to GetNextLevelName. The press changes the chosen
    // mode only if this one differs from it by then.
    nextGameMode_ = Chosen().GetGameMode();
    Owner().SetActive(session.NextUnlocked());
    levelToLoad_ = GameManager::GetNextLevelName(nextGameMode_, session.LevelIndex());
}

void LoadNextLevelCommand::HandlePressed(Button& pressed) {
    if (!levelToLoad_) return;
    Log::Info("{}", *levelToLoad_);
    if (nextGameMode_ != Chosen().GetGameMode()) Chosen().SetGameMode(nextGameMode_);
    Chosen().SetLevelName(*levelToLoad_);
    LoadLevelCommand::HandlePressed(pressed);
}

// Vehicle type 1 has place 7 in the order, so its first level is 7 * 5 + 1, "level36". Type 7 has
// place 0 and gives "level01", as does a type beyond the table.
std::string LoadNewCarLevelCommand::FirstLevelOf(VehicleType vehicle) {
    const auto index = static_cast<size_t>(vehicle);
    const int place = index < enumToActualOrder.size() ? enumToActualOrder[index] : 0;
    return fmt::format("level{:02}", place * kLevelsPerVehicle + 1);
}

// Does not look at levelToLoad_, so it also works where no level follows. The game mode stays as
// it is.
void LoadNewCarLevelCommand::HandlePressed(Button& pressed) {
    const VehicleType vehicle = CurrencyMenus::GetVehicleType();
    Log::Error("CurrencyMenus.vehicleType {}", EnumName(vehicle));
    const std::string level = FirstLevelOf(vehicle);
    Log::Error("trying to load {}", level);
    Chosen().SetLevelName(level);
    LoadLevelCommand::HandlePressed(pressed);
}

REGISTER(LoadLevelCommand, ButtonCommand) { FIELDS(levelName); }
REGISTER(LoadNextLevelCommand, LoadLevelCommand) {}
REGISTER(LoadNewCarLevelCommand, LoadLevelCommand) {}

}  // namespace game
