/*
 * Turns a press of an on-screen button into a shift up or down of the current drag race, as
 * gearType says; with no drag race present the press is dropped.
 */
#include "game/races/hud/gear_changer.h"

#include "game/races/missions/drag_racing_define.h"

namespace game {

void GearChanger::HandlePressed(Button&) {
    const Ref<DragRacingDefine> define = DragRacingDefine::Instance();
    if (!define) return;
    if (gearType == gearDefinition::gearUp) define->gearUp();
    if (gearType == gearDefinition::gearDown) define->gearDown();
}

REGISTER_ENUM(GearChanger::gearDefinition, none, gearUp, gearDown);
REGISTER(GearChanger, ButtonCommand) { FIELDS(gearType); }

}  // namespace game
