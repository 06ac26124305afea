/*
 * Switches between the driving camera and a roadside one, and slows time while the latter shows.
 * Trigger zones start it: an in-trigger moves the camera to one of its places and activates it, an
 * out-trigger ends it. It also ends by itself after a time limit, and on a level load, a restart,
 * a rewind or a crash verdict. Whether it is on is read from the camera component itself, so there
 * is no separate flag to keep in step. Each zone keeps its places both as a list and as child
 * objects, and stores them as plain numbers.
 */
#include "game/cameras/zones/action_camera.h"

#include "game/audio_performance/developer/debug_overlays.h"
#include "game/cameras/camera_settings_manager.h"
#include "game/foundation/startup/component_singleton.h"
#include "game/session/game_manager.h"
#include "game/session/triggers/vehicle_action_trigger.h"
#include "game/vehicles/vehicle.h"
#include "platform/core/random.h"

namespace game {
namespace {

constexpr float kActionTimeScale = 0.8f;
constexpr float kMaxActiveDuration = 5;
constexpr const char* kPositionsKey = "vectorFloats";
constexpr const char* kAmountKey = "cameraAmount";

// Null while there is no session or the session has no vehicle.
Ref<Vehicle> CurrentVehicle() {
    const Ref<GameManager> session = GameManager::Instance();
    return session ? session->GetVehicle() : nullptr;
}

void EnableDrivingCamera(bool enabled) {
    if (const Ref<Camera> camera = CameraSettingsManager::Instance().GetCurrentCamera()) camera->SetEnabled(enabled);
}

}  // namespace

Ref<ActionCameraController> ActionCameraController::Instance() { return SceneSingleton<ActionCameraController>(); }

void ActionCameraController::OnFirstFrame() {
    // Has to come before `HandleLevelReload`, which switches off through `IsOn` and so needs the
    // camera. A camera that starts out enabled is thereby turned off in favour of the driving one.
    cam_ = Owner().Get<Camera>();
    HandleLevelReload();
    // Both fields are set here, so values given to them before the first frame do not last.
    maxActiveDuration = kMaxActiveDuration;
    minSpeedForActionCamTrigger = 0;
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.LevelLoaded.Subscribe(this, &ActionCameraController::HandleLevelReload);
        session.GameRestart.Subscribe(this, &ActionCameraController::HandleLevelReload);
    });
    if (const Ref<CrashHandling> arbiter = CrashHandling::Instance()) {
        arbiter->ShouldGameEnd.Subscribe(this, &ActionCameraController::HandleShouldGameEnd);
    }
    const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance();
    if (recorder && GameStateRecorder::RecordingEnabled()) {
        recorder->StateChanged.Subscribe(this, &ActionCameraController::HandleStateChanged);
    }
}

void ActionCameraController::HandleLevelReload() {
    // Read again on each load and restart, as the vehicle may be a different one.
    car_ = CurrentVehicle();
    DisactivateActionCam(false);
}

// A rewind shows the driving camera, at the rewind's own pace.
void ActionCameraController::HandleStateChanged(RecorderState state) {
    // Passes true although the game has not ended, because that is what leaves the time scale
    // alone.
    if (state == RecorderState::Rewinding) DisactivateActionCam(true);
}

void ActionCameraController::HandleShouldGameEnd(CrashHandlingResult result) {
    // Any verdict takes the camera away; only `EndGame` keeps the time scale as it is.
    DisactivateActionCam(result == CrashHandlingResult::EndGame);
}

// The driving camera is the one of the current view at either end, not one remembered from the start: the view may
// be changed while the action camera shows, and giving back the camera of the old view would then switch it on beside
// the new view's.
void ActionCameraController::ActivateActionCam() {
    EnableDrivingCamera(false);
    cam_->SetEnabled(true);
    // Activating again while it is on restarts the time limit from here.
    activationTime_ = Time::Now();
    Time::SetScale(kActionTimeScale);
}

void ActionCameraController::DisactivateActionCam(bool gameEnded) {
    if (!IsOn()) return;
    EnableDrivingCamera(true);
    cam_->SetEnabled(false);
    if (!gameEnded) Time::SetScale(1);
}

void ActionCameraController::OnFrame() {
    if (!IsOn()) return;
    if (car_) Owner().LookAt(car_->Owner().Position());
    // Runs even without a vehicle to look at, so the view always comes back. At a time scale of
    // 0.8, 5 seconds of game time last 6.25 real seconds.
    if (Time::Now() - activationTime_ > maxActiveDuration) DisactivateActionCam(false);
}

void ActionCameraTriggerController::OnFirstFrame() {
    // Reading must precede the replacement below, which destroys the children. In a zone of any
    // other name the children are not read, only replaced by what the list already holds.
    if (Owner().Name() == kInTriggerName) GetPositionsFromChildren();
    ReplaceChildrenWithSavedCamPositions();
}

void ActionCameraTriggerController::OnTriggerEnter(Collider& other) {
    // The order matters: other colliders return before the exchange and cannot use up the entry. A
    // vehicle that is then turned down, for instance as too slow, is not tried again until one of
    // its colliders has left.
    if (!IsVehicleCollider(other) || std::exchange(triggered_, true)) return;
    const Ref<ActionCameraController> camera = ActionCameraController::Instance();
    if (!camera) return;

    if (Owner().Name() == kOutTriggerName) return camera->DisactivateActionCam(false);
    const Ref<Vehicle> car = CurrentVehicle();
    // The speed must be above the minimum, so with a minimum of 0 a standing vehicle does not
    // start the camera. The out-trigger above asks for neither vehicle nor speed.
    if (Owner().Name() != kInTriggerName || !car || car->Velocity() <= camera->minSpeedForActionCamTrigger) return;
    // Without places the camera stays where it is. It is moved before it is switched on, so that
    // the view does not open at the old place.
    if (!camPositions_.empty()) camera->Owner().SetPosition(Random::Stream().Pick(camPositions_));
    camera->ActivateActionCam();
}

void ActionCameraTriggerController::OnTriggerExit(Collider& other) {
    if (IsVehicleCollider(other)) triggered_ = false;
}

void ActionCameraTriggerController::GetPositionsFromChildren() {
    camPositions_.clear();
    for (const Ref<Object>& marker : Owner().Subtree()) {
        // The subtree includes the zone itself, whose own position is not a camera place.
        if (marker == &Owner()) continue;
        camPositions_.push_back(marker->Position());
        Log::Info("Added to save: {}", marker->Position());
    }
}

void ActionCameraTriggerController::ReplaceChildrenWithSavedCamPositions() {
    // Destroyed at once, so that a later `GetPositionsFromChildren` does not find the old markers
    // beside the new ones. The places must already be in `camPositions_`, as this removes their
    // only other record.
    for (const Ref<Object>& child : Owner().Children()) child->DestroyNow();
    for (const Vector3& position : camPositions_) {
        Object& marker = Object::Create("Camera Position", Owner());
        // Set as a world position after parenting, matching how `GetPositionsFromChildren` reads
        // it back.
        marker.SetPosition(position);
        DrawBounds& gizmo = marker.Add<DrawBounds>();
        gizmo.bounds = Bounds(Vector3::Zero(), Vector3::One());
        gizmo.gizmoColorBase = Color::Yellow();
    }
}

Array<Array<float>> ActionCameraTriggerController::TurnVectorsIntoFloats() const {
    Array<Array<float>> entries;
    for (const Vector3& position : camPositions_) entries.push_back({position.x, position.y, position.z});
    return entries;
}

void ActionCameraTriggerController::TurnFloatsIntoVectors(const Array<Array<float>>& disassembledVectors,
                                                          int camerasAmount) {
    // An empty entry is a place at the origin. There are no places beyond the entries, and an entry of one or two
    // numbers is none: reading on past them would throw in the middle of the level's load.
    camPositions_.clear();
    // An amount of 5 with 3 entries reads 3, and a negative one reads none. With an amount of 3,
    // the entries {}, {1, 2} and {4, 5, 6} give two places: the origin and (4, 5, 6).
    for (int i = 0; i < Clamp(camerasAmount, 0, Count(disassembledVectors)); ++i) {
        const Array<float>& numbers = disassembledVectors[i];
        if (numbers.empty()) {
            camPositions_.push_back(Vector3::Zero());
        } else if (numbers.size() >= 3) {
            camPositions_.push_back({numbers[0], numbers[1], numbers[2]});
        }
    }
}

void ActionCameraTriggerController::ElementParametersSaving() {
    LevelElement::ElementParametersSaving();
    // Takes the places from the markers once more, so that markers moved or added since the load
    // are stored where they stand now.
    GetPositionsFromChildren();
    SetParameter(kPositionsKey, TurnVectorsIntoFloats());
    SetParameter(kAmountKey, Count(camPositions_));
}

void ActionCameraTriggerController::ElementParametersLoaded() {
    LevelElement::ElementParametersLoaded();
    // Both start out empty, so a zone stored without places ends up with none and with no
    // children.
    Array<Array<float>> disassembledVectors;
    int camerasAmount = 0;
    TryGetParameter(kPositionsKey, disassembledVectors);
    TryGetParameter(kAmountKey, camerasAmount);
    TurnFloatsIntoVectors(disassembledVectors, camerasAmount);
    ReplaceChildrenWithSavedCamPositions();
}

// The type in which the places pass through the element's parameters.
REGISTER_CONTAINER(Array<Array<float>>);

REGISTER(ActionCameraController, Component) {
    FIELDS(maxActiveDuration, minSpeedForActionCamTrigger).Probe("isOn", &ActionCameraController::IsOn);
}
// Has no fields of its own to list, since the places travel as parameters.
REGISTER(ActionCameraTriggerController, LevelElement) {}

}  // namespace game
