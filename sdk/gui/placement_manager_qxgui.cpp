/*
 * Answers where the SDK's camera looks and where its view ends, and switches fog off while one
 * camera draws.
 */
#include "sdk/gui/placement_manager_qxgui.h"

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/screen.h"
#include "sdk/gui/drag_observer_qxgui.h"

namespace sdk {

PlacementManagerQXGUI& PlacementManagerQXGUI::Instance() {
    static RunLocal<PlacementManagerQXGUI> instance;
    return *instance;
}

Ref<Camera> PlacementManagerQXGUI::Cam() const {
    const auto observer = DragObserverQXGUI::Instance();
    return observer ? observer->Cam() : Camera::Main();
}

// The orthographic size is half the height: aspect 1.5 and size 4 give (6, 4).
Vector2 PlacementManagerQXGUI::HalfView() const { return Vector2(Screen::Aspect(), 1) * Cam()->orthographicSize; }

Vector2 PlacementManagerQXGUI::ScreenWorldSize() {
    // Zero means not measured yet. Later changes of the camera or screen do not alter the stored
    // size, while HalfView follows them.
    if (screenWorldSize_ == Vector2::Zero()) screenWorldSize_ = HalfView() * 2;
    return screenWorldSize_;
}

Vector3 PlacementManagerQXGUI::TransformPoint(Vector3 localPosition) const {
    return Cam()->Owner().TransformPoint(localPosition);
}

ScreenEdges PlacementManagerQXGUI::Edges(bool localPosition) const {
    // With the camera at x 10 and a half width of 6, the right edge is 16 in the world and 6
    // locally.
    return {localPosition ? Vector2::Zero() : Cam()->Owner().Position().XY(), HalfView()};
}

// The former value is kept, so a scene without fog stays without it.
void DisableFogPerCamera::OnPreRender() { revertFogState_ = std::exchange(LightingSettings::Current().fog, false); }

void DisableFogPerCamera::OnPostRender() { LightingSettings::Current().fog = revertFogState_; }

REGISTER(DisableFogPerCamera, Component) {}

}  // namespace sdk
