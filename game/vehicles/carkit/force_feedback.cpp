/*
 * Turns the aligning moment held by CarDynamics into a wheel force, clamping before it scales, so
 * the default settings give at most 20 * 0.5 * 1000 = 10000 either way.
 */
#include "game/vehicles/carkit/force_feedback.h"

#include "game/vehicles/carkit/car_dynamics.h"

namespace game {

float ForceFeedback::Force() const {
    const auto limit = static_cast<float>(clampValue);
    const float moment = Clamp(Owner().Get<CarDynamics>()->forceFeedback, -limit, limit);
    return moment * multiplier * static_cast<float>(invertForceFeedback ? -factor : factor);
}

REGISTER(ForceFeedback, Component) { FIELDS(factor, multiplier, smoothingFactor, clampValue, invertForceFeedback); }

}  // namespace game
