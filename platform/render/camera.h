#pragma once

#include <memory>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/render/texture.h"
#include "platform/scene/layers.h"
#include "platform/scene/object.h"

namespace platform {

/// What a camera draws over.
enum class ClearMode : uint8_t { Sky, SolidColor, DepthOnly, Nothing };

/// Draws what lies along its object's +z axis, each frame while it is enabled. The components beside it get
/// `OnPreCull`, `OnPreRender` and `OnPostRender`. Orthographic cameras show no haze and no shadows.
class Camera : public Component {
public:
    float fieldOfView = 60;  ///< Vertical, in degrees.
    bool orthographic = false;
    float orthographicSize = 5;  ///< Half the height of the view.
    float nearClip = 0.3f, farClip = 1000;
    float fixedAspect = 0;  ///< Width over height; 0 follows the viewport.
    bool mirrored = false;  ///< Swaps left and right. Front faces stay front faces.

    float depth = 0;  ///< Lower is drawn first. Cameras with a `target` come before all others.
    ClearMode clearMode = ClearMode::Sky;
    Color backgroundColor = Color::Black();  ///< For `SolidColor`.
    LayerMask cullingMask = LayerMask::Everything();
    /// By layer, the depth beyond which its renderers are left out. 0, or no entry, is `farClip`.
    std::vector<float> layerCullDistances;
    bool shadows = true;
    Rect viewport{0, 0, 1, 1};        ///< The share of the screen or target, from the bottom left.
    std::shared_ptr<Texture> target;  ///< A render target to draw into instead of the screen.

    /// The enabled cameras, in drawing order.
    static std::vector<Ref<Camera>> All();
    /// The first of them with the tag "MainCamera".
    static Ref<Camera> Main();

    /// The viewport in pixels.
    Rect PixelRect() const;
    float Aspect() const;
    Matrix4 WorldToView() const;
    Matrix4 Projection() const;
    Matrix4 WorldToClip() const { return Projection() * WorldToView(); }

    // Screen points are pixels and viewport points 0..1, from the bottom left; z is the depth in front of the camera.
    Vector3 WorldToViewportPoint(Vector3 point) const;
    Vector3 ViewportToWorldPoint(Vector3 point) const;
    Vector3 ScreenToViewportPoint(Vector3 point) const;
    Vector3 ViewportToScreenPoint(Vector3 point) const;
    Vector3 WorldToScreenPoint(Vector3 point) const { return ViewportToScreenPoint(WorldToViewportPoint(point)); }
    Vector3 ScreenToWorldPoint(Vector3 point) const { return ViewportToWorldPoint(ScreenToViewportPoint(point)); }
    /// Starts on the near plane.
    Ray ScreenPointToRay(Vector2 point) const;

private:
    void OnEnable() override;
    void OnDisable() override;
    /// Half the width and height of the view at a depth; the width is negative when mirrored.
    Vector2 HalfViewAt(float viewDepth) const;
};

}  // namespace platform
