/*
 * Answers ray, sphere-cast and overlap questions about the simulation's shapes in two stages.
 * ForEachCandidate hands on the shapes whose bounds pass a cheap box test, and an exact test on
 * each of them then decides. Both casts share ForEachHit and differ only in what they do with a
 * hit. Results are ordered by distance or instance id, so they do not depend on the order of the
 * search.
 */
#include <bit>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/internal/shape_queries.h"
#include "platform/physics/internal/simulation.h"

namespace platform::physics {
namespace {

constexpr float kLongestCast = 1e5f;

/// Whether a mask picks out some layers, rather than leaving some out.
bool NamesLayers(LayerMask mask) { return std::popcount(mask.bits) <= kLayerCount / 2; }

/// Tells whether a sphere on its way comes by a box.
class Passage {
public:
    Passage(const btVector3& from, const btVector3& motion, double radius)
        : from_(from), padding_(Splat(radius + 1e-3)) {
        for (int axis = 0; axis < 3; ++axis) {
            // The inverse is that of the whole motion, not of a unit direction, so btRayAabb2
            // works in fractions of the motion and its range 0 to 1 covers just the path. An axis
            // without motion gets a huge inverse instead of a division by zero.
            inverse_[axis] = motion[axis] == 0 ? BT_LARGE_FLOAT : 1 / motion[axis];
            backwards_[axis] = inverse_[axis] < 0;
        }
    }

    bool operator()(const btDbvtVolume& box) const {
        const btVector3 corners[] = {box.Mins() - padding_, box.Maxs() + padding_};
        btScalar entry = 0;
        return btRayAabb2(from_, inverse_, backwards_, corners, entry, 0, 1);
    }

private:
    btVector3 from_, padding_, inverse_;
    unsigned backwards_[3];
};

// Equal distances fall back on the instance id, so ties are settled the same way each time.
bool IsNearer(const CastHit& a, const CastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.collider->InstanceId() < b.collider->InstanceId();
}

}  // namespace

template <class Test, class Visit>
void Simulation::ForEachCandidate(const Filter& filter, const Test& reaches, const Visit& visit) {
    CatchUp();
    index_.Search(reaches, [&](const Shape& shape) {
        if (filter.Accepts(shape)) visit(shape);
    });
    // Shapes in pickOnly_ are visited only if the mask sets at most half of the layers and shares
    // one with settings_.pickOnly. A mask of all layers passes them over.
    if (!NamesLayers(filter.mask) || (filter.mask & settings_.pickOnly) == LayerMask()) return;
    for (const auto& [serial, shape] : pickOnly_) {
        if (!filter.mask.Contains(shape->collider.Owner().Layer())) continue;
        shape->Refresh();
        if (!shape->IsEmpty() && reaches(shape->bounds)) visit(*shape);
    }
}

template <class Visit>
void Simulation::ForEachHit(const CastQuery& query, const Visit& visit) {
    const bool valid = query.maxDistance > 0 && IsFinite(query.ray.origin) && query.ray.direction.LengthSquared() > 0;
    if (!valid) return;
    // An endless maxDistance is cut to 100000. A meeting at fraction 0.00025 of that is reported
    // at distance 25, provided the direction has unit length.
    const double length = Min(query.maxDistance, kLongestCast);
    const btVector3 from = ToBullet(query.ray.origin);
    const btVector3 motion = ToBullet(query.ray.direction) * length;
    ForEachCandidate(query.filter, Passage(from, motion, Max(query.radius, 0.0f)), [&](const Shape& shape) {
        const std::optional<Meeting> meeting = Cast(shape, from, motion, query.radius);
        if (!meeting) return;
        visit(CastHit{FromBullet(meeting->point), FromBullet(meeting->normal),
                      static_cast<float>(meeting->fraction * length), shape.collider,
                      shape.body ? &shape.body->component : nullptr, shape.collider.material});
    });
}

std::optional<CastHit> Simulation::CastFirst(const CastQuery& query) {
    std::optional<CastHit> first;
    ForEachHit(query, [&](CastHit&& hit) {
        // Every hit is compared, since nothing here relies on candidates arriving nearest first.
        if (!first || IsNearer(hit, *first)) first = std::move(hit);
    });
    return first;
}

std::vector<CastHit> Simulation::CastAll(const CastQuery& query) {
    std::vector<CastHit> hits;
    ForEachHit(query, [&](CastHit&& hit) { hits.push_back(std::move(hit)); });
    std::ranges::sort(hits, IsNearer);
    return hits;
}

std::vector<Ref<Collider>> Simulation::OverlapSphere(Vector3 center, float radius, const Filter& filter) {
    const btSphereShape sphere(Max(radius, 1e-4f));
    // The box takes its size from the sphere, so a radius raised to 0.0001 counts in both the
    // coarse and the exact test.
    const btDbvtVolume box = btDbvtVolume::FromCR(ToBullet(center), sphere.getRadius());
    std::vector<Ref<Collider>> found;
    ForEachCandidate(
        filter, [&](const btDbvtVolume& bounds) { return Intersect(bounds, box); },
        [&](const Shape& shape) {
            if (Overlaps(shape, sphere, ToBullet(center, {}))) found.emplace_back(shape.collider);
        });
    std::ranges::sort(found, {}, [](const Ref<Collider>& collider) { return collider->InstanceId(); });
    return found;
}

}  // namespace platform::physics
