/*
 * Steps the camera through the configured views. `counter_` is the index of the current view, and
 * `init_` tells whether a press led to it. A new vehicle resets both, while presses and
 * `ChangeCamera` go through `ApplyView`, which also raises `OnToggled`.
 */
#include "game/input/driving/toggle_view.h"

#include "game/cameras/intro/intro_camera_animations.h"
#include "game/session/game_manager.h"

namespace game {
namespace {

bool IntroWillPlay() {
    const auto intro = IntroCameraAnimations::Instance();
    return intro && intro->ShouldShowIntro() && GameManager::Instance()->CurrentLevelSettings().enableIntroCameraAnim;
}

}  // namespace

void ToggleView::OnCreate() {
    ButtonCommand::OnCreate();
    if (const auto session = GameManager::Instance())
        session->VehicleLoaded.Subscribe(this, &ToggleView::HandleVehicleLoaded);
}

void ToggleView::HandleVehicleLoaded() {
    init_ = false;
    counter_ = 0;
    if (views.empty()) return;
    CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    const ViewType& view = views.front();
    cameras.ChangeCameraType(view.cameraType);
    // When an intro is about to play, only the camera type is set and the position is left alone.
    if (view.cameraType == CameraType::Outside && !IntroWillPlay()) cameras.SetCameraPosition(view.cameraPosition);
}

void ToggleView::HandlePressed(Button&) {
    if (views.empty()) return;
    const CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    const bool turnedByHand = cameras.CurrentCameraPosition() == RelativeCameraPosition::Free &&
                              cameras.CurrentCamType() != CameraType::Cabin;
    // The first press after a new vehicle or `ChangeCamera` always steps on, even from a free
    // camera. With three views the index runs 0, 1, 2, 0. Later, a camera turned by hand keeps the
    // index, so the same view is applied again.
    if (!init_ || !turnedByHand) counter_ = (counter_ + 1) % static_cast<int>(views.size());
    init_ = true;
    ApplyView();
}

void ToggleView::ChangeCamera(CameraType, RelativeCameraPosition cameraPosition) {
    if (views.empty()) return;
    // Runs to the end, so the last match wins; without a match the index stays.
    for (int i = 0; i < std::ssize(views); ++i) {
        if (views[i].cameraPosition == cameraPosition) counter_ = i;
    }
    init_ = false;
    ApplyView();
}

void ToggleView::ApplyView() {
    CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    const ViewType& view = At(views, counter_);
    cameras.ChangeCameraType(view.cameraType);
    if (view.cameraType == CameraType::Outside) cameras.SetCameraPosition(view.cameraPosition);
    OnToggled.Raise(view.cameraType);
}

REGISTER(ViewType) { FIELDS(cameraType, cameraPosition); }
REGISTER(ToggleView, ButtonCommand) { FIELDS(views).Named("Vorsa.UI.HUD.ToggleView"); }

}  // namespace game
