#pragma once

#include "common/slot_grid.h"
#include "sdk/gui/slide_list_qxgui.h"

namespace sdk {

/// A page of equal cells.
class GridQXGUI : public SlotGrid {
public:
    /// Puts the object on the next free slot, if there is one.
    void AddElement(Object& boundsObject) {
        if (!IsFull()) Place(boundsObject);
    }
};

/// Fills a list on its first frame, making an entry of each of its own children.
class ListManagerQXGUI : public Component {
public:
    bool matchListWidthToScreen = false;
    float widthMargin = 0;  ///< Kept free on each side of the screen.
    Ref<SlideListQXGUI> list;

    virtual void Init();
    /// The list destroys the entries, and nothing fills it again.
    virtual void ClearList();
    /// The size with the width of the screen, less the margins.
    virtual Vector2 MatchListSizeToScreen(Vector2 listSize) const;

protected:
    void OnFirstFrame() override { Init(); }
    /// Appends to `elements` what the list is to show.
    virtual void CreateListElements();

    std::vector<Ref<ListElementQXGUI>> elements;
};

/// Packs objects into as many grids as they need, and makes each grid a page of the list.
class GridListManagerQXGUI : public ListManagerQXGUI {
public:
    Vector2 elementMargin;  ///< Added to each cell.

    void ClearList() override;

protected:
    void CreateListElements() override;
    /// The objects to pack: its children, by name.
    virtual std::vector<Ref<Object>> CreateElementsForList() { return ChildrenByName(Owner()); }
    /// The size of a cell: the first layout box on or below this object.
    virtual Bounds GetBounds();
    virtual Vector2 GetGridSize() { return list->VisibleArea(); }
    GridQXGUI& CreateGrid(Vector2 size, const Bounds& cellSize, std::string name);

    std::vector<Ref<GridQXGUI>> grids;
};

}  // namespace sdk
