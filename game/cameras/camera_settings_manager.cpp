/*
 * Decides whether the outside or the cabin camera is on, and hands the outside rig its angles,
 * distance and target. Rigs register themselves, and a loaded vehicle then sets up the position
 * buttons and the starting view, at once or after an intro flight. From there a button press sets
 * the type and, for an outside view, fetches the vehicle's setting for that side and writes it to
 * the rig, which glides there by its own smoothing. A rig has to be registered before the vehicle
 * loads, or the setup is skipped.
 */
#include "game/cameras/camera_settings_manager.h"

#include "game/cameras/intro/intro_camera_animations.h"
#include "game/cameras/settings/vehicle_settings_manager.h"
#include "game/goals/route/bus_stop.h"
#include "game/goals/route/waypoint_manager.h"
#include "game/input/player_input.h"
#include "game/session/game_manager.h"
#include "game/vehicles/trailer.h"
#include "game/vehicles/vehicle.h"

namespace game {
namespace {

using enum RelativeCameraPosition;

/// Between the vehicle's farthest corner and the nearest that the camera may come.
constexpr float kClearance = 0.5f;

const CarCameraSettings& CurrentSettings() {
    return VehicleSettingsManager::Instance().CurrentVehicleSettings().cameraSettings;
}

// `Cabin`, `Trailer` and `BusStop` have no sensor. Their empty result equals no sensor's position,
// so the search in `SelectCameraTarget` finds nothing and ends at the vehicle itself.
std::optional<RelativeCameraPosition> SensorOf(CameraTarget target) {
    switch (target) {
        case CameraTarget::SensorCenter: return Center;
        case CameraTarget::SensorFront: return Front;
        case CameraTarget::SensorBack: return Back;
        case CameraTarget::SensorLeft: return Left;
        case CameraTarget::SensorRight: return Right;
        case CameraTarget::SensorBonnet: return Bonnet;
        default: return std::nullopt;
    }
}

// Swaps the plain sides alone: a combination such as Back with Left (1 + 8 = 9) comes back
// unchanged.
RelativeCameraPosition Mirrored(RelativeCameraPosition position) {
    return position == Left ? Right : position == Right ? Left : position;
}

/// Of the box's largest face.
float HalfDiagonal(const Bounds& bounds) {
    const Vector3 half = bounds.extents;
    std::array sides{half.x, half.y, half.z};
    // Ascending, so the last two are the larger ones. Extents of 1.25, 1.5 and 6 give hypot(1.5,
    // 6) = 6.18, and with the clearance a `distanceMin` of 6.68.
    std::ranges::sort(sides);
    return std::hypot(sides[1], sides[2]);
}

}  // namespace

CameraSettingsManager& CameraSettingsManager::Instance() {
    static RunLocal<CameraSettingsManager> instance;
    return *instance;
}

CameraSettingsManager::CameraSettingsManager() {
    // Covers both orders of creation: the event catches sessions that start later, and the direct
    // call joins one that is already there. `Init` does nothing while there is none.
    GameManager::InstanceInit->Subscribe(this, &CameraSettingsManager::Init);
    Init();
}

void CameraSettingsManager::Init() {
    const Ref<GameManager> session = GameManager::Instance();
    if (!session) return;
    session->VehicleLoaded.SubscribeUnique(this, &CameraSettingsManager::HandleVehicleLoaded);
    // Resets the stored view, so that one kept at a bus stop of an earlier session is not carried
    // into this one.
    lastOutsideCameraSettings = OutsideCameraSetting(Back);
}

void CameraSettingsManager::RegisterCarCam(Ref<CarCameras> camera) {
    // Removing the rig before it is added again keeps the list free of duplicates: a second
    // registration just moves it to the end. Empty entries go too, which the loop below relies on,
    // as it tests none.
    std::erase_if(rigs_, [&camera](const Ref<CarCameras>& rig) { return !rig || rig == camera; });
    for (const Ref<CarCameras>& rig : rigs_) rig->Owner().SetActive(false);
    if (camera) rigs_.push_back(camera);
    carCamera_ = camera;
}

void CameraSettingsManager::UnregisterCarCam(const CarCameras& camera) {
    std::erase_if(rigs_, [&camera](const Ref<CarCameras>& rig) { return !rig || rig == &camera; });
    // A rig that was set aside leaves the list without touching the view. With A and then B
    // registered, destroying A keeps B on, while destroying B brings A back.
    if (carCamera_.Get() != &camera) return;
    carCamera_ = rigs_.empty() ? Ref<CarCameras>() : rigs_.back();
    if (carCamera_) carCamera_->Owner().SetActive(true);
}

// An intro flight has the camera to itself until it ends.
void CameraSettingsManager::HandleVehicleLoaded() {
    // `InitSettings` uses the rig without a test, so this check has to come before both ways to
    // it.
    if (!carCamera_) return;
    if (const Ref<IntroCameraAnimations> intro = IntroCameraAnimations::Instance()) {
        intro->IntroCameraAnimationFinished.SubscribeUnique(this, &CameraSettingsManager::HandleIntroFinished);
    } else {
        InitButtonEvents();
    }
}

void CameraSettingsManager::HandleIntroFinished() {
    // Keeps another flight from resetting the view, until the next vehicle load subscribes again.
    IntroCameraAnimations::Instance()->IntroCameraAnimationFinished.UnsubscribeAll(this);
    InitButtonEvents();
}

void CameraSettingsManager::InitButtonEvents() {
    for (const Ref<CameraPositionCommand>& command : Find::All<CameraPositionCommand>()) {
        command->button->StateChange.SubscribeUnique(this, &CameraSettingsManager::HandleButtonStateChange);
        buttons_.Set(command->cameraPosition, command);
    }
    // Comes after the loop because it presses the `Back` button through `buttons_`. With the map
    // still empty, the view would become `Free` instead.
    InitSettings();
}

void CameraSettingsManager::InitSettings() {
    SetOutsideCameraPosition(Back);
    // These limits bound `SetDistance` and the trailing. `SetCameraParameters` writes a setting's
    // distance as it is, without clamping it to them.
    carCamera_->distanceMin = HalfDiagonal(GameManager::Instance()->GetVehicleSize().totalBounds) + kClearance;
    carCamera_->distanceMax = CurrentSettings().outsideMaxDistance;
    // While an intro object exists the rig is not snapped, but glides from wherever it stands to
    // the starting view.
    if (!IntroCameraAnimations::Instance()) carCamera_->SetInPlaceImmediately();
    SetCameraType(CameraType::Outside);
}

void CameraSettingsManager::HandleButtonStateChange(bool state, SwitchButton& button) {
    // A button that goes off needs no action, since the view is changed by the one that goes on.
    if (!state) return;
    const Ref<CameraPositionCommand> command = button.Owner().GetInParents<CameraPositionCommand>();
    currentPosition_ = command->cameraPosition;
    SetCameraType(command->cameraType);
    // May replace `currentPosition_`, so the event has to follow it: under reverse steering a
    // press on `Left` is announced as `Right`. A cabin button has its position recorded, but
    // leaves the rig's settings alone.
    if (command->cameraType == CameraType::Outside) SetCameraPosition(currentPosition_);
    CameraPositionChanged.Raise(currentPosition_, currentType_);
}

// Goes by the recorded type, not by which camera is enabled. After a bare `SetCurrentCamType` the
// two can differ.
Ref<Camera> CameraSettingsManager::GetCurrentCamera() const {
    if (currentType_ == CameraType::Cabin) return cabCamera_;
    if (currentType_ != CameraType::Outside) return {};
    return carCamera_ ? carCamera_->camera : Ref<Camera>();
}

void CameraSettingsManager::SetCurrentCamType(CameraType type) {
    currentType_ = type;
    cameraTypeChange.Raise(type);
}

void CameraSettingsManager::SetCameraType(CameraType cameraType) {
    if (cameraType == CameraType::Outside || cameraType == CameraType::Cabin) {
        if (carCamera_) carCamera_->camera->SetEnabled(cameraType == CameraType::Outside);
        if (cabCamera_) cabCamera_->SetEnabled(cameraType == CameraType::Cabin);
    }
    // Last, so that listeners of `cameraTypeChange` find the cameras already switched.
    SetCurrentCamType(cameraType);
}

void CameraSettingsManager::ChangeCameraType(CameraType cameraType) {
    SetCameraType(cameraType);
    CameraPositionChanged.Raise(Back, cameraType);
}

void CameraSettingsManager::SetCameraPosition(RelativeCameraPosition position) {
    if (position == Free) return SetFreeMoveMode();
    // The mirrored side is what gets stored, so do not feed `CurrentCameraPosition()` back in:
    // under reverse steering `Left` becomes `Right`, and a second pass turns it into `Left` again.
    currentPosition_ = PlayerInput::Instance().ReverseSteering() ? Mirrored(position) : position;
    SetCameraParameters(CurrentSettings().GetFirstOrDefaultOutsideCameraSetting(currentPosition_));
}

void CameraSettingsManager::SetOutsideCameraPosition(RelativeCameraPosition position) {
    currentPosition_ = position;
    SetButtonState();
}

void CameraSettingsManager::ForceCameraPosition(OutsideCameraSetting cameraSetting) {
    SetOutsideCameraPosition(cameraSetting.relativePosition);
    // Has to come second: pressing the button applies the vehicle's own setting for that side, and
    // a missing button puts the target at the centre. Both are overwritten here.
    SetCameraParameters(cameraSetting);
}

void CameraSettingsManager::SetButtonState() {
    const Ref<CameraPositionCommand> command = buttons_.GetOr(currentPosition_, nullptr);
    if (!command) return SetFreeMoveMode();
    command->button->defaultState = true;
    command->button->SetState(true);
}

void CameraSettingsManager::SetFreeMoveMode() {
    // When locked, the position stays as the caller last set it, even if no button belongs to it.
    if (isInLockedState) return;
    currentPosition_ = Free;
    const Ref<Object> center = SelectCameraTarget(CameraTarget::SensorCenter);
    // The target falls back to the vehicle, so it is absent just when there is no session or
    // vehicle. The position already reads `Free` by then.
    if (!center || !carCamera_) return;
    carCamera_->target = center;

    // In the cabin the lit button may be the cabin's own, so it stays lit.
    if (cabCamera_ && cabCamera_->IsEnabled()) return;
    for (const auto& [position, command] : buttons_) {
        // Puts out the first lit button and stops there, without an event, as the view has already
        // been changed.
        if (command && command->button->State()) return command->button->SetStateWithoutEvent(false);
    }
}

void CameraSettingsManager::SetCameraParameters(const OutsideCameraSetting& cameraSetting) {
    if (!carCamera_) return;
    carCamera_->yawAngle = cameraSetting.yawAngle;
    carCamera_->distance = cameraSetting.distance;
    carCamera_->pitchAngle = cameraSetting.pitchAngle;
    carCamera_->target = SelectCameraTarget(cameraSetting.target);
    carCamera_->OnDistanceChanged(true);
}

void CameraSettingsManager::SetCameraForBusStop() {
    const Ref<WaypointManager> route = WaypointManager::Instance();
    const Ref<BusStop> stop = route ? route->ActiveWaypoint().As<BusStop>() : Ref<BusStop>();
    if (!carCamera_ || !stop) return;
    // Angles and distance are saved, but the target and the side in `lastOutsideCameraSettings`
    // stay as they were. Call this once per stop: a second call would save the stop's own angles
    // over the player's view.
    lastOutsideCameraSettings.yawAngle = carCamera_->yawAngle;
    lastOutsideCameraSettings.distance = carCamera_->distance;
    lastOutsideCameraSettings.pitchAngle = carCamera_->pitchAngle;
    carCamera_->yawAngle = stop->busOutsideCameraYaw;
    carCamera_->distance = stop->busOutsideCameraDistance;
    carCamera_->pitchAngle = stop->busOutsideCameraPich;
    carCamera_->target = SelectCameraTarget(CameraTarget::BusStop);
    carCamera_->OnDistanceChanged(true);
}

// Tries the most specific point first and falls through when it is missing: a stop without
// `CamPos`, a trailer that is not there or a sensor that the vehicle lacks all end at the vehicle.
Ref<Object> CameraSettingsManager::SelectCameraTarget(CameraTarget camTarget) const {
    const Ref<GameManager> session = GameManager::Instance();
    if (!session || !session->GetVehicle()) return nullptr;

    if (camTarget == CameraTarget::BusStop) {
        const Ref<WaypointManager> route = WaypointManager::Instance();
        const Ref<BusStop> stop = route ? route->ActiveWaypoint().As<BusStop>() : Ref<BusStop>();
        if (stop && stop->CamPos) return stop->CamPos;
    }
    if (camTarget == CameraTarget::Trailer && !session->Trailers().empty()) {
        if (const Ref<Trailer> last = session->Trailers().back()) return last->Owner();
    }
    const Ref<Vehicle> vehicle = session->GetVehicle();
    for (const Ref<CarProximitySensor>& sensor : vehicle->Sensors()) {
        if (sensor->relativePosition == SensorOf(camTarget)) return sensor->Owner();
    }
    return vehicle->Owner();
}

REGISTER(CameraPositionCommand, SwitchButtonCommand) { FIELDS(cameraType, cameraPosition); }

}  // namespace game
