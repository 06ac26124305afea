/*
 * Shared base for the physics tests: builds boxes, bodies and ground in code and runs the engine
 * in frames exactly one physics step long. The helpers build on one another, from Box to Crate to
 * Floating, and return references to components that belong to their objects.
 */
#pragma once

#include "platform/physics/physics.h"
#include "platform/physics/wheel_collider.h"
#include "tests/support/engine_test.h"

namespace platform {

// The tolerance itself still passes; a NaN distance fails.
MATCHER_P2(IsNear, expected, tolerance, fmt::format("is within {} of {}", tolerance, expected)) {
    *result_listener << fmt::format("it is {}", arg);
    return Distance(arg, expected) <= tolerance;
}

class PhysicsTest : public EngineTest {
public:
    void RunSteps(int count = 1) {
        for (int i = 0; i < count; ++i) engine->RunFrame(Time::FixedStep());
    }

    static BoxCollider& Box(std::string name, Vector3 position, Vector3 size = Vector3::One(),
                            Ref<Object> parent = nullptr) {
        Object& object = Object::Create(std::move(name), parent);
        object.SetLocalPosition(position);
        BoxCollider& box = object.Add<BoxCollider>();
        box.SetSize(size);
        return box;
    }

    /// Its top is at height 0.
    static BoxCollider& Ground() { return Box("Ground", {0, -1, 0}, {600, 2, 600}); }

    static RigidBody& Crate(std::string name, Vector3 position, Vector3 size = Vector3::One()) {
        return Body(Box(std::move(name), position, size).Owner());
    }

    static RigidBody& Body(Object& object) {
        RigidBody& body = object.Add<RigidBody>();
        // Without interpolation the object stands where the last step left its body, so both can
        // be compared exactly.
        body.interpolate = false;
        body.angularDrag = 0;
        return body;
    }

    // Also replaces any velocity the body had, with zero by default.
    static RigidBody& Floating(RigidBody& body, Vector3 velocity = {}) {
        body.SetUseGravity(false);
        body.SetVelocity(velocity);
        return body;
    }
};

}  // namespace platform
