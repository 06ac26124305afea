/*
 * Turns an object about its local y axis and sets its height from the Road of the scene and the
 * bounds of its own renderer.
 */
#include "game/session/levels/movement_helper.h"

#include "game/foundation/startup/component_singleton.h"
#include "platform/render/renderer.h"

namespace game {

Ref<Road> Road::Instance() { return SceneSingleton<Road>(); }

void MovementHelper::SetRotationY(float degrees) {
    // The other two angles are read back and kept; rotationY_ remembers the last yaw set here, not
    // later turns of the object.
    Vector3 angles = Owner().LocalEulerAngles();
    angles.y = rotationY_ = degrees;
    Owner().SetLocalEulerAngles(angles);
}

void MovementHelper::Snap() {
    Vector3 position = Owner().LocalPosition();
    position.y = CalculateGroundOffset();
    Owner().SetLocalPosition(position);
}

float MovementHelper::CalculateGroundOffset() {
    Log::Info("CALC");
    if (!Road::Instance()) return Owner().LocalPosition().y;
    const float roadHeight = Road::Instance()->Owner().Position().y;
    const Ref<Renderer> usedRenderer = Owner().Get<Renderer>();
    // The y extent is half the height of the bounds: a road at 2, an extent of 0.5 and an offset
    // of 0.1 give 2.6.
    return usedRenderer ? roadHeight + usedRenderer->WorldBounds().extents.y + rendererAnchorOffset.y : roadHeight;
}

REGISTER(Road, StoringComponent) {}
REGISTER(MovementHelper, Component) {
    FIELDS(parentTagName, setInHierarchy, snapRotation, snapHeight, rendererAnchorOffset, gridSizeLocal);
}

}  // namespace game
