/*
 * Holds one entry for each two shapes found near each other and works out whether or where they
 * touch. `Meet` creates or renews an entry, then runs an overlap test if either shape is not
 * solid, and a Bullet contact algorithm otherwise. The algorithm and its contact points stay with
 * the entry until it is dropped or a shape's revision changes. `DropParted` goes by the step
 * numbers that `Meet` records, so it has to come after all meetings of a step.
 */
#include "platform/physics/internal/shape_pairs.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include "platform/physics/internal/shape_queries.h"
#include "platform/physics/internal/simulation.h"

namespace platform::physics {
namespace {

constexpr int kPooledPairs = 256;
/// Gaps and steps between boxes of the scenery that are smaller than this count as none.
constexpr double kSeamTolerance = 0.02;
// Has to exceed `kSeamTolerance`: a point on a box's face, moved out by 0.03, is then not within
// 0.02 of that same box, which would otherwise bury its own faces.
constexpr double kSeamProbe = 0.03;

btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
    return info;
}

bool IsSceneryBox(const Shape& shape) {
    return !shape.body && shape.IsSolid() && shape.geometry.kind == Geometry::Kind::Box;
}

/// Takes in contact points, and keeps what slides over boxes laid side by side from catching on the faces between them.
class SeamlessResult : public btManifoldResult {
public:
    SeamlessResult(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b, const ShapePair& pair,
                   const ShapeIndex& index)
        : btManifoldResult(&a, &b), pair_(pair), index_(index) {}

    void addContactPoint(const btVector3& normal, const btVector3& point, btScalar distance) override {
        // The base class makes the same check; making it first spares far points the search for
        // neighbouring boxes.
        if (distance > m_manifoldPtr->getContactBreakingThreshold()) return;
        const btVector3 open = IsSceneryBox(*pair_.b) ? WithoutBuriedFaces(normal, point) : normal;
        if (!open.fuzzyZero()) btManifoldResult::addContactPoint(open.normalized(), point, distance);
    }

private:
    // Splits the normal along the box's axes and drops each share whose face is covered by a
    // neighbour. At the seam of two floor boxes, a normal of (0.6, 0.8, 0) loses its x share if
    // the probe to the side lands in the next box. That leaves (0, 0.8, 0), which the caller
    // scales back to length 1. If nothing is left, there is no contact.
    btVector3 WithoutBuriedFaces(const btVector3& normal, const btVector3& point) const {
        btVector3 open = Splat(0);
        for (int axis = 0; axis < 3; ++axis) {
            const btVector3 face = pair_.b->Pose().getBasis().getColumn(axis);
            const double share = normal.dot(face);
            if (std::abs(share) > 1e-3 && !IsBuried(point + face * std::copysign(kSeamProbe, share)))
                open += face * share;
        }
        return open;
    }

    bool IsBuried(const btVector3& point) const {
        bool buried = false;
        index_.ForEachIn(btDbvtVolume::FromCR(point, kSeamTolerance), [&](const Shape& box) {
            if (buried || !IsSceneryBox(box) || !Simulation::Current().MayTouch(*pair_.a, box)) return;
            const btVector3 beyond = box.Pose().invXform(point).absolute() - ToBullet(box.geometry.extents);
            buried = beyond[beyond.maxAxis()] < kSeamTolerance;
        });
        return buried;
    }

    const ShapePair& pair_;
    const ShapeIndex& index_;
};

}  // namespace

ShapePairs::ShapePairs(const ShapeIndex& index)
    : index_(index), configuration_(SmallPools()), dispatcher_(&configuration_) {
    // Hulls get a whole footprint at once, and points are kept by the same distance whatever the shapes' sizes.
    configuration_.setConvexConvexMultipointIterations();
    dispatcher_.setDispatcherFlags(btCollisionDispatcher::CD_STATIC_STATIC_REPORTED);
}

ShapePairs::~ShapePairs() {
    for (auto& [key, pair] : pairs_) FreeAlgorithm(pair);
}

void ShapePairs::Meet(Shape& first, Shape& second, int step) {
    const auto [place, isNew] = pairs_.try_emplace(Key(std::minmax(first.serial, second.serial)));
    ShapePair& pair = place->second;
    // When both shapes search, the pair comes up twice in a step, and the second time has nothing
    // to do.
    if (std::exchange(pair.seenInStep, step) == step) return;
    if (isNew) {
        ++first.pairCount;
        ++second.pairCount;
    }
    // Revisions count up from 0, so the sum changes with either one and never equals a new pair's
    // -1.
    if (const int revision = first.revision + second.revision; pair.revision != revision) {
        FreeAlgorithm(pair);
        pair.revision = revision;
        pair.a = first.body ? &first : &second;
        pair.b = first.body ? &second : &first;
        pair.isTrigger = !first.IsSolid() || !second.IsSolid();
    }
    if (pair.isTrigger) {
        pair.touching = Overlaps(*pair.b, *pair.a);
    } else {
        FindContacts(pair);
    }
}

void ShapePairs::FindContacts(ShapePair& pair) {
    const btCollisionObjectWrapper a(nullptr, &pair.a->Volume(), &pair.a->object, pair.a->Pose(), -1, -1);
    const btCollisionObjectWrapper b(nullptr, &pair.b->Volume(), &pair.b->object, pair.b->Pose(), -1, -1);
    if (!pair.algorithm) pair.algorithm = dispatcher_.findAlgorithm(&a, &b, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    SeamlessResult result(a, b, pair, index_);
    pair.algorithm->processCollision(&a, &b, btDispatcherInfo(), &result);
    pair.contacts = result.getPersistentManifold();
}

template <class Predicate>
void ShapePairs::DropIf(const Predicate& predicate) {
    for (auto place = pairs_.begin(); place != pairs_.end();) {
        ShapePair& pair = place->second;
        if (!predicate(pair)) {
            ++place;
            continue;
        }
        // The contact count has to be read before `FreeAlgorithm`, which clears `contacts`.
        for (Shape* shape : {pair.a, pair.b}) {
            --shape->pairCount;
            // It may have lost what it stood on.
            if (shape->body && pair.ContactCount() > 0) shape->body->Wake();
        }
        FreeAlgorithm(pair);
        place = pairs_.erase(place);
    }
}

void ShapePairs::DropParted(int step) {
    // A pair last seen in step 4 outlives step 5 if neither shape searched in it, which keeps the
    // contacts of resting bodies.
    DropIf([step](const ShapePair& pair) {
        return pair.seenInStep != step && (pair.a->searchedInStep == step || pair.b->searchedInStep == step);
    });
}

void ShapePairs::DropAllOf(const Shape& shape) {
    if (shape.pairCount > 0) DropIf([&](const ShapePair& pair) { return pair.a == &shape || pair.b == &shape; });
}

void ShapePairs::FreeAlgorithm(ShapePair& pair) {
    if (!pair.algorithm) return;
    // The dispatcher only takes back the memory, so the destructor is called by hand first. It
    // releases the contact points too, hence the reset of `contacts`.
    pair.algorithm->~btCollisionAlgorithm();
    dispatcher_.freeCollisionAlgorithm(std::exchange(pair.algorithm, nullptr));
    pair.contacts = nullptr;
}

}  // namespace platform::physics
