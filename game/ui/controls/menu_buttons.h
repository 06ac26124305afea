#pragma once

#include "game/ui/controls/button.h"
#include "platform/canvas/controls.h"

namespace game {

/// A call that an author wires to a button: a message to the components of an object.
struct ButtonAction {
    Ref<Object> target;  ///< None: the button's own.
    std::string message;
    Any argument;
};

/// A button that needs no command: a release runs its list of actions. It offers three of its own.
class ButtonUI : public Button {
public:
    std::vector<ButtonAction> onClick;

    void OpenWindow(std::string_view menuName);
    void CloseWindow(std::string_view menuName);
    void RequestBack();

protected:
    void OnFirstFrame() override;

private:
    void RunActions();
};

/// A tap on its collider hides the whole GUI until the pause menu opens.
class DisableGuiCameraButton : public Component {
private:
    void OnFirstFrame() override;
};

/// Logs each press on its canvas element, to try a screen out.
class InGameButton : public Component, public canvas::PointerHandler {
public:
    void OnPointerDown(Vector2) override;
};

}  // namespace game
