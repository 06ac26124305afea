#pragma once

#include <memory>

namespace platform {

/// What the graphics driver holds for a mesh or a texture.
struct GpuCopy {
    virtual ~GpuCopy() = default;
};

/// Where an asset keeps its `GpuCopy`, which is made when it is first drawn. A copied asset gets one of its own.
struct GpuSlot {
    GpuSlot() = default;
    GpuSlot(const GpuSlot&) {}
    GpuSlot& operator=(const GpuSlot&) {
        stale = true;
        return *this;
    }

    std::unique_ptr<GpuCopy> copy;
    bool stale = true;  ///< The asset has changed since it was uploaded.
};

}  // namespace platform
