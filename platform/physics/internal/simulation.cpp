/*
 * Keeps the simulated bodies and shapes in line with the scene and shows the poses of dynamic
 * bodies in it. Changes are only noted when they happen, with a `queued` flag against duplicates,
 * and `CatchUp` takes them over together, bodies before shapes. The constructor ties this to the
 * engine loop: true poses are shown in the input phase and interpolated ones after physics.
 */
#include "platform/physics/internal/simulation.h"

#include "platform/scene/engine_loop.h"
#include "platform/scene/time.h"

namespace platform::physics {

Simulation::Simulation() : settings_(PhysicsSettings::Load()), matrix_(settings_.CollisionMatrix()) {
    Engine::On(Phase::Input).Subscribe(this, &Simulation::ShowTruePoses);
    Engine::On(Phase::PhysicsStep).Subscribe(this, &Simulation::Step);
    Engine::On(Phase::AfterPhysics).Subscribe(this, &Simulation::ShowInterpolatedPoses);
}

Simulation& Simulation::Current() {
    static RunLocal<Simulation> simulation;
    return *simulation;
}

std::unique_ptr<Shape> Simulation::AddShape(Collider& collider) {
    auto shape = std::make_unique<Shape>(collider, ++lastSerial_);
    collider.Owner().WatchPose();
    shape->pickOnly = IsPickOnly(collider.Owner().Layer());
    if (shape->pickOnly) pickOnly_[shape->serial] = shape.get();
    NoteChanged(*shape);
    return shape;
}

// Pairs and trees hold plain pointers to the shape, so this has to run before it is destroyed.
void Simulation::Remove(Shape& shape) {
    pickOnly_.erase(shape.serial);
    pairs_.DropAllOf(shape);
    index_.Remove(shape);
}

void Simulation::Add(Body& body) {
    body.serial = ++lastSerial_;
    body.component.Owner().WatchPose();
    body.TakeObjectPose();
    body.Wake();
    bodies_.push_back(&body);
    NoteHierarchyChanged();
}

void Simulation::Remove(Body& body) {
    std::erase(bodies_, &body);
    // `movedBodies_` holds plain pointers, so a body that left while queued would dangle there
    // until the next `CatchUp`.
    if (std::exchange(body.queued, false)) std::erase(movedBodies_, &body);
    while (!body.shapes.empty()) {
        Shape& shape = *body.shapes.back();
        pairs_.DropAllOf(shape);
        shape.LeaveBody();
    }
    body.Halt();
}

void Simulation::NoteChanged(Shape& shape) {
    // Pick-only shapes are never queued, so `CatchUp` does not put them into a tree.
    if (!shape.pickOnly && !std::exchange(shape.queued, true)) changedShapes_.emplace_back(shape);
}

void Simulation::NoteMoved(Body& body) {
    if (!std::exchange(body.queued, true)) movedBodies_.push_back(&body);
}

void Simulation::CatchUp() {
    for (Body* body : movedBodies_) {
        body->queued = false;
        if (!body->FollowObject()) continue;
        PlaceShapes(*body);
        for (Shape* shape : body->shapes) MarkMoved(*shape);
    }
    movedBodies_.clear();

    if (changedShapes_.empty()) return;
    // A shape destroyed since it was noted leaves an empty reference, which is passed over.
    for (const Ref<Shape>& shape : changedShapes_) {
        if (shape) Refresh(*shape);
    }
    changedShapes_.clear();
    index_.Balance();
}

void Simulation::Refresh(Shape& shape) {
    shape.queued = false;
    if (!shape.Refresh()) return;
    index_.Update(shape);
    MarkMoved(shape);
}

void Simulation::MarkMoved(Shape& shape) {
    if (!std::exchange(shape.moved, true)) movedShapes_.emplace_back(shape);
}

void Simulation::PlaceShapes(Body& body) {
    for (Shape* shape : body.shapes) {
        shape->MoveTo(body.Pose() * shape->offset);
        index_.Update(*shape);
    }
}

bool Simulation::MayTouch(const Shape& a, const Shape& b) const {
    // Two shapes without a body compare equal here too, so scenery never pairs with scenery.
    if (a.body == b.body || !matrix_[a.layer].Contains(b.layer) || a.IsEmpty() || b.IsEmpty()) return false;
    bool anyDynamic = false;
    for (const Body* body : {a.body, b.body}) {
        if (body && !body->component.detectCollisions) return false;
        anyDynamic |= body && body->IsDynamic();
    }
    if (a.body && b.body && joined_.contains(std::minmax(a.body->serial, b.body->serial))) return false;
    // Two solid shapes need a dynamic body between them, while a trigger also notices bodies that
    // are not dynamic.
    return anyDynamic || !a.IsSolid() || !b.IsSolid();
}

void Simulation::SortBodies() {
    if (std::exchange(bodiesSorted_, true)) return;
    for (Body* body : bodies_) {
        body->depth = 0;
        for (Ref<Object> above = body->component.Owner().Parent(); above; above = above->Parent()) ++body->depth;
    }
    // The depth puts outer bodies first: one whose object has two others above it comes after one
    // with a single parent. Serial numbers settle ties, so the order does not depend on how the
    // list stood before.
    std::ranges::sort(bodies_, {}, [](const Body* body) { return std::pair(body->depth, body->serial); });
}

void Simulation::ShowPoses(float fraction) {
    CatchUp();
    SortBodies();
    for (Body* body : bodies_) {
        if (body->IsDynamic()) body->Show(body->component.interpolate ? fraction : 1);
    }
}

void Simulation::ShowInterpolatedPoses() { ShowPoses(Time::StepFraction()); }

}  // namespace platform::physics
