#pragma once

#include "game/cameras/camera_types.h"
#include "platform/engine.h"

namespace game {

/// Marks a point of a vehicle for the cameras.
class CarProximitySensor : public Component {
public:
    RelativeCameraPosition relativePosition = RelativeCameraPosition::Back;
};

}  // namespace game
