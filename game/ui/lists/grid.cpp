/*
 * Puts objects into cells in two ways: a grid takes them one at a time until it is full, while the
 * other places a whole list by index.
 */
#include "game/ui/lists/grid.h"

namespace game {

bool Grid::AddElement(Object& object) {
    if (IsFull()) {
        Log::Info("{} ?????? OVER CAPACITY", Owner().Name());
        return true;
    }
    Place(object);
    return true;
}

void GridUI::RebuildGrid(const std::vector<Ref<Object>>& objects) const {
    for (int i = 0; i < std::ssize(objects); ++i) objects[i]->SetLocalPosition(PlaceOf(i));
}

Vector3 GridUI::PlaceOf(int index) const {
    // Zero columns count as one. With 3 columns, index 7 lands in row 2, column 1, and rows run
    // downwards.
    const auto [row, column] = std::div(index, Max(columns, 1));
    const Vector2 pitch = cellSize + space;
    return {pitch.x * static_cast<float>(column), -pitch.y * static_cast<float>(row), 0};
}

REGISTER(Grid, SlotGrid) {
    type.Property("size", &Grid::Size, &Grid::SetSize).Property("cell", &Grid::GridCellSize, &Grid::SetGridCellSize);
}
REGISTER(GridUI, Component) { FIELDS(columns, cellSize, space); }
REGISTER(Line, Component) { FIELDS(p0, p1); }

}  // namespace game
