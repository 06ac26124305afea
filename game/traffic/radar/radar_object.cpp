/*
 * Announces a marked object to the radar and the map on its first frame and withdraws it from both
 * when it is destroyed, passing over whichever is absent.
 */
#include "game/traffic/radar/radar_object.h"

#include "game/traffic/radar/radar.h"

namespace game {

void MRObjectDetectedOnRadar::OnFirstFrame() {
    if (const Ref<MRRadar> radar = MRRadar::Instance()) radar->RegisterObject(*this);
    if (const Ref<MRMap> map = MRMap::Instance()) map->RegisterObject(*this);
}

// Unregistering also destroys the object's dot and map pointer.
void MRObjectDetectedOnRadar::OnDestroy() {
    if (const Ref<MRRadar> radar = MRRadar::Instance()) radar->UnregisterObject(*this);
    if (const Ref<MRMap> map = MRMap::Instance()) map->UnregisterObject(*this);
}

REGISTER_ENUM(Radar3DObjectType, NONE, PLAYER, ENEMY, TARGET);

REGISTER(MRObjectDetectedOnRadar, Component) { FIELDS(objectType, alwaysShowOnRadar, updateRadarPosition); }

}  // namespace game
