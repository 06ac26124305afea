#pragma once

#include "platform/engine.h"
#include "platform/physics/physics_material.h"

namespace game {

/// Setup texts spell them like this.
enum class SurfaceType { track, grass, sand, offroad, oil };

/// How a car's tyres take to one kind of ground.
struct MyPhysicMaterial {
    std::shared_ptr<PhysicsMaterial> physicMaterial;  ///< The colliders that have this material are that ground.
    float grip = 1;
    float rollingFriction = 0.018f;
    float staticFriction = 1;
    bool isSkidSmoke = true;
    bool isSkidMark = true;
    bool isDirty = false;  ///< A wheel that has touched it keeps its values until `Wheel::isDirty` is cleared.
    SurfaceType surfaceType = SurfaceType::track;
};

}  // namespace game
