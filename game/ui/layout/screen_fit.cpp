/*
 * Waits for the GUI camera, works out its view in world units and hands that to Fit, which each
 * concrete component implements for its own target: a scale, a sprite's size or a collider's size.
 * Those derived from StretchAxesToScreen pass their result through Choose, so an axis that is
 * switched off keeps its present value. Some fit to the full height of the view and others to half
 * of it, by way of HalfHeight.
 */
#include "game/ui/layout/screen_fit.h"

#include "game/foundation/utils/util.h"
#include "game/ui/layout/placement_manager.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/sprites/sprite.h"

namespace game {
namespace {

Vector2 HalfHeight(Vector2 view) { return view.WithY(view.y / 2); }

Vector2 RendererSize(const Object& object) { return object.Get<Renderer>()->WorldBounds().Size().XY(); }

}  // namespace

void StretchToScreen::OnFirstFrame() {
    PlacementManager::Instance().WhenCameraLoaded(this, [this] {
        // Asked for again inside the callback, since there may have been no camera when the
        // waiting began.
        const auto camera = PlacementManager::Instance().Cam();
        Fit({Util::ScreenWorldWidth(camera), 2 * camera->orthographicSize});
    });
}

Vector2 StretchAxesToScreen::Choose(Vector2 fitted, Vector2 present) const {
    return {axisX ? fitted.x : present.x, axisY ? fitted.y : present.y};
}

void StretchBackgroundToScreen::OnFirstFrame() {
    // Must come before the base call, which runs Fit at once when the camera is already there, and
    // Fit reads this size.
    realSize = RendererSize(Owner());
    StretchToScreen::OnFirstFrame();
}

void StretchBackgroundToScreen::Fit(Vector2 view) {
    const Vector2 screen = HalfHeight(view);
    screenWorldWidth = screen.x;
    screenWorldHeigth = screen.y;
    // Positive when the background is too small. One that is 8 wide and 6 high in a view of 10 by
    // 8 is compared with 10 by 4: it is 2 too narrow, and the scale becomes 1 + 2 / 8 = 1.25.
    const float shortfall = -Min(realSize.x - screenWorldWidth, realSize.y - screenWorldHeigth);
    if (shortfall <= 0 || realSize.x <= 0) return;
    const float scale = 1 + shortfall / realSize.x;
    Owner().SetLocalScale({scale, scale, 1});
}

void StretchBorderToScreen::Fit(Vector2 view) {
    if (!boxCollider) boxCollider = Owner().Get<SpriteBorder>();
    // The margin is taken off both sides, hence twice, while still in units. Only then is the
    // result converted to pixels.
    boxCollider->size = Choose((view - margin * 2) * kPixelsPerUnit, boxCollider->size);
}

void StretchBoxColliderToScreen::Fit(Vector2 view) {
    if (!boxCollider) boxCollider = Owner().Get<BoxCollider>();
    boxCollider->SetSize(Vector3(Choose(view - margin * 2, boxCollider->Size().XY())));
}

void StretchColliderToScreen::Fit(Vector2 view) {
    BoxCollider& box = *Owner().Get<BoxCollider>();
    // Passes the present depth back in, so only width and height change.
    box.SetSize(Vector3(Choose(HalfHeight(view), box.Size().XY()), box.Size().z));
}

void StretchScaleToScreen::Fit(Vector2 view) {
    const Vector3 scale = Owner().LocalScale();
    const Vector2 size = RendererSize(Owner());
    const Vector2 wanted = HalfHeight(view) - margin * 2;
    Vector2 fitted = scale.XY();
    for (const int axis : {0, 1}) {
        // The size that the renderer would have at a local scale of 1. With a scale of 2 and a
        // width of 6 that is 3, so a wanted width of 9 gives a scale of 3. An axis scaled to zero
        // yields 0 here and keeps its scale.
        const float unscaled = scale[axis] == 0 ? 0 : size[axis] / scale[axis];
        // No scale gives a size to what has none: dividing by a zero size would make the scale infinite.
        if (unscaled != 0) fitted[axis] = wanted[axis] / unscaled;
    }
    Owner().SetLocalScale(Vector3(Choose(fitted, scale.XY()), scale.z));
}

REGISTER(StretchAxesToScreen, Component) { FIELDS(margin, axisX, axisY); }
REGISTER(StretchBackgroundToScreen, Component) {}
REGISTER(StretchBorderToScreen, StretchAxesToScreen) { FIELDS(boxCollider); }
REGISTER(StretchBoxColliderToScreen, StretchAxesToScreen) { FIELDS(boxCollider); }
REGISTER(StretchColliderToScreen, StretchAxesToScreen) {}
REGISTER(StretchScaleToScreen, StretchAxesToScreen) {}

}  // namespace game
