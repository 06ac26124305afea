/*
 * Keeps each shape in one of two bounding trees, by whether it has a body, and rebuilds the
 * scenery's tree once enough has been inserted.
 */
#include "platform/physics/internal/shape_index.h"

namespace platform::physics {
namespace {

/// How far a shape can move before its leaf has to.
constexpr double kSlack = 0.3;
constexpr int kLeastAddedToBalance = 64;
constexpr int kLeavesMergedBottomUp = 8;

}  // namespace

void ShapeIndex::Update(Shape& shape) {
    btDbvt* tree = shape.body ? &bodies_ : &scenery_;
    // A copy, since the tree widens the volume it is given by the slack, while `Walk` needs the
    // exact `shape.bounds`.
    btDbvtVolume bounds = shape.bounds;
    if (shape.tree == tree) {
        tree->update(shape.leaf, bounds, kSlack);
        return;
    }
    Remove(shape);
    shape.tree = tree;
    shape.leaf = tree->insert(bounds, &shape);
    if (!shape.body) ++sceneryAdded_;
}

void ShapeIndex::Remove(Shape& shape) {
    if (shape.tree) std::exchange(shape.tree, nullptr)->remove(shape.leaf);
}

void ShapeIndex::Balance() {
    if (sceneryAdded_ < std::max(kLeastAddedToBalance, scenery_.m_leaves / 2)) return;
    scenery_.optimizeTopDown(kLeavesMergedBottomUp);
    sceneryAdded_ = 0;
}

}  // namespace platform::physics
