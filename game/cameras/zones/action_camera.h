#pragma once

#include "game/rewind/crash_handling.h"
#include "game/rewind/game_state_recorder.h"
#include "game/session/levels/level_element.h"
#include "platform/render/camera.h"

namespace game {

class Vehicle;

/// The roadside camera. For a few seconds it replaces the driving camera and watches the vehicle pass in slight slow
/// motion.
class ActionCameraController : public Component {
public:
    /// Absent in a scene without one.
    static Ref<ActionCameraController> Instance();

    float maxActiveDuration = 5;            ///< Seconds of game time.
    float minSpeedForActionCamTrigger = 0;  ///< Metres a second that the vehicle must exceed.

    /// Nobody raises them yet; they are there to be listened to.
    Event<> ActionCamTriggered, ActionCamDisabled;

    bool IsOn() const { return cam_ && cam_->IsEnabled(); }
    /// Takes the place of the driving camera of the current view.
    void ActivateActionCam();
    /// Gives the view back to the driving camera of the current view. With `gameEnded` the time scale is left to
    /// whoever has taken over. It does nothing unless it is on: a vehicle passing an out-trigger in the cabin view
    /// would otherwise switch the orbit camera on over the cabin's, and set the time back to full speed under whoever
    /// slowed it.
    void DisactivateActionCam(bool gameEnded);
    void ResetTimeScale() {}

    void HandleLevelReload();
    void HandleStateChanged(RecorderState state);
    void HandleShouldGameEnd(CrashHandlingResult result);
    void OnActionCamTriggered() { ActionCamTriggered.Raise(); }
    void OnActionCamDisabled() { ActionCamDisabled.Raise(); }

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Ref<Camera> cam_;
    Ref<Vehicle> car_;  ///< The one it watches.
    float activationTime_ = 0;
};

/// A zone that switches the action camera on or off, as the name of its object says. The objects below an in-trigger
/// mark the places from which one is drawn for the camera.
class ActionCameraTriggerController : public LevelElement {
public:
    static constexpr std::string_view kInTriggerName = "Trials_ActionCamInTrigger";
    static constexpr std::string_view kOutTriggerName = "Trials_ActionCamOutTrigger";

    /// In the world.
    const std::vector<Vector3>& CamPositions() const { return camPositions_; }

private:
    void OnFirstFrame() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;

    void GetPositionsFromChildren();
    void ReplaceChildrenWithSavedCamPositions();
    Array<Array<float>> TurnVectorsIntoFloats() const;
    void TurnFloatsIntoVectors(const Array<Array<float>>& disassembledVectors, int camerasAmount);

    std::vector<Vector3> camPositions_;
    bool triggered_ = false;  ///< The vehicle is inside, and has been dealt with.
};

}  // namespace game
