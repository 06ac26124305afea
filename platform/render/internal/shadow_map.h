#pragma once

#include <vector>

#include "platform/render/internal/gpu.h"
#include "platform/render/internal/stage.h"
#include "platform/render/quality.h"

namespace platform {

/// The sun's shadows round a point in front of the camera.
///
/// Triangles are what costs most without a graphics card, so static objects are drawn into a map of their own only
/// when the camera has left its middle or one of them has changed. Each frame mends from that map the patches where
/// moving objects were, and draws those again. The map moves by whole texels, so edges never crawl.
class ShadowMap {
public:
    explicit ShadowMap(Gpu& gpu) : gpu_(gpu) {}

    void Update(const Camera& camera, const Light& sun, const QualityLevel& quality, int frame);
    /// Binds the map and fills in the shadow members of `view`.
    void Apply(ViewBlock& view) const;
    /// Whether any shadow can show inside a box.
    bool Covers(const Bounds& bounds) const;

private:
    struct Casters {
        std::vector<Renderer*> still, moving;
        uint64_t stillDigest = 0;  ///< Changes when a still caster does.
    };

    /// Follows the camera and the sun; true when the map has had to move.
    bool Place(const Camera& camera, Quaternion sunRotation, const QualityLevel& quality);
    Casters Gather(const Camera& camera, Vector3 sunDirection) const;
    void Draw(const Framebuffer& target, const std::vector<Renderer*>& casters, const Camera& camera, int frame);
    void MendPatches();
    /// The texels that a box covers.
    Rect PatchOf(const Bounds& bounds) const;

    Gpu& gpu_;
    Framebuffer still_, live_;
    Quaternion sunRotation_;
    Matrix4 worldToSun_{1}, worldToClip_{1};
    Vector3 center_, focus_;  ///< Of the map and of the visible shadows, in the sun's space.
    float radius_ = 0;
    uint64_t stillDigest_ = 0;
    std::vector<Rect> patches_;  ///< Where `live_` differs from `still_`.
};

}  // namespace platform
