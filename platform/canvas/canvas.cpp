/*
 * Fits a canvas to the screen and keeps its one selected control, while `CanvasSystem` holds the
 * list of enabled canvases and does the hit tests. A press or the pad changes the selection
 * through `Select`, which tells the old control before the new one. Disabling takes the canvas off
 * the list and then clears the selection.
 */
#include "platform/canvas/canvas.h"

#include "platform/canvas/canvas_system.h"
#include "platform/reflect/register.h"
#include "platform/render/screen.h"

namespace platform::canvas {
namespace {

Vector2 CentreOf(const Control& control) { return control.Owner().Get<Element>()->ScreenRect().Center(); }

}  // namespace

float Canvas::Scale() const {
    if (referenceSize.x <= 0 || referenceSize.y <= 0) return 1;
    // The smaller ratio wins, so the whole reference area fits: 1280 by 1440 pixels against 1280
    // by 720 units gives 1, not 2.
    return Min(Screen::Size().x / referenceSize.x, Screen::Size().y / referenceSize.y);
}

void Canvas::Select(Ref<Control> control) {
    if (control == selected_) return;
    // `selected_` already holds the new control when the old one hears of it.
    if (const Ref<Control> before = std::exchange(selected_, control)) before->OnDeselect();
    if (control) control->OnSelect();
}

Ref<Object> Canvas::ObjectAt(Vector2 point) { return CanvasSystem::Instance().ObjectAt(point); }

void Canvas::OnEnable() { CanvasSystem::Instance().Add(*this); }

void Canvas::OnDisable() {
    CanvasSystem::Instance().Remove(*this);
    Select(nullptr);
}

void Canvas::MoveSelection(Vector2 direction) {
    Ref<Control> best;
    float bestScore = 0;
    for (const Ref<Control>& control : Owner().GetAllInChildren<Control>()) {
        if (!control->IsActiveAndEnabled()) continue;
        if (!selected_) return Select(control);
        const Vector2 offset = CentreOf(*control) - CentreOf(*selected_);
        // The cosine of the angle divided by the distance: straight ahead at 100 units scores
        // 0.01, and 100 ahead with 100 aside scores 0.005. What lies behind or square to the
        // direction scores 0 or less and is passed over, as is the selected control itself, for
        // which `Max` prevents a division by zero.
        const float score = Dot(direction, offset) / Max(offset.LengthSquared(), 1.0f);
        if (score <= bestScore) continue;
        best = control;
        bestScore = score;
    }
    if (best) Select(best);
}

REGISTER(Canvas, Element) { FIELDS(referenceSize, sortingOrder, inputSwitch, navigable); }

}  // namespace platform::canvas
