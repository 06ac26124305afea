/*
 * Answers where rays, spheres and moving shapes meet a shape, and whether two volumes overlap.
 * Rays on boxes and triangle meshes have tests of their own; everything else is split by
 * `ForEachPiece` into convex pieces, which `Nearest` measures with Bullet's GJK detector. `Cast`
 * and `FreeFraction` hand that first measurement to `Advance`, which moves the volume on until it
 * is as deep as asked, and they keep the smallest fraction over the pieces. Nothing is kept
 * between calls.
 */
#include "platform/physics/internal/shape_queries.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

namespace platform::physics {
namespace {

constexpr int kMostAdvances = 32;
constexpr double kArrivalGap = 1e-4;
/// Round shapes are met by a ray of this thickness, since bare points give no steady normal.
constexpr double kRayRadius = 2e-4;

/// How deep a fast body may sink into what it hits. It is more than a resting body does, so seams never stop one.
constexpr double kFirstSink = 0.05;
/// The same in a step that begins in touch, when the body has to be free to tumble.
constexpr double kFurtherSink = 0.25;
constexpr double kInTouchGap = 0.02;

/// A convex volume somewhere.
struct Placed {
    const btConvexShape& volume;
    btTransform pose;

    btDbvtVolume SweptBounds(const btVector3& motion) const {
        btDbvtVolume bounds;
        volume.getAabb(pose, bounds.tMins(), bounds.tMaxs());
        bounds.SignedExpand(motion);
        return bounds;
    }
};

Placed AsConvex(const Shape& shape) { return {static_cast<const btConvexShape&>(shape.Volume()), shape.Pose()}; }

/// Calls `visit` with the shape itself when it is convex, and else with each of its triangles near `bounds`.
template <class Visit>
void ForEachPiece(const Shape& shape, const btDbvtVolume& bounds, const Visit& visit) {
    if (shape.Volume().isConvex()) return visit(AsConvex(shape));

    struct Callback : btTriangleCallback {
        Callback(const btTransform& pose, const Visit& visit) : pose(pose), visit(visit) {}
        void processTriangle(btVector3* corners, int, int) override {
            // The triangle lives only for this call, so `visit` must not keep the piece it gets.
            btTriangleShape triangle(corners[0], corners[1], corners[2]);
            triangle.setMargin(0);
            visit(Placed{triangle, pose});
        }
        const btTransform& pose;
        const Visit& visit;
    } callback(shape.Pose(), visit);
    btVector3 min, max;
    // The mesh looks up triangles in its own space. The turned box is boxed again and can only
    // grow, so some triangles too many may come up, but none near `bounds` is missed.
    btTransformAabb(bounds.Mins(), bounds.Maxs(), 0, shape.Pose().inverse(), min, max);
    static_cast<const btConcaveShape&>(shape.Volume()).processAllTriangles(&callback, min, max);
}

/// The point of `b` nearest to `a`, the normal there and the distance. Without `depths`, deep overlaps give no result.
btPointCollector Nearest(const Placed& a, const Placed& b, btConvexPenetrationDepthSolver* depths) {
    btVoronoiSimplexSolver simplex;
    simplex.setEqualVertexThreshold(1e-12);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = a.pose;
    input.m_transformB = b.pose;
    btPointCollector result;
    btGjkPairDetector(&a.volume, &b.volume, &simplex, depths).getClosestPoints(input, result, nullptr);
    return result;
}

btPointCollector Nearest(const Placed& a, const Placed& b) {
    btGjkEpaPenetrationDepthSolver depths;
    return Nearest(a, b, &depths);
}

/// Moves `mover` on until it is `sink` deep in `obstacle`. The distance between convex volumes is a convex function of
/// the way gone, so following its slope never goes too far.
std::optional<Meeting> Advance(Placed mover, const btVector3& motion, const Placed& obstacle, btPointCollector nearest,
                               double sink) {
    const btVector3 start = mover.pose.getOrigin();
    Meeting meeting;
    // With a gap of 4, a motion of 10 straight at a flat obstacle and no sink, the first round
    // adds 4 / 10 and the second finds the gap closed at fraction 0.4. Slanted or round surfaces
    // can take more rounds, each ending short of the goal or at it, so running out of rounds gives
    // an early meeting rather than a late one.
    for (int i = 0; i < kMostAdvances && nearest.m_hasResult; ++i) {
        meeting.point = nearest.m_pointInWorld;
        meeting.normal = nearest.m_normalOnBInWorld;
        const double closing = -motion.dot(meeting.normal);
        const double gap = nearest.m_distance + sink;
        // Comes before the gap check, so a volume that touches but moves away or along the surface
        // is not held.
        if (closing <= 0) return std::nullopt;
        if (gap < kArrivalGap) break;
        meeting.fraction += gap / closing;
        if (meeting.fraction > 1) return std::nullopt;
        mover.pose.setOrigin(start + motion * meeting.fraction);
        nearest = Nearest(mover, obstacle);
    }
    return meeting;
}

std::optional<Meeting> RayOnBox(const Shape& shape, const btVector3& from, const btVector3& motion) {
    const btMatrix3x3& axes = shape.Pose().getBasis();
    const btVector3 origin = shape.Pose().invXform(from);
    // A vector times a matrix applies the transpose, which turns the motion into the box's axes.
    const btVector3 way = motion * axes;
    double enter = -BT_LARGE_FLOAT;
    double leave = 1;
    int face = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const double extent = shape.geometry.extents[axis];
        // Without motion along an axis there is nothing to divide by: the ray is between the two
        // faces all the way or never.
        if (way[axis] == 0) {
            if (std::abs(origin[axis]) > extent) return std::nullopt;
            continue;
        }
        // With extent 1, origin -5 and way 10, the far face at 1 is reached at 0.6 and the near
        // one at -1 is reached at 0.4. The ray is in the box from the latest entry to the earliest
        // exit.
        const double reach = std::copysign(extent, way[axis]);
        leave = std::min(leave, (reach - origin[axis]) / way[axis]);
        if (const double front = (-reach - origin[axis]) / way[axis]; front > enter) {
            enter = front;
            face = axis;
        }
    }
    // An `enter` below 0 means that the ray starts inside, has the box behind it or does not move
    // at all. A box beyond the end of the motion fails too, as `leave` starts at 1.
    if (enter < 0 || enter > leave) return std::nullopt;
    return Meeting{enter, from + motion * enter, axes.getColumn(face) * -std::copysign(1.0, way[face])};
}

std::optional<Meeting> RayOnTriangles(const Shape& shape, const btVector3& from, const btVector3& motion) {
    struct Callback : btTriangleRaycastCallback {
        using btTriangleRaycastCallback::btTriangleRaycastCallback;
        btScalar reportHit(const btVector3& hitNormal, btScalar fraction, int, int) override {
            normal = hitNormal;
            // The returned fraction becomes the new limit, so later triangles count only if they
            // are nearer.
            return fraction;
        }
        std::optional<btVector3> normal;
    } callback(shape.Pose().invXform(from), shape.Pose().invXform(from + motion));
    auto& mesh = const_cast<btBvhTriangleMeshShape&>(static_cast<const btBvhTriangleMeshShape&>(shape.Volume()));
    mesh.performRaycast(&callback, callback.m_from, callback.m_to);
    if (!callback.normal) return std::nullopt;
    return Meeting{callback.m_hitFraction, from + motion * callback.m_hitFraction,
                   shape.Pose().getBasis() * *callback.normal};
}

}  // namespace

std::optional<Meeting> Cast(const Shape& shape, const btVector3& from, const btVector3& motion, double radius) {
    if (radius <= 0 && shape.geometry.kind == Geometry::Kind::Box) return RayOnBox(shape, from, motion);
    if (radius <= 0 && shape.geometry.kind == Geometry::Kind::Triangles) return RayOnTriangles(shape, from, motion);

    const btSphereShape sphere(std::max(radius, kRayRadius));
    const Placed probe{sphere, btTransform(btMatrix3x3::getIdentity(), from)};
    std::optional<Meeting> first;
    bool startsInside = false;
    ForEachPiece(shape, probe.SweptBounds(motion), [&](const Placed& piece) {
        const btPointCollector nearest = Nearest(probe, piece, nullptr);
        // One piece that the probe starts in voids the whole cast, even if others were met before.
        startsInside |= !nearest.m_hasResult || nearest.m_distance < 0;
        if (startsInside) return;
        const auto meeting = Advance(probe, motion, piece, nearest, 0);
        if (meeting && (!first || meeting->fraction < first->fraction)) first = meeting;
    });
    return startsInside ? std::nullopt : first;
}

double FreeFraction(const Shape& mover, const btVector3& motion, const Shape& obstacle) {
    const btVector3 extents = ToBullet(mover.geometry.extents);
    // A mover whose smallest extent is 0.5 may sink 0.05 at first and 0.25 when in touch. For one
    // of 0.05 both limits are 0.04, less than its half thickness, so a thin shape is stopped
    // before its middle is through.
    const double mostSink = std::max(0.8 * extents[extents.minAxis()], kInTouchGap);
    const double firstSink = std::min(kFirstSink, mostSink);
    if (motion.length() <= firstSink) return 1;

    const Placed placed = AsConvex(mover);
    double fraction = 1;
    ForEachPiece(obstacle, placed.SweptBounds(motion), [&](const Placed& piece) {
        const btPointCollector nearest = Nearest(placed, piece);
        if (!nearest.m_hasResult) return;
        const bool inTouch = nearest.m_distance < kInTouchGap;
        // Counted from the present depth: a mover already 0.1 deep with 0.25 to go gets a sink of
        // 0.35, so the depth it starts with never holds it at fraction 0.
        const double sink = inTouch ? std::min(kFurtherSink, mostSink) - std::min(nearest.m_distance, 0.0) : firstSink;
        if (const auto meeting = Advance(placed, motion, piece, nearest, sink))
            fraction = std::min(fraction, meeting->fraction);
    });
    return fraction;
}

bool Overlaps(const Shape& shape, const btConvexShape& volume, const btTransform& pose) {
    const Placed placed{volume, pose};
    bool overlaps = false;
    ForEachPiece(shape, placed.SweptBounds(Splat(0)), [&](const Placed& piece) {
        // The walk over a mesh's triangles cannot be ended early, so the rest are passed over
        // cheaply.
        if (overlaps) return;
        const btPointCollector nearest = Nearest(placed, piece, nullptr);
        overlaps = !nearest.m_hasResult || nearest.m_distance <= 0;
    });
    return overlaps;
}

bool Overlaps(const Shape& shape, const Shape& convex) {
    return Overlaps(shape, AsConvex(convex).volume, convex.Pose());
}

}  // namespace platform::physics
