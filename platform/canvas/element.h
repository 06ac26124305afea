#pragma once

#include "platform/math/geometry.h"
#include "platform/scene/object.h"

namespace platform::canvas {

/// Gives an object below a `Canvas` a rectangle, in the canvas's units with y up. The object's local position is the
/// offset of its pivot from its anchors; its rotation and scale apply about the pivot.
class Element : public Component {
public:
    /// Two points of the parent's rectangle, as fractions from its bottom left. When they differ the element stretches.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};  ///< As fractions of its own rectangle.
    Vector2 size;               ///< Added to the distance between the anchors.
    /// In a `Stack` it gets the larger of these two. With neither it keeps its `size`.
    Vector2 minSize;
    Vector2 preferredSize;

    Vector2 AnchoredPosition() const { return Owner().LocalPosition().XY(); }
    void SetAnchoredPosition(Vector2 position) { Owner().SetLocalPosition(Vector3(position)); }

    /// Around the pivot. Always up to date, but for what stacks and grids do once a frame.
    Rect LocalRect() const;
    Vector2 Size() const { return LocalRect().Size(); }
    /// The box around it in screen pixels, from the bottom left.
    Rect ScreenRect() const;
    /// A screen point in the space of `LocalRect`; nothing when the element is scaled flat.
    std::optional<Vector2> ScreenToLocal(Vector2 point) const;

private:
    friend class Stack;

    bool hadWish_ = false;  ///< For a size in a stack.
};

/// From the space of an object below a canvas, which need not be an element, to screen pixels.
Matrix4 ToScreen(const Object& object);

}  // namespace platform::canvas
