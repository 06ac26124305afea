#pragma once

#include "platform/canvas/graphics.h"
#include "platform/core/event.h"

namespace platform::canvas {

/// For components that want the clicks on the graphics of their object and of those below it.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// A finger came down and lifted there without dragging. The point is in screen pixels from the bottom left.
    virtual void OnPointerClick(Vector2 /*point*/) {}
    /// A finger came down there.
    virtual void OnPointerDown(Vector2 /*point*/) {}
};

/// For components that want the drags which start on the graphics of their object and of those below it.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    /// Each frame of a drag, in screen pixels.
    virtual void OnDrag(Vector2 point, Vector2 movement) = 0;
};

/// Base of what can be selected, by a press or with the pad.
class Control : public Component, public PointerHandler {
public:
    Ref<Object> highlight;  ///< Active while it is selected.

    void OnPointerClick(Vector2) override {}
    /// A derived class that overrides these two calls them.
    virtual void OnSelect();
    virtual void OnDeselect();
    /// The pad's first action while it is selected.
    virtual void OnSubmit() {}
};

/// A control that reports clicks.
class Button : public Control {
public:
    Ref<Object> target;   ///< Is sent `message` at each click.
    std::string message;  ///< The name of a registered method.

    Event<> Clicked;

    void OnPointerClick(Vector2) override { OnSubmit(); }
    void OnSubmit() override;
};

/// A value that is dragged along the width of its element.
class Slider : public Control, public DragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    Ref<Element> fill;    ///< A child that is stretched from the left to the value.
    Ref<Element> handle;  ///< A child that is anchored at the value.
    Ref<Object> target;   ///< Is sent `message` at each change.
    std::string message;  ///< The name of a registered method.

    Event<float> ValueChanged;

    float Value() const { return Clamp(value_, minValue, maxValue); }
    /// Keeps the value within the limits, and reports a change.
    void SetValue(float value);

    void OnPointerClick(Vector2 point) override { MoveTo(point); }
    void OnDrag(Vector2 point, Vector2) override { MoveTo(point); }

private:
    void OnCreate() override { ShowValue(); }
    void MoveTo(Vector2 point);
    void ShowValue();

    float value_ = 0;
};

/// Shows part of a taller child, which dragging and the wheel move up and down, and which glides on when let go.
class ScrollView : public Clip, public DragHandler {
public:
    /// Hangs from the top: its anchored y is 0 there, and grows as it is scrolled.
    Ref<Element> content;

    /// Moves the content up by some units, as far as it goes.
    void ScrollBy(float distance);
    void OnDrag(Vector2 point, Vector2 movement) override;

private:
    void OnAfterFrame() override;
    void OnDisable() override { speed_ = 0; }

    float speed_ = 0;  ///< Units a second.
    bool dragged_ = false;
};

}  // namespace platform::canvas
