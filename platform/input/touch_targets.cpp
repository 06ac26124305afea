/*
 * Finds what a finger at a screen point would touch, and the reverse: where a finger must go to
 * touch a given object. AimAt takes the object's first touchable area, clips it to the screen and
 * tries several points in it. Each try asks TouchedAt what is in front there, so aiming and
 * touching follow the same rules. Which layers count as GUI comes from the touchLayers of the
 * input settings, shared through InputState.
 */
#include "platform/input/touch_targets.h"

#include "platform/canvas/canvas.h"
#include "platform/input/internal/input_state.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace platform {
namespace {

using Problem = TouchAim::Problem;

/// Where in an area a finger tries to land, as shares of its size from its middle.
constexpr Vector2 kTries[] = {{0, 0},        {0, 0.3f},    {0, -0.3f},     {-0.3f, 0},   {0.3f, 0},
                              {-0.4f, 0.4f}, {0.4f, 0.4f}, {-0.4f, -0.4f}, {0.4f, -0.4f}};

std::vector<Ref<Camera>> ScreenCamerasFrontToBack() {
    std::vector<Ref<Camera>> cameras = Camera::All();
    // A camera with a target draws into that and not onto the screen, so no finger can reach
    // through it.
    std::erase_if(cameras, [](const Ref<Camera>& camera) { return camera->target != nullptr; });
    std::ranges::reverse(cameras);
    return cameras;
}

/// The GUI layers that are touched through a camera.
LayerMask TouchedThrough(const Camera& camera) {
    LayerMask touched;
    for (LayerMask gui : InputState::Instance().settings->touchLayers) {
        // Only an orthographic camera passes touches on. One shared layer is enough to bring in
        // the whole mask.
        if (camera.orthographic && (gui & camera.cullingMask).bits != 0) touched = touched | gui;
    }
    return touched;
}

bool TakesTouches(const Collider& collider) {
    const Ref<TouchReceiver> receiver = collider.Owner().Get<TouchReceiver>();
    // A collider without a receiver takes touches as long as it is enabled.
    return collider.IsEnabled() && (!receiver || receiver->TakesTouches());
}

std::optional<Rect> ScreenArea(const Collider& collider) {
    const std::vector<Ref<Camera>> cameras = ScreenCamerasFrontToBack();
    const int layer = collider.Owner().Layer();
    // A camera that touches go through is preferred. The second search serves things of the world,
    // whose layer is in no touch mask but which some camera still shows.
    auto camera =
        std::ranges::find_if(cameras, [&](const auto& each) { return TouchedThrough(*each).Contains(layer); });
    if (camera == cameras.end()) {
        camera = std::ranges::find_if(cameras, [&](const auto& each) { return each->cullingMask.Contains(layer); });
    }
    if (camera == cameras.end()) return std::nullopt;

    const Bounds bounds = collider.WorldBounds();
    const Vector3 a = (*camera)->WorldToScreenPoint(bounds.Min()), b = (*camera)->WorldToScreenPoint(bounds.Max());
    // Given up when both corners lie behind the camera; one in front is enough to go on.
    if (Max(a.z, b.z) < 0) return std::nullopt;
    // Sorted again on the screen, since a turned camera can put the corner of the world minimum to
    // the right of the other.
    return Rect::FromMinMax(Min(a.XY(), b.XY()), Max(a.XY(), b.XY()));
}

std::optional<Rect> FirstTouchableArea(const Object& object, bool& isGui) {
    for (const Ref<Object>& part : object.Subtree()) {
        const Ref<canvas::Element> element = part->Get<canvas::Element>();
        const Ref<canvas::Graphic> graphic = part->Get<canvas::Graphic>();
        // Set before the graphic is checked, as a canvas graphic is GUI whatever its layer; a
        // collider decides it anew below. It means nothing when no area is found.
        isGui = true;
        if (element && graphic && graphic->IsEnabled() && graphic->blocksPointer) return element->ScreenRect();

        const Ref<Collider> collider = part->Get<Collider>();
        if (!collider || !TakesTouches(*collider)) continue;
        isGui = std::ranges::any_of(InputState::Instance().settings->touchLayers,
                                    [&](LayerMask gui) { return gui.Contains(part->Layer()); });
        if (const std::optional<Rect> area = ScreenArea(*collider)) return area;
    }
    return std::nullopt;
}

/// A thing of the world is reached wherever no GUI is in front of it.
TouchAim TryAt(const Object& object, bool isGui, Vector2 point) {
    if (Input::IsCovered(point)) return {Problem::Covered, point};
    const Ref<Object> touched = TouchedAt(point);
    if (touched)
        return touched->IsWithin(object) ? TouchAim{Problem::None, point} : TouchAim{Problem::Covered, point, touched};
    // TouchedAt sees GUI alone, so finding nothing means a clear view for a thing of the world,
    // but a miss for a GUI control.
    return {isGui ? Problem::Untouchable : Problem::None, point};
}

/// A control whose collider is off can still be worked through a parent that takes the touches for it.
TouchAim AimThroughParent(const Object& object) {
    const Ref<Collider> collider = object.Get<Collider>();
    const Ref<TouchReceiver> receiver = object.Get<TouchReceiver>();
    const auto area = collider && receiver && receiver->TakesTouches() ? ScreenArea(*collider) : std::nullopt;
    // Only the middle is tried, and the direct parent itself has to be what is touched there.
    if (area && object.Parent() && TouchedAt(area->Center()) == object.Parent()) return {Problem::None, area->Center()};
    return {Problem::Untouchable};
}

}  // namespace

Ref<Object> TouchedAt(Vector2 point) {
    // Canvas graphics come before all colliders, whatever camera those are seen through.
    if (const Ref<Object> graphic = canvas::Canvas::ObjectAt(point)) return graphic;
    for (const Ref<Camera>& camera : ScreenCamerasFrontToBack()) {
        const LayerMask layers = TouchedThrough(*camera);
        if (layers.bits == 0 || !camera->PixelRect().Contains(point)) continue;
        for (const CastHit& hit :
             Physics::RaycastAll(camera->ScreenPointToRay(point), camera->farClip, layers, Triggers::Include)) {
            // A collider that does not take touches lets the finger through to the next hit, and
            // after the last hit to the next camera.
            if (TakesTouches(*hit.collider)) return hit.collider->Owner();
        }
    }
    return nullptr;
}

TouchAim AimAt(const Object& object) {
    if (!object.IsActive()) return {Problem::Hidden};
    bool isGui = false;
    const std::optional<Rect> area = FirstTouchableArea(object, isGui);
    if (!area) return AimThroughParent(object);
    const Rect screen(Vector2(), Screen::Size());
    if (!area->Overlaps(screen)) return {Problem::OffScreen, area->Center()};

    // Aims within the part that can be seen: an area from -100 to 100 becomes 0 to 100, with its
    // middle at 50 and not at the screen's edge.
    const Rect visible = Rect::FromMinMax(Max(area->Min(), screen.Min()), Min(area->Max(), screen.Max()));
    for (Vector2 offset : kTries) {
        // With a visible width of 100, the offset 0.3 lands 30 pixels right of the middle.
        if (const TouchAim aim = TryAt(object, isGui, visible.Center() + offset * visible.Size())) return aim;
    }
    // All tries failed, so the answer gives the reason that holds at the middle.
    return TryAt(object, isGui, visible.Center());
}

}  // namespace platform
