/*
 * Draws a glow as a single quad, rebuilt in `Prepare` to face the camera it is given. The radius
 * that follows from size and brightness decides both the quad and the bounds.
 */
#include "platform/render/lens_flare.h"

#include "platform/reflect/register.h"
#include "platform/render/camera.h"

namespace platform {

// The root makes the area grow in step with brightness: at size 0.9 the radius is 0.45 for
// brightness 1 and about 0.78 for 3.
float LensFlare::Radius() const { return brightness > 0 ? size / 2 * std::sqrt(Min(brightness, kMaxBrightness)) : 0; }

Bounds LensFlare::LocalBounds() const { return {Owner().Position(), Vector3::One() * (2 * Radius())}; }

Drawable LensFlare::Prepare(const Camera& camera) {
    const float radius = Radius();
    if (radius <= 0) return {};
    // Brought forward, so that the surface which carries the lamp does not cut the glow in half.
    const Vector3 toEye = (camera.Owner().Position() - Owner().Position()).Normalized();
    const Vector3 center = Owner().Position() + toEye * (radius * 0.7f);
    const Vector3 x = camera.Owner().Right() * radius, y = camera.Owner().Up() * radius;
    MeshData& data = quad_.Edit();
    data.Clear();
    // Below a brightness of 1 the glow fades as well as shrinks; above it only the size changes.
    data.AddQuad({center - x - y, center - x + y, center + x + y, center + x - y},
                 color.WithAlpha(color.a * Clamp01(brightness)));
    return {.mesh = &quad_, .batched = true};
}

REGISTER(LensFlare, Renderer) { FIELDS(color, brightness, size); }

}  // namespace platform
