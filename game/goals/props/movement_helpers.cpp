/*
 * Works out the height at which an object rests on the road, with one strategy for each kind of
 * shape. An override of `CalculateGroundOffset` turns its shape into a lift, and `AboveRoad` adds
 * that lift to the road's height, so the result is a height in the world and not a difference. A
 * helper that finds no shape passes an empty lift.
 */
#include "game/goals/props/movement_helpers.h"

#include "game/foundation/utils/util.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

/// The height at which an object is `lift` above the road.
float AboveRoad(const Object& object, std::optional<float> lift) {
    const Ref<Road> road = Road::Instance();
    // An empty `lift` is not the same as 0: empty keeps the object's present height, while 0 puts
    // its origin level with the road.
    return road && lift ? road->Owner().Position().y + *lift : object.Position().y;
}

/// The object's collider, when it is of that kind, found once.
template <class Kind>
Ref<Kind> FindOnce(Ref<Kind>& found, const Object& object) {
    // A failed search is not remembered, so a collider added later is still found by the next
    // call.
    if (!found) found = object.Get<Kind>();
    return found;
}

}  // namespace

Ref<BoxCollider> ColliderMovementHelper::GetCollider() { return FindOnce(collider_, Owner()); }

float ColliderMovementHelper::CalculateGroundOffset() {
    const Ref<BoxCollider> box = GetCollider();
    if (!box) return AboveRoad(Owner(), std::nullopt);
    // At scale 1, a box 2 high whose centre is 0.5 above the origin reaches 0.5 below it: 2 * 0.5
    // - 0.5 = 0.5 of lift.
    return AboveRoad(Owner(), box->Size().y * 0.5f * Owner().LocalScale().y - box->Center().y);
}

Ref<SphereCollider> ColliderSphereMovementHelper::GetCollider() { return FindOnce(collider_, Owner()); }

float ColliderSphereMovementHelper::CalculateGroundOffset() {
    const Ref<SphereCollider> sphere = GetCollider();
    if (!sphere) return AboveRoad(Owner(), std::nullopt);
    return AboveRoad(Owner(), sphere->Radius() * 0.5f * Owner().LocalScale().y - sphere->Center().y);
}

Ref<BoxCollider> ChildColliderMovementHelper::GetCollider() { return FindOnce(collider_, Owner()); }

float ChildColliderMovementHelper::CalculateGroundOffset() { return AboveRoad(Owner(), 0); }

void ChildRendererMovementHelper::CalculateBounds() {
    rendererBounds = Util::CalculateObjectBounds(Owner().GetAllInChildren<Renderer>());
    boundsOffset = Owner().Position() - rendererBounds.center;
}

float ChildRendererMovementHelper::CalculateGroundOffset() {
    // Measured anew on each call, because the bounds are in the world and go stale once the object
    // moves.
    CalculateBounds();
    // Bounds of no size stand for having no renderers to go by.
    if (rendererBounds.Size() == Vector3::Zero()) return AboveRoad(Owner(), std::nullopt);
    // With the origin at 5, the bounds' centre at 6 and an extent of 2, the lowest point is at 4,
    // and -1 + 2 gives the lift of 1.
    return AboveRoad(Owner(), boundsOffset.y + rendererBounds.extents.y);
}

REGISTER(ColliderMovementHelper, MovementHelper) { FIELDS(gizmoColorBase); }
REGISTER(ColliderSphereMovementHelper, MovementHelper) { FIELDS(gizmoColorBase); }
REGISTER(ChildColliderMovementHelper, MovementHelper) { FIELDS(gizmoColorBase); }
REGISTER(ChildRendererMovementHelper, MovementHelper) {}
REGISTER(FixedHeightMovementHelper, MovementHelper) {}

}  // namespace game
