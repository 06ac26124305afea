#pragma once

#include <map>

#include <btBulletCollisionCommon.h>

#include "platform/physics/internal/shape_index.h"

namespace platform::physics {

/// Two shapes that are near each other and allowed to touch.
struct ShapePair {
    Shape* a = nullptr;  ///< Always part of a body.
    Shape* b = nullptr;
    bool isTrigger = false;
    bool touching = false;
    btPersistentManifold* contacts = nullptr;  ///< Null for a trigger. The normals point out of `b`.

    btCollisionAlgorithm* algorithm = nullptr;
    int revision = -1;  ///< Of the two shapes, when the algorithm was chosen.
    int seenInStep = -1;

    int ContactCount() const { return contacts ? contacts->getNumContacts() : 0; }
};

/// Keeps the pairs and their contact points from step to step. Those of shapes at rest are left as they are.
class ShapePairs {
public:
    using Key = std::pair<int, int>;

    explicit ShapePairs(const ShapeIndex& index);
    ~ShapePairs();

    /// Notes that two shapes are near each other in this step, and finds where they touch.
    void Meet(Shape& first, Shape& second, int step);
    /// Drops the pairs which a shape that searched in this step did not meet again.
    void DropParted(int step);
    void DropAllOf(const Shape& shape);

    /// In the order of the shapes' serial numbers.
    std::map<Key, ShapePair>& All() { return pairs_; }
    btDispatcher& Dispatcher() { return dispatcher_; }

private:
    template <class Predicate>
    void DropIf(const Predicate& predicate);
    void FindContacts(ShapePair& pair);
    void FreeAlgorithm(ShapePair& pair);

    const ShapeIndex& index_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    std::map<Key, ShapePair> pairs_;
};

}  // namespace platform::physics
