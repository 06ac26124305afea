/*
 * Fills a slide list once, from the objects below the manager. The list is sized first, then an
 * overridable step collects the entries, and these are added in order. The grid variant replaces
 * only the collecting: it packs the objects into grids and makes each grid an entry.
 */
#include "sdk/gui/list_manager_qxgui.h"

#include "sdk/gui/bounds_object_qxgui.h"
#include "sdk/gui/placement_manager_qxgui.h"

namespace sdk {

void ListManagerQXGUI::Init() {
    if (!list) return;
    // Comes before the entries are made, because the grids take their size from the visible area.
    if (matchListWidthToScreen) list->SetVisibleArea(MatchListSizeToScreen(list->VisibleArea()));
    CreateListElements();
    for (const Ref<ListElementQXGUI>& element : elements) list->AddElement(*element);
}

Vector2 ListManagerQXGUI::MatchListSizeToScreen(Vector2 listSize) const {
    // The view is given as a half width: 5 with a margin of 0.5 gives a list 9 wide.
    return {2 * (PlacementManagerQXGUI::Instance().HalfView().x - widthMargin), listSize.y};
}

void ListManagerQXGUI::CreateListElements() {
    for (const Ref<Object>& child : Owner().Children()) elements.emplace_back(child->Add<ListElementQXGUI>());
}

void ListManagerQXGUI::ClearList() {
    elements.clear();
    list->ClearList();
}

Bounds GridListManagerQXGUI::GetBounds() {
    const auto bounds = Owner().GetInChildren<BoundsObjectQXGUI>();
    return bounds ? bounds->GetBounds() : Bounds();
}

void GridListManagerQXGUI::CreateListElements() {
    // Collected before any grid exists, since the grids become children of this same object and
    // would be packed too.
    const std::vector<Ref<Object>> objects = CreateElementsForList();
    const Bounds cell = GetBounds();
    auto next = objects.begin();
    for (int number = 1; next != objects.end(); ++number) {
        GridQXGUI& grid = CreateGrid(GetGridSize(), cell, fmt::format("grid{}", number));
        // Without this way out a grid that holds nothing would take no object, and the loop would
        // make grids for ever.
        if (grid.GridCapacity() == 0) return Log::Warning("List size too small, set it bigger");
        while (next != objects.end() && !grid.IsFull()) grid.AddElement(**next++);
        // Only now, so that it measures what the grid holds.
        elements.emplace_back(grid.Owner().Add<ListElementQXGUI>());
    }
}

GridQXGUI& GridListManagerQXGUI::CreateGrid(Vector2 size, const Bounds& cellSize, std::string name) {
    auto& grid = Object::Create(std::move(name), Owner()).Add<GridQXGUI>();
    grid.elementMargin = elementMargin;
    grid.SetSize(size);
    grid.SetGridCellSize(cellSize);
    grids.emplace_back(grid);
    return grid;
}

void GridListManagerQXGUI::ClearList() {
    grids.clear();
    ListManagerQXGUI::ClearList();
}

REGISTER(GridQXGUI, SlotGrid) {}
REGISTER(ListManagerQXGUI, Component) { FIELDS(matchListWidthToScreen, widthMargin, list); }
REGISTER(GridListManagerQXGUI, ListManagerQXGUI) { FIELDS(elementMargin); }

}  // namespace sdk
