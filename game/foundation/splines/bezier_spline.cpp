/*
 * Evaluates the path, searches it for the point nearest to a target, and converts points and pose
 * to and from their stored form. Points and velocities both start in `SegmentAt`, which turns the
 * path's `t` into one segment and a parameter within it; the result is then rotated and, unless
 * local values are asked for, passed through the parent. The search relies on those world values,
 * so its target is a world position.
 */
#include "game/foundation/splines/bezier_spline.h"

#include <numeric>

#include "game/foundation/splines/bezier.h"

namespace game {
namespace {

constexpr int kCenterSamples = 20;

/// Looks for the nearest point by probing either side of a seed in ever smaller steps.
class ClosestPointSearch {
public:
    ClosestPointSearch(const BezierSplineSerializable& spline, Vector3 target, float precision)
        : spline_(spline), target_(target), precision_(precision) {}

    float Best() const { return best_; }

    // Tries a step forward, then one back. A hit moves the centre and shrinks only the opposite
    // step; a miss on both sides shrinks both. The best is kept across seeds, so a later seed
    // can't make the result worse, and once the best is square to the path a further seed is
    // merely tested itself.
    void RefineFrom(float seed) {
        constexpr int kMaxIterations = 125;
        constexpr float kShrink = 0.9f;
        Improves(seed);
        float center = seed, stepUp = 1, stepDown = 1;
        // The limit matters where the nearest point is an open end, since the line to it need not
        // be square there. After 125 misses a step is down to about 0.000002.
        for (int i = 0; i < kMaxIterations && !IsSquareToPath(); ++i) {
            if (Improves(Min(1.0f, center + stepUp))) {
                center = best_;
                stepDown *= kShrink;
            } else if (Improves(Max(0.0f, center - stepDown))) {
                center = best_;
                stepUp *= kShrink;
            } else {
                stepUp *= kShrink;
                stepDown *= kShrink;
            }
        }
    }

private:
    /// Takes `t` as the best when it is nearer.
    bool Improves(float t) {
        const float distance = Distance(spline_.GetPoint(t), target_);
        // Negated so that a tie, or a distance that is not a number, leaves the best alone.
        if (!(distance < bestDistance_)) return false;
        best_ = t;
        bestDistance_ = distance;
        return true;
    }

    bool IsSquareToPath() const {
        // With a precision of 1, angles from 89 to 91 degrees end the search.
        return std::abs(Angle(spline_.GetDirection(best_), spline_.GetPoint(best_) - target_) - 90) <= precision_;
    }

    const BezierSplineSerializable& spline_;
    Vector3 target_;
    float precision_;
    float best_ = 0;
    float bestDistance_ = kInfinity;
};

}  // namespace

// Entries of 4 and 6 give 10 when each segment has its own; otherwise the first entry stands for
// the whole path.
int BezierSplineSerializable::GetTotalDensity() const {
    return individualDensity ? std::reduce(density.begin(), density.end()) : At(density, 0);
}

BezierSplineSerializable::Segment BezierSplineSerializable::SegmentAt(float t) const {
    const float scaled = Clamp01(t) * CurveCount();
    // With three segments, t = 0.5 scales to 1.5: segment 1, halfway along, from point 3. At t = 1
    // the scaled value is 3, and the cap gives segment 2 at its end instead of a segment that
    // doesn't exist.
    const int number = Min(TruncateToInt(scaled), CurveCount() - 1);
    const int first = 3 * number;
    return {At(points, first), At(points, first + 1), At(points, first + 2), At(points, first + 3), scaled - number};
}

Vector3 BezierSplineSerializable::GetPoint(float t, bool localValue) const {
    const Segment s = SegmentAt(t);
    const Vector3 point = position + rotation * Bezier::GetPoint(s.p0, s.p1, s.p2, s.p3, s.t);
    return parent && !localValue ? parent->TransformPoint(point) : point;
}

Vector3 BezierSplineSerializable::GetPointUnclamped(float t, bool localValue) const {
    const float end = Clamp01(t);
    const Vector3 point = GetPoint(end, localValue);
    // At t = 1.2 this is the end point plus 0.2 of the velocity there.
    return t == end ? point : point + GetVelocity(end, localValue) * (t - end);
}

Vector3 BezierSplineSerializable::GetVelocity(float t, bool localValue) const {
    const Segment s = SegmentAt(t);
    // A velocity has no place, so `position` is not added and the parent transforms it as a
    // vector.
    const Vector3 velocity = rotation * Bezier::GetFirstDerivative(s.p0, s.p1, s.p2, s.p3, s.t);
    return parent && !localValue ? parent->TransformVector(velocity) : velocity;
}

Vector3 BezierSplineSerializable::GetCenter(bool localValue) const {
    // Starts as an empty box on the path itself, so the origin isn't drawn in. With 21 samples in
    // all, the box is an approximation.
    Bounds box(GetPoint(0, localValue), Vector3::Zero());
    for (int i = 1; i <= kCenterSamples; ++i)
        box.Encapsulate(GetPoint(static_cast<float>(i) / kCenterSamples, localValue));
    return box.center;
}

float BezierSplineSerializable::PositionToClosestSplinePoint(Vector3 target, float precision) const {
    // Segments that start near the target are tried first, since the search may stop early.
    std::vector<std::pair<float, int>> segments;
    // Segment 0 is ranked by its first anchor, the others by their first handle: segment 2 by
    // point 7.
    for (int k = 0; k < CurveCount(); ++k)
        segments.emplace_back(Distance(target, GetControlPoint(k == 0 ? 0 : 3 * k + 1)), k);
    std::ranges::stable_sort(segments, {}, &std::pair<float, int>::first);

    // Four open segments are seeded at 0, 1/3, 2/3 and 1, so both ends are tried. In a loop t = 1
    // is the same place as 0, so the seeds are 0, 1/4, 1/2 and 3/4. A single segment divides by 1,
    // not 0.
    const int seedGaps = CurveCount() >= 2 && !loop ? CurveCount() - 1 : CurveCount();
    ClosestPointSearch search(*this, target, precision);
    for (const auto& [distance, k] : segments) search.RefineFrom(static_cast<float>(k) / seedGaps);
    return search.Best();
}

void BezierSplineSerializable::Serialize() {
    // Without points the stored copies stay untouched.
    if (points.empty()) return;
    pointsSerialized = Float3::Float3Array(points);
    positionSerialized = Float3(position);
    rotationSerialized = Float4(rotation);
}

void BezierSplineSerializable::Deserialize() {
    if (pointsSerialized.empty()) return;
    points = Float3::Float3toVector3Array(pointsSerialized);
    position = positionSerialized.Vector3();
    rotation = rotationSerialized.Quaternion();
    if (useSpinCurve && spinCurveData) spinCurve = spinCurveData->GetAnimationCurve();
    // The emptied copy marks the work as done; otherwise a second call would overwrite points
    // edited since.
    pointsSerialized.clear();
}

REGISTER_ENUM(BezierControlPointMode, Free, Aligned, Mirrored);

REGISTER(BezierSplineSerializable) {
    using Spline = BezierSplineSerializable;
    FIELDS(points, smoothness, useSpinCurve, spinCurveData);
    type.Storable()
        .Stored("pointsSerialized", &Spline::pointsSerialized)
        .Field("modes", &Spline::modes, Use::Both)
        .Field("density", &Spline::density, Use::Both)
        .Field("easeType", &Spline::easeType, Use::Both)
        .Field("reachCurveEnd", &Spline::reachCurveEnd, Use::Both)
        .Field("loop", &Spline::loop, Use::Both)
        .Field("individualDensity", &Spline::individualDensity, Use::Both)
        .Stored("positionSerialized", &Spline::positionSerialized)
        .Stored("rotationSerialized", &Spline::rotationSerialized)
        .Stored("IndividualDensity", &Spline::IndividualDensity, &Spline::SetIndividualDensity);
}

}  // namespace game
