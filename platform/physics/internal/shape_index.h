#pragma once

#include "platform/physics/internal/shape.h"

namespace platform::physics {

/// Finds shapes by where they are. Scenery has a tree to itself, which no step touches.
class ShapeIndex {
public:
    /// Adds a shape, or follows it.
    void Update(Shape& shape);
    void Remove(Shape& shape);
    /// Rebuilds the scenery's tree when much has been added to it, as by loading a level.
    void Balance();

    /// Calls `visit` with each shape whose bounds `reaches` accepts.
    template <class Test, class Visit>
    void Search(const Test& reaches, const Visit& visit) const {
        Walk(scenery_.m_root, reaches, visit);
        Walk(bodies_.m_root, reaches, visit);
    }

    template <class Visit>
    void ForEachIn(const btDbvtVolume& box, const Visit& visit) const {
        Search([&](const btDbvtVolume& bounds) { return Intersect(bounds, box); }, visit);
    }

    /// Leaves out the scenery.
    template <class Visit>
    void ForEachOfBodiesIn(const btDbvtVolume& box, const Visit& visit) const {
        Walk(
            bodies_.m_root, [&](const btDbvtVolume& bounds) { return Intersect(bounds, box); }, visit);
    }

private:
    template <class Test, class Visit>
    static void Walk(const btDbvtNode* node, const Test& reaches, const Visit& visit) {
        if (!node || !reaches(node->volume)) return;
        if (node->isinternal()) {
            Walk(node->childs[0], reaches, visit);
            Walk(node->childs[1], reaches, visit);
        } else if (Shape& shape = *static_cast<Shape*>(node->data); reaches(shape.bounds)) {
            visit(shape);
        }
    }

    btDbvt scenery_;
    btDbvt bodies_;
    int sceneryAdded_ = 0;  ///< Since the last balancing.
};

}  // namespace platform::physics
