/*
 * Turns clicks, drags and pad submits into highlights, messages, slider values and scrolling. A
 * slider sends both clicks and drags through `MoveTo` to `SetValue`, which limits, shows and
 * reports the value. A scroll view moves at once in `OnDrag` and notes its speed there;
 * `OnAfterFrame` spends that speed in frames without a drag.
 */
#include "platform/canvas/controls.h"

#include "platform/reflect/register.h"
#include "platform/scene/time.h"

namespace platform::canvas {
namespace {

constexpr float kGlideKeptPerSecond = 0.05f;
constexpr float kSlowestGlide = 2;

}  // namespace

void Control::OnSelect() {
    if (highlight) highlight->SetActive(true);
}

void Control::OnDeselect() {
    if (highlight) highlight->SetActive(false);
}

void Button::OnSubmit() {
    Clicked.Raise();
    if (target) target->Send(message);
}

void Slider::SetValue(float value) {
    // An authored value may come before its limits.
    if (!WasCreated()) {
        // Kept as given and not reported; `Value` limits it when read, and `OnCreate` shows it.
        value_ = value;
        return;
    }
    const float before = Value();
    value_ = Clamp(value, minValue, maxValue);
    ShowValue();
    // Both sides are within the limits, so dragging on past an end reports nothing more.
    if (value_ == before) return;
    ValueChanged.Raise(value_);
    if (target) target->Send(message);
}

void Slider::MoveTo(Vector2 point) {
    const Element& element = *Owner().Get<Element>();
    const Rect rect = element.LocalRect();
    if (const std::optional<Vector2> local = element.ScreenToLocal(point)) {
        SetValue(Lerp(minValue, maxValue, InverseLerp(rect.x, rect.XMax(), local->x)));
    }
}

void Slider::ShowValue() {
    // With limits 0 and 10, a value of 4 puts the anchors at 0.4 of the parent's width.
    const float fraction = InverseLerp(minValue, maxValue, value_);
    if (fill) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = fraction;
    }
    if (handle) handle->anchorMin.x = handle->anchorMax.x = fraction;
}

void ScrollView::ScrollBy(float distance) {
    // Content 900 high in a view of 400 can move from 0 to 500. Content shorter than the view
    // stays at 0.
    const float range = Max(content->Size().y - Owner().Get<Element>()->Size().y, 0.0f);
    const Vector2 position = content->AnchoredPosition();
    content->SetAnchoredPosition(position.WithY(Clamp(position.y + distance, 0.0f, range)));
}

void ScrollView::OnDrag(Vector2 point, Vector2 movement) {
    const Element& element = *Owner().Get<Element>();
    // Converting both ends of the movement turns pixels into the view's units: at a scale of 2, 30
    // pixels are 15 units.
    const std::optional<Vector2> from = element.ScreenToLocal(point - movement);
    const std::optional<Vector2> to = element.ScreenToLocal(point);
    if (!from || !to) return;
    ScrollBy(to->y - from->y);
    // Half of the old speed is kept, which evens out jerky frames. A finger held still halves it
    // each frame, so letting go then hardly glides. A frame of no duration is left out, as it
    // would divide by zero.
    if (Time::RealDelta() > 0) speed_ = Lerp(speed_, (to->y - from->y) / Time::RealDelta(), 0.5f);
    dragged_ = true;
}

void ScrollView::OnAfterFrame() {
    if (std::exchange(dragged_, false) || !content) return;
    // The power makes the slowing independent of the frame rate: 1000 units a second fall to 50
    // after one second. Below `kSlowestGlide` the glide ends, since the power alone would never
    // reach 0.
    speed_ = std::abs(speed_) < kSlowestGlide ? 0 : speed_ * std::pow(kGlideKeptPerSecond, Time::RealDelta());
    ScrollBy(speed_ * Time::RealDelta());
}

REGISTER(Control, Component) { FIELDS(highlight); }
REGISTER(Button, Control) {
    type.Named("CanvasButton");  // The game has a button of its own.
    FIELDS(target, message);
}
REGISTER(Slider, Control) {
    FIELDS(minValue, maxValue, fill, handle, target, message);
    type.Property("value", &Slider::Value, &Slider::SetValue);
}
REGISTER(ScrollView, Clip) { FIELDS(content); }

}  // namespace platform::canvas
