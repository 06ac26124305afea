/*
 * Registers two option switches and passes the state of the units switch to VehicleUtils as miles
 * or kilometres.
 */
#include "game/menus/commands/option_switches.h"

#include "game/vehicles/catalogue/vehicle_utils.h"

namespace game {

void UnitsSwitchButtonCommand::SetValue(bool on) {
    VehicleUtils::SetUnits(on ? VehicleUtils::kMiles : VehicleUtils::kKilometres);
}

REGISTER(MusicSwitchButtonCommand, AudioSwitchButtonCommand) {}
REGISTER(UnitsSwitchButtonCommand, PrefSwitchButtonCommand) {}

}  // namespace game
