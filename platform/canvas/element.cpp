/*
 * Works out rectangles and transforms on demand by climbing the parents, with nothing stored that
 * could go stale. `LocalRect` needs the parent's size and `ToScreen` the parent's transform; both
 * climbs end at the canvas, which takes its values from the screen.
 */
#include "platform/canvas/element.h"

#include <glm/matrix.hpp>

#include "platform/canvas/canvas.h"
#include "platform/reflect/register.h"
#include "platform/render/screen.h"

namespace platform::canvas {
namespace {

Rect ParentRect(const Object& object) {
    const Ref<Element> parent = object.Parent() ? object.Parent()->Get<Element>() : nullptr;
    return parent ? parent->LocalRect() : Rect();
}

}  // namespace

Rect Element::LocalRect() const {
    if (const Ref<Canvas> canvas = Owner().Get<Canvas>()) {
        // The canvas ignores its own anchors and size. At 1920 by 1080 pixels and a scale of 1.5
        // it is 1280 by 720 units around its centre.
        const Vector2 whole = Screen::Size() / canvas->Scale();
        return {-whole / 2, whole};
    }
    // In a parent 400 wide, anchors at 0 and 1 with a size of -20 give a width of 380.
    const Vector2 stretched = ParentRect(Owner()).Size() * (anchorMax - anchorMin) + size;
    return {-stretched * pivot, stretched};
}

Rect Element::ScreenRect() const {
    const Rect rect = LocalRect();
    // A rotated element gets the upright box around its corners, which is larger than the element.
    const Bounds box = Bounds(Vector3(rect.Center()), Vector3(rect.Size())).Transformed(ToScreen(Owner()));
    return {box.Min().XY(), box.Size().XY()};
}

std::optional<Vector2> Element::ScreenToLocal(Vector2 point) const {
    const Matrix4 toScreen = ToScreen(Owner());
    // A scale of 0 leaves no inverse to compute.
    if (glm::determinant(toScreen) == 0) return std::nullopt;
    return MultiplyPoint(Inverse(toScreen), Vector3(point)).XY();
}

Matrix4 ToScreen(const Object& object) {
    if (const Ref<Canvas> canvas = object.Get<Canvas>()) {
        return Trs(Vector3(Screen::Size() / 2), {}, {canvas->Scale(), canvas->Scale(), 1});
    }
    Vector2 position = object.LocalPosition().XY();
    if (const Ref<Element> element = object.Get<Element>()) {
        const Rect parent = ParentRect(object);
        // The pivot picks the point between the anchors: with anchors 0 and 1 and a pivot of 0.5,
        // the offset counts from the parent's middle.
        const Vector2 anchor = element->anchorMin + (element->anchorMax - element->anchorMin) * element->pivot;
        position += parent.Min() + parent.Size() * anchor;
    }
    // Depth is not scaled, so a z scale of 0 cannot make the matrix singular for `ScreenToLocal`.
    const Matrix4 local = Trs(Vector3(position), object.LocalRotation(), object.LocalScale().WithZ(1));
    return object.Parent() ? ToScreen(*object.Parent()) * local : local;
}

REGISTER(Element, Component) { FIELDS(anchorMin, anchorMax, pivot, size, minSize, preferredSize); }

}  // namespace platform::canvas
