#pragma once

#include "game/foundation/splines/bezier_spline.h"

namespace game {

/// Marks the object whose spline an authoring tool is editing.
class BezierDraw : public Component {};

/// Tells authoring tools which spline is being edited, and whether to draw it.
class BezierSceneViewManager {
public:
    using Spline = std::shared_ptr<BezierSplineSerializable>;

    /// One straight segment under `parent`.
    static Spline NewSpline(Ref<Object> parent);

    /// Starts editing and drawing a spline, and marks its parent with a `BezierDraw`.
    static void SetSpline(Spline spline);
    /// Undoes `SetSpline`.
    static void ClearSpline();
    static Spline GetSpline() { return state_->spline; }
    static bool IsSplineInUse(const Spline& spline) { return spline == state_->spline; }

    /// Switches drawing on when there is a spline.
    static void DrawSpline() { state_->draw = state_->spline != nullptr; }
    static void StopDrawingSpline() { state_->draw = false; }
    static bool ShouldDraw() { return state_->draw; }

private:
    struct State {
        Spline spline;
        bool draw = false;
    };

    static RunLocal<State> state_;
};

}  // namespace game
