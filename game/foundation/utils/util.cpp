/*
 * Independent helpers that share no state: a test of the device's memory, the render queue of a
 * material and boxes round groups of objects.
 */
#include "game/foundation/utils/util.h"

#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/services/device.h"

namespace game {

bool Util::IsLoMemory(int memory) {
    const int deviceMemory = Device::Facts().memoryMb;
    // A device memory of 0 counts as unknown and gives false.
    return deviceMemory != 0 && memory >= deviceMemory;
}

void Util::setBackStandardShaderRenderQueue(Material& material) {
    constexpr int kCutOutQueue = 2450;
    constexpr std::string_view kMode = "_Mode";
    if (!material.HasProperty(kMode)) return;
    // The mode is a whole number kept as a float, so it is compared with a margin: 2.95 still
    // counts as 3.
    const auto isMode = [&](float mode) { return std::abs(material.GetFloat(kMode) - mode) < 0.1f; };
    material.SetQueue(isMode(1) || isMode(3) ? RenderQueue::kTransparent
                      : isMode(2)            ? kCutOutQueue
                                             : RenderQueue::kOpaque);
}

Bounds Util::CalculateObjectBounds(const std::vector<Ref<ParticleSystem>>& particles) {
    if (particles.empty()) return {};
    // Positions alone count, not how far the particles spread. Systems at x = 0 and x = 4 give a
    // box from -0.5 to 4 along x.
    Bounds all(particles.front()->Owner().Position(), Vector3::One());
    for (const Ref<ParticleSystem>& system : particles) all.Encapsulate(system->Owner().Position());
    return all;
}

Bounds Util::CalculateObjectBoundsSR(const Object& object) {
    return CalculateObjectBoundsSR(object.GetAllInChildren<SkinnedMeshRenderer>());
}

Bounds Util::CalculateObjectBoundsSR(const std::vector<Ref<SkinnedMeshRenderer>>& renderers) {
    return CalculateObjectBounds(std::vector<Ref<Renderer>>(renderers.begin(), renderers.end()));
}

}  // namespace game
