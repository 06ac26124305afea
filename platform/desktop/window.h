#pragma once

#include <memory>
#include <string>

namespace platform::desktop {

struct PhoneHost;

struct WindowSettings {
    std::string title = "Kalder Drive";
    int width = 1280, height = 720;
    bool fullscreen = false;
};

/// A resizable window with an OpenGL ES 3 context, current on this thread, and the devices that report through it.
class Window {
public:
    /// A fault when there is no display, or it has no OpenGL ES 3.
    explicit Window(const WindowSettings& settings);
    ~Window();

    /// Tells the running engine what has happened since the last call: input, size, focus, a wish to close.
    void PollEvents();
    /// Sleeps until something happens, and then does the same.
    void WaitForEvents();
    bool IsMinimised() const { return minimised_; }
    /// Shows the frame that was drawn, and keeps the display from blanking while the game asks it to.
    void Present();

    /// The browser, the clipboard and the pads' motors, for the simulated phone. It must not outlive the window.
    PhoneHost Host();

private:
    struct Parts;

    std::unique_ptr<Parts> parts_;
    bool minimised_ = false;
    bool keptAwake_ = true;  ///< As the display library leaves it, until the first frame says otherwise.
};

}  // namespace platform::desktop
