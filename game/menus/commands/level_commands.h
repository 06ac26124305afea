#pragma once

#include <array>

#include "game/foundation/settings/game_types.h"
#include "game/ui/controls/button_command.h"

namespace game {

/// Goes to a scene behind the loading screen. The game scene plays the level that is chosen in `GameSettings`.
class LoadLevelCommand : public ButtonCommand {
public:
    std::string levelName;  ///< The name of the **scene**.

protected:
    void HandlePressed(Button&) override;
};

/// Base of the end screen's two commands that lead on. Its object is shown only while the next level is unlocked.
class LoadOnwardLevelCommand : public LoadLevelCommand {
protected:
    void OnCreate() override;

    std::optional<std::string> levelToLoad_;  ///< The level after this one, if there is any.
    GameMode nextGameMode_ = GameMode::Template;

private:
    void HandleLevelFinished();
};

/// Plays the next level, which after a mode's last is the first of the next mode.
class LoadNextLevelCommand : public LoadOnwardLevelCommand {
protected:
    void HandlePressed(Button& pressed) override;
};

/// Plays the first level of the vehicle that was last chosen in the purchase menus.
class LoadNewCarLevelCommand : public LoadOnwardLevelCommand {
public:
    /// By vehicle type, its place in the order in which the vehicles are played.
    static constexpr std::array enumToActualOrder{3, 7, 5, 4, 6, 2, 1, 0, 8, 9};

    static std::string FirstLevelOf(VehicleType vehicle);

protected:
    void HandlePressed(Button& pressed) override;
};

}  // namespace game
