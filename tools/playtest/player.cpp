/*
 * Runs the game frame by frame and keeps what must outlast a single run. Boot brings up the device
 * with its settings and configurations, Launch loads the first scene on top of that, and Quit
 * takes both down again, while options, configurations and faults stay for the next run. Methods
 * that need the running game launch it themselves, so a script need not. Log entries arrive
 * through Hear, and an unexpected fault stops the script after the frame it came in.
 */
#include "tools/playtest/player.h"

#include "platform/core/text.h"
#include "platform/render/graphics.h"
#include "platform/storage/stored_settings.h"
#include "tools/playtest/script.h"

namespace tools {
namespace {

/// The stored step of the first-run lessons, and the first step after them and their two sets of races.
constexpr std::string_view kTutorialStepKey = "FirstAppInit";
constexpr int kTutorialFinished = 6;

}  // namespace

// The list is made on first use, so hooks can be added by static objects of other files, whatever
// order those are constructed in.
std::vector<LaunchHook::Function>& LaunchHook::All() {
    static std::vector<Function> all;
    return all;
}

// Boot hands the options to the device, so one that is already up must go before they change. The
// next Boot then uses the new ones.
EngineOptions& Player::NextRun() {
    RequireNotLaunched("this");
    Quit();
    return options_;
}

void Player::RequireNotLaunched(std::string_view what) const {
    if (launched_) Fail("{} cannot be done while the game is running: do it first, or after a quit", what);
}

void Player::Configure(std::function<void()> configure) {
    Boot();
    configure();
    // Kept for the boots of later runs. It is added after Boot, which would otherwise have run it
    // once already.
    configurations_.push_back(std::move(configure));
}

desktop::DesktopDevice& Player::Boot() {
    if (device_) return *device_;
    log.clear();
    device_.emplace(options_, std::nullopt);
    // Scripts play a player who has been through the first-run lessons, unless they store the step themselves.
    if (!StoredSettings::Has(kTutorialStepKey)) StoredSettings::SetInt(kTutorialStepKey, kTutorialFinished);
    Engine::Logged->Subscribe(this, &Player::Hear);
    report.BeginRun();
    // Last, so that configurations find the device up and the settings stored, and what they log
    // is heard.
    for (const auto& configure : configurations_) configure();
    return *device_;
}

void Player::Launch() {
    if (launched_) return;
    Boot();
    // Set before the hooks and the first frame, because Step calls Launch again and would
    // otherwise recurse without end.
    launched_ = true;
    for (const auto hook : LaunchHook::All()) hook(*this);
    if (firstScene != "none") Scenes::Load(firstScene);
    Step();
}

void Player::Quit() {
    if (!device_) return;
    // The next run starts at the time this one ended. The clock and the state are read before the
    // device goes.
    options_.startUtc = Calendar::UtcNow();
    if (std::exchange(launched_, false)) {
        report.HashState();
        // Each launched run gets a seed of its own: 1, then 2. A device that was only booted uses
        // none up.
        ++options_.seed;
    }
    device_.reset();
}

void Player::Minimise(TimeSpan away) {
    Launch();
    Engine::SetFocused(false);
    device_->Suspend();
    device_->Resume(away);
    Engine::SetFocused(true);
    Step();
}

void Player::Step(int frames) {
    Launch();
    for (int i = 0; i < frames; ++i) {
        // A request to quit is noticed before the next frame, not in the one that made it. The
        // relaunch runs a frame of its own, so Step(1) then runs two.
        if (Engine::IsQuitRequested()) {
            if (!relaunchesAfterQuit) Fail("the game has quit");
            Quit();
            Launch();
        }
        RunFrame();
        // Hear only collects faults. They are thrown here, between frames, and not out of the
        // engine's logging.
        CheckFaults();
    }
}

void Player::RunFrame() {
    report.BeginFrame();
    device_->Step(frameSeconds);
    report.EndFrame();
}

// Rounds to the nearest frame: at 0.016 s a frame, 0.05 s is 3.125 and gives 3. Less than half a
// frame gives 0.
int Player::FramesIn(double seconds) const { return static_cast<int>(std::lround(seconds / frameSeconds)); }

// Checks before the first frame and after every one, so three frames mean up to four checks, and a
// time of 0 means one. Absent counts as not yet; other exceptions, such as a fault during a step,
// pass through.
Observation Player::TryUntil(const Check& check, double seconds) {
    Launch();
    for (int framesLeft = FramesIn(seconds);; --framesLeft) {
        Observation observation;
        try {
            observation = check();
        } catch (const Absent& absent) {
            observation = {false, absent.what()};
        }
        if (observation.holds || framesLeft <= 0) return observation;
        Step();
    }
}

void Player::WaitUntil(const Check& check, double seconds) {
    const Observation observation = TryUntil(check, seconds);
    if (!observation.holds) Fail("after {:.4g} s: {}", seconds, observation.seen);
}

Path Player::Screenshot(std::string_view name) {
    Launch();
    device_->PrepareToDraw();
    // RunFrame and not Step, which would throw again for a fault already collected, and so prevent
    // the picture of that very failure.
    RunFrame();  // Canvases and the debug GUI make their triangles only in frames that could be drawn.
    const Path file = shotsFolder / fmt::format("{}.png", name);
    const FileResult written = WriteFileAtomically(file, Graphics::Instance().CaptureScreen()->EncodePng());
    if (!written) Fail("{}", written.error);
    return file;
}

void Player::BeginLine(std::string description) {
    line_ = std::move(description);
    if (verbose) fmt::print(stderr, "[frame {}] {}\n", report.Frames(), line_);
}

void Player::Hear(const LogEntry& entry) {
    log.push_back(entry);
    if (entry.level != LogLevel::Fault) return;
    bool expected = false;
    for (ExpectedFault& fault : expectedFaults_) {
        // Goes on after a match, so one fault can meet several expectations.
        if (Contains(entry.text, fault.text)) expected = fault.came = true;
    }
    if (!expected) faults_.push_back(entry);
}

void Player::CheckFaults() const {
    if (!faults_.empty()) Fail("fault: {}", Trim(faults_.front().text + " " + faults_.front().trace));
}

void Player::Finish() {
    // Quit first, because closing down can still log faults, expected ones among them, and no
    // later step would report them.
    Quit();
    if (!faults_.empty()) throw ScriptError(fmt::format("{}\n    fault on quitting: {}", line_, faults_.front().text));
    for (const ExpectedFault& fault : expectedFaults_) {
        if (!fault.came) throw ScriptError(fault.line + "\n    no such fault came");
    }
}

}  // namespace tools
