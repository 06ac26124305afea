#include "game/goals/finish/finish_commands.h"

#include "game/session/game_manager.h"

namespace game {

void FinishGameCommand::HandlePressed(Button&) {
    // The player's own press: a failure so ended was given up.
    GameManager::Instance()->PlayEndGameAnimation(
        gameResult, gameResult == GameResult::Failed ? FailCause::GivenUp : FailCause::Unnamed);
}

REGISTER(FinishGameCommand, ButtonCommand) { FIELDS(gameResult); }

}  // namespace game
