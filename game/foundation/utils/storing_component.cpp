/*
 * Looks up the object's parts once, at creation, so a part added to the object later is not picked
 * up here.
 */
#include "game/foundation/utils/storing_component.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderer.h"

namespace game {

void StoringComponent::OnCreate() {
    transform = &Owner();
    collider = Owner().Get<Collider>();
    renderer = Owner().Get<Renderer>();
    rigidbody = Owner().Get<RigidBody>();
}

REGISTER(StoringComponent, Component) {}

}  // namespace game
