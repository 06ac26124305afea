#pragma once

#include "common/shared_util.h"

namespace platform {
class ParticleSystem;
class SkinnedMeshRenderer;
}  // namespace platform

namespace game {

/// The game's general utilities; most of them are in `SharedUtil`.
struct Util : SharedUtil {
    /// Whole seconds since 1970, local time on both sides.
    static int32_t TimeStamp() { return static_cast<int32_t>(SinceUnixEpoch().ticks / TimeSpan::kTicksPerSecond); }
    static int32_t CreateUniqueId() { return TimeStamp() + RandomIdOffset(); }

    /// Whether the device is known to have at most that many megabytes.
    static bool IsLoMemory(int memory);
    static bool IsScreenHD() { return IsScreenLargerThan(1024, 768); }
    static bool IsScreenBig() { return IsScreenLargerThan(1000, 700); }
    /// -1 on any other system.
    static float GetiOSVersion() { return IosMajorVersion().value_or(-1); }

    /// After a change of shader, puts a material that has a "_Mode" back in the render queue of that mode.
    static void setBackStandardShaderRenderQueue(Material& material);

    using SharedUtil::CalculateObjectBounds;
    /// A box of size 1 round the first system, grown to hold the positions of the others.
    static Bounds CalculateObjectBounds(const std::vector<Ref<ParticleSystem>>& particles);
    /// As `CalculateObjectBounds`, for skinned meshes.
    static Bounds CalculateObjectBoundsSR(const Object& object);
    static Bounds CalculateObjectBoundsSR(const std::vector<Ref<SkinnedMeshRenderer>>& renderers);
};

}  // namespace game
