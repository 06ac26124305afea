/*
 * Walks a spline one stretch at a time, a stretch being one segment or the whole spline. The
 * constructor and each finished stretch go through BeginStretch, which loads the settings that
 * Iterate then turns into a position and a heading.
 */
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
    // Multiplying by steps_ undoes the division in stepDelta_, so the easer sees the stretch's own
    // 0 to 1.
    const float eased = easer_(stepDelta_ * static_cast<float>(currentStepProgress_) * static_cast<float>(steps_));
    progress_ = static_cast<float>(currentStep_) / static_cast<float>(steps_) + eased / static_cast<float>(steps_);
    position = spline_.GetPointUnclamped(progress_, localValue);
    // Heading reads progress_, so this has to follow its update.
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
    // Five steps that reach the end are 1/4 apart and finish at 1; otherwise they are 1/5 apart
    // and finish at 0.8. Max keeps a single step from dividing by zero.
    const int intervals = Max(1, currentStepLimit_ - (At(spline_.reachCurveEnd, stretch) ? 1 : 0));
    stepDelta_ = 1.0f / static_cast<float>(steps_) / static_cast<float>(intervals);
    const std::shared_ptr<CustomEase>& ease = At(spline_.easeType, stretch);
    easer_ = ease ? ease->GetEaser() : AutoEase::Linear;
}

Quaternion SplineIterator::Heading() const {
    const Vector3 forward = spline_.GetDirection(progress_);
    if (!spline_.useSpinCurve) return Quaternion::LookRotation(forward);
    // A quarter turn on from the frame's right is its up, so a spin of 0 rolls nothing.
    const float roll = std::fmod(spline_.spinCurve.Evaluate(progress_) * 360 + 90, 360.0f);
    const Vector3 up = Quaternion::AngleAxis(roll, forward) * (Quaternion::LookRotation(forward) * Vector3::Right());
    return Quaternion::LookRotation(forward, up);
}

}  // namespace game
