#pragma once

#include <filesystem>
#include <string>

#include "platform/core/date_time.h"
#include "platform/core/event.h"
#include "platform/core/log.h"

namespace platform {

class Component;

/// What a run starts from. Two runs with the same options, frame times and input are the same.
struct EngineOptions {
    std::filesystem::path dataFolder;     ///< The baked resources; only read.
    std::filesystem::path profileFolder;  ///< Stored settings and every file that the game writes.
    uint64_t seed = 0;
    DateTime startUtc;          ///< The calendar when the run begins.
    TimeSpan utcOffset;         ///< Local time less UTC.
    bool steppedClock = false;  ///< Frame times are made up, as in tests, rather than measured.
    bool editor = false;        ///< Run as in the editor rather than as on a device.
    std::string server;         ///< When it is set, the SDK's server addresses all point here.
};

/// Where in a frame the engine's services do their work, in order. The components' hooks come in between.
enum class Phase : uint8_t {
    Input,         ///< Devices are read.
    Deliver,       ///< Answers from the network and the phone are handed over. Then: scene loads, first frames.
    PhysicsStep,   ///< Once a step, after `OnPhysicsStep`: simulate, then report contacts.
    AfterPhysics,  ///< Once a frame, after its steps, if any: interpolate. Then: `OnFrame`, routines.
    Animate,       ///< Then: `OnAfterFrame`.
    Late,          ///< Whatever follows the final poses: particles, sound, the debug GUI.
    Draw,          ///< Then: end-of-frame routines, deferred destruction.
    FrameEnd,
};

/// One run of the game, from boot to quit. There is one at a time; all run-local state ends with it.
class Engine {
public:
    /// Raised for every line of the log.
    static inline StaticEvent<const LogEntry&> Logged;
    /// These three are raised after the components have had their hooks, so what those wrote can be saved.
    static inline StaticEvent<bool> PauseChanged;
    static inline StaticEvent<bool> FocusChanged;
    static inline StaticEvent<> Quitting;

    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Runs one frame, `realSeconds` after the last.
    void RunFrame(double realSeconds);
    /// Tells the components that the application quits, and destroys every object. The destructor does it too.
    void Shutdown();

    static bool IsRunning();
    static const EngineOptions& Options();
    /// The event by which a service joins the frame: `Engine::On(Phase::Draw).Subscribe(this, &Painter::Draw)`.
    static Event<>& On(Phase phase);

    /// Asks whoever runs the frames to end the run after this one.
    static void RequestQuit();
    static bool IsQuitRequested();
    /// True from the start of `Shutdown` on.
    static bool IsQuitting();

    /// For the device: the application has gone to the background or come back. No change, no report.
    /// Frames that are run meanwhile pass no game time.
    static void SetPaused(bool paused);
    static bool IsPaused();
    static void SetFocused(bool focused);
    static bool IsFocused();

    /// How many faults this run has caught.
    static int FaultCount();

    /// Calls game code from the engine. An exception is logged and counted as a fault, and the answer is false.
    template <class Function>
    static bool Guard(std::string_view where, Function&& function) {
        try {
            function();
            return true;
        } catch (...) {
            ReportFault(where);
            return false;
        }
    }

    /// Logs and counts the exception that is being handled.
    static void ReportFault(std::string_view where);
    static void ReportFault(const Component& where);

private:
    void AdvanceClocks(double realSeconds);
    void RunPhysicsSteps();

    EngineOptions options_;
    int faults_ = 0;
    bool quitRequested_ = false;
    bool quitting_ = false;
    bool paused_ = false;
    bool focused_ = true;
};

}  // namespace platform
