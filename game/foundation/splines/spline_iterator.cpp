#include "game/foundation/splines/spline_iterator.h"

namespace game {

SplineIterator::SplineIterator(const BezierSplineSerializable& spline)
    : spline_(spline), steps_(spline.individualDensity ? spline.CurveCount() : 1) {
    BeginStretch(0);
}

bool SplineIterator::Iterate(Vector3& position, Vector3& direction) {
    if (currentStep_ == steps_) {
        position = direction = Vector3::Zero();
        return false;
    }
    progress_ = (currentStep_ + easer_(static_cast<float>(currentStepProgress_) / intervals_)) / steps_;
    position = spline_.GetPointUnclamped(progress_, localValue);
    direction = Heading().EulerAngles();
    if (++currentStepProgress_ == currentStepLimit_) BeginStretch(currentStep_ + 1);
    return true;
}

void SplineIterator::BeginStretch(int stretch) {
    while (stretch < steps_ && At(spline_.density, stretch) < 1) ++stretch;
    currentStep_ = stretch;
    if (stretch == steps_) return;

    currentStepProgress_ = 0;
    currentStepLimit_ = spline_.density[stretch];
    intervals_ = Max(1, currentStepLimit_ - (At(spline_.reachCurveEnd, stretch) ? 1 : 0));
    const std::shared_ptr<CustomEase>& ease = At(spline_.easeType, stretch);
    easer_ = ease ? ease->GetEaser() : AutoEase::Linear;
}

Quaternion SplineIterator::Heading() const {
    const Vector3 forward = spline_.GetDirection(progress_);
    const Quaternion level = Quaternion::LookRotation(forward);
    if (!spline_.useSpinCurve) return level;
    const float roll = std::fmod(spline_.spinCurve.Evaluate(progress_) * 360, 360.0f);
    return Quaternion::AngleAxis(roll, forward) * level;
}

}  // namespace game
