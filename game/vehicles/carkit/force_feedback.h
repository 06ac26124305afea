#pragma once

#include "platform/engine.h"

namespace game {

/// Works out the force for a steering wheel that pushes back. No device that the game runs on has one.
class ForceFeedback : public Component {
public:
    int factor = 1000;
    float multiplier = 0.5f;
    float smoothingFactor = 0.5f;  ///< For the device.
    int clampValue = 20;           ///< The greatest aligning moment that is passed on.
    bool invertForceFeedback = false;

    float Force() const;
};

}  // namespace game
