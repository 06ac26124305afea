#pragma once

#include <vector>

#include "platform/render/internal/gpu.h"
#include "platform/render/internal/stage.h"
#include "platform/render/quality.h"

namespace platform {

/// The sun's shadows round a point in front of the camera.
///
/// Triangles are what costs most without a graphics card, so resting objects are drawn into a map of their own only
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
        std::vector<Renderer*> still;    ///< At rest, and in the still map.
        std::vector<Renderer*> waiting;  ///< At rest, but not in it yet.
        std::vector<Renderer*> moving;
        int waitingTriangles = 0;
    };

    /// Follows the camera and the sun; true when the map has had to move.
    bool Place(const Camera& camera, Quaternion sunRotation, const QualityLevel& quality);
    Casters Gather(const Camera& camera, int frame) const;
    static bool IsResting(MeshRenderer& renderer, int frame);
    /// Whether the camera could see the renderer's shadow.
    bool MayShow(const Renderer& renderer, const Culler& culler) const;
    void RedrawStill(const std::vector<Renderer*>& casters, const Camera& camera, int frame);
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
    int stillVersion_ = 0;       ///< The frame in which the still map was drawn.
    int stillCount_ = 0;         ///< How many casters it holds.
    std::vector<Rect> patches_;  ///< Where `live_` differs from `still_`.
};

}  // namespace platform
