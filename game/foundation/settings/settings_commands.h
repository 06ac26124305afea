#pragma once

#include "game/foundation/settings/game_settings.h"
#include "game/ui/controls/button_command.h"

// Buttons that choose what is to be played.

namespace game {

class SetGameModeCommand : public ButtonCommand {
public:
    GameMode gameMode = GameMode::Template;

protected:
    void HandlePressed(Button&) override { GameSettings::Instance().levelSettings.SetGameMode(gameMode); }
};

}  // namespace game
