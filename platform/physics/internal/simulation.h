#pragma once

#include <set>

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include "platform/core/fault.h"
#include "platform/physics/internal/body.h"
#include "platform/physics/internal/settings.h"
#include "platform/physics/internal/touch_reporter.h"
#include "platform/physics/physics.h"

namespace platform::physics {

class Link;
class Tyre;

/// Which shapes a query sees.
struct Filter {
    LayerMask mask;
    Triggers triggers = Triggers::Ignore;
    const Body* except = nullptr;

    bool Accepts(const Shape& shape) const {
        return mask.Contains(shape.layer) && !shape.IsEmpty() && (!except || shape.body != except) &&
               (triggers == Triggers::Include || shape.IsSolid());
    }
};

struct CastQuery {
    Ray ray;
    float radius = 0;
    float maxDistance = 0;
    Filter filter;
};

/// The physical world of a run. It drives Bullet's trees, contact algorithms and solver itself, in place of Bullet's
/// own world, which filters and reports by body rather than by collider, and visits all scenery in every step.
class Simulation : public Referable {
public:
    Simulation();
    static Simulation& Current();

    // ---- Keeping up with the scene (simulation.cpp)

    std::unique_ptr<Shape> AddShape(Collider& collider);
    void Remove(Shape& shape);
    void Add(Body& body);
    void Remove(Body& body);
    void Add(Link& link) { links_.push_back(&link); }
    void Remove(Link& link) { std::erase(links_, &link); }
    void Add(Tyre& tyre) { tyres_.push_back(&tyre); }
    void Remove(Tyre& tyre) { std::erase(tyres_, &tyre); }

    /// These take a note for the next `CatchUp`.
    void NoteChanged(Shape& shape);
    void NoteMoved(Body& body);
    void NoteHierarchyChanged() { bodiesSorted_ = false; }
    /// Takes over all that has been done to the scene. It costs nothing when that is nothing.
    void CatchUp();

    Vector3 Gravity() const { return settings_.gravity; }
    LayerMask CollidingLayers(int layer) const { return At(matrix_, layer); }
    bool IsPickOnly(int layer) const { return settings_.pickOnly.Contains(layer); }
    bool MayTouch(const Shape& a, const Shape& b) const;

    // ---- Queries (simulation_queries.cpp)

    std::optional<CastHit> CastFirst(const CastQuery& query);
    std::vector<CastHit> CastAll(const CastQuery& query);
    std::vector<Ref<Collider>> OverlapSphere(Vector3 center, float radius, const Filter& filter);

private:
    void Refresh(Shape& shape);
    void MarkMoved(Shape& shape);
    void PlaceShapes(Body& body);
    void SortBodies();
    void ShowPoses(float fraction);
    void ShowTruePoses() { ShowPoses(1); }
    void ShowInterpolatedPoses();

    template <class Test, class Visit>
    void ForEachCandidate(const Filter& filter, const Test& reaches, const Visit& visit);
    template <class Visit>
    void ForEachHit(const CastQuery& query, const Visit& visit);

    // ---- One step (simulation_step.cpp)

    void Step();
    void ConnectLinks();
    void FindPairs();
    void SearchAround(Shape& shape);
    void WakeAndSleep();
    void SolveTyres(double step);
    void SolveContactsAndJoints(double step);
    void StopFastBodies(double step);
    void MoveBodies(double step);

    const PhysicsSettings settings_;
    const std::array<LayerMask, kLayerCount> matrix_;

    ShapeIndex index_;
    std::map<int, Shape*> pickOnly_;  ///< By serial number. They are in no tree, and are refreshed only to be picked.
    std::vector<Body*> bodies_;       ///< Outer ones before those nested in them.
    std::vector<Link*> links_;
    std::vector<Tyre*> tyres_;
    bool bodiesSorted_ = true;
    int lastSerial_ = 0;

    std::vector<Ref<Shape>> changedShapes_;
    std::vector<Body*> movedBodies_;
    std::vector<Ref<Shape>> movedShapes_;  ///< Since the last step.

    ShapePairs pairs_{index_};
    TouchReporter reporter_;
    btSequentialImpulseConstraintSolver solver_;
    btRigidBody scenery_{0, nullptr, nullptr};  ///< Stands for all that has no body.
    int step_ = 0;

    // Valid within a step.
    std::vector<Body*> awake_;
    std::vector<Link*> connected_;
    std::set<ShapePairs::Key> joined_;  ///< The serial numbers of bodies that a joint lets overlap.
};

}  // namespace platform::physics
