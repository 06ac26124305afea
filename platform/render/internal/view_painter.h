#pragma once

#include <span>
#include <vector>

#include "platform/render/internal/gpu.h"
#include "platform/render/internal/shadow_map.h"

namespace platform {

/// Draws what one camera sees into the current target: solid things front to back, the sky, the rest back to front.
class ViewPainter {
public:
    explicit ViewPainter(Gpu& gpu) : gpu_(gpu) {}

    /// `pixels` is the camera's part of the target. `shadows` may be null.
    void Paint(const Camera& camera, const std::vector<Renderer*>& renderers, const Rect& pixels,
               const ShadowMap* shadows, int frame);
    /// Adds lines or triangles to the view that was painted last.
    void PaintLoose(const Material& material, std::span<const Vector3> points, Color color, bool lines);

private:
    /// One sub-mesh to draw.
    struct Item {
        Drawable drawable;
        size_t subMesh = 0;
        const Material* material = nullptr;
        const Renderer* renderer = nullptr;  ///< Of a static batch, one of its members.
        const Matrix4* placement = nullptr;  ///< Null when the mesh is in world space.
        Bounds bounds;
        std::tuple<int, int, float, int, size_t> order;  ///< Queue, group, depth, age, sub-mesh.
    };

    void SetUpView(const Camera& camera);
    void SetUpLamps(const Camera& camera, ViewBlock& view);
    void Collect(const Camera& camera, const std::vector<Renderer*>& renderers, int frame);
    void AddSubMeshes(Renderer& renderer, StaticBatch* batch, const Camera& camera);
    void AddItem(Item item, const Camera& camera);
    void DrawItems(std::span<const Item> items);
    void DrawMerged(std::span<const Item> items);
    void DrawSky();
    /// Sets the program, textures, uniforms and state for an item.
    void Ready(const Item& item);
    unsigned BindLighting(const Item& item);
    Rect ScissorOf(const Item& item) const;

    Gpu& gpu_;
    std::vector<Item> items_;
    Mesh stream_;  ///< Rewritten for each merged or loose draw.
    std::optional<Texture> cloudNoise_;

    // Of the camera being painted.
    const Atmosphere* atmosphere_ = nullptr;
    const ShadowMap* shadows_ = nullptr;
    std::vector<const Light*> lamps_;
    Matrix4 worldToClip_{1};
    Rect pixels_;
    bool mirrored_ = false;
};

}  // namespace platform
