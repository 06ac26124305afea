/*
 * Keeps the setters of the run's clocks within range and derives the calendar from the real clock.
 */
#include "platform/scene/time.h"

#include "platform/core/fault.h"
#include "platform/math/scalar.h"

namespace platform {

RunLocal<Time::State> Time::state_;

void Time::SetScale(float scale) { state_->scale = scale > 0 ? scale : 0; }

void Time::SetFixedStep(float seconds) {
    constexpr float kShortestStep = 0.0001f;
    state_->fixedStep = seconds > kShortestStep ? seconds : kShortestStep;
}

// With now at 1.05, the last step at 1.04 and a step of 0.02, this gives 0.5. SetFixedStep keeps
// the divisor above zero.
float Time::StepFraction() { return Clamp01(static_cast<float>(state_->now - state_->physicsNow) / state_->fixedStep); }

DateTime Calendar::UtcNow() {
    return DateTime{Time::state_->startTicks} + TimeSpan::FromSeconds(Time::state_->realNow);
}
DateTime Calendar::Now() { return UtcNow() + TimeSpan{Time::state_->utcOffsetTicks}; }
void Calendar::Shift(TimeSpan by) { Time::state_->startTicks += by.ticks; }

}  // namespace platform
