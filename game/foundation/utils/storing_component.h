#pragma once

#include "platform/engine.h"

namespace platform {
class Renderer;
class RigidBody;
}  // namespace platform

namespace game {

/// Base of components that keep their object's main parts at hand. Each is absent when the object has none.
class StoringComponent : public Component {
public:
    Ref<Object> transform;
    Ref<Collider> collider;
    Ref<Renderer> renderer;
    Ref<RigidBody> rigidbody;

protected:
    /// Finds the parts. A class that overrides it calls it first.
    void OnCreate() override;
};

}  // namespace game
