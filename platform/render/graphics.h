#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/geometry.h"
#include "platform/render/material.h"

namespace platform {

class Painter;

/// Where the frames go.
enum class Surface : uint8_t {
    Window,     ///< The context's own framebuffer, which has a depth buffer. The device swaps it.
    Offscreen,  ///< A buffer of the screen's size, for a context that has none.
};

/// The work of one drawn frame, shadows and GUI included.
struct FrameStats {
    int triangles = 0;
    int draws = 0;
};

/// A corner of an overlay triangle. The position is in pixels from the top left.
struct OverlayVertex {
    Vector2 position;
    Vector2 uv;
    Color32 color;
    Vector2 edge;  ///< For a distance field, as in `SharpQuad`; zero for an ordinary picture.
};

/// Triangles that are drawn over everything else.
struct OverlayBatch {
    std::vector<OverlayVertex> vertices;
    std::vector<uint32_t> indices;
    std::shared_ptr<const Texture> texture;  ///< Null is white.
    Rect clip;                               ///< In pixels from the top left.
    int order = 0;                           ///< A higher one is drawn later.
};

/// Runs the cameras in each frame's draw phase. Hooks and visibility always happen; pixels are made only while a
/// context is attached and drawing is on, so a run is the same with and without them.
class Graphics : public Referable {
public:
    static Graphics& Instance();

    Graphics();
    ~Graphics() override;

    // ---- For the device

    /// Takes the OpenGL ES 3 context that is current on this thread, and switches drawing on.
    void Attach(Surface surface);
    /// Frees all that was made in the context. Call it, or end the engine, before the context goes.
    void Detach();
    bool IsAttached() const { return painter_ != nullptr; }
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    bool IsDrawing() const { return drawing_ && painter_; }
    /// Waits until the driver has finished the frame, for whoever measures it.
    void Finish();
    /// Of the last frame that was drawn.
    const FrameStats& Stats() const { return stats_; }

    // ---- For the game

    /// The driver's version text; empty without a context.
    std::string ApiVersion() const;
    /// What the screen shows, drawn now if need be; null without a context.
    std::shared_ptr<Texture> CaptureScreen();
    /// Adds to this frame's overlay. Call it before the draw phase.
    void DrawOverlay(OverlayBatch batch);

    // World-space debug drawing by the camera whose `OnPostRender` is running; at other times nothing is drawn.
    /// Two points a line.
    void DrawLines(const Material& material, std::span<const Vector3> points, Color color);
    /// Three points a triangle.
    void DrawTriangles(const Material& material, std::span<const Vector3> points, Color color);

private:
    void RunDrawPhase();
    void RunCameras(bool paint, bool notify);

    std::unique_ptr<Painter> painter_;
    std::vector<OverlayBatch> overlay_, nextOverlay_;
    FrameStats stats_;
    bool drawing_ = false;
    bool inDrawPhase_ = false;
    bool inPostRender_ = false;
    bool screenIsCurrent_ = false;  ///< The surface still holds this frame's picture.
};

}  // namespace platform
