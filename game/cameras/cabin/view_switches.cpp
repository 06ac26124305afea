/*
 * Shows or hides objects by the type of the current camera. The components subscribe to the camera
 * settings' events when they are created, and what needs a session waits until it is ready. Two of
 * them act on announced changes alone, while the others also bring the object up to date at other
 * moments, such as a vehicle load or being enabled.
 */
#include "game/cameras/cabin/view_switches.h"

#include "game/cameras/camera_settings_manager.h"
#include "game/cameras/settings/vehicle_settings_manager.h"
#include "game/session/game_manager.h"

namespace game {

void HideElementInCabin::OnCreate() {
    CameraSettingsManager::Instance().cameraTypeChange.Subscribe(
        this, [this](CameraType type) { Owner().SetActive(type != CameraType::Cabin); });
}

void DisableInCabin::OnCreate() {
    CameraSettingsManager::Instance().cameraTypeChange.Subscribe(
        this, [this](CameraType type) { Owner().SetActive(type != CameraType::Cabin); });
}

void ShowElementWithCameraType::OnCreate() {
    GameManager::WhenReady(this, [this](GameManager&) {
        CameraSettingsManager& cameras = CameraSettingsManager::Instance();
        cameras.CameraPositionChanged.Subscribe(this, [this](RelativeCameraPosition, CameraType type) { Apply(type); });
        Apply(cameras.CurrentCamType());
    });
}

void ShowElementWithCameraType::OnEnable() { Apply(CameraSettingsManager::Instance().CurrentCamType()); }

void ShowElementWithCameraType::Apply(CameraType type) {
    // The type is stored before `SetActive`, so an `OnEnable` that this sets off finds no change
    // and stops there. The first call acts in any case, as nothing is stored yet. With
    // `stateWithCamera` false and `cameraType` Outside, the outside view gives true == false,
    // hidden, and the cabin false == false, shown.
    if (std::exchange(lastCameraType_, type) != type) Owner().SetActive((type == cameraType) == stateWithCamera);
}

void EnableInCabView::OnCreate() {
    CameraSettingsManager::Instance().CameraPositionChanged.Subscribe(this, &EnableInCabView::HandleCameraChanged);
    GameManager::WhenReady(
        this, [this](GameManager& session) { session.VehicleLoaded.Subscribe(this, &EnableInCabView::Refresh); });
}

void EnableInCabView::SetForceMirrorOff(bool off) {
    // Refreshes just when an earlier true is taken back; setting true, or false twice, leaves the
    // object alone.
    if (std::exchange(mirrorOff_, off) && !off) Refresh();
}

bool EnableInCabView::MirrorsDue() const {
    return !mirrorOff_ && VehicleSettingsManager::Instance().CurrentVehicleSettings().cameraSettings.useMirrors;
}

void EnableInCabView::Refresh() {
    Owner().SetActive(MirrorsDue() && CameraSettingsManager::Instance().CurrentCamType() == CameraType::Cabin);
}

// While the mirrors are off, whoever switched them off keeps the object as it is.
void EnableInCabView::HandleCameraChanged(RelativeCameraPosition, CameraType type) {
    if (MirrorsDue()) Owner().SetActive(type == CameraType::Cabin);
}

REGISTER(HideElementInCabin, Component) {}
REGISTER(DisableInCabin, Component) {}
REGISTER(ShowElementWithCameraType, Component) { FIELDS(cameraType, stateWithCamera); }
REGISTER(EnableInCabView, Component) {}

}  // namespace game
