/*
 * Places the child elements of stacks and grids by writing their anchors, size and position, from
 * which `Element` derives the rectangles. `ArrangeAll` gathers the active children of each enabled
 * layout and hands them to its `Arrange`. With `fitsContent` the layout then sets its own length
 * to what the children used, so inner layouts have to run before outer ones.
 */
#include "platform/canvas/layouts.h"

#include "platform/core/fault.h"
#include "platform/reflect/register.h"

namespace platform::canvas {
namespace {

/// Sizes an element along an axis, whatever its anchors add.
void SetLength(Element& element, int axis, float length) { element.size[axis] += length - element.Size()[axis]; }

}  // namespace

void Layout::ArrangeAll(const Object& root) {
    const std::vector<Ref<Layout>> layouts = root.GetAllInChildren<Layout>();
    // Backwards, so that a nested layout listed after its parent has its fitted size before the
    // parent reads it.
    for (auto layout = layouts.rbegin(); layout != layouts.rend(); ++layout) {
        if (!(*layout)->IsEnabled()) continue;
        std::vector<Ref<Element>> children;
        for (const Ref<Object>& child : (*layout)->Owner().Children()) {
            // Inactive children and those without an element take up no room.
            if (const Ref<Element> element = child->Get<Element>(); element && child->IsActive())
                children.push_back(element);
        }
        (*layout)->Arrange((*layout)->Owner().GetOrAdd<Element>(), children);
    }
}

void Stack::Arrange(Element& own, const std::vector<Ref<Element>>& children) {
    const int along = horizontal ? 0 : 1;
    const int across = 1 - along;
    float used = padding[along];
    for (const Ref<Element>& child : children) {
        // Spacing goes between children only, not before the first.
        if (child != children.front()) used += spacing[along];
        const float wish = Max(child->minSize[along], child->preferredSize[along]);
        // A wish that has gone back to 0 must close the element, so its own size counts only if it never had one.
        child->hadWish_ |= wish > 0;
        if (child->hadWish_) child->size[along] = wish;
        // The anchors below stretch the child across the whole parent, and this takes the padding
        // off both sides: 200 with a padding of 10 leaves 180.
        child->size[across] = -2 * padding[across];
        child->anchorMin = horizontal ? Vector2(0, 0) : Vector2(0, 1);
        child->anchorMax = horizontal ? Vector2(0, 1) : Vector2(1, 1);

        const float length = child->size[along];
        Vector2 position;
        // Children hang from the top with y up, hence the minus signs. With a padding of 10, a
        // spacing of 5 and two children 40 high with centred pivots, the positions are -30 and
        // -75.
        position[along] = horizontal ? used + length * child->pivot.x : -used - length * (1 - child->pivot.y);
        // Keeps the child between the paddings whatever its pivot: a pivot of 0 moves in by the
        // padding, 1 moves back by it, and 0.5 stays put.
        position[across] = padding[across] * (1 - 2 * child->pivot[across]);
        child->SetAnchoredPosition(position);
        used += length;
    }
    // `used` ends at the far edge of the last child. An empty stack becomes twice the padding
    // long.
    if (fitsContent) SetLength(own, along, used + padding[along]);
}

void Grid::Arrange(Element& own, const std::vector<Ref<Element>>& children) {
    // The loop divides by `columns`, so 0 must not get there.
    if (columns < 1) Fail("a grid needs at least one column");
    const Vector2 pitch = cellSize + spacing;
    // Centres the full row, without spacing after the last column: three cells 100 wide with a
    // spacing of 10 take 320, so the first starts at -160.
    const float left = -(pitch.x * static_cast<float>(columns) - spacing.x) / 2;
    float bottom = padding.y;
    for (int i = 0; i < Count(children); ++i) {
        Element& child = *children[i];
        // The distance from the top to the lower edge of the child's row. With a padding of 10,
        // cells 50 high and a spacing of 10, the second row ends at 10 + 60 + 50 = 120.
        bottom = padding.y + pitch.y * static_cast<float>(i / columns) + cellSize.y;
        child.anchorMin = child.anchorMax = {0.5f, 1};
        child.size = cellSize;
        // The sum before the pivot term is the cell's lower left corner; adding the pivot's share
        // of the cell makes that corner hold for any pivot.
        child.SetAnchoredPosition(Vector2(left + pitch.x * static_cast<float>(i % columns), -bottom) +
                                  cellSize * child.pivot);
    }
    if (fitsContent) SetLength(own, 1, bottom + padding.y);
}

REGISTER(Layout, Component) { FIELDS(padding, spacing, fitsContent); }
REGISTER(Stack, Layout) { FIELDS(horizontal); }
REGISTER(Grid, Layout) {
    type.Named("CanvasGrid");  // The game has a grid of its own.
    FIELDS(columns, cellSize);
}

}  // namespace platform::canvas
