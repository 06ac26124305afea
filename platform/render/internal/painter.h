#pragma once

#include <memory>
#include <vector>

#include "platform/render/internal/gpu.h"
#include "platform/render/internal/shadow_map.h"
#include "platform/render/internal/view_painter.h"

namespace platform {

/// Makes the pixels of a frame: decides where each camera draws, and puts the pieces together on the surface.
///
/// Cameras draw straight onto the surface, unless the 3D picture is to be graded, smoothed or stretched. Then
/// they draw into a buffer, which is brought to the surface before the first orthographic camera after a perspective
/// one, so the GUI stays sharp and ungraded.
class Painter {
public:
    explicit Painter(Surface surface) : surface_(surface) {}

    Surface GetSurface() const { return surface_; }
    ViewPainter& View() { return view_; }

    void BeginFrame(const std::vector<Ref<Camera>>& cameras);
    void Paint(const Camera& camera, const std::vector<Renderer*>& renderers);
    FrameStats EndFrame(const std::vector<OverlayBatch>& overlay);

    std::shared_ptr<Texture> ReadSurface();
    void Finish() { glFinish(); }
    std::string ApiVersion() const { return reinterpret_cast<const char*>(glGetString(GL_VERSION)); }

private:
    void UpdateShadows(const std::vector<Ref<Camera>>& cameras);
    bool FiltersEdges() const { return gpu_.IsSoftware() && Quality::Current().edgeFilter; }
    void BeginWorldBuffer();
    const Framebuffer& ClearedScreen();
    void ResolveWorldBuffer();
    void PaintOverlay(const std::vector<OverlayBatch>& overlay);

    Surface surface_;
    Gpu gpu_;
    ShadowMap shadows_{gpu_};
    ViewPainter view_{gpu_};
    Framebuffer output_, world_, multisampled_;
    Mesh overlayMesh_;

    int frame_ = 0;                        ///< Counts the frames painted.
    const Framebuffer* screen_ = nullptr;  ///< Where the screen's cameras draw now.
    bool screenCleared_ = false;
    bool hasShadows_ = false;
    bool paintedWorld_ = false;
};

}  // namespace platform
