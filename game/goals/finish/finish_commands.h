/*
 * Links a button to the session, ending the play with the result set on it.
 */
#pragma once

#include "game/session/game_state.h"
#include "game/ui/controls/button_command.h"

namespace game {

/// Ends the play.
class FinishGameCommand : public ButtonCommand {
public:
    GameResult gameResult = GameResult::Failed;

private:
    void HandlePressed(Button& pressed) override;
};

}  // namespace game
