#pragma once

#include "game/ui/controls/button_command.h"

namespace game {

/// Opens the choice of difficulty for a player who owns one. Anybody else goes straight to the levels, on `Normal`.
class OpenGameModeMenuOrSkipToLevelsMenu : public ButtonCommand {
public:
    std::string levelsMenuName = "Levels";
    std::string gameModeMenuName = "GameMode";

protected:
    void HandlePressed(Button&) override;
};

}  // namespace game
