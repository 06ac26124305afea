/*
 * Advances the physics by one fixed step: it finds pairs of shapes that are close, decides which
 * bodies are awake, solves velocities, and only then moves bodies and reports touches. The phases
 * hand over their results through members: connected_ and joined_ from the links, pairs_ from the
 * search, awake_ from the islands, and each body's freeFraction from the sweep for fast bodies.
 * Their order in Step matters, because each phase reads what earlier ones left.
 */
#include "platform/physics/internal/link.h"
#include "platform/physics/internal/shape_queries.h"
#include "platform/physics/internal/simulation.h"
#include "platform/physics/internal/tyre.h"
#include "platform/scene/time.h"

namespace platform::physics {
namespace {

constexpr double kPairDistance = 0.02;
constexpr double kTouchDistance = 0.001;
constexpr int kTyreRounds = 6;

btContactSolverInfo SolverSettings(double step) {
    btContactSolverInfo info;
    info.m_timeStep = step;
    info.m_numIterations = 12;
    info.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
    // Contacts that close at less than this speed do not bounce, which lets resting bodies settle.
    info.m_restitutionVelocityThreshold = 1;
    // Overlaps of any depth are mended by moving the bodies apart, which gives them no speed.
    info.m_splitImpulsePenetrationThreshold = 0;
    // Each step mends about this share of an overlap beyond the slop below. Of an overlap of
    // 0.0105, the 0.0005 of slop is left alone and about 0.004 of the remaining 0.01 is taken
    // away.
    info.m_erp2 = 0.4;
    info.m_linearSlop = 0.0005;
    return info;
}

// If the two materials ask for different ways, the one with the higher value in SurfaceCombine
// wins, so the order of that enum matters. For 0.2 and 0.6, Minimum gives 0.2, Multiply 0.12,
// Maximum 0.6 and the default 0.4.
double Combine(SurfaceCombine first, SurfaceCombine second, double a, double b) {
    switch (std::max(first, second)) {
        case SurfaceCombine::Minimum: return std::min(a, b);
        case SurfaceCombine::Multiply: return a * b;
        case SurfaceCombine::Maximum: return std::max(a, b);
        default: return (a + b) / 2;
    }
}

void ApplyMaterials(const ShapePair& pair) {
    static const PhysicsMaterial kPlain;
    const PhysicsMaterial& a = pair.a->collider.material ? *pair.a->collider.material : kPlain;
    const PhysicsMaterial& b = pair.b->collider.material ? *pair.b->collider.material : kPlain;
    // The values are written anew before each solve, so a change to a material also reaches
    // contact points that already exist.
    for (int i = 0; i < pair.ContactCount(); ++i) {
        btManifoldPoint& contact = pair.contacts->getContactPoint(i);
        contact.m_combinedFriction = Combine(a.frictionCombine, b.frictionCombine, a.friction, b.friction);
        contact.m_combinedRestitution = Combine(a.bounceCombine, b.bounceCombine, a.bounciness, b.bounciness);
    }
}

/// A touch begins with the first push or overlap, and lasts while any contact point is near.
void UpdateTouching(ShapePair& pair) {
    if (pair.ContactCount() == 0) pair.touching = false;
    for (int i = 0; i < pair.ContactCount(); ++i) {
        const btManifoldPoint& contact = pair.contacts->getContactPoint(i);
        // The flag is only ever set here, and cleared above once no points are left. A point 0.01
        // away without an impulse therefore does not begin a touch, but keeps one going.
        pair.touching |= contact.getDistance() < kTouchDistance || contact.getAppliedImpulse() > 0;
    }
}

bool IsAwake(const Body* body) { return body && body->IsAwake(); }

// Follows the island pointers up to the body that points to itself, and shortens the path on the
// way. WakeAndSleep must first have made each body its own island.
Body& IslandOf(Body& body) {
    Body* top = &body;
    while (top->island != top) top = top->island = top->island->island;
    return *top;
}

void JoinIslands(Body* a, Body* b) {
    // Only dynamic bodies are joined. Otherwise everything standing on one kinematic platform
    // would be a single island, and wake and sleep together.
    if (a && b && a->IsDynamic() && b->IsDynamic()) IslandOf(*a).island = &IslandOf(*b);
}

}  // namespace

void Simulation::Step() {
    const double step = Time::FixedStep();
    ++step_;
    CatchUp();
    for (Body* body : bodies_) body->UpdateMass();
    ConnectLinks();
    for (Tyre* tyre : tyres_) {
        // FindPairs passes over sleeping bodies, so a body carried by tyres has to be woken before
        // it.
        if (Body* body = tyre->FindBody()) body->Wake();
    }

    FindPairs();
    WakeAndSleep();
    // Gravity goes into the velocities before the solvers run, so that tyres, contacts and joints
    // can cancel it within the same step.
    for (Body* body : awake_) body->Accelerate(ToBullet(Gravity()), step);
    SolveTyres(step);
    SolveContactsAndJoints(step);
    StopFastBodies(step);
    MoveBodies(step);

    ShowTruePoses();
    // Hooks run last, when the step no longer depends on what they may change.
    reporter_.Report(pairs_, step_);
}

void Simulation::ConnectLinks() {
    connected_.clear();
    joined_.clear();
    for (Link* link : links_) {
        if (!link->Connect(scenery_)) continue;
        const bool otherIsDynamic = link->other && link->other->IsDynamic();
        if (!link->own->IsDynamic() && !otherIsDynamic) continue;
        connected_.push_back(link);
        if (!link->other) continue;
        // The lower serial goes first, so bodies 7 and 3 are stored as (3, 7) whichever of them
        // owns the link.
        if (!link->joint.enableCollision) joined_.insert(std::minmax(link->own->serial, link->other->serial));
        // A kinematic end can be moved at any time, and is in no island that would wake the other.
        if (!otherIsDynamic) link->own->Wake();
        if (!link->own->IsDynamic()) link->other->Wake();
    }
}

void Simulation::FindPairs() {
    for (const Body* body : bodies_) {
        if (!body->IsAwake()) continue;
        for (Shape* shape : body->shapes) SearchAround(*shape);
    }
    for (const Ref<Shape>& shape : movedShapes_) {
        if (!shape) continue;
        SearchAround(*shape);
        // Cleared only after the search, because SearchAround reads the flag to tell whether the
        // shape was pushed.
        shape->moved = false;
    }
    movedShapes_.clear();
    pairs_.DropParted(step_);
}

void Simulation::SearchAround(Shape& shape) {
    // A shape can come up both through its awake body and through movedShapes_; the second search
    // in a step is skipped.
    if (std::exchange(shape.searchedInStep, step_) == step_) return;
    // Something other than the solver has moved this shape, so sleeping bodies near it must be
    // woken to react. Triggers form pairs without waking anyone.
    const bool isPushed = shape.moved && !(shape.body && shape.body->IsDynamic());
    const auto meet = [&](Shape& other) {
        if (!MayTouch(shape, other)) return;
        if (isPushed && other.body && shape.IsSolid() && other.IsSolid()) other.body->Wake();
        pairs_.Meet(shape, other, step_);
    };
    btDbvtVolume around = shape.bounds;
    around.Expand(Splat(kPairDistance));
    // A shape without a body needs to meet only shapes that have one, as two fixed shapes cannot
    // push each other.
    shape.body ? index_.ForEachIn(around, meet) : index_.ForEachOfBodiesIn(around, meet);
}

void Simulation::WakeAndSleep() {
    for (Body* body : bodies_) {
        body->island = body;
        body->islandRestless = false;
    }
    for (const auto& [key, pair] : pairs_.All()) {
        // Being close is not enough to share an island; the pair must have a contact point.
        if (pair.ContactCount() > 0) JoinIslands(pair.a->body, pair.b->body);
    }
    for (const Link* link : connected_) JoinIslands(link->own, link->other);
    // One body that is not drowsy keeps its whole island awake. In a stack of three boxes with one
    // still moving, all three are roused, so none falls asleep on a support that may shift.
    for (Body* body : bodies_) IslandOf(*body).islandRestless |= !body->IsDrowsy();

    awake_.clear();
    for (Body* body : bodies_) {
        if (!body->IsDynamic()) continue;
        if (IslandOf(*body).islandRestless) {
            body->Rouse();
            awake_.push_back(body);
        } else if (body->IsAwake()) {
            body->Sleep();
        }
    }
}

void Simulation::SolveTyres(double step) {
    std::vector<Tyre*> grounded;
    for (Tyre* tyre : tyres_) {
        if (tyre->Prepare(step)) grounded.push_back(tyre);
    }
    // Each tyre changes the speed of the body that its other wheels also act on. Going round all
    // tyres several times, rather than finishing one at a time, lets them settle on a shared load.
    for (int round = 0; round < kTyreRounds; ++round) {
        for (Tyre* tyre : grounded) tyre->Solve();
    }
}

void Simulation::SolveContactsAndJoints(double step) {
    std::vector<ShapePair*> pairs;
    std::vector<btPersistentManifold*> manifolds;
    for (auto& [key, pair] : pairs_.All()) {
        if (pair.isTrigger || !(IsAwake(pair.a->body) || IsAwake(pair.b->body))) continue;
        // Pairs without contact points are listed too, so that UpdateTouching can end their touch.
        pairs.push_back(&pair);
        if (pair.ContactCount() == 0) continue;
        ApplyMaterials(pair);
        // Contact points are kept relative to the shapes, but it is the bodies that the solver pushes.
        pair.contacts->setBodies(&pair.a->body->rigid, pair.b->body ? &pair.b->body->rigid : &scenery_);
        manifolds.push_back(pair.contacts);
    }
    std::vector<btTypedConstraint*> constraints;
    for (Link* link : connected_) {
        if (IsAwake(link->own) || IsAwake(link->other)) constraints.push_back(&link->Prepare());
    }

    if (!manifolds.empty() || !constraints.empty()) {
        std::vector<btCollisionObject*> bodies;
        for (Body* body : awake_) bodies.push_back(&body->rigid);
        solver_.solveGroup(bodies.data(), Count(bodies), manifolds.data(), Count(manifolds), constraints.data(),
                           Count(constraints), SolverSettings(step), nullptr, &pairs_.Dispatcher());
    }

    for (ShapePair* pair : pairs) {
        // The manifold is given back to the shapes' own objects, undoing the swap made for the
        // solver. UpdateTouching has to follow the solver, since it reads the applied impulses.
        if (pair->contacts) pair->contacts->setBodies(&pair->a->object, &pair->b->object);
        UpdateTouching(*pair);
    }
}

void Simulation::StopFastBodies(double step) {
    for (Body* body : awake_) {
        if (!body->component.continuous) continue;
        const btVector3 motion = body->rigid.getLinearVelocity() * step;
        // With a step of 0.02, bodies slower than 1 unit per second are skipped here.
        if (motion.length() < kPairDistance) continue;
        for (const Shape* shape : body->shapes) {
            if (!shape->IsSolid()) continue;
            btDbvtVolume swept = shape->bounds;
            swept.SignedExpand(motion);
            index_.ForEachIn(swept, [&](const Shape& other) {
                if (!other.IsSolid() || !MayTouch(*shape, other)) return;
                const btVector3 otherMotion = other.body ? other.body->rigid.getLinearVelocity() * step : Splat(0);
                // Taking off the other's motion lets it be treated as standing still. Both bodies
                // then get the same fraction, so they stop where they meet, and the smallest
                // fraction found for a body counts.
                const double fraction = FreeFraction(*shape, motion - otherMotion, other);
                btSetMin(body->freeFraction, fraction);
                if (other.body) btSetMin(other.body->freeFraction, fraction);
            });
        }
    }

    // Joined bodies stop together, or the joint would be torn open.
    for (bool changed = true; changed;) {
        changed = false;
        for (const Link* link : connected_) {
            if (!IsAwake(link->own) || !IsAwake(link->other) || link->own->freeFraction == link->other->freeFraction)
                continue;
            link->own->freeFraction = link->other->freeFraction =
                std::min(link->own->freeFraction, link->other->freeFraction);
            changed = true;
        }
    }
}

void Simulation::MoveBodies(double step) {
    for (Body* body : awake_) body->Advance(step);
    for (Link* link : connected_) link->Project();
    // Shapes are placed after the links have projected, so that they follow the corrected bodies.
    for (Body* body : awake_) PlaceShapes(*body);
    for (Tyre* tyre : tyres_) tyre->Finish(step);
}

}  // namespace platform::physics
