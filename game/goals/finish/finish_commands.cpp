#include "game/goals/finish/finish_commands.h"

#include "game/session/game_manager.h"

namespace game {

void FinishGameCommand::HandlePressed(Button&) { GameManager::Instance()->PlayEndGameAnimation(gameResult); }

REGISTER(FinishGameCommand, ButtonCommand) { FIELDS(gameResult); }

}  // namespace game
