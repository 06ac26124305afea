#pragma once

#include "game/cameras/camera_settings_manager.h"
#include "game/ui/controls/button_command.h"

namespace game {

struct ViewType {
    CameraType cameraType = CameraType::Outside;
    RelativeCameraPosition cameraPosition = RelativeCameraPosition::Back;  ///< Of no account in the cabin.
};

/// The view button: steps through its views, starting at the first with each vehicle. After the player has turned the
/// camera by hand, a press returns to the current view instead.
class ToggleView : public ButtonCommand {
public:
    std::vector<ViewType> views;

    Event<CameraType> OnToggled;

    /// Applies the last view that has this position, or else the current one. The type is that view's own.
    void ChangeCamera(CameraType, RelativeCameraPosition cameraPosition);

private:
    void OnCreate() override;
    void HandlePressed(Button&) override;

    void HandleVehicleLoaded();
    void ApplyView();

    bool init_ = false;  ///< The current view was reached by a press.
    int counter_ = 0;
};

}  // namespace game
