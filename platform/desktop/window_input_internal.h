#pragma once

#include <map>

#include "platform/desktop/sdl_internal.h"
#include "platform/math/vector.h"

namespace platform::desktop {

/// Hands SDL's reports from the keyboard, the mouse and game pads to the input layer.
class WindowInput {
public:
    ~WindowInput();

    /// `windowSize` is in the units of SDL's mouse positions, which need not be pixels.
    void Handle(const SDL_Event& event, Vector2 windowSize);
    void Rumble(int milliseconds);

private:
    void HandlePad(const SDL_Event& event);
    void HandlePadButton(const SDL_ControllerButtonEvent& event);

    SdlSubsystem controllers_{SDL_INIT_GAMECONTROLLER};
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace platform::desktop
