/*
 * Turns child objects into list entries and hands them to a slide list in one range. Init leads to
 * Fill, at once or after the camera has loaded, and Fill calls the virtual CreateListElements,
 * which makes an entry of each child or packs objects into grids that become pages. Entries gather
 * in a member that is passed on whole, so ClearList belongs between two fillings.
 */
#include "game/ui/lists/list_manager.h"

#include "game/ui/layout/bounds_object.h"
#include "game/ui/layout/placement_manager.h"
#include "platform/render/camera.h"

namespace game {

void ListManager::Init() {
    if (!list) return;
    if (!matchListWidthToScreen) return Fill();
    // The width is the length of a page, so it must be known before the first entry is placed.
    PlacementManager::Instance().WhenCameraLoaded(this, [this] {
        list->SetVisibleArea(MatchListSizeToScreen(list->VisibleArea()));
        Fill();
    });
}

void ListManager::Fill() {
    CreateListElements();
    list->AddElementRange(elements);
}

Vector2 ListManager::MatchListSizeToScreen(Vector2 listSize) const {
    // The orthographic size is half the view's height, so times the aspect it is half the width.
    // With aspect 2, size 5 and margin 1 the width is 2 * (10 - 1) = 18.
    const float aspect = PlacementManager::ScreenWidth() / PlacementManager::ScreenHeight();
    return {2 * (aspect * PlacementManager::Instance().Cam()->orthographicSize - widthMargin), listSize.y};
}

void ListManager::CreateListElements() {
    for (const Ref<Object>& child : sortList ? ChildrenByName(Owner()) : Owner().Children()) {
        elements.emplace_back(child->Add<ListElement>());
    }
}

void ListManager::ClearList() {
    elements.clear();
    list->ClearList();
}

std::vector<Ref<Object>> GridListManager::CreateElementsForList() { return ChildrenByName(Owner()); }

Bounds GridListManager::GetBounds() {
    const auto bounds = Owner().GetInChildren<BoundsObject>();
    return bounds ? bounds->GetBounds() : Bounds();
}

void GridListManager::CreateListElements() {
    listElementsTmp = CreateElementsForList();
    const Bounds cell = GetBounds();
    auto next = listElementsTmp.begin();
    for (int page = 0; next != listElementsTmp.end(); ++page) {
        Grid& grid = CreateGrid(GetGridSize(), cell, page);
        // Such a grid has no room for an object, so next would stand still and the loop would make
        // pages for ever.
        if (grid.GridCapacity() == 0) return Log::Warning("List size too small, set it bigger");
        while (next != listElementsTmp.end() && !grid.IsFull()) grid.AddElement(**next++);
        AddPage(grid);
    }
}

Grid& GridListManager::CreateGrid(Vector2 size, const Bounds& cell, int index) {
    // Pages are asked for in rising order, so only one beyond the grids kept from earlier needs a
    // new grid.
    if (index == std::ssize(grids)) grids.emplace_back(Object::Create(fmt::format("grid{}", index + 1)).Add<Grid>());
    Grid& grid = *At(grids, index);
    grid.Owner().SetActive(true);
    grid.Owner().SetParent(Owner(), Keep::LocalPose);
    grid.Owner().SetLocalPosition({});
    grid.elementMargin = elementMargin;
    grid.SetSize(size);
    grid.SetGridCellSize(cell);
    return grid;
}

void GridListManager::AddPage(Grid& grid) {
    // Each filling gives the page a layout box of its own; those of earlier fillings stay on the grid.
    auto& bounds = grid.Owner().Add<BoundsObject>();
    bounds.boundsMode = BoundsObject::BoundsCalculation::BoundsObjects;
    for (const Ref<Object>& placed : grid.Elements()) {
        if (const auto own = placed->GetInChildren<BoundsObject>()) bounds.boundsObjects.emplace_back(own);
    }
    auto& page = grid.Owner().GetOrAdd<ListElement>();
    // Set before the list adds the page, because Append takes the page's size from this box.
    page.boundsObject = bounds;
    elements.emplace_back(page);
}

void GridListManager::ClearList() {
    for (const Ref<Grid>& grid : grids) {
        grid->Clear();
        grid->Owner().SetActive(false);
    }
    ListManager::ClearList();
}

void ListRange::OnFirstFrame() {
    for (const Ref<ListElement>& element : listElements) {
        // The range is handed over only after the whole check, so one gap keeps out the entries
        // before it as well.
        if (!element) return;
        if (!element->slideList) element->slideList = slideList;
    }
    slideList->AddElementRange(listElements);
}

REGISTER(ListManager, Component) { FIELDS(matchListWidthToScreen, sortList, widthMargin, list); }
REGISTER(GridListManager, ListManager) { FIELDS(elementMargin); }
REGISTER(ListRange, Component) { FIELDS(slideList, listElements); }

}  // namespace game
