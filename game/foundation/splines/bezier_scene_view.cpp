/*
 * Keeps one shared record of the spline being edited and its drawing flag, and adds or removes the
 * marker component on the spline's parent.
 */
#include "game/foundation/splines/bezier_scene_view.h"

namespace game {

RunLocal<BezierSceneViewManager::State> BezierSceneViewManager::state_;

BezierSceneViewManager::Spline BezierSceneViewManager::NewSpline(Ref<Object> parent) {
    const auto spline = std::make_shared<BezierSplineSerializable>();
    // A new spline has no points and can't be evaluated until this gives it some.
    spline->Reset();
    spline->parent = parent;
    return spline;
}

void BezierSceneViewManager::SetSpline(Spline spline) {
    if (spline && spline->parent) spline->parent->GetOrAdd<BezierDraw>();
    state_->spline = std::move(spline);
    DrawSpline();
}

void BezierSceneViewManager::ClearSpline() {
    // The record is emptied first, while the local pointer keeps the spline alive until its marker
    // is gone.
    const Spline spline = std::exchange(state_->spline, nullptr);
    if (spline && spline->parent) {
        if (const Ref<BezierDraw> marker = spline->parent->Get<BezierDraw>()) marker->DestroyComponentNow();
    }
    StopDrawingSpline();
}

REGISTER(BezierDraw, Component) {}

}  // namespace game
