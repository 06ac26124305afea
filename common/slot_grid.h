#pragma once

#include "platform/engine.h"

namespace common {

/// Divides a rectangle round its object evenly into as many cells as fit, and fills them row by row from the top left.
/// The base of the game's `Grid` and the SDK's `GridQXGUI`. Lengths are world units.
class SlotGrid : public Component {
public:
    Vector2 elementMargin;             ///< Added to the cell. A change counts when the area or the cell is next set.
    float depthElementOffset = -0.1f;  ///< Of the slots from the area.

    const Bounds& GridBounds() const { return gridMaxBounds_; }
    void SetGridBounds(const Bounds& area);
    Vector2 Size() const { return gridMaxBounds_.Size().XY(); }
    /// Also centres the area on the object.
    void SetSize(Vector2 size);
    /// Only the size of the box counts. An all-zero box leaves the slots as they are.
    const Bounds& GridCellSize() const { return gridCellSize_; }
    void SetGridCellSize(const Bounds& cell);

    int GridCapacity() const { return columns_ * rows_; }
    const std::vector<Ref<Object>>& Elements() const { return boundElements_; }
    bool IsFull() const { return std::ssize(boundElements_) >= GridCapacity(); }
    /// Frees the slots; the objects stay where they are.
    void Clear() { boundElements_.clear(); }

protected:
    /// Makes the object a child, with the centre of its layout box on the next slot. There must be one.
    void Place(Object& object);

private:
    void OnFrame() override;
    void CalculateGridSlots();

    std::vector<Ref<Object>> boundElements_;
    Bounds gridMaxBounds_;
    Bounds gridCellSize_;
    Vector3 lastPosition_;
    int columns_ = 0;
    int rows_ = 0;
};

/// The children of an object in the order of a dictionary: "a", "B", "c", and "a10" before "a2".
std::vector<Ref<Object>> ChildrenByName(const Object& object);
bool IsNamedBefore(const Object& a, const Object& b);

}  // namespace common
