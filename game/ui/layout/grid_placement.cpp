/*
 * Gathers bounds objects, sizes the grid's cells from the first of them, gives the grid its area
 * and then adds the owners of the active ones. The three components run these steps in that order
 * and differ in where the entries and the area come from. Two of them lay out directly on their
 * first frame; the reordered one hands its layout to the start-up helper as a callback.
 */
#include "game/ui/layout/grid_placement.h"

#include <algorithm>
#include <numeric>

#include "game/foundation/startup/application_initialization.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/ui/layout/bounds_object.h"
#include "game/ui/lists/grid.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

using Entries = std::vector<Ref<BoundsObject>>;

// The sort is stable, so entries whose names compare equal keep the order in which
// GetAllInChildren gave them.
Entries EntriesByName(const Object& root) {
    Entries entries = root.GetAllInChildren<BoundsObject>();
    std::ranges::stable_sort(entries,
                             [](const auto& a, const auto& b) { return IsNamedBefore(a->Owner(), b->Owner()); });
    return entries;
}

void SizeCells(Grid& grid, const Entries& entries) {
    if (!entries.empty()) grid.SetGridCellSize(entries.front()->GetBounds());
}

void Fill(Grid& grid, const Entries& entries) {
    for (const auto& entry : entries) {
        if (entry && entry->Owner().IsActive()) grid.AddElement(entry->Owner());
    }
}

}  // namespace

void PlaceChildrenOnGrid::OnFirstFrame() {
    Grid& grid = *Owner().Get<Grid>();
    const Entries entries = EntriesByName(Owner());
    SizeCells(grid, entries);
    grid.SetSize(Owner().Get<BoxCollider>()->Size().XY());
    Fill(grid, entries);
}

void PlaceChildrenReorderedOnGrid::OnFirstFrame() {
    ApplicationInitialization::WhenInitialized(this, &PlaceChildrenReorderedOnGrid::LayOut);
}

// Places that are out of range or repeated are dropped first, and only then is the length
// compared. With a count of 3, {3, 1, 2} gives {2, 0, 1}, while {2, 2, 1} shrinks to {1, 0} and
// falls back to {0, 1, 2}.
std::vector<int> PlaceChildrenReorderedOnGrid::ResolveOrder(const std::vector<int>& places, int count) {
    std::vector<int> order;
    for (const int place : places) {
        if (place >= 1 && place <= count && !std::ranges::count(order, place - 1)) order.push_back(place - 1);
    }
    if (std::ssize(order) != count) {
        order.resize(count);
        std::iota(order.begin(), order.end(), 0);
    }
    return order;
}

void PlaceChildrenReorderedOnGrid::LayOut() {
    const auto area = Owner().Get<BoundsObject>();
    Entries byName = EntriesByName(Owner());
    // The search also finds this object's own bounds. They are the area to fill and must not
    // become an entry in it.
    std::erase(byName, area);

    const auto places = QuorixUtil::GetRemoteParamIntArray(remoteOrderKey).value_or(std::vector<int>());
    Entries entries;
    for (const int index : ResolveOrder(places, static_cast<int>(byName.size()))) entries.push_back(byName[index]);

    Grid& grid = *Owner().Get<Grid>();
    // The cell size follows the entry that comes first after reordering, not the first by name.
    SizeCells(grid, entries);
    grid.SetGridBounds(area->GetBounds());
    Fill(grid, entries);
}

void PlaceBoundsObjectsOnGrid::OnFirstFrame() {
    // SizeCells dereferences the first entry unchecked, so an absent one ends the layout here.
    // Later gaps are skipped by Fill.
    if (boundsObjects.empty() || !boundsObjects.front()) return;
    Grid& grid = *Owner().Get<Grid>();
    SizeCells(grid, boundsObjects);
    grid.SetSize(bounds.Size().XY());
    Fill(grid, boundsObjects);
}

REGISTER(PlaceChildrenOnGrid, Component) {}
REGISTER(PlaceChildrenReorderedOnGrid, Component) { FIELDS(remoteOrderKey); }
REGISTER(PlaceBoundsObjectsOnGrid, Component) { FIELDS(bounds, boundsObjects); }

}  // namespace game
