/*
 * Answers questions about the GUI camera's view and passes edge placement on to ScreenEdges, which
 * it builds from the camera's position and half its view. The camera comes from the touch
 * dispatcher when there is one, and from the main camera otherwise. RegisterGUICamera supplies the
 * dispatcher's camera, and the dispatcher's event is raised again here as CameraLoaded for those
 * that wait.
 */
#include "game/ui/layout/placement_manager.h"

#include "game/ui/touch/drag_observer.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace game {

PlacementManager& PlacementManager::Instance() {
    static RunLocal<PlacementManager> instance;
    return *instance;
}

PlacementManager::PlacementManager() {
    DragObserver::CameraAssigned->Subscribe(this, [this] { CameraLoaded.Raise(); });
}

Ref<Camera> PlacementManager::Cam() const {
    const auto observer = DragObserver::Instance();
    return observer ? observer->Cam() : Camera::Main();
}

void PlacementManager::WhenCameraLoaded(Referable* waiter, std::function<void()> action) {
    // With a camera present the action runs before this call returns, so callers must have their
    // own state ready first.
    if (Cam()) return action();
    CameraLoaded.Subscribe(waiter, [this, waiter, action = std::move(action)] {
        // Unsubscribing before the action keeps it from running again when a camera is assigned
        // later.
        CameraLoaded.UnsubscribeAll(waiter);
        action();
    });
}

float PlacementManager::ScreenWidth() { return Max(Screen::Size().x, Screen::Size().y); }

float PlacementManager::ScreenHeight() { return Min(Screen::Size().x, Screen::Size().y); }

Vector2 PlacementManager::ScreenWorldSize() {
    // Needs a camera on the first call. The result is then kept, so later changes to the camera's
    // size or the screen do not reach it, whereas HalfView works them out afresh.
    if (!screenWorldSizeRead_) {
        // The orthographic size is half the visible height. A size of 5 on a screen of 2000 by
        // 1000 pixels gives a height of 10 and a width of 20.
        const float height = 2 * Cam()->orthographicSize;
        screenWorldSize_ = Vector2(height * ScreenWidth() / ScreenHeight(), height);
        screenWorldSizeRead_ = true;
    }
    return screenWorldSize_;
}

Vector3 PlacementManager::GetScreenEdgePosition(ScreenEdgePosition edge, const Object& object, Vector3 originPosition,
                                                const Bounds& bounds, Vector2 margin, bool localPosition,
                                                bool insideScreen) const {
    return Edges(localPosition).PositionAt(edge, object, originPosition, bounds, margin, insideScreen);
}

Vector3 PlacementManager::SetScreenEdgePosition(ScreenEdgePosition edge, Object& object, const Bounds& bounds,
                                                Vector2 margin, bool localPosition) const {
    return Edges(localPosition).PlaceAt(edge, object, bounds, margin, localPosition);
}

Vector3 PlacementManager::TransformPoint(Vector3 localPosition) const {
    return Cam()->Owner().TransformPoint(localPosition);
}

Vector2 PlacementManager::HalfView() const {
    const float size = Cam()->orthographicSize;
    return Vector2(size * ScreenWidth() / ScreenHeight(), size);
}

// Local positions are measured from mid-screen, so the centre is zero. World positions need the
// place where the camera stands now.
ScreenEdges PlacementManager::Edges(bool localPosition) const {
    return {localPosition ? Vector2::Zero() : Cam()->Owner().Position().XY(), HalfView()};
}

void RegisterGUICamera::OnCreate() {
    // A dispatcher that was loaded first has announced itself already; waiting for it would leave the GUI without
    // a camera, and without touches.
    if (DragObserver::Instance()) return Register();
    DragObserver::InstanceLoaded->Subscribe(this, &RegisterGUICamera::Register);
}

void RegisterGUICamera::Register() {
    // Once registered, this camera must not answer again when another dispatcher announces itself.
    DragObserver::InstanceLoaded->Unsubscribe(this, &RegisterGUICamera::Register);
    const auto observer = DragObserver::Instance();
    if (Owner().SceneName() != observer->Owner().SceneName()) {
        // By way of the dispatcher's object into its scene, so that the two are unloaded together.
        Owner().SetParent(observer->Owner());
        Owner().SetParent(nullptr);
    }
    observer->SetCam(Owner().Get<Camera>());
}

REGISTER(RegisterGUICamera, Component) {}

}  // namespace game
