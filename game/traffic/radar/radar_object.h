#pragma once

#include "platform/engine.h"

namespace game {

/// What an object stands for on the radar and the map.
enum class Radar3DObjectType { NONE, PLAYER, ENEMY, TARGET };

/// Marks an object that the player is shown on the radar and the map.
class MRObjectDetectedOnRadar : public Component {
public:
    Radar3DObjectType objectType = Radar3DObjectType::NONE;
    bool alwaysShowOnRadar = false;    ///< The object takes part in the radar.
    bool updateRadarPosition = false;  ///< Its map pointer follows it.

    void OnFirstFrame() override;
    void OnDestroy() override;
};

}  // namespace game
