/*
 * Compares the pairs touching in this step with the touches remembered from earlier ones, and
 * tells the objects on both sides what began, goes on or ended. Triggers are remembered per pair
 * of shapes, collisions per pair of bodies, with the contacts of all their shapes gathered into
 * one. Notices are collected in full before the first is delivered, so hooks may change the scene
 * without disturbing the maps or the pairs being walked.
 */
#include "platform/physics/internal/touch_reporter.h"

#include "platform/physics/internal/body.h"

namespace platform::physics {
namespace {

// By Change.
constexpr std::array kTriggerHooks{Hooks::TriggerEnter, Hooks::TriggerStay, Hooks::TriggerExit};
constexpr std::array kCollisionHooks{Hooks::CollisionEnter, Hooks::CollisionStay, Hooks::CollisionExit};

/// Who is told about a shape. It is read before any hook runs, since hooks may take the shape away.
struct Side {
    // The main object is the body's, or the collider's own where there is no body.
    explicit Side(const Shape& shape)
        : collider(shape.collider),
          body(shape.body ? &shape.body->component : nullptr),
          colliderObject(shape.collider.Owner()),
          mainObject(body ? body->Owner() : shape.collider.Owner()) {}

    /// Tells the collider's object and the body's, for as long as the other collider exists.
    template <class Hook, class Argument>
    void Tell(Hook hook, const Side& other, Argument& argument) const {
        // A collider on the body's own object is told once, not twice. The references are tested
        // again before the second call, because the first hook may have destroyed either side.
        if (colliderObject && other.collider && colliderObject != mainObject) colliderObject->Notify(hook, argument);
        if (mainObject && other.collider) mainObject->Notify(hook, argument);
    }

    void Complete(Collision& collision, const Side& other) const {
        collision.object = other.mainObject;
        collision.body = other.body;
        collision.collider = other.collider;
        collision.ownCollider = collider;
    }

    Ref<Collider> collider;
    Ref<RigidBody> body;
    Ref<Object> colliderObject;
    Ref<Object> mainObject;
};

// All shapes of a body share its serial, so a car resting on the floor with two colliders makes
// one collision. Bodies and lone shapes are keyed together, so their serials must not clash.
int ActorSerial(const Shape& shape) { return shape.body ? shape.body->serial : shape.serial; }
bool IsAwake(const Shape& shape) { return shape.body && shape.body->IsAwake(); }
btVector3 ApproachVelocity(const Shape& shape) { return shape.body ? shape.body->approachVelocity : Splat(0); }

// Turns a collision as one side sees it into the other's view: a relative velocity of 5 along an
// axis becomes -5, and own and other colliders change places.
void TurnRound(Collision& collision) {
    collision.relativeVelocity = -collision.relativeVelocity;
    for (ContactPoint& contact : collision.contacts) {
        contact.normal = -contact.normal;
        std::swap(contact.ownCollider, contact.otherCollider);
    }
}

}  // namespace

void TouchReporter::Report(ShapePairs& pairs, int step) {
    for (const auto& [key, pair] : pairs.All()) {
        if (pair.touching) pair.isTrigger ? NoteTrigger(key, pair, step) : NoteCollision(pair, step);
    }
    std::vector<Notice> notices;
    Collect(triggers_, true, step, notices);
    Collect(collisions_, false, step, notices);
    for (Notice& notice : notices) Deliver(notice);
}

void TouchReporter::NoteTrigger(const ShapePairs::Key& key, const ShapePair& pair, int step) {
    Touch& touch = triggers_[key];
    touch.a = pair.a;
    touch.b = pair.b;
    touch.seenInStep = step;
}

void TouchReporter::NoteCollision(const ShapePair& pair, int step) {
    const int serialA = ActorSerial(*pair.a);
    const int serialB = ActorSerial(*pair.b);
    Touch& touch = collisions_[std::minmax(serialA, serialB)];
    // Only the first pair of a step sets the sides and the velocity; further pairs between the
    // same two bodies just add contacts.
    if (std::exchange(touch.seenInStep, step) != step) {
        touch.a = pair.a;
        touch.b = pair.b;
        touch.isAwake = IsAwake(*pair.a) || IsAwake(*pair.b);
        touch.collision.relativeVelocity = FromBullet(ApproachVelocity(*pair.b) - ApproachVelocity(*pair.a));
    }
    // A sleeping touch is still marked as seen, so it does not count as ended, but its contacts
    // are gathered only if it has yet to be announced.
    if (!touch.isAwake && !touch.isNew) return;

    // Another pair of the same bodies may list them the other way round. Its normals and colliders
    // are then flipped to fit the view of touch.a.
    const bool sameWayRound = touch.a->body == pair.a->body;
    for (int i = 0; i < pair.ContactCount(); ++i) {
        const btManifoldPoint& contact = pair.contacts->getContactPoint(i);
        touch.collision.contacts.push_back({FromBullet(contact.m_positionWorldOnB),
                                            FromBullet(contact.m_normalWorldOnB) * (sameWayRound ? 1.0f : -1.0f),
                                            (sameWayRound ? pair.a : pair.b)->collider,
                                            (sameWayRound ? pair.b : pair.a)->collider});
    }
}

void TouchReporter::Collect(Touches& touches, bool areTriggers, int step, std::vector<Notice>& notices) {
    for (auto& [key, touch] : touches) {
        if (touch.seenInStep != step) continue;
        const Change change = std::exchange(touch.isNew, false) ? Change::Enter : Change::Stay;
        // Sleeping collisions stay silent without being forgotten, whereas triggers report Stay in
        // every step.
        if (change == Change::Stay && !areTriggers && !touch.isAwake) continue;
        // Taking the collision out leaves it empty, so contacts do not pile up from step to step.
        notices.push_back({change, areTriggers, touch.a, touch.b, std::exchange(touch.collision, {})});
    }
    std::erase_if(touches, [&](const auto& entry) {
        const Touch& touch = entry.second;
        // Exits are added while erasing, which puts them after the other notices of their kind.
        // They carry no contacts.
        if (touch.seenInStep != step) notices.push_back({Change::Exit, areTriggers, touch.a, touch.b, {}});
        return touch.seenInStep != step;
    });
}

void TouchReporter::Deliver(Notice& notice) {
    // A collider that has been disabled or destroyed has lost its shape, and leaves without a word.
    if (!notice.a || !notice.b) return;
    const Side a(*notice.a);
    const Side b(*notice.b);
    const auto change = static_cast<size_t>(notice.change);
    if (notice.isTrigger) {
        // Taken before any hook runs, since a.collider may be null afterwards. The second Tell
        // tests for that before passing it on.
        Collider& colliderA = *a.collider;
        a.Tell(kTriggerHooks[change], b, *b.collider);
        b.Tell(kTriggerHooks[change], a, colliderA);
        return;
    }
    a.Complete(notice.collision, b);
    a.Tell(kCollisionHooks[change], b, notice.collision);
    // One collision object serves both sides, so it is turned round only after the first side has
    // been told.
    TurnRound(notice.collision);
    b.Complete(notice.collision, a);
    b.Tell(kCollisionHooks[change], a, notice.collision);
}

}  // namespace platform::physics
