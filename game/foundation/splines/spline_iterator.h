#pragma once

#include "game/foundation/splines/bezier_spline.h"

namespace game {

/// Walks a spline once, in the steps that its `density`, `easeType` and `reachCurveEnd` ask for:
///
///     SplineIterator steps(spline);
///     for (Vector3 position, angles; steps.Iterate(position, angles);) AddWaypoint(position, steps.Progress());
class SplineIterator {
public:
    bool localValue = true;  ///< Leaves the spline's parent out of the positions.

    /// The spline must outlive the iterator.
    explicit SplineIterator(const BezierSplineSerializable& spline);

    /// Gives the next position, and the heading there as Euler angles. False, with both zero, when the walk is over.
    bool Iterate(Vector3& position, Vector3& direction);
    /// The spline's `t` at the last step.
    float Progress() const { return progress_; }

private:
    /// Moves to the first stretch from `stretch` on that has any steps.
    void BeginStretch(int stretch);
    Quaternion Heading() const;

    const BezierSplineSerializable& spline_;
    int steps_;                    ///< The number of stretches: one for each segment, or one for the whole spline.
    int currentStep_ = 0;          ///< The stretch being walked; `steps_` when the walk is over.
    int currentStepProgress_ = 0;  ///< Steps taken in it.
    int currentStepLimit_ = 0;     ///< Steps to take in it.
    float stepDelta_ = 0;          ///< The eased input's step, divided by `steps_`.
    Easer easer_;
    float progress_ = 0;
};

}  // namespace game
