#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/desktop/headless_context.h"
#include "platform/desktop/sound_device.h"
#include "platform/desktop/window.h"
#include "platform/scene/engine_loop.h"
#include "platform/storage/profile_lock.h"

namespace platform::desktop {

/// The baked data: the installed SDK package's, for a program built against that package; else beside the running
/// program, or in the prefix that it is installed in. A fault when there is none.
std::filesystem::path FindDataFolder();

/// Where the installed SDK package keeps its data, which the package compiles into each program that links it; empty
/// in the programs of the source tree.
std::filesystem::path PackageDataFolder();

/// Options for a run that a person plays: today's date, a fresh seed, the data of `FindDataFolder` and the profile
/// $XDG_DATA_HOME/`profileName`.
EngineOptions LiveOptions(std::string_view profileName);

/// A running engine with everything that a desktop puts round it: the claim on the profile, the simulated phone, and
/// either a window with sound or nothing to be seen or heard. Load a scene, then `Run`.
class DesktopDevice {
public:
    /// Without a `window` the device is headless. What keeps it from starting is a fault that says so in one line.
    DesktopDevice(const EngineOptions& options, const std::optional<WindowSettings>& window);
    ~DesktopDevice();

    /// With a window: runs frames on the real clock until the application quits.
    void Run();
    /// Runs one frame of a made-up length.
    void Step(double seconds) { engine_->RunFrame(seconds); }

    /// Headless: makes the context in which `Graphics` can draw, unless it is there already.
    void PrepareToDraw();

    /// Sends the application to the background, as minimising the window does.
    void Suspend();
    /// Brings it back. The calendar has moved on by the time `away`, and the clocks have not.
    void Resume(TimeSpan away);

private:
    void WaitWhileMinimised();

    ProfileLock lock_;
    std::optional<Window> window_;
    std::optional<HeadlessContext> headless_;
    std::optional<Engine> engine_;
    std::optional<SoundDevice> sound_;
    bool pausedBySuspend_ = false;  ///< False when a view of the phone had paused the application already.
};

}  // namespace platform::desktop
