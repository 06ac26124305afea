#pragma once

#include "game/ui/lists/grid.h"
#include "game/ui/lists/slide_list.h"

namespace game {

/// Fills a list on its first frame, making an entry of each of its own children.
class ListManager : public Component {
public:
    bool matchListWidthToScreen = false;  ///< The list is then filled only once there is a GUI camera.
    bool sortList = true;                 ///< By name.
    float widthMargin = 0;                ///< Kept free on each side of the screen.
    Ref<SlideList> list;

    virtual void Init();
    virtual void ClearList();
    /// The size with the width of the screen, less the margins.
    virtual Vector2 MatchListSizeToScreen(Vector2 listSize) const;

protected:
    void OnFirstFrame() override { Init(); }
    /// Appends to `elements` what the list is to show.
    virtual void CreateListElements();

    std::vector<Ref<ListElement>> elements;

private:
    void Fill();
};

/// Packs objects into as many grids as they need, and makes each grid a page of the list.
class GridListManager : public ListManager {
public:
    Vector2 elementMargin;  ///< Added to each cell.

    /// The grids are kept, switched off, for the next filling.
    void ClearList() override;

protected:
    void CreateListElements() override;
    /// The objects to pack: its children, by name.
    virtual std::vector<Ref<Object>> CreateElementsForList();
    /// The size of a cell: the first layout box on or below this object.
    virtual Bounds GetBounds();
    virtual Vector2 GetGridSize() { return list->VisibleArea(); }

    std::vector<Ref<Grid>> grids;
    std::vector<Ref<Object>> listElementsTmp;  ///< What was packed last.

private:
    Grid& CreateGrid(Vector2 size, const Bounds& cell, int index);
    void AddPage(Grid& grid);
};

/// Adds authored entries to a list on its first frame; none at all when one is missing.
class ListRange : public Component {
public:
    Ref<SlideList> slideList;
    std::vector<Ref<ListElement>> listElements;

private:
    void OnFirstFrame() override;
};

}  // namespace game
