/*
 * Finds the game's folders, starts the engine with or without a window, and runs the main loop.
 * The constructor brings the parts up in a fixed order, and Run then repeats events, frame,
 * presentation and waiting until the engine is asked to quit. While the window is minimised,
 * Suspend and Resume stop and restart sound and engine around the wait.
 */
#include "platform/desktop/desktop_device.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <random>
#include <thread>

#include "platform/core/files.h"
#include "platform/desktop/phone/phone.h"
#include "platform/input/input_feed.h"
#include "platform/render/graphics.h"
#include "platform/render/screen.h"
#include "platform/scene/time.h"

namespace platform::desktop {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

DateTime SystemUtcNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::FromUnixMilliseconds(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
}

TimeSpan SystemUtcOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The offset includes daylight saving time if it is in force now.
    return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

Path UserDataFolder() {
    const char* chosen = std::getenv("XDG_DATA_HOME");
    // A relative path is ignored, as the XDG rules demand.
    if (chosen && *chosen == '/') return chosen;
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / ".local/share";
}

}  // namespace

// The package's own definition takes the place of this one.
[[gnu::weak]] Path PackageDataFolder() { return {}; }

// A package's folder comes first, and if its data is incomplete the search fails rather than going
// on. After that come the folder beside the program and the share folder one level up, each
// accepted only if it contains scenes.
Path FindDataFolder() {
    if (const Path package = PackageDataFolder(); !package.empty()) {
        if (!FolderExists(package / "Quorix")) Fail("the SDK's data is missing from {}", package.string());
        return package;
    }
    // The link leads to the real program file, so the result depends neither on the working
    // directory nor on a symbolic link used to start it.
    const Path programFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    for (const Path& folder : {programFolder / "data", programFolder.parent_path() / "share/kalder-drive"}) {
        if (FolderExists(folder / "Scenes")) return folder;
    }
    Fail("the game's data is missing from {}; ./play builds it", (programFolder / "data").string());
}

EngineOptions LiveOptions(std::string_view profileName) {
    return {.dataFolder = FindDataFolder(),
            .profileFolder = UserDataFolder() / profileName,
            .seed = std::random_device()(),
            .startUtc = SystemUtcNow(),
            .utcOffset = SystemUtcOffset()};
}

DesktopDevice::DesktopDevice(const EngineOptions& options, const std::optional<WindowSettings>& window)
    : lock_(options.profileFolder) {
    // Checked before the engine starts on the profile, so that two games do not use one at the
    // same time.
    if (lock_.InUseElsewhere()) Fail("another game is running on the profile {}", options.profileFolder.string());
    if (window) window_.emplace(*window);
    engine_.emplace(options);
    InstallPhone(window_ ? window_->Host() : PhoneHost());
    if (window_) {
        Graphics::Instance().Attach(Surface::Window);
        window_->PollEvents();
        sound_.emplace();
    }
}

DesktopDevice::~DesktopDevice() = default;

// Needs a device that was made with a window.
void DesktopDevice::Run() {
    Clock::time_point lastFrame = Clock::now();
    Clock::time_point due = lastFrame;
    while (!Engine::IsQuitRequested()) {
        window_->PollEvents();
        if (window_->IsMinimised()) {
            WaitWhileMinimised();
            // The time spent minimised must not reach the next frame as one huge step.
            lastFrame = Clock::now();
            continue;
        }
        const Clock::time_point now = Clock::now();
        engine_->RunFrame(Seconds(now - std::exchange(lastFrame, now)).count());
        window_->Present();

        if (Screen::VSyncCount() == 0) continue;
        // A late frame is not made up for by early ones.
        const Clock::duration period = Clock::duration(std::chrono::seconds(1)) / Screen::TargetFrameRate();
        // At 60 frames a second, a frame due at 100 ms that ends at 130 sets the next time to 130,
        // not 116.7. The loop goes on at once and counts its next period from there.
        due = std::max(due + period, Clock::now());
        std::this_thread::sleep_until(due);
    }
}

// Measures the absence by the system clock, which also runs on while the computer sleeps. On a
// quit request it returns without resuming, and Run then ends.
void DesktopDevice::WaitWhileMinimised() {
    const DateTime left = SystemUtcNow();
    Suspend();
    while (window_->IsMinimised() && !Engine::IsQuitRequested()) window_->WaitForEvents();
    if (!Engine::IsQuitRequested()) Resume(SystemUtcNow() - left);
}

// Gives a device without a window an offscreen surface when one is first needed; later calls
// return at once. Drawing starts switched off.
void DesktopDevice::PrepareToDraw() {
    if (Graphics::Instance().IsAttached()) return;
    headless_.emplace();
    Graphics::Instance().Attach(Surface::Offscreen);
    Graphics::Instance().SetDrawing(false);
}

void DesktopDevice::Suspend() {
    InputFeed::ReleaseAll();
    if (sound_) sound_->SetPaused(true);
    // Remembers whether the pause is its own, so that Resume does not lift one that was there
    // before. Suspend and Resume must therefore alternate.
    pausedBySuspend_ = !Engine::IsPaused();
    Engine::SetPaused(true);
}

void DesktopDevice::Resume(TimeSpan away) {
    // The calendar is moved on by the absence before the engine can run again.
    Calendar::Shift(away);
    if (sound_) sound_->SetPaused(false);
    if (std::exchange(pausedBySuspend_, false)) Engine::SetPaused(false);
}

}  // namespace platform::desktop
