#pragma once

#include <vector>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/post_process.h"
#include "platform/render/renderer.h"

namespace platform {

/// Decides what one camera has in view.
class Culler {
public:
    explicit Culler(const Camera& camera);

    bool Sees(const Renderer& renderer) const;
    bool Sees(const Bounds& bounds) const { return frustum_.Intersects(bounds); }
    /// Whether this is the renderer's distance for being drawn, wherever the camera looks.
    bool InDetailRange(const Renderer& renderer) const;

private:
    const Camera& camera_;
    Frustum frustum_;
    Vector3 eye_, forward_;
    float lodBias_;
};

/// All that is enabled and takes part in drawing. Knows nothing of OpenGL.
class Stage {
public:
    static Stage& Instance();

    // In the order of enabling.
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<LightingSettings*> lightings;
    std::vector<PostProcessVolume*> volumes;
    Atmosphere defaultAtmosphere;

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    const std::vector<Renderer*>& Renderers() const { return renderers_; }

    /// Null when there is none.
    const Light* Sun() const;
    /// Null when there is none, or it changes nothing.
    const PostProcessProfile* Grading() const;

    std::vector<Renderer*> InViewOf(const Camera& camera) const;
    /// Notes that a camera of this frame sees these, and tells their objects.
    void MarkSeen(const std::vector<Renderer*>& renderers, Camera& camera);
    /// After the frame's last camera: what none has seen is no longer visible.
    void HideUnseen();

private:
    static void SetVisible(Renderer& renderer, bool visible);

    std::vector<Renderer*> renderers_;
};

}  // namespace platform
