/*
 * Registers the enumerators' names for the game's shared enumerations, so an enumerator added in
 * the header needs its entry here too.
 */
#include "game/foundation/settings/game_types.h"

#include "platform/reflect/register.h"

namespace game {

REGISTER_ENUM(GameMode, Template, Sandbox, Tutorial);
REGISTER_ENUM(GameDifficulty, Normal, Kids, Fun, Baby);
REGISTER_ENUM(GameplayType, SinglePlayer, AsyncMultiplayer, AsyncMultiplayerTournament);
REGISTER_ENUM(RaceDifficulty, Easy, Normal, Hard);
REGISTER_ENUM(CarTier, None, T1, T2, T3, T4);
// `kNoVehicleType`, being -1, has no name in this list.
REGISTER_ENUM(VehicleType, Car0, Car1, Car2, Car3, Car4, Car5, Car6, Car7, Car8, Car9, Car10, Car11, Car12, Car13,
              Car14, Car15, Car16, Car17, Car18, Car19, Car20, Car21, Car22, Car23);

}  // namespace game
