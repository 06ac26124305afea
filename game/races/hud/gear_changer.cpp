#include "game/races/hud/gear_changer.h"

#include "game/races/missions/drag_racing_define.h"

namespace game {

void GearChanger::HandlePressed(Button&) {
    const Ref<DragRacingDefine> define = DragRacingDefine::Instance();
    if (!define) return;
    if (gearType == GearType::gearUp)
        define->gearUp();
    else
        define->gearDown();
}

REGISTER_ENUM(GearChanger::GearType, gearUp, gearDown);
REGISTER(GearChanger, ButtonCommand) { FIELDS(gearType); }

}  // namespace game
