#pragma once

#include "platform/engine.h"

namespace game {

/// A side of a vehicle, and the view from there. The values combine as bits.
enum class RelativeCameraPosition { Back = 1, Front = 2, Right = 4, Left = 8, Center = 16, Free = 32, Bonnet = 64 };

/// Marks a point of a vehicle for the cameras.
class CarProximitySensor : public Component {
public:
    RelativeCameraPosition relativePosition = RelativeCameraPosition::Back;
};

}  // namespace game
