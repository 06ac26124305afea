#include "game/foundation/settings/settings_commands.h"

namespace game {

REGISTER(SetGameModeCommand, ButtonCommand) { FIELDS(gameMode); }

}  // namespace game
