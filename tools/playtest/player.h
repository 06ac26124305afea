#pragma once

#include <map>

#include "platform/core/files.h"
#include "platform/desktop/desktop_device.h"
#include "tools/playtest/report.h"
#include "tools/playtest/vocabulary.h"

namespace tools {

/// Plays the game for a script: starts and ends its runs, steps their frames, and watches their log for faults.
///
/// A run has two stages. `Boot` gives an engine and a phone with no scene, which is when a profile is prepared;
/// `Launch` loads the first scene. Running a frame does both when they are due.
class Player : public Referable {
public:
    using Variables = std::map<std::string, std::string, std::less<>>;
    using Check = std::function<Observation()>;

    explicit Player(EngineOptions options) : options_(std::move(options)) {}

    std::string firstScene = "loading";
    double frameSeconds = 1.0 / 60;
    Path shotsFolder;
    Path scriptFolder;  ///< Of the script that is playing; its paths start there.
    bool verbose = false;
    bool relaunchesAfterQuit = false;  ///< Otherwise a frame after the game has asked to quit fails the script.
    Variables variables;
    std::vector<LogEntry> log;  ///< Since the launch, or since the script last forgot it.
    Report report;

    // ---- Runs

    /// What the next run starts from. A fault while the game is running.
    EngineOptions& NextRun();
    /// Does something now if there is an engine, and to every later one before its first scene.
    void Configure(std::function<void()> configure);
    desktop::DesktopDevice& Boot();
    void Launch();
    bool IsLaunched() const { return launched_; }
    /// Ends the run in an orderly way. The next one takes over its profile and its calendar.
    void Quit();
    /// Sends the app to the background, and brings it back when the calendar has moved on.
    void Minimise(TimeSpan away);
    /// A fault, with `what` in it, while the game is running.
    void RequireNotLaunched(std::string_view what) const;

    // ---- Frames

    /// Runs frames. An unexpected fault in one fails the script.
    void Step(int frames = 1);
    void Wait(double seconds) { Step(FramesIn(seconds)); }
    int FramesIn(double seconds) const;
    /// Runs frames until a check holds or the seconds are up, and answers what it found last.
    Observation TryUntil(const Check& check, double seconds);
    /// The same, but running out of time fails the script.
    void WaitUntil(const Check& check, double seconds);

    /// Runs a frame, writes it as `name`.png into the folder for screenshots, and answers its path.
    Path Screenshot(std::string_view name);

    // ---- For the script

    void BeginLine(std::string description);
    /// Faults that contain a text are no failure from now on, and at least one must come.
    void ExpectFault(std::string text) { expectedFaults_.push_back({std::move(text), line_}); }
    void CheckFaults() const;
    int FaultCount() const { return Count(faults_); }
    /// Ends the last run, and checks the faults once more.
    void Finish();

private:
    struct ExpectedFault {
        std::string text;
        std::string line;
        bool came = false;
    };

    void RunFrame();
    void Hear(const LogEntry& entry);

    EngineOptions options_;
    std::vector<std::function<void()>> configurations_;
    std::vector<ExpectedFault> expectedFaults_;
    std::vector<LogEntry> faults_;  ///< The unexpected ones.
    std::string line_;
    bool launched_ = false;
    std::optional<desktop::DesktopDevice> device_;  ///< Last, because it logs as it goes.
};

/// Runs in every run just before its first scene is loaded: the place to subscribe to what a condition will ask about.
struct LaunchHook {
    using Function = void (*)(Player&);

    explicit LaunchHook(Function function) { All().push_back(function); }
    static std::vector<Function>& All();
};

}  // namespace tools
