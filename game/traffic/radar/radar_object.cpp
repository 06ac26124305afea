#include "game/traffic/radar/radar_object.h"

namespace game {

REGISTER_ENUM(Radar3DObjectType, NONE, PLAYER, ENEMY, TARGET);

REGISTER(MRObjectDetectedOnRadar, Component) { FIELDS(objectType, alwaysShowOnRadar, updateRadarPosition); }

}  // namespace game
