/*
 * Loads the physics settings and turns their pairs of ignored layer sets into one mask for each
 * layer.
 */
#include "platform/physics/internal/settings.h"

#include "platform/reflect/register.h"
#include "platform/resources/resources.h"

namespace platform::physics {

PhysicsSettings PhysicsSettings::Load() {
    const auto settings = Resources::Load<PhysicsSettings>("Settings/Physics");
    return settings ? *settings : PhysicsSettings();
}

std::array<LayerMask, kLayerCount> PhysicsSettings::CollisionMatrix() const {
    std::array<LayerMask, kLayerCount> matrix;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (pickOnly.Contains(layer)) continue;
        // Starting from the pick-only layers keeps them out of every other layer's mask.
        LayerMask ignored = pickOnly;
        for (const IgnoredLayers& rule : ignore) {
            // Applied both ways: a rule of layer 3 with 5 takes 5 from layer 3's mask and 3 from
            // layer 5's.
            if (rule.layers.Contains(layer)) ignored = ignored | rule.with;
            if (rule.with.Contains(layer)) ignored = ignored | rule.layers;
        }
        matrix[layer] = ~ignored;
    }
    return matrix;
}

REGISTER(IgnoredLayers) { FIELDS(layers, with); }
REGISTER(PhysicsSettings) { FIELDS(gravity, pickOnly, ignore); }

}  // namespace platform::physics
