#pragma once

#include "game/foundation/utils/value_records.h"
#include "game/ui/animation/custom_ease.h"

namespace game {

/// How the two handles of an anchor follow each other.
enum class BezierControlPointMode {
    Free,
    Aligned,   ///< On one line through the anchor, each at its own distance.
    Mirrored,  ///< On one line and at the same distance.
};

/// A path of cubic Bezier segments. Its points run anchor, handle, handle, anchor and so on, so anchor k is point 3k.
///
/// `position` and `rotation` carry the stored points into the spline's space, and `parent`, when there is one, carries
/// that into the world; `localValue` asks for the spline's space. `t` runs from 0 to 1 over all segments, each taking
/// an equal share. An index outside its array is a fault, as is evaluating a spline that has no points.
class BezierSplineSerializable {
public:
    Ref<Object> parent;
    std::vector<Vector3> points;
    Array<BezierControlPointMode> modes;  ///< One for each anchor.
    bool loop = false;                    ///< The last anchor lies on the first.
    Vector3 position;
    Quaternion rotation;
    int smoothness = 20;  ///< Lines for each segment when a tool draws the spline.

    // How `SplineIterator` walks it: an entry for each segment with `individualDensity`, else one for the whole.
    bool individualDensity = false;
    Array<int> density;  ///< The number of steps.
    Array<std::shared_ptr<CustomEase>> easeType;
    Array<bool> reachCurveEnd;  ///< Whether the last step lands on the end.

    bool useSpinCurve = false;
    std::optional<AnimationCurveData> spinCurveData;
    KeyCurve spinCurve;  ///< Turns of roll over t; `Deserialize` builds it from the data.

    // What documents keep of the points and the pose.
    Array<Float3> pointsSerialized;  ///< Empty but between `Serialize` and `Deserialize`.
    Float3 positionSerialized;
    Float4 rotationSerialized;

    /// The clipboard of the authoring tools; see `Copy`.
    static inline RunLocal<std::shared_ptr<BezierSplineSerializable>> copiedBezier;

    // ---- Evaluation

    int ControlPointCount() const { return Count(points); }
    int CurveCount() const { return (ControlPointCount() - 1) / 3; }
    bool GetLoop() const { return loop; }
    int GetTotalDensity() const;
    /// In the spline's space.
    Vector3 GetControlPoint(int index) const { return position + rotation * At(points, index); }
    /// An anchor and its two handles share one mode.
    BezierControlPointMode GetControlPointMode(int index) const { return At(modes, AnchorOf(index)); }

    Vector3 GetPoint(float t, bool localValue = false) const;
    /// Goes on in a straight line beyond each end.
    Vector3 GetPointUnclamped(float t, bool localValue = false) const;
    /// The derivative by the segment's own parameter, not by `t`.
    Vector3 GetVelocity(float t, bool localValue = false) const;
    Vector3 GetDirection(float t) const { return GetVelocity(t).Normalized(); }
    /// The middle of the box round the path.
    Vector3 GetCenter(bool localValue = false) const;
    /// The `t` nearest to a world position. The search ends when the line to it is within `precision` degrees of
    /// square to the path.
    float PositionToClosestSplinePoint(Vector3 target, float precision) const;

    // ---- Documents

    /// Call it before the spline is written.
    void Serialize();
    /// Call it after the spline was read. A second call does nothing.
    void Deserialize();

    // ---- Editing. An `index` counts points unless it says otherwise.

    /// Makes it one straight segment, 30 long, along x.
    void Reset();
    /// `point` is in the spline's space. An anchor takes its handles along.
    void SetControlPoint(int index, Vector3 point);
    void SetControlPointMode(int index, BezierControlPointMode mode);
    void SetLoop(bool value);
    bool IndividualDensity() const { return individualDensity; }
    /// Spreads the first walking settings over all segments, or drops all but them.
    void SetIndividualDensity(bool value);
    /// Adds a segment that goes on along x.
    void AddCurve();
    /// Removes an anchor, given by its number among the anchors, and the handles that go with it.
    void RemoveSegment(int anchor);

    /// Gives all points that one coordinate of the point at `index`.
    void CollapseX(int index) { Collapse(0, index); }
    void CollapseY(int index) { Collapse(1, index); }
    void CollapseZ(int index) { Collapse(2, index); }

    /// Straightens the segment before, or after, the anchor at `index`.
    void ResetBackControls(int index) { Straighten(loop && index == 0 ? LastIndex() : index, -1); }
    void ResetForwardControls(int index) { Straighten(loop && index == LastIndex() ? 0 : index, 1); }
    /// Lays an anchor's handles parallel to the line between its neighbours. Meant for loops.
    void SmoothForwardControls(int index, float controlsDistance);
    /// Whether the anchor at `index` has a handle on that side, and which point that is.
    bool IsControlBackAvailable(int index, int& controlIndex) const;
    bool IsControlForwardAvailable(int index, int& controlIndex) const;

    /// Puts a copy of the spline on the clipboard.
    void Copy() const { *copiedBezier = std::make_shared<BezierSplineSerializable>(*this); }

private:
    struct Segment {
        Vector3 p0, p1, p2, p3;
        float t;  ///< Within the segment.
    };

    /// The number of the anchor that a point belongs to.
    static int AnchorOf(int index) { return index < 0 ? -1 : (index + 1) / 3; }
    int LastIndex() const { return ControlPointCount() - 1; }
    Segment SegmentAt(float t) const;
    /// Moves the handle opposite a point that has changed, as the anchor's mode demands.
    void EnforceMode(int index);
    void Collapse(int axis, int index);
    void Straighten(int index, int direction);
};

}  // namespace game
