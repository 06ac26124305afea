#pragma once

#include "platform/render/renderer.h"

namespace platform {

/// A glow round a lamp that always faces the camera.
class LensFlare : public Renderer {
public:
    Color color = Color::White();
    /// Grows the glow, up to `kMaxBrightness`. Nothing shows at 0 or less, or when it is not a number.
    float brightness = 1;
    float size = 0.9f;  ///< Metres across at a brightness of 1.

    static constexpr float kMaxBrightness = 3;

    Bounds LocalBounds() const override;
    Drawable Prepare(const Camera& camera) override;

private:
    std::string_view DefaultMaterial() const override { return "Materials/Flare"; }
    bool IsInWorldSpace() const override { return true; }
    float Radius() const;

    Mesh quad_;
};

}  // namespace platform
