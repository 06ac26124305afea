#pragma once

#include <array>
#include <vector>

#include "platform/math/vector.h"
#include "platform/resources/asset.h"
#include "platform/scene/layers.h"

namespace platform::physics {

/// Two sets of layers that pass through each other.
struct IgnoredLayers {
    LayerMask layers;
    LayerMask with;
};

/// The resource Settings/Physics.
struct PhysicsSettings : Asset {
    Vector3 gravity{0, -9.81f, 0};
    LayerMask pickOnly;
    std::vector<IgnoredLayers> ignore;

    /// The defaults when there is no such resource.
    static PhysicsSettings Load();
    /// For each layer, those that it touches.
    std::array<LayerMask, kLayerCount> CollisionMatrix() const;
};

}  // namespace platform::physics
