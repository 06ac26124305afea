#pragma once

#include "game/cameras/camera_types.h"
#include "platform/engine.h"

namespace game {

/// Switches its object off for the cabin view.
class HideElementInCabin : public Component {
private:
    void OnCreate() override;
};

/// Shows its object outside the cabin view only, following every change of the camera type.
class DisableInCabin : public Component {
private:
    void OnCreate() override;
};

/// Shows its object only with one type of camera, or hides it only then. It follows the announced changes of view.
class ShowElementWithCameraType : public Component {
public:
    CameraType cameraType = CameraType::Outside;
    bool stateWithCamera = true;  ///< Whether the object is active with that type.

private:
    void OnCreate() override;
    void OnEnable() override;
    void Apply(CameraType type);

    std::optional<CameraType> lastCameraType_;
};

/// Shows the mirrors at and below its object in the cabin view of a vehicle that uses mirrors.
class EnableInCabView : public Component {
public:
    bool ForceMirrorOff() const { return mirrorOff_; }
    /// For slow devices. Whoever sets it also hides the object; clearing it shows the mirrors again if they are due.
    void SetForceMirrorOff(bool off);

private:
    void OnCreate() override;
    bool MirrorsDue() const;
    /// As after a vehicle load: hidden unless the mirrors are due in the cabin view.
    void Refresh();
    void HandleCameraChanged(RelativeCameraPosition position, CameraType type);

    bool mirrorOff_ = false;
};

}  // namespace game
