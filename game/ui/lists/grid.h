#pragma once

#include "common/slot_grid.h"

namespace game {

/// A page of equal cells.
class Grid : public SlotGrid {
public:
    /// Puts the object on the next free slot. When there is none that is logged and the object stays where it is; the
    /// answer is true either way.
    bool AddElement(Object& object);
};

/// Places objects in rows by their local positions, the first at the origin.
class GridUI : public Component {
public:
    int columns = 0;
    Vector2 cellSize;
    Vector2 space;

    void RebuildGrid(const std::vector<Ref<Object>>& objects) const;

    template <class T>
    void RebuildGrid(const std::vector<Ref<T>>& components) const {
        for (int i = 0; i < std::ssize(components); ++i) components[i]->Owner().SetLocalPosition(PlaceOf(i));
    }

private:
    Vector3 PlaceOf(int index) const;
};

/// Two points that an author has marked.
class Line : public Component {
public:
    Vector3 p0;
    Vector3 p1;
};

}  // namespace game
