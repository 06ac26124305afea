#pragma once

#include "platform/canvas/controls.h"
#include "platform/canvas/element.h"

namespace platform::canvas {

/// The root of a retained GUI that covers the screen, over all cameras. While it is enabled it lays out and draws the
/// objects below it, parents before children and siblings in order, and hands them the pointer.
class Canvas : public Element {
public:
    /// The canvas is scaled to be at least this wide and this high in its own units. Zero: a unit is a screen pixel.
    Vector2 referenceSize{1280, 720};
    int sortingOrder = 0;     ///< A higher one is in front.
    Ref<Object> inputSwitch;  ///< When there is one, the canvas takes input only while it is active.
    bool navigable = false;   ///< The pad moves the selection among its controls, and submits to the selected one.

    /// Screen pixels for one unit.
    float Scale() const;

    Ref<Control> Selected() const { return selected_; }
    void Select(Ref<Control> control);

    /// The object of the frontmost graphic that stops the pointer at a screen point, on any canvas that takes input.
    static Ref<Object> ObjectAt(Vector2 point);

private:
    friend class CanvasSystem;

    void OnEnable() override;
    void OnDisable() override;
    bool TakesInput() const { return !inputSwitch || inputSwitch->IsActive(); }
    /// Selects the nearest control in a direction, or the first one when none is selected.
    void MoveSelection(Vector2 direction);

    Ref<Control> selected_;
};

}  // namespace platform::canvas
