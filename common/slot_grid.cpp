/*
 * Keeps a grid of equal cells over an area and hands its slots out in order. A change of area or
 * cell size recomputes the column and row counts, and a move of the owner recentres the area.
 * Objects already placed are not laid out again; the next slot is simply the number of elements
 * held.
 */
#include "common/slot_grid.h"

#include "common/layout_bounds.h"
#include "platform/core/text.h"

namespace common {

void SlotGrid::SetGridBounds(const Bounds& area) {
    gridMaxBounds_ = area;
    CalculateGridSlots();
}

void SlotGrid::SetSize(Vector2 size) { SetGridBounds(Bounds(Owner().Position(), Vector3(size, 0))); }

void SlotGrid::SetGridCellSize(const Bounds& cell) {
    gridCellSize_ = cell;
    CalculateGridSlots();
}

void SlotGrid::OnFrame() {
    if (Owner().Position() == lastPosition_) return;
    lastPosition_ = Owner().Position();
    // Keeps the size but takes the owner's position as centre, so a different centre given to
    // `SetGridBounds` is lost here.
    SetSize(Size());
}

void SlotGrid::CalculateGridSlots() {
    if (gridCellSize_ == Bounds()) return;
    const Vector2 pitch = gridCellSize_.Size().XY() + elementMargin;
    // The margin counts for every cell: width 10 with cell 2 and margin 0.25 gives 10 / 2.25, so 4
    // columns. A pitch of 0 or less gives none.
    columns_ = pitch.x > 0 ? TruncateToInt(Size().x / pitch.x) : 0;
    rows_ = pitch.y > 0 ? TruncateToInt(Size().y / pitch.y) : 0;
}

// Needs at least one column and row, since it divides by both; `IsFull` is already true when the
// capacity is 0. In a 10 by 6 area round the origin with 4 columns and 2 rows, slot 5 is column 1,
// row 1, centred at (-1.25, -1.5).
void SlotGrid::Place(Object& object) {
    const int slot = static_cast<int>(boundElements_.size());
    const Vector2 cell(Size().x / static_cast<float>(columns_), Size().y / static_cast<float>(rows_));
    const Vector3 center(gridMaxBounds_.Min().x + cell.x * (static_cast<float>(slot % columns_) + 0.5f),
                         gridMaxBounds_.Max().y - cell.y * (static_cast<float>(slot / columns_) + 0.5f),
                         gridMaxBounds_.center.z + depthElementOffset);

    boundElements_.emplace_back(object);
    object.SetParent(Owner());
    const auto bounds = object.Get<LayoutBounds>();
    object.SetPosition(center + (bounds ? bounds->TransformOffset() : Vector3()));
}

bool IsNamedBefore(const Object& a, const Object& b) {
    const auto order = ToLower(a.Name()) <=> ToLower(b.Name());
    // Of two names that differ only in case, the one with the small letter comes first.
    return order != 0 ? order < 0 : a.Name() > b.Name();
}

std::vector<Ref<Object>> ChildrenByName(const Object& object) {
    std::vector<Ref<Object>> children = object.Children();
    // A stable sort leaves children with identical names in their existing order.
    std::ranges::stable_sort(children, IsNamedBefore, &Ref<Object>::operator*);
    return children;
}

REGISTER(SlotGrid, Component) { FIELDS(elementMargin, depthElementOffset); }

}  // namespace common
