#include "game/goals/props/movement_helpers.h"

#include "game/foundation/utils/util.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

/// The height at which an object is `lift` above the road.
float AboveRoad(const Object& object, std::optional<float> lift) {
    const Ref<Road> road = Road::Instance();
    return road && lift ? road->Owner().Position().y + *lift : object.Position().y;
}

}  // namespace

float ColliderMovementHelper::CalculateGroundOffset() {
    const Ref<BoxCollider> box = Owner().Get<BoxCollider>();
    if (!box) return AboveRoad(Owner(), std::nullopt);
    return AboveRoad(Owner(), box->Size().y / 2 * Owner().LocalScale().y - box->Center().y);
}

float ColliderSphereMovementHelper::CalculateGroundOffset() {
    const Ref<SphereCollider> sphere = Owner().Get<SphereCollider>();
    if (!sphere) return AboveRoad(Owner(), std::nullopt);
    return AboveRoad(Owner(), sphere->Radius() / 2 * Owner().LocalScale().y - sphere->Center().y);
}

float ChildColliderMovementHelper::CalculateGroundOffset() { return AboveRoad(Owner(), 0); }

void ChildRendererMovementHelper::CalculateBounds() {
    rendererBounds = Util::CalculateObjectBounds(Owner().GetAllInChildren<Renderer>());
    boundsOffset = Owner().Position() - rendererBounds.center;
}

float ChildRendererMovementHelper::CalculateGroundOffset() {
    CalculateBounds();
    if (rendererBounds.Size() == Vector3::Zero()) return AboveRoad(Owner(), std::nullopt);
    return AboveRoad(Owner(), boundsOffset.y + rendererBounds.extents.y);
}

REGISTER(ColliderMovementHelper, MovementHelper) {}
REGISTER(ColliderSphereMovementHelper, MovementHelper) {}
REGISTER(ChildColliderMovementHelper, MovementHelper) {}
REGISTER(ChildRendererMovementHelper, MovementHelper) {}
REGISTER(FixedHeightMovementHelper, MovementHelper) {}

}  // namespace game
