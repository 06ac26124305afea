/*
 * Places and clips flat renderers and keeps their meshes from one drawing to the next. Prepare
 * asks the derived class for its tint, leaves early when nothing would show, and calls Build again
 * when the scale or the derived class's settings have changed.
 */
#include "platform/sprites/sprite_plane.h"

#include "platform/reflect/register.h"

namespace platform {
namespace {

Rect Flatten(const Bounds& bounds) { return {bounds.Min().XY(), bounds.Size().XY()}; }

}  // namespace

void ClippingRectangle::AddPlane(SpritePlane& plane) { plane.clipping_ = this; }

Rect ClippingRectangle::WorldRect() const {
    return Flatten(Bounds({-offset.x, offset.y, 0}, {width, height, 0}).Transformed(Owner().LocalToWorld()));
}

void ClippingRectangle::OnCreate() {
    if (!clipsChildren) return;
    for (const Ref<SpritePlane>& plane : Owner().GetAllInChildren<SpritePlane>(Include::Inactive)) AddPlane(*plane);
}

Bounds SpritePlane::LocalBounds() const {
    const Rect box = PixelBox();
    // A negative scale mirrors the box, so the size needs Abs: 50 pixels at a scale of -2 are 10
    // units wide.
    return {Vector3(box.Center() * scale / kPixelsPerUnit), Vector3(Abs(box.Size() * scale) / kPixelsPerUnit)};
}

Drawable SpritePlane::Prepare(const Camera&) {
    const Color tint = Tint();
    if (tint.a <= 0) return {};
    std::optional<Rect> clip;
    if (clipping_ && clipping_->IsEnabled()) {
        clip = clipping_->WorldRect();
        if (!clip->Overlaps(Flatten(WorldBounds()))) return {};
    }

    // The scale is worked into the positions below, so a new one needs a new mesh. Before the
    // first build `builtScale_` is empty and differs from any scale.
    if (builtScale_ != scale || IsStale()) {
        builtScale_ = scale;
        MeshData& data = mesh_.Edit();
        data.Clear();
        texture_ = Build(data);
        for (Vector3& position : data.positions) position *= Vector3(scale / kPixelsPerUnit);
    }
    if (mesh_.VertexCount() == 0) return {};
    return {.mesh = &mesh_, .tint = tint, .texture = texture_.get(), .clip = clip, .batched = true};
}

REGISTER(ClippingRectangle, Component) { FIELDS(offset, width, height, clipsChildren); }
REGISTER(SpritePlane, Renderer) { FIELDS(anchor, scale); }

}  // namespace platform
