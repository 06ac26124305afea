#pragma once

#include "platform/engine.h"

namespace game {

/// The arcade airplane: a simpler flight model than the flight simulator's, not a vehicle of its own, whose speed the
/// propellers, the engine smoke and the wings read.
class FlyScript : public Component {
public:
    /// Twice the forward part of the body's velocity, made positive: what the airplane's effects and its landing
    /// limit go by.
    static float& speedAirPlane() { return state_->speedAirPlane; }
    static float& throttleVal() { return state_->throttleVal; }

private:
    struct State {
        float speedAirPlane = 0;
        float throttleVal = 0;
    };
    static inline RunLocal<State> state_;
};

}  // namespace game
